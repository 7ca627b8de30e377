#include "viewer/display/ViewerThreads.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "EventPump.h"

namespace lmv {
namespace {

using namespace std::chrono_literals;
using test::PumpFor;
using test::PumpUntil;

// A main-window stand-in: records each thread message with its arrival time.
class CountingForm : public QObject {
public:
    struct Arrival {
        int offset;
        qint64 ms;
    };
    std::vector<Arrival> arrivals;
    std::function<void(int)> onMessage;  // the handler's work, if any

    CountingForm() { clock_.start(); }
    int Count() const { return static_cast<int>(arrivals.size()); }
    qint64 Now() const { return clock_.elapsed(); }
    qint64 LastArrival() const { return arrivals.back().ms; }

protected:
    bool event(QEvent* e) override {
        if (auto* message = dynamic_cast<ThreadMessageEvent*>(e)) {
            arrivals.push_back({message->UserOffset(), clock_.elapsed()});
            if (onMessage) onMessage(message->UserOffset());
            return true;
        }
        return QObject::event(e);
    }

private:
    QElapsedTimer clock_;
};

// Pumps while calling action every periodMs for durationMs.
void PumpRepeating(int durationMs, int periodMs, const std::function<void()>& action) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < durationMs) {
        action();
        PumpFor(periodMs);
    }
}

TEST(ScrollThread, ANewDelayEndsTheWaitAtOnce) {
    CountingForm form;
    TThreadImageDisplay thread;
    thread.SetImageDisplayForm(&form);
    thread.SetScrollDelay(5000);
    thread.Resume();
    ASSERT_TRUE(PumpUntil([&] { return form.Count() >= 1; }));
    PumpFor(300);
    // The first tick comes at once; the delay set before the start may end one wait early.
    ASSERT_LE(form.Count(), 2);

    const int before = form.Count();
    const qint64 changed = form.Now();
    thread.SetScrollDelay(20);
    ASSERT_TRUE(PumpUntil([&] { return form.Count() > before; }, 3000)) << "the 5-s wait did not end";
    EXPECT_LT(form.LastArrival() - changed, 2500);

    ASSERT_TRUE(PumpUntil([&] { return form.Count() >= before + 11; }));
    for (int i = before + 1; i < form.Count(); ++i)
        EXPECT_GE(form.arrivals[i].ms - form.arrivals[i - 1].ms, 15) << "tick " << i << " came before the delay";
    for (const CountingForm::Arrival& a : form.arrivals) EXPECT_EQ(a.offset, kMsgScrollTick);
}

TEST(ScrollThread, ThePeriodIsTheDrawingTimePlusTheDelay) {
    CountingForm form;
    form.onMessage = [](int) { std::this_thread::sleep_for(40ms); };  // a slow draw
    TThreadImageDisplay thread;
    thread.SetImageDisplayForm(&form);
    thread.SetScrollDelay(30);
    thread.Resume();
    ASSERT_TRUE(PumpUntil([&] { return form.Count() >= 8; }));
    // The thread waits for the draw before its own wait starts; skip the tick a
    // delay set before the start may have brought early.
    for (int i = 3; i < form.Count(); ++i)
        EXPECT_GE(form.arrivals[i].ms - form.arrivals[i - 1].ms, 65) << "tick " << i;
}

TEST(SecondThread, AResetStartsTheSecondAgainWithoutAMessage) {
    CountingForm form;
    TThreadSecondTimer thread;
    thread.SetSecondTimerForm(&form);
    thread.SetSecondTimerInterval(500);
    thread.Resume();
    ASSERT_TRUE(PumpUntil([&] { return form.Count() >= 1; }));
    EXPECT_EQ(form.arrivals[0].offset, kMsgSecondTick);

    // Resets faster than the interval: each one ends the wait, none yields a message.
    const int before = form.Count();
    qint64 lastReset = 0;
    PumpRepeating(1200, 100, [&] {
        thread.ResetSecondTimer();
        lastReset = form.Now();
    });
    EXPECT_EQ(form.Count(), before);

    ASSERT_TRUE(PumpUntil([&] { return form.Count() > before; }));
    EXPECT_GE(form.LastArrival() - lastReset, 450);
}

