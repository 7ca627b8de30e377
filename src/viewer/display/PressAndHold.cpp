/*
 * Repeats a held button's action on the ticks of a timer thread. Start stores button and action
 * and needs the timer set beforehand; Tick runs the action, and MayAct tells whether the button is
 * still under the pointer.
 */
#include "viewer/display/PressAndHold.h"

#include <QCursor>
#include <QWidget>

#include "viewer/display/ViewerThreads.h"

namespace lmv {

void TPressAndHold::Start(QWidget* button, std::function<void()> action) {
    Button_ = button;
    Action_ = std::move(action);
    timer_->SetRepeatInterval(500);
    ResumeIfSuspended(timer_);
}

void TPressAndHold::Stop() {
    SuspendIfRunning(timer_);
    Action_ = nullptr;
    Button_ = nullptr;
    // Rearmed here and not in Start, so the next hold restarts its acceleration only after a Stop.
    FirstRepeatPending_ = true;
}

void TPressAndHold::Tick() {
    // A copy: the action may end the repeat, which clears it.
    if (const auto action = Action_) action();
}

bool TPressAndHold::MayAct() {
    if (!Button_) return false;
    const QPoint p = Button_->mapFromGlobal(QCursor::pos());
    if (p.x() < 0 || p.y() < 0 || p.x() > Button_->width() || p.y() > Button_->height()) return false;
    if (FirstRepeatPending_) {
        Acceleration_.Restart();
        timer_->SetRepeatInterval(200);
        FirstRepeatPending_ = false;
    }
    return true;
}

}  // namespace lmv
