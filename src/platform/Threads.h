// Worker threads that talk to a window only through messages, in place of
// TThread and window messages.
//
// A thread object starts suspended: its system thread begins at the first
// Resume() (CreateThread makes one that runs at once). Suspend() takes effect
// at the thread's next suspension point (Sleep, WaitForEvent, SendToForm,
// PostToForm): it holds its place there until Resume(). Once Suspend() has
// returned, the thread starts no new message. Terminate() sets the flag that
// Execute polls and ends any sleep, wait or send at once; a terminated thread
// sends and posts nothing more. Destroying the object (or calling
// TerminateAndWait) terminates the thread, releases it when it is suspended
// and waits for its end; a thread blocked in SendToForm gives up, so shut-down
// never deadlocks on the main thread.
//
// Message n of a thread reaches its form, on the form's thread, as a
// ThreadMessageEvent of type QEvent::User + n, which the form dispatches in
// its event() handler.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>

#include <QEvent>
#include <QMetaObject>
#include <QObject>

namespace lmv {

// An auto-reset event shared, by name, by the threads of this process.
class NamedEvent {
public:
    // The process-wide event of that name, created not signalled on first use
    // and never destroyed.
    static std::shared_ptr<NamedEvent> Open(const std::string& name);

    // Wakes one waiter; when none waits, the next wait returns at once.
    void Signal();
    // True when signalled within the time-out (the signal is consumed).
    bool Wait(int timeoutMs);

private:
    friend class TThread;
    bool Wait(int timeoutMs, std::stop_token stop);
    bool WaitUntil(std::chrono::steady_clock::time_point deadline, std::stop_token stop);

    std::mutex mutex_;
    std::condition_variable_any changed_;
    bool signalled_ = false;
};

class ThreadMessageEvent : public QEvent {
public:
    explicit ThreadMessageEvent(int userOffset) : QEvent(Type(int(QEvent::User) + userOffset)) {}
    int UserOffset() const { return int(type()) - int(QEvent::User); }
};

class TThread {
public:
    TThread();
    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    // The window that receives this thread's messages (call on its thread).
    void SetForm(QObject* form);

    void Suspend();
    void Resume();
    bool Suspended() const;
    // While held the thread waits at its next suspension point as a
    // suspended one does; Suspend and Resume meanwhile only set the state it
    // takes up again when the hold ends.
    void SetHeld(bool held);
    void Terminate();
    bool Terminated() const { return stop_.stop_requested(); }
    // Terminate, release and join; safe to call more than once. A derived
    // class calls it from its own destructor, before its members go.
    void TerminateAndWait();

protected:
    virtual void Execute() = 0;

    // Suspension points; each returns early when the thread is terminated.
    void Sleep(int ms);
    // True when the event was signalled within the time-out.
    bool WaitForEvent(NamedEvent& event, int timeoutMs);
    // The same up to a point in time, so that a late wake-up before the wait
    // does not move the end.
    bool WaitForEventUntil(NamedEvent& event, std::chrono::steady_clock::time_point deadline);
    // Blocks until the form has handled message QEvent::User + userOffset;
    // false when the thread was terminated first or the form is gone (a
    // message given up is never delivered). handledAt, when given, receives
    // the moment the handler ended (or the return, when it did not run).
    bool SendToForm(int userOffset, std::chrono::steady_clock::time_point* handledAt = nullptr);
    // Queues the message and goes on.
    void PostToForm(int userOffset);
    // How late the system may end this thread's timed waits to group
    // wake-ups (on Linux 50 us unless set); call from Execute.
    static void SetTimerSlack(std::chrono::nanoseconds slack);

private:
    struct FormLink;
    struct SendState;

    void Run();
    void HoldWhileSuspended(std::unique_lock<std::mutex>& lock);
    void HoldWhileSuspended();
    // Queues the message for the form; false when there is no form.
    bool QueueMessage(int userOffset, std::shared_ptr<SendState> state);

    std::stop_source stop_;
    mutable std::mutex mutex_;
    std::condition_variable_any gate_;
    bool suspended_ = true;
    bool held_ = false;
    std::shared_ptr<FormLink> link_;
    QMetaObject::Connection formDestroyed_;
    std::thread thread_;
};

// A thread of class T, suspended or running.
template <class T, class... Args>
std::unique_ptr<T> CreateThread(bool createSuspended, Args&&... args) {
    auto thread = std::make_unique<T>(std::forward<Args>(args)...);
    if (!createSuspended) thread->Resume();
    return thread;
}

}  // namespace lmv
