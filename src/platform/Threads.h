// Worker threads that talk to a window only through messages, in place of
// TThread and window messages.
//
// A thread is created suspended or running. Suspend() takes effect at the
// thread's next suspension point (Sleep, WaitForEvent, SendToForm): it holds
// its place there until Resume(). Terminate() sets the flag that Execute polls
// and ends any sleep, wait or send at once. Destroying the object (or calling
// TerminateAndWait) terminates the thread, releases it when it is suspended
// and waits for its end; a thread blocked in SendToForm gives up, so shut-down
// never deadlocks on the main thread.
//
// Message n of a thread is delivered to the form as a ThreadMessageEvent of
// type QEvent::User + n, which the form dispatches in its event() handler.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <QEvent>
#include <QPointer>
#include <QObject>

namespace lmv {

// An auto-reset event shared, by name, by the threads of this process.
class NamedEvent {
public:
    // The process-wide event of that name, created not signalled on first use.
    static std::shared_ptr<NamedEvent> Open(const std::string& name);

    // Wakes one waiter, or the next one to wait when none waits.
    void Signal();
    // True when signalled within the time-out (the signal is consumed).
    bool Wait(int timeoutMs);

private:
    friend class TThread;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool signalled_ = false;
};

class ThreadMessageEvent : public QEvent {
public:
    struct Completion;
    ThreadMessageEvent(int userOffset, std::shared_ptr<Completion> completion);
    // Tells a waiting sender that the message has been handled (or dropped).
    ~ThreadMessageEvent() override;
    int UserOffset() const { return int(type()) - int(QEvent::User); }

private:
    std::shared_ptr<Completion> completion_;
};

class TThread {
public:
    explicit TThread(bool createSuspended);
    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    void Suspend();
    void Resume();
    bool Suspended() const { return suspended_.load(); }
    void Terminate();
    bool Terminated() const { return terminated_.load(); }
    // Terminate, release and join; safe to call more than once. A derived
    // class calls it from its own destructor, before its members go.
    void TerminateAndWait();

protected:
    virtual void Execute() = 0;

    // Suspension points: each returns early when the thread is terminated.
    void Sleep(int ms);
    // True when the event was signalled within the time-out.
    bool WaitForEvent(NamedEvent& event, int timeoutMs);
    // Blocks until the form has handled message QEvent::User + userOffset;
    // false when the thread was terminated first or the form is gone.
    bool SendToForm(QObject* form, int userOffset);
    void PostToForm(QObject* form, int userOffset);

private:
    void Run();
    void HoldWhileSuspended();
    bool WaitInterruptibly(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, int timeoutMs,
                           const std::function<bool()>& done);

    std::atomic<bool> suspended_;
    std::atomic<bool> terminated_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    bool started_ = false;
};

}  // namespace lmv
