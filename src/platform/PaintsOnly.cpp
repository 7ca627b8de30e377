/*
 * Lets windows paint in the middle of running work. While a TPaintsOnly exists, its
 * application-wide event filter holds back window-system closes and thread messages, and its
 * destructor posts them to their receivers again. PaintPending and PaintNow each keep one alive
 * around their event processing.
 */
#include "platform/PaintsOnly.h"

#include <chrono>
#include <thread>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include "platform/Threads.h"

namespace lmv {

TPaintsOnly::TPaintsOnly() { QCoreApplication::instance()->installEventFilter(this); }

TPaintsOnly::~TPaintsOnly() {
    QCoreApplication::instance()->removeEventFilter(this);
    // Posted: they run once the loop runs again, after the work that painted.
    for (const Held& held : held_) {
        if (!held.receiver) continue;
        QObject* receiver = held.receiver;
        if (held.threadMessage < 0) {
            // The receiver is also the call's context object, so Qt drops the call if it is
            // destroyed first and the captured pointer is never used dangling.
            QMetaObject::invokeMethod(receiver, [receiver] { static_cast<QWindow*>(receiver)->close(); },
                                      Qt::QueuedConnection);
        } else {
            QMetaObject::invokeMethod(
                receiver,
                [receiver, offset = held.threadMessage] {
                    // The held event ended with its dispatch; only its offset was kept, so an
                    // equal one is made here.
                    ThreadMessageEvent message(offset);
                    QCoreApplication::sendEvent(receiver, &message);
                },
                Qt::QueuedConnection);
        }
    }
}

void TPaintsOnly::ProcessPaints() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                    QEventLoop::X11ExcludeTimers);
}

bool TPaintsOnly::eventFilter(QObject* receiver, QEvent* event) {
    // Only closes from the window system are held; one the program asks for itself goes through.
    // The -1 marks the entry as a close for the destructor.
    if (event->type() == QEvent::Close && event->spontaneous() && receiver->isWindowType()) {
        held_.push_back({receiver, -1});
        return true;
    }
    if (event->type() >= QEvent::User) {
        if (const auto* message = dynamic_cast<const ThreadMessageEvent*>(event)) {
            held_.push_back({receiver, message->UserOffset()});
            return true;
        }
    }
    return false;
}

void PaintPending() {
    const TPaintsOnly paintsOnly;
    TPaintsOnly::ProcessPaints();
}

void PaintNow(QWidget& window, int waitMs) {
    if (!window.isVisible()) window.show();
    const TPaintsOnly paintsOnly;
    const auto exposed = [&window] { return window.windowHandle() && window.windowHandle()->isExposed(); };
    QElapsedTimer waited;
    waited.start();
    // Gives up after waitMs, so a window that is never exposed cannot hang the caller; with 0
    // there is no waiting.
    while (!exposed() && waited.elapsed() < waitMs) {
        TPaintsOnly::ProcessPaints();
        if (!exposed()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    window.repaint();
    TPaintsOnly::ProcessPaints();
}

}  // namespace lmv
