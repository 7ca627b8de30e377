// Work that a program's start leaves until its window is on the screen: each
// task runs once, one per turn of the event loop, once the window has been
// painted while shown. Tasks are made so that running one earlier, because
// something needed its result first, does no harm.
#pragma once

#include <deque>
#include <functional>

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;
class QWindow;

namespace lmv {

// Runs `then` once, after the window's next paint while it is exposed (its
// frame is on the screen then). A window that is never painted never runs it.
void AfterNextFrame(QWidget& window, std::function<void()> then);

class TAfterFirstFrame : public QObject {
public:
    TAfterFirstFrame();
    void Add(std::function<void()> task);
    // The tasks start after the window's next frame; added later, they still run.
    void StartAfterNextFrameOf(QWidget& window);
    bool Started() const { return started_; }
    bool Done() const { return started_ && tasks_.empty(); }

private:
    void RunNext();

    std::deque<std::function<void()>> tasks_;
    bool started_ = false;
    bool scheduled_ = false;
    // A timer, not a posted call: a loop that runs only paints leaves it waiting.
    QTimer next_;
};

}  // namespace lmv
