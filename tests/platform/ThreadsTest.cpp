/*
 * Runs worker threads against small QObject forms and checks how sending, posting, sleeping and
 * waiting behave when a thread is suspended, held, terminated or destroyed. The bodies run on
 * their own threads, while a form handles messages only when the main thread pumps events, so each
 * test decides through PumpFor and PumpUntil when a message can get through. Where the first
 * message matters, the thread is created suspended, given its form and only then resumed. Bodies
 * report through atomics and promises declared before the thread, so these outlive it even when an
 * assertion leaves the test early.
 */
#include "platform/Threads.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "EventPump.h"

namespace lmv {
namespace {

using namespace std::chrono_literals;
using test::PumpFor;
using test::PumpUntil;

// A window stand-in that records the thread messages it handles.
class RecordingForm : public QObject {
public:
    // Atomic because a thread body may read it while the main thread counts; offsets has no such
    // guard and is touched on the main thread alone.
    std::atomic<int> handled{0};
    std::vector<int> offsets;

protected:
    bool event(QEvent* e) override {
        // The cast picks thread messages by their C++ type; other events still get QObject's
        // normal handling.
        if (auto* message = dynamic_cast<ThreadMessageEvent*>(e)) {
            offsets.push_back(message->UserOffset());
            ++handled;
            return true;
        }
        return QObject::event(e);
    }
};

// A thread whose Execute is given by the test.
class ScriptThread : public TThread {
public:
    explicit ScriptThread(std::function<void(ScriptThread&)> body) : body_(std::move(body)) {}
    // Ends the thread here rather than in the base class: a running Execute uses body_, which is
    // already destroyed when the base destructor starts.
    ~ScriptThread() override { TerminateAndWait(); }

