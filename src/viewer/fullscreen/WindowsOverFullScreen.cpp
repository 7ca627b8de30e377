#include "viewer/fullscreen/WindowsOverFullScreen.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace lmv {
namespace {

// The full-screen window itself, or a shown window kept above it: a dialog
// of such a window stays with it.
bool KeptAbove(const QWindow* window, const QWindow* fullScreen) {
    for (; window; window = window->transientParent()) {
        if (window == fullScreen) return true;
        if (!window->isVisible()) return false;
    }
    return false;
}

}  // namespace

TWindowsOverFullScreen::TWindowsOverFullScreen(QWidget& fullScreen) : fullScreen_(fullScreen) {
    QCoreApplication::instance()->installEventFilter(this);
}

TWindowsOverFullScreen::~TWindowsOverFullScreen() { QCoreApplication::instance()->removeEventFilter(this); }

// The show event comes before the window is mapped, in time for the window
// manager to see the new parent.
bool TWindowsOverFullScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->windowType() == Qt::Dialog && widget != &fullScreen_) Showing(*widget);
    }
    return false;
}

void TWindowsOverFullScreen::Showing(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (!handle) return;
    // Dialogs made and freed for one use (the file dialogs) leave no entry.
    std::erase_if(ownParents_, [](const OwnParent& own) { return own.window.isNull(); });
    const auto own = std::find_if(ownParents_.begin(), ownParents_.end(),
                                  [handle](const OwnParent& entry) { return entry.window == handle; });
    QWindow* fullScreen = fullScreen_.windowHandle();
    if (fullScreen_.isVisible() && fullScreen) {
        if (KeptAbove(handle->transientParent(), fullScreen)) return;
        if (own == ownParents_.end()) ownParents_.push_back({handle, handle->transientParent()});
        handle->setTransientParent(fullScreen);
    } else if (own != ownParents_.end()) {
        handle->setTransientParent(own->parent);
        ownParents_.erase(own);
    }
}

}  // namespace lmv
