// The viewer's six clocks. Each thread only sleeps or waits and then sends or
// posts one message (QEvent::User + n) to the main window, whose handler does
// the work on the main thread. Suspending and resuming a thread switches its
// clock off and on. Fields set from the main thread are atomics the thread
// reads without locking; a stale read costs at most one tick.
#pragma once

#include <atomic>
#include <memory>

#include "platform/Threads.h"

namespace lmv {

// A thread's suspended state is tested first, so its suspend count never exceeds one.
template <class T>
void SuspendIfRunning(T* thread) {
    if (thread && !thread->Suspended()) thread->Suspend();
}
template <class T>
void ResumeIfSuspended(T* thread) {
    if (thread && thread->Suspended()) thread->Resume();
}

// Offsets from QEvent::User of the messages, named after their handlers.
constexpr int kMsgScrollTick = 0;             // WMScrollTick, sent
constexpr int kMsgSampleBackgroundTick = 1;   // WMSampleBackgroundTick, sent
constexpr int kMsgSecondTick = 2;             // WMSecondTick, posted
constexpr int kMsgSplashEnd = 3;              // WMSplashEnd, posted
constexpr int kMsgRepeatKey = 4;              // WMRepeatKey, sent
constexpr int kMsgHideIncrementDisplay = 5;   // WMHideIncrementDisplay, sent
constexpr int kMsgMaximizeToFullScreen = 6;   // WMMaximizeToFullScreen, posted by the window itself

// The scroll thread: a tick, then a wait of at most the delay that a new
// delay ends at once.
class TThreadImageDisplay : public TThread {
public:
    TThreadImageDisplay();
    ~TThreadImageDisplay() override;

    void SetImageDisplayForm(QObject* form) { SetForm(form); }
    // The new delay applies to the wait running now.
    void SetScrollDelay(int ms);

protected:
    void Execute() override;

private:
    std::shared_ptr<NamedEvent> delayChange_;
    std::atomic<int> delay_{0};
};

// The title-sample thread: a tick every 10 ms plus the handler's time.
class TThreadSampleBackgroundDisplay : public TThread {
public:
    ~TThreadSampleBackgroundDisplay() override;
    void SetSampleBackgroundForm(QObject* form) { SetForm(form); }

protected:
    void Execute() override;
};

// The one-second thread of the frame-rate read-out.
class TThreadSecondTimer : public TThread {
public:
    TThreadSecondTimer();
    ~TThreadSecondTimer() override;

    void SetSecondTimerForm(QObject* form) { SetForm(form); }
    // The current second starts again, without a message for the one cut short.
    void ResetSecondTimer();
    void SetSecondTimerInterval(int ms);

protected:
    void Execute() override;

private:
    std::shared_ptr<NamedEvent> timerReset_;
    std::atomic<int> interval_{1000};
    std::atomic<bool> skip_{false};
};

// The splash thread: one message 3 s after it starts.
class TThreadSplashTimer : public TThread {
public:
    static constexpr int kSplashMs = 3000;
    ~TThreadSplashTimer() override;
    void SetSplashTimerForm(QObject* form) { SetForm(form); }

protected:
    void Execute() override;
};

// The press-and-hold repeat of the buttons.
class TThreadRepeatKeyTimer : public TThread {
public:
    ~TThreadRepeatKeyTimer() override;

    void SetRepeatKeyForm(QObject* form) { SetForm(form); }
    // The next wake sends nothing; the following ones send at the new interval.
    void SetRepeatInterval(int ms);

protected:
    void Execute() override;

private:
    std::atomic<int> interval_{500};  // the interval of a press
    std::atomic<bool> send_{true};
};

// Hides the on-screen increment a set time after it was last shown.
class TThreadOnScreenIncrementDisplayTimer : public TThread {
public:
    static constexpr int kTickMs = 100;
    TThreadOnScreenIncrementDisplayTimer();
    ~TThreadOnScreenIncrementDisplayTimer() override;

    void SetIncrementDisplayForm(QObject* form) { SetForm(form); }
    // The limit becomes the duration in ticks of 100 ms, rounded; the count starts again.
    void SetIncrementDisplayDuration(int ms);
    void RestartIncrementDisplay() { counter_ = 1; }
    int Limit() const { return limit_; }

protected:
    void Execute() override;

private:
    std::atomic<int> counter_{1};
    std::atomic<int> limit_{0};
};

}  // namespace lmv