    using TThread::PostToForm;
    using TThread::SendToForm;
    using TThread::Sleep;
    using TThread::WaitForEvent;
    using TThread::WaitForEventUntil;

protected:
    // The body gets the thread itself, so it can call the functions made public above.
    void Execute() override { body_(*this); }

private:
    std::function<void(ScriptThread&)> body_;
};

// Events are shared by name, so each call takes a new number ("test event 1", then "test event
// 2"). With a fixed name, a signal left by one test could end a wait in another.
std::shared_ptr<NamedEvent> FreshEvent() {
    static std::atomic<int> serial{0};
    return NamedEvent::Open("test event " + std::to_string(++serial));
}

// Each loop reaches the form through a different suspension point.
struct LoopCase {
    const char* name;
    std::function<void(ScriptThread&)> body;
};

// Lets a failure message show the case's name instead of its raw bytes.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class SuspensionPoints : public ::testing::TestWithParam<LoopCase> {};

TEST_P(SuspensionPoints, SuspendHoldsTheThreadAndResumeLetsItGoOn) {
    RecordingForm form;
    auto thread = CreateThread<ScriptThread>(true, GetParam().body);
    thread->SetForm(&form);
    PumpFor(50);
    EXPECT_EQ(form.handled, 0) << "a thread created suspended must not run";

    thread->Resume();
    ASSERT_TRUE(PumpUntil([&] { return form.handled >= 3; }));

    thread->Suspend();
    // Read after Suspend returns; the thread may by then have passed its last check with one more
    // message to deliver.
    const int atSuspend = form.handled;
    PumpFor(200);
    // A message already on its way may still arrive; nothing after it.
    EXPECT_LE(form.handled, atSuspend + 1);
    EXPECT_TRUE(thread->Suspended());

    // Counted afresh, since that late message may have come in during the pump. Three more from
    // here show the loop going round again, not just one leftover message.
    const int held = form.handled;
    thread->Resume();
    EXPECT_TRUE(PumpUntil([&] { return form.handled >= held + 3; }));
}

// A hold stops the thread whatever Resume says meanwhile; its end lets the
// thread take up the state Suspend and Resume left.
TEST_P(SuspensionPoints, AHoldOutlastsAResumeAndItsEndRestoresTheSuspendedState) {
    RecordingForm form;
    auto thread = CreateThread<ScriptThread>(false, GetParam().body);
    thread->SetForm(&form);
    ASSERT_TRUE(PumpUntil([&] { return form.handled >= 3; }));

    thread->SetHeld(true);
    // Lets a message already under way arrive first, so that the count below can be compared
    // exactly.
    PumpFor(50);
    const int atHold = form.handled;
    // The pair leaves the thread's own state at resumed, so Suspended() is false although the hold
    // still stops the loop. The two states are kept apart.
    thread->Suspend();
    thread->Resume();
    PumpFor(200);
    EXPECT_EQ(form.handled, atHold);
    EXPECT_FALSE(thread->Suspended());

    thread->SetHeld(false);
    ASSERT_TRUE(PumpUntil([&] { return form.handled >= atHold + 3; }));

    // Suspended while held, it stays suspended when the hold ends.
    thread->SetHeld(true);
    thread->Suspend();
    thread->SetHeld(false);
    // Takes in a late message before the count is read, as above.
    PumpFor(50);
    const int suspended = form.handled;
    PumpFor(200);
    EXPECT_EQ(form.handled, suspended);
    thread->Resume();
    EXPECT_TRUE(PumpUntil([&] { return form.handled >= suspended + 3; }));
}

INSTANTIATE_TEST_SUITE_P(
    Loops, SuspensionPoints,
    ::testing::Values(LoopCase{"Send",
                               [](ScriptThread& self) {
                                   while (!self.Terminated()) self.SendToForm(0);
                               }},
                      LoopCase{"SleepThenPost",
                               [](ScriptThread& self) {
                                   // The 2 ms pause also keeps the loop from filling the event
                                   // queue, because a post doesn't wait for the form.
                                   while (!self.Terminated()) {
                                       self.Sleep(2);
                                       self.PostToForm(0);
                                   }
                               }},
                      LoopCase{"WaitThenPost",
                               [event = FreshEvent()](ScriptThread& self) {
                                   // Nobody signals this event, so each wait runs out after 2 ms
                                   // and the loop posts anyway.
                                   while (!self.Terminated()) {
                                       self.WaitForEvent(*event, 2);
                                       self.PostToForm(0);
                                   }
                               }}),
    [](const auto& param) { return std::string(param.param.name); });

// A blocking call that terminate must end long before its own deadline.
struct BlockingCase {
    const char* name;
    // When true, Suspend is called once the body has had time to block, so terminate must also end
    // a call made by a suspended thread.
    bool suspendWhileBlocked;
    std::function<bool(ScriptThread&)> call;  // false: the call gave up
};

void PrintTo(const BlockingCase& c, std::ostream* os) { *os << c.name; }

class TerminateWakes : public ::testing::TestWithParam<BlockingCase> {};

// The main thread doesn't pump until the thread has ended, so a blocked send can't be released by
// its handler. Terminate alone has to end the call.
TEST_P(TerminateWakes, EveryBlockingCallAtOnce) {
    RecordingForm form;  // never pumped while the thread blocks
    std::promise<void> entering;
    std::promise<bool> result;
    std::atomic<bool> endedEarly{false};
    auto thread = CreateThread<ScriptThread>(true, [&](ScriptThread& self) {
        const auto start = std::chrono::steady_clock::now();
        // Set just before the call, so the test's short sleep starts when the body is about to
        // block, not when the thread was created.
        entering.set_value();
        result.set_value(GetParam().call(self));
        // The timed calls last 10 s if left alone, so less than 9 s means that terminate cut them
        // short.
        endedEarly = std::chrono::steady_clock::now() - start < 9s;
    });
    thread->SetForm(&form);
    thread->Resume();
    entering.get_future().wait();
    std::this_thread::sleep_for(20ms);  // let it reach the call
    if (GetParam().suspendWhileBlocked) thread->Suspend();

    thread->TerminateAndWait();
    EXPECT_TRUE(endedEarly);
    // Sleep has no result and its cases return false themselves; for them endedEarly is the real
    // check.
    EXPECT_FALSE(result.get_future().get());
    // Gives a message left in the queue its chance to arrive, which would raise the count.
    PumpFor(50);
    EXPECT_EQ(form.handled, 0) << "a message given up must not be handled later";
}

INSTANTIATE_TEST_SUITE_P(
    Calls, TerminateWakes,
    ::testing::Values(BlockingCase{"Sleep", false,
                                   [](ScriptThread& self) {
                                       self.Sleep(10000);
                                       return false;
                                   }},
                      BlockingCase{"Wait", false,
                                   [event = FreshEvent()](ScriptThread& self) { return self.WaitForEvent(*event, 10000); }},
                      BlockingCase{"WaitUntil", false,
                                   [event = FreshEvent()](ScriptThread& self) {
                                       return self.WaitForEventUntil(*event, std::chrono::steady_clock::now() + 10s);
                                   }},
                      BlockingCase{"Send", false, [](ScriptThread& self) { return self.SendToForm(0); }},
                      BlockingCase{"SendWhileSuspended", true, [](ScriptThread& self) { return self.SendToForm(0); }},
                      BlockingCase{"SleepWhileSuspended", true,
                                   [](ScriptThread& self) {
                                       self.Sleep(10000);
                                       return false;
                                   }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Threads, DestroyingASuspendedThreadReturns) {
    // The body would set this at once, so it staying false shows that destroying the thread didn't
    // start it.
    std::atomic<bool> ran{false};
    { ScriptThread neverResumed([&](ScriptThread&) { ran = true; }); }
    EXPECT_FALSE(ran);

    std::atomic<bool> sawTerminated{false};
    {
        ScriptThread sleeper([&](ScriptThread& self) {
            while (!self.Terminated()) self.Sleep(5);
            // Reached only when the loop sees Terminated() and leaves by itself, so the destructor
            // must let a suspended body run to its end.
            sawTerminated = true;
        });
        sleeper.Resume();
        std::this_thread::sleep_for(20ms);
        sleeper.Suspend();
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(sawTerminated);
}

TEST(Threads, SendBlocksUntilTheFormHasHandledTheMessage) {
    RecordingForm form;
    // -1 stands for not yet written, apart from 0, which would mean that send returned before the
    // handler ran.
    std::atomic<int> handledAtReturn{-1};
    std::promise<bool> result;
    auto future = result.get_future();
    auto thread = CreateThread<ScriptThread>(true, [&](ScriptThread& self) {
        const bool sent = self.SendToForm(2);
        handledAtReturn = form.handled.load();
        result.set_value(sent);
    });
    thread->SetForm(&form);
    thread->Resume();

    // Waiting on the future doesn't pump events, so the message can't be handled and send has to
    // be still blocked after 100 ms.
    EXPECT_EQ(future.wait_for(100ms), std::future_status::timeout) << "send returned before the main thread ran";
    // A wait of 0 s only looks at the state, which leaves PumpUntil free to deliver the message
    // between looks.
    ASSERT_TRUE(PumpUntil([&] { return future.wait_for(0s) == std::future_status::ready; }));
    EXPECT_TRUE(future.get());
    EXPECT_EQ(handledAtReturn, 1);
    EXPECT_EQ(form.offsets, std::vector<int>{2});
}

// A form whose handler takes a while and notes when it ended.
class SlowForm : public QObject {
public:
    std::chrono::steady_clock::time_point handlerEnded;

protected:
    bool event(QEvent* e) override {
        if (!dynamic_cast<ThreadMessageEvent*>(e)) return QObject::event(e);
        // The delay sets the start and the end of handling apart: a moment taken at the start
        // would lie about 20 ms before handlerEnded and fail the check.
        std::this_thread::sleep_for(20ms);
        handlerEnded = std::chrono::steady_clock::now();
        return true;
    }
};

TEST(Threads, SendTellsWhenTheHandlerEndedOrWhenItGaveUp) {
    using Clock = std::chrono::steady_clock;
    SlowForm form;
    // Plain values are enough: the body writes them before it sets done, and the test reads them
    // after it has seen done.
    Clock::time_point handledAt, returnedAt;
    std::atomic<bool> done{false};
    auto thread = CreateThread<ScriptThread>(true, [&](ScriptThread& self) {
        self.SendToForm(0, &handledAt);
        returnedAt = Clock::now();
        done = true;
    });
    thread->SetForm(&form);
    thread->Resume();
    ASSERT_TRUE(PumpUntil([&] { return done.load(); }));
    EXPECT_GE(handledAt, form.handlerEnded);
    EXPECT_LE(handledAt, returnedAt);

    // Without a form nothing is handled: the moment is the return's, never left unset.
    Clock::time_point failedAt, beforeFailing;
    std::promise<bool> sent;
    auto formless = CreateThread<ScriptThread>(false, [&](ScriptThread& self) {
        beforeFailing = Clock::now();
        sent.set_value(self.SendToForm(0, &failedAt));
    });
    // get() waits for the body, and the argument of set_value is evaluated first, so failedAt is
    // already written here.
    EXPECT_FALSE(sent.get_future().get());
    EXPECT_GE(failedAt, beforeFailing);
}

TEST(Threads, AWaitUntilAPassedPointReturnsAtOnceAndASignalEndsItEarly) {
    auto event = FreshEvent();
    std::promise<std::pair<bool, bool>> results;
    auto thread = CreateThread<ScriptThread>(false, [&](ScriptThread& self) {
        // The deadline is a second past and the event not signalled, so this gives false without
        // waiting.
        const bool passed = self.WaitForEventUntil(*event, std::chrono::steady_clock::now() - 1s);
        // Signalled before the second wait begins; the signal stays, so that wait gives true at
        // once. Otherwise it would last 10 s and miss the 5 s limit below.
        event->Signal();
        const bool signalled = self.WaitForEventUntil(*event, std::chrono::steady_clock::now() + 10s);
        results.set_value({passed, signalled});
    });
    auto future = results.get_future();
    ASSERT_EQ(future.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(future.get(), std::make_pair(false, true));
}

TEST(Threads, SendFailsWhenTheFormIsDestroyedWhileTheMainThreadDoesNotPump) {
    auto form = std::make_unique<RecordingForm>();
    std::promise<bool> first;
    std::promise<bool> second;
    auto thread = CreateThread<ScriptThread>(true, [&](ScriptThread& self) {
        first.set_value(self.SendToForm(0));
        second.set_value(self.SendToForm(0));
    });
    thread->SetForm(form.get());
    thread->Resume();
    // Time for the first send to block, so the form is destroyed under a waiting call. The second
    // send then starts with the form already gone.
    std::this_thread::sleep_for(20ms);

    form.reset();
    auto firstResult = first.get_future();
    auto secondResult = second.get_future();
    ASSERT_EQ(firstResult.wait_for(5s), std::future_status::ready);
    EXPECT_FALSE(firstResult.get());
    ASSERT_EQ(secondResult.wait_for(5s), std::future_status::ready);
    EXPECT_FALSE(secondResult.get());
    PumpFor(20);  // the queued call finds no form
}

TEST(Threads, PostReturnsAtOnceAndMessagesArriveInOrder) {
    RecordingForm form;
    std::promise<void> posted;
    auto future = posted.get_future();
    auto thread = CreateThread<ScriptThread>(true, [&](ScriptThread& self) {
        for (int offset : {0, 1, 2}) self.PostToForm(offset);
        posted.set_value();
    });
    thread->SetForm(&form);
    thread->Resume();

    ASSERT_EQ(future.wait_for(5s), std::future_status::ready);
    // All three posts have returned, yet nothing has been pumped, so none can have been handled.
    EXPECT_EQ(form.handled, 0);
    EXPECT_TRUE(PumpUntil([&] { return form.handled == 3; }));
    EXPECT_EQ(form.offsets, (std::vector<int>{0, 1, 2}));
}

TEST(NamedEvent, IsSharedByNameAndResetsItselfOnEachWait) {
    EXPECT_EQ(NamedEvent::Open("DelayChange"), NamedEvent::Open("DelayChange"));
    EXPECT_NE(NamedEvent::Open("DelayChange"), NamedEvent::Open("TimerReset"));

    auto event = FreshEvent();
    // Wait(0) only asks for the state. After two signals the answers are true, then false: the
    // first successful wait uses up both.
    EXPECT_FALSE(event->Wait(0)) << "created not signalled";
    event->Signal();
    event->Signal();  // signals do not add up
    EXPECT_TRUE(event->Wait(0)) << "a signal with no waiter stays for the next wait";
    EXPECT_FALSE(event->Wait(0));
}

TEST(NamedEvent, EachSignalWakesOneWaiter) {
    auto event = FreshEvent();
    std::atomic<int> woken{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 2; ++i)
        waiters.emplace_back([&] {
            // The time limit lets the join below finish even if a signal were lost.
            if (event->Wait(10000)) ++woken;
        });
    std::this_thread::sleep_for(50ms);

    event->Signal();
    // Up to 200 looks 5 ms apart, about 1 s, for the first waiter. The further 100 ms then give a
    // second one, woken wrongly, time to show.
    for (int i = 0; i < 200 && woken == 0; ++i) std::this_thread::sleep_for(5ms);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(woken, 1);

    event->Signal();
    for (auto& waiter : waiters) waiter.join();
    EXPECT_EQ(woken, 2);
}

// The scroll clock: send a tick, then wait for at most the delay; a new delay
// signals the event, so the wait under way ends at once.
class DelayClock : public TThread {
public:
    explicit DelayClock(std::shared_ptr<NamedEvent> event) : event_(std::move(event)) {}
    // Ends the loop while event_ and delay_ still exist, since Execute uses both.
    ~DelayClock() override { TerminateAndWait(); }
    void SetDelay(int ms) {
        // Stored before the signal, so the loop it wakes reads the new delay at its next wait. A
        // signal given during a send isn't lost: it ends the following wait at once.
        delay_ = ms;
        event_->Signal();
    }

protected:
    void Execute() override {
        while (!Terminated()) {
            SendToForm(0);
            WaitForEvent(*event_, delay_);
        }
    }

private:
    std::shared_ptr<NamedEvent> event_;
    std::atomic<int> delay_{5000};
};

TEST(Threads, ADelayChangeEndsTheClocksWaitAndTheClockStopsAtFullSpeed) {
    RecordingForm form;
    auto clock = CreateThread<DelayClock>(true, FreshEvent());
    clock->SetForm(&form);
    clock->Resume();
    // Exactly one tick is certain here, as the clock then waits for its first delay of 5000 ms.
    ASSERT_TRUE(PumpUntil([&] { return form.handled == 1; }));

    clock->SetDelay(20);
    // With the 5-s wait still running, a second tick would take 5 s.
    EXPECT_TRUE(PumpUntil([&] { return form.handled >= 4; }, 3000));

    clock->SetDelay(1);
    ASSERT_TRUE(PumpUntil([&] { return form.handled >= 20; }));
    // Shut-down as the main window does it, without pumping.
    clock->Suspend();
    // Leaves the event signalled while the clock is suspended; neither this nor a send still
    // waiting for the unpumped main thread may keep reset from returning.
    clock->SetDelay(1);
    clock.reset();
    // The clock is gone but the form is not, so a message left in the queue is dealt with now.
    PumpFor(20);
}

}  // namespace
}  // namespace lmv