TEST(RepeatThread, TheFirstRepeatComesAFullIntervalAfterThePress) {
    CountingForm form;
    TThreadRepeatKeyTimer thread;
    thread.SetRepeatKeyForm(&form);

    // First press of a fresh thread: no wake to suppress.
    qint64 pressed = form.Now();
    thread.SetRepeatInterval(500);
    thread.Resume();
    ASSERT_TRUE(PumpUntil([&] { return form.Count() >= 1; }));
    EXPECT_GE(form.LastArrival() - pressed, 450);
    EXPECT_LT(form.LastArrival() - pressed, 950) << "the first wake of a fresh thread must send";

    thread.SetRepeatInterval(100);
    ASSERT_TRUE(PumpUntil([&] { return form.Count() >= 3; }));
    thread.Suspend();  // mouse-up, the thread in the middle of its 100-ms sleep
    PumpFor(150);

    // Press again: the thread's sleep is long over, yet it waits the full 500 ms.
    const int held = form.Count();
    pressed = form.Now();
    thread.SetRepeatInterval(500);
    thread.Resume();
    ASSERT_TRUE(PumpUntil([&] { return form.Count() > held; }));
    EXPECT_GE(form.LastArrival() - pressed, 450);

    // A press while the thread runs: the wake that ends its 500-ms sleep early sends nothing.
    thread.SetRepeatInterval(100);
    ASSERT_TRUE(PumpUntil([&] { return form.Count() > held + 2; }));
    const int running = form.Count();
    pressed = form.Now();
    thread.SetRepeatInterval(500);
    ASSERT_TRUE(PumpUntil([&] { return form.Count() > running; }));
    EXPECT_GE(form.LastArrival() - pressed, 450);
    for (const CountingForm::Arrival& a : form.arrivals) EXPECT_EQ(a.offset, kMsgRepeatKey);
}

TEST(IncrementDisplayThread, DurationBecomesTicksOfATenthOfASecond) {
    TThreadOnScreenIncrementDisplayTimer thread;
    EXPECT_EQ(thread.Limit(), 30);  // 3000 ms at creation
    const std::pair<int, int> cases[] = {{3000, 30}, {3049, 30}, {3050, 31}, {100, 1}, {0, 0}};
    for (const auto& [ms, ticks] : cases) {
        thread.SetIncrementDisplayDuration(ms);
        EXPECT_EQ(thread.Limit(), ticks) << ms;
    }
}

TEST(IncrementDisplayThread, HidesTheDurationAfterTheLastRestart) {
    CountingForm form;
    TThreadOnScreenIncrementDisplayTimer thread;
    // As WMHideIncrementDisplay does: the handler suspends the thread that sent it.
    form.onMessage = [&](int) { thread.Suspend(); };
    thread.SetIncrementDisplayForm(&form);
    thread.SetIncrementDisplayDuration(500);
    thread.Resume();

    qint64 lastRestart = 0;
    PumpRepeating(1000, 100, [&] {
        thread.RestartIncrementDisplay();
        lastRestart = form.Now();
    });
    EXPECT_EQ(form.Count(), 0) << "hidden while it was being restarted";

    ASSERT_TRUE(PumpUntil([&] { return form.Count() == 1; }));
    // Five ticks of 100 ms, the first one ending somewhere in the tick the restart fell in.
    EXPECT_GE(form.LastArrival() - lastRestart, 380);
    EXPECT_EQ(form.arrivals[0].offset, kMsgHideIncrementDisplay);
    PumpFor(400);
    EXPECT_EQ(form.Count(), 1) << "a suspended thread sent again";
}

TEST(SplashThread, PostsOnceAfterThreeSeconds) {
    CountingForm form;
    TThreadSplashTimer thread;
    thread.SetSplashTimerForm(&form);
    thread.Resume();
    ASSERT_TRUE(PumpUntil([&] { return form.Count() >= 1; }, 6000));
    EXPECT_GE(form.LastArrival(), 2900);
    EXPECT_EQ(form.arrivals[0].offset, kMsgSplashEnd);
    PumpFor(200);
    EXPECT_EQ(form.Count(), 1);
}

// Each thread kind, set for a long wait or for quick messages.
struct ThreadKind {
    const char* name;
    int offset;
    std::function<std::unique_ptr<TThread>(QObject* form, bool longWait)> make;
};

