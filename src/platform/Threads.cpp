/*
 * Runs worker threads that can be held, stopped and made to wait for a window's answer, plus named
 * auto-reset events between threads. A message travels as a call queued on the application
 * object's thread, which sends a ThreadMessageEvent to the form there; the sender sleeps on a
 * shared SendState until the call is handled or dropped, the form dies or the thread is
 * terminated. The suspended and held flags share one mutex and gate with the queueing of messages,
 * while the stop source ends waits without needing that mutex.
 */
#include "platform/Threads.h"

#include <sys/prctl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>

#include <QCoreApplication>
#include <QPointer>

namespace lmv {

// ---- NamedEvent ----

std::shared_ptr<NamedEvent> NamedEvent::Open(const std::string& name) {
    static std::mutex registryMutex;
    static auto* registry = new std::map<std::string, std::shared_ptr<NamedEvent>>;  // never destroyed
    std::lock_guard lock(registryMutex);
    auto& event = (*registry)[name];
    if (!event) event = std::make_shared<NamedEvent>();
    return event;
}

void NamedEvent::Signal() {
    {
        std::lock_guard lock(mutex_);
        signalled_ = true;
    }
    changed_.notify_one();
}

bool NamedEvent::Wait(int timeoutMs) { return Wait(timeoutMs, std::stop_token()); }

bool NamedEvent::Wait(int timeoutMs, std::stop_token stop) {
    return WaitUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0)), stop);
}

bool NamedEvent::WaitUntil(std::chrono::steady_clock::time_point deadline, std::stop_token stop) {
    std::unique_lock lock(mutex_);
    const bool signalled = changed_.wait_until(lock, stop, deadline, [this] { return signalled_; });
    // The signal is consumed under the same lock that saw it, so one Signal releases one wait. Two
    // signals before a wait count as one, since only a flag is kept.
    if (signalled) signalled_ = false;
    return signalled;
}

// ---- TThread ----

// One message sent and not yet answered. The queued call finishes it when it
// has been handled, or when it is dropped unhandled.
struct TThread::SendState {
    std::mutex mutex;
    std::condition_variable_any changed;
    bool done = false;
    bool handled = false;
    std::chrono::steady_clock::time_point finishedAt;
    std::atomic<bool> abandoned{false};

    void Finish(bool wasHandled) {
        const auto now = std::chrono::steady_clock::now();
        {
            std::lock_guard lock(mutex);
            // The first result stands: after a handled message the guard's later Finish(false)
            // changes nothing.
            if (done) return;
            done = true;
            handled = wasHandled;
            finishedAt = now;
        }
        changed.notify_all();
    }

    // Held by the queued call: finishes the message as unhandled when the
    // call is destroyed without having run (its queue was cleared).
    struct DropGuard {
        explicit DropGuard(std::shared_ptr<SendState> s) : state(std::move(s)) {}
        ~DropGuard() { state->Finish(false); }
        std::shared_ptr<SendState> state;
    };
};

// The form as the worker sees it; shared with the form's destroyed() handler,
// which may outlive the thread object.
struct TThread::FormLink {
    std::mutex mutex;
    QPointer<QObject> form;
    bool gone = true;
    std::weak_ptr<SendState> pending;
};

TThread::TThread() : link_(std::make_shared<FormLink>()) {}

TThread::~TThread() { TerminateAndWait(); }

void TThread::SetForm(QObject* form) {
    QObject::disconnect(formDestroyed_);
    {
        std::lock_guard lock(link_->mutex);
        link_->form = form;
        link_->gone = form == nullptr;
    }
    if (form == nullptr) return;
    // The handler captures the link, not this, so it stays valid without the thread object. The
    // pending send is finished after the link's mutex is released, so the two mutexes are never
    // nested here; an expired weak pointer means that no send is left to wake.
    formDestroyed_ = QObject::connect(form, &QObject::destroyed, [link = link_] {
        std::shared_ptr<SendState> pending;
        {
            std::lock_guard lock(link->mutex);
            link->gone = true;
            pending = link->pending.lock();
        }
        if (pending) pending->Finish(false);
    });
}

void TThread::Suspend() {
    std::lock_guard lock(mutex_);
    suspended_ = true;
}

void TThread::Resume() {
    {
        std::lock_guard lock(mutex_);
        suspended_ = false;
        // A thread whose Execute has returned stays joinable until it is joined, so a later Resume
        // does not start it again; after TerminateAndWait the stop flag prevents that.
        if (!thread_.joinable() && !Terminated()) thread_ = std::thread(&TThread::Run, this);
    }
    gate_.notify_all();
}

