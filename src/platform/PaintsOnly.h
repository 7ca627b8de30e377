// Painting while the program's own work holds the event loop (a picture being
// prepared, the start before its loop runs): while a TPaintsOnly stands, the
// loop runs only what puts windows on the screen, the window system's
// exposes, moves and resizes and the toolkit's own paint and layout events.
// Keys, clicks, timers and sockets stay queued; a close from the window
// system and the messages of the program's threads are held and come back,
// in their order, once the loop runs again after it.
#pragma once

#include <vector>

#include <QObject>
#include <QPointer>

class QWidget;

namespace lmv {

class TPaintsOnly : public QObject {
public:
    TPaintsOnly();
    ~TPaintsOnly() override;
    TPaintsOnly(const TPaintsOnly&) = delete;
    TPaintsOnly& operator=(const TPaintsOnly&) = delete;

    // Runs what is pending of the above once.
    static void ProcessPaints();

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    struct Held {
        QPointer<QObject> receiver;
        int threadMessage = -1;  // the message's offset from QEvent::User; -1: a close
    };
    std::vector<Held> held_;
};

// Runs what is pending of the paints, the window system's moves and resizes
// among them, and nothing else.
void PaintPending();

// Shows the window when hidden and puts it on the screen now: waits (at most
// waitMs) for the window system to map it and paints it, running nothing else.
void PaintNow(QWidget& window, int waitMs = 300);

}  // namespace lmv
