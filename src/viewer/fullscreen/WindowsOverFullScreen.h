// The full-screen window stays above the desktop's other windows, so a
// dialog it opens (a message, the overview, the picture information, the
// open dialog ...) would show under it. While it shows, every dialog that
// shows becomes its transient, which window managers keep above their
// parent; once full screen ends, a dialog gets its own parent back.
#pragma once

#include <vector>

#include <QObject>
#include <QPointer>
#include <QWindow>

class QWidget;

namespace lmv {

class TWindowsOverFullScreen : public QObject {
public:
    // Watches the whole application for the full-screen window.
    explicit TWindowsOverFullScreen(QWidget& fullScreen);
    ~TWindowsOverFullScreen() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Showing(QWidget& window);

    QWidget& fullScreen_;
    // The dialogs made transient for full screen, with the parent each had.
    struct OwnParent {
        QPointer<QWindow> window;
        QPointer<QWindow> parent;
    };
    std::vector<OwnParent> ownParents_;
};

}  // namespace lmv