bool TThread::Suspended() const {
    std::lock_guard lock(mutex_);
    return suspended_;
}

void TThread::SetHeld(bool held) {
    {
        std::lock_guard lock(mutex_);
        held_ = held;
    }
    gate_.notify_all();
}

void TThread::Terminate() { stop_.request_stop(); }

void TThread::TerminateAndWait() {
    Terminate();
    if (thread_.joinable()) thread_.join();
    QObject::disconnect(formDestroyed_);
}

void TThread::Run() { Execute(); }

void TThread::HoldWhileSuspended(std::unique_lock<std::mutex>& lock) {
    // A stop request also ends this wait, with the flags still set, so callers that go on to send
    // must check Terminated() afterwards.
    gate_.wait(lock, stop_.get_token(), [this] { return !suspended_ && !held_; });
}

void TThread::HoldWhileSuspended() {
    std::unique_lock lock(mutex_);
    HoldWhileSuspended(lock);
}

void TThread::Sleep(int ms) {
    std::unique_lock lock(mutex_);
    HoldWhileSuspended(lock);
    // Only a terminate ends it early; a resume merely wakes it to look again.
    gate_.wait_for(lock, stop_.get_token(), std::chrono::milliseconds(std::max(ms, 0)), [] { return false; });
    HoldWhileSuspended(lock);
}

bool TThread::WaitForEvent(NamedEvent& event, int timeoutMs) {
    HoldWhileSuspended();
    // The time-out starts after the hold: 100 ms following a 40 ms suspension ends 140 ms after
    // the call, where WaitForEventUntil would keep to its deadline.
    const bool signalled = event.Wait(timeoutMs, stop_.get_token());
    HoldWhileSuspended();
    return signalled;
}

bool TThread::WaitForEventUntil(NamedEvent& event, std::chrono::steady_clock::time_point deadline) {
    HoldWhileSuspended();
    const bool signalled = event.WaitUntil(deadline, stop_.get_token());
    HoldWhileSuspended();
    return signalled;
}

void TThread::SetTimerSlack(std::chrono::nanoseconds slack) {
    // At least 1 ns is passed, because prctl takes 0 as a request to restore the default slack.
    prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(std::max<std::int64_t>(slack.count(), 1)), 0, 0, 0);
}

bool TThread::QueueMessage(int userOffset, std::shared_ptr<SendState> state) {
    QObject* context = QCoreApplication::instance();
    if (context == nullptr) return false;
    QPointer<QObject> target;
    {
        std::lock_guard lock(link_->mutex);
        if (link_->gone || link_->form.isNull()) return false;
        target = link_->form;
        if (state) link_->pending = state;
    }
    std::shared_ptr<SendState::DropGuard> guard;
    // The lambda may be copied, so the guard is shared: its destructor runs when the last copy
    // goes, not when the first one does.
    if (state) guard = std::make_shared<SendState::DropGuard>(state);
    QMetaObject::invokeMethod(
        context,
        [target, state, guard, userOffset] {
            // The form may have been deleted after queueing, so it is checked again here;
            // returning early lets the guard finish the message as unhandled.
            if ((state && state->abandoned) || target.isNull()) return;
            ThreadMessageEvent message(userOffset);
            QCoreApplication::sendEvent(target.data(), &message);
            if (state) state->Finish(true);
        },
        Qt::QueuedConnection);
    return true;
}

bool TThread::SendToForm(int userOffset, std::chrono::steady_clock::time_point* handledAt) {
    auto state = std::make_shared<SendState>();
    {
        std::unique_lock lock(mutex_);
        HoldWhileSuspended(lock);
        // Queueing happens under mutex_, which Suspend also takes: a message is either queued
        // before Suspend returns or waits for the next Resume.
        if (Terminated() || !QueueMessage(userOffset, state)) {
            if (handledAt) *handledAt = std::chrono::steady_clock::now();
            return false;
        }
    }
    bool handled;
    {
        std::unique_lock lock(state->mutex);
        // mutex_ is free during this wait, so Suspend, Resume and SetHeld do not block while the
        // form is handling the message.
        state->changed.wait(lock, stop_.get_token(), [&] { return state->done; });
        // Given up: the queued call must not run the handler any more.
        if (!state->done) state->abandoned = true;
        handled = state->handled;
        if (handledAt) *handledAt = handled ? state->finishedAt : std::chrono::steady_clock::now();
    }
    HoldWhileSuspended();
    return handled;
}

void TThread::PostToForm(int userOffset) {
    std::unique_lock lock(mutex_);
    HoldWhileSuspended(lock);
    if (!Terminated()) QueueMessage(userOffset, nullptr);
}

}  // namespace lmv