void PrintTo(const ThreadKind& k, std::ostream* os) { *os << k.name; }

// A kind whose thread of class T is made ready by setUp(thread, form, longWait).
template <class T>
ThreadKind Kind(const char* name, int offset, void (*setUp)(T&, QObject*, bool)) {
    return {name, offset, [setUp](QObject* form, bool longWait) {
                auto thread = std::make_unique<T>();
                setUp(*thread, form, longWait);
                return std::unique_ptr<TThread>(std::move(thread));
            }};
}

const ThreadKind kKinds[] = {
    Kind<TThreadImageDisplay>("Scroll", kMsgScrollTick,
                              [](TThreadImageDisplay& t, QObject* form, bool longWait) {
                                  t.SetImageDisplayForm(form);
                                  t.SetScrollDelay(longWait ? 60000 : 5);
                              }),
    Kind<TThreadSampleBackgroundDisplay>(
        "SampleBackground", kMsgSampleBackgroundTick,
        [](TThreadSampleBackgroundDisplay& t, QObject* form, bool) { t.SetSampleBackgroundForm(form); }),
    Kind<TThreadSecondTimer>("Second", kMsgSecondTick,
                             [](TThreadSecondTimer& t, QObject* form, bool longWait) {
                                 t.SetSecondTimerForm(form);
                                 t.SetSecondTimerInterval(longWait ? 60000 : 20);
                             }),
    Kind<TThreadSplashTimer>("Splash", kMsgSplashEnd,
                             [](TThreadSplashTimer& t, QObject* form, bool) { t.SetSplashTimerForm(form); }),
    Kind<TThreadRepeatKeyTimer>("RepeatKey", kMsgRepeatKey,
                                [](TThreadRepeatKeyTimer& t, QObject* form, bool longWait) {
                                    t.SetRepeatKeyForm(form);
                                    t.SetRepeatInterval(longWait ? 60000 : 5);
                                }),
    Kind<TThreadOnScreenIncrementDisplayTimer>("IncrementDisplay", kMsgHideIncrementDisplay,
                                               [](TThreadOnScreenIncrementDisplayTimer& t, QObject* form,
                                                  bool longWait) {
                                                   t.SetIncrementDisplayForm(form);
                                                   t.SetIncrementDisplayDuration(longWait ? 600000 : 0);
                                               }),
};

class EveryThread : public ::testing::TestWithParam<ThreadKind> {};

TEST_P(EveryThread, CreatedSuspendedThenSendsItsOwnMessage) {
    CountingForm form;
    auto thread = GetParam().make(&form, false);
    PumpFor(100);
    EXPECT_EQ(form.Count(), 0);
    thread->Resume();
    ASSERT_TRUE(PumpUntil([&] { return form.Count() >= 1; }, 6000));
    for (const CountingForm::Arrival& a : form.arrivals) EXPECT_EQ(a.offset, GetParam().offset);
}

TEST_P(EveryThread, DestroyedAtOnceWhileItWaits) {
    CountingForm form;
    auto thread = GetParam().make(&form, true);
    thread->Resume();
    PumpFor(100);  // first messages handled, the thread now in its long wait (or sleep)
    std::this_thread::sleep_for(30ms);  // not pumping: a sending thread blocks in its send

    QElapsedTimer destroying;
    destroying.start();
    thread.reset();
    EXPECT_LT(destroying.elapsed(), 1000);
    const int atDestroy = form.Count();
    PumpFor(50);
    EXPECT_EQ(form.Count(), atDestroy) << "a message arrived from a destroyed thread";
}

TEST_P(EveryThread, DestroyedAtOnceWhenSuspendedWhileTheMainThreadIsBusy) {
    CountingForm form;
    auto thread = GetParam().make(&form, false);
    thread->Resume();
    std::this_thread::sleep_for(150ms);  // the main thread does not pump: a sending thread blocks in its send
    thread->Suspend();

    QElapsedTimer destroying;
    destroying.start();
    thread.reset();
    EXPECT_LT(destroying.elapsed(), 1000);
    PumpFor(50);
    if (GetParam().offset == kMsgSecondTick) return;  // posted messages stay queued
    EXPECT_EQ(form.Count(), 0) << "a send given up was handled later";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryThread, ::testing::ValuesIn(kKinds),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace lmv
