#include "viewer/display/ViewerThreads.h"

namespace lmv {

// The events are opened with the thread object rather than when its loop
// starts, so that a setter called before the first resume is not lost.

TThreadImageDisplay::TThreadImageDisplay() : delayChange_(NamedEvent::Open("DelayChange")) {}

TThreadImageDisplay::~TThreadImageDisplay() { TerminateAndWait(); }

void TThreadImageDisplay::SetScrollDelay(int ms) {
    delay_ = ms;
    delayChange_->Signal();
}

void TThreadImageDisplay::Execute() {
    SetTimerSlack(std::chrono::microseconds(10));
    while (!Terminated()) {
        // The delay counts from the end of the drawing, not from this thread's wake-up after it.
        std::chrono::steady_clock::time_point drawn;
        SendToForm(kMsgScrollTick, &drawn);
        WaitForEventUntil(*delayChange_, drawn + std::chrono::milliseconds(delay_.load()));
    }
}

TThreadSampleBackgroundDisplay::~TThreadSampleBackgroundDisplay() { TerminateAndWait(); }

void TThreadSampleBackgroundDisplay::Execute() {
    while (!Terminated()) {
        Sleep(10);
        SendToForm(kMsgSampleBackgroundTick);
    }
}

TThreadSecondTimer::TThreadSecondTimer() : timerReset_(NamedEvent::Open("TimerReset")) {}

TThreadSecondTimer::~TThreadSecondTimer() { TerminateAndWait(); }

void TThreadSecondTimer::ResetSecondTimer() {
    skip_ = true;
    timerReset_->Signal();
}

void TThreadSecondTimer::SetSecondTimerInterval(int ms) {
    interval_ = ms;
    ResetSecondTimer();
}

void TThreadSecondTimer::Execute() {
    while (!Terminated()) {
        WaitForEvent(*timerReset_, interval_);
        if (!skip_.exchange(false)) PostToForm(kMsgSecondTick);
    }
}

TThreadSplashTimer::~TThreadSplashTimer() { TerminateAndWait(); }

void TThreadSplashTimer::Execute() {
    if (Terminated()) return;
    Sleep(kSplashMs);
    PostToForm(kMsgSplashEnd);
}

TThreadRepeatKeyTimer::~TThreadRepeatKeyTimer() { TerminateAndWait(); }

void TThreadRepeatKeyTimer::SetRepeatInterval(int ms) {
    interval_ = ms;
    send_ = false;
}

void TThreadRepeatKeyTimer::Execute() {
    // A fresh thread starts a full interval from now: nothing to suppress.
    send_ = true;
    while (!Terminated()) {
        Sleep(interval_);
        if (send_.exchange(true)) SendToForm(kMsgRepeatKey);
    }
}

TThreadOnScreenIncrementDisplayTimer::TThreadOnScreenIncrementDisplayTimer() { SetIncrementDisplayDuration(3000); }

TThreadOnScreenIncrementDisplayTimer::~TThreadOnScreenIncrementDisplayTimer() { TerminateAndWait(); }

void TThreadOnScreenIncrementDisplayTimer::SetIncrementDisplayDuration(int ms) {
    limit_ = (ms + 50) / 100;
    counter_ = 1;
}

void TThreadOnScreenIncrementDisplayTimer::Execute() {
    while (!Terminated()) {
        Sleep(kTickMs);
        int count = counter_;
        // A restart from the main thread in between wins over this tick.
        if (count < limit_) {
            counter_.compare_exchange_strong(count, count + 1);
        } else {
            SendToForm(kMsgHideIncrementDisplay);
            counter_ = 1;
        }
    }
}

}  // namespace lmv
