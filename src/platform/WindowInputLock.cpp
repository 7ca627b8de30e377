/*
 * Swallows user input for one window through an event filter on the whole application, installed
 * only while locked. The filter looks at the kind of event first, then at whether its receiver
 * belongs to the window. A match is accepted and goes no further; other events take their usual
 * way.
 */
#include "platform/WindowInputLock.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace lmv {
namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

}  // namespace

WindowInputLock::WindowInputLock(QWidget& window) : window_(&window) {}

WindowInputLock::~WindowInputLock() { SetLocked(false); }

void WindowInputLock::SetLocked(bool locked) {
    // Leaving on an unchanged state keeps installing and removing paired, and lets the destructor
    // unlock unconditionally.
    if (locked == locked_ || qApp == nullptr) return;
    locked_ = locked;
    if (locked)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool WindowInputLock::BelongsToWindow(QObject* receiver, QEvent::Type type) const {
    // For a widget in an owned dialog, window() is the dialog itself, so its input passes.
    if (auto* widget = qobject_cast<QWidget*>(receiver)) return widget->window() == window_;
    if (auto* surface = qobject_cast<QWindow*>(receiver)) return surface == window_->windowHandle();
    // A shortcut reaches its action or shortcut object, not a widget: it came
    // from the keys of the active window.
    return type == QEvent::Shortcut && QApplication::activeWindow() == window_;
}

bool WindowInputLock::eventFilter(QObject* watched, QEvent* event) {
    // The guarded pointer turns null when the window is destroyed; from then on nothing is held
    // back.
    if (window_ && IsUserInput(event->type()) && BelongsToWindow(watched, event->type())) {
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace lmv
