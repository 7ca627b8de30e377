// The cost of one scroll tick of the real viewer window (the tick message,
// its scroll step, the drawing and the paints it leaves) for a 1920 x 1080
// picture control, beside a plain copy of a 1920 x 1080 window of 32-bit
// pixels out of a long buffer, which is the least a tick must do. And the
// period of the real scroll thread at a 10 ms timer over 1000 ticks.
// Run through bench/scroll.sh, which gives the window its own settings and display.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "BenchViewer.h"
#include "platform/Bitmap32.h"
#include "platform/Threads.h"
#include "viewer/display/ViewerThreads.h"

namespace {

using lmv::bench::BenchViewer;
using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A tick as the scroll thread's message makes it, then the paints it posted.
void Tick(lmv::TfrmLumivista& window) {
    lmv::ThreadMessageEvent tick(lmv::kMsgScrollTick);
    QCoreApplication::sendEvent(&window, &tick);
    QCoreApplication::processEvents();
}

void BM_ScrollTick(benchmark::State& state, bool directDisplay) {
    if (const std::string why = BenchViewer::Unavailable(); !why.empty()) return state.SkipWithError(why.c_str());
    BenchViewer viewer(directDisplay);
    if (const std::string why = viewer.Problem(); !why.empty()) return state.SkipWithError(why.c_str());
    lmv::TfrmLumivista& window = viewer.Window();
    if (window.Scroll().NextTickSkipped()) Tick(window);  // the tick a preparation skips
    for (auto _ : state) Tick(window);
}
BENCHMARK_CAPTURE(BM_ScrollTick, direct, true)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ScrollTick, offset, false)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_CopyVisibleWindow(benchmark::State& state) {
    constexpr int kWidth = BenchViewer::kVisibleWidth, kHeight = BenchViewer::kVisibleHeight;
    lmv::Bitmap32 buffer(9600 + kWidth, kHeight);
    std::vector<lmv::Color32> window(std::size_t(kWidth) * kHeight);
    std::memset(buffer.Bits(), 0x5A, std::size_t(buffer.Width()) * kHeight * sizeof(lmv::Color32));
    int position = 0;
    for (auto _ : state) {
        for (int y = 0; y < kHeight; ++y)
            std::memcpy(&window[std::size_t(y) * kWidth], buffer.ScanLine(y) + position, kWidth * sizeof(lmv::Color32));
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
        position = (position + 1) % 9600;
    }
}
BENCHMARK(BM_CopyVisibleWindow)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Times each tick of the real scroll thread where the window receives it.
class TickTimer : public QObject {
public:
    // Ends the loop after that many ticks.
    TickTimer(QObject* window, QEventLoop& loop, std::size_t ticks) : window_(window), loop_(loop), ticks_(ticks) {
        window->installEventFilter(this);
    }
    ~TickTimer() override { window_->removeEventFilter(this); }

    std::vector<Clock::time_point> arrivals;
    std::vector<Clock::duration> handling;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || int(event->type()) != int(QEvent::User) + lmv::kMsgScrollTick) return false;
        // The window's own handler runs here (filters do not see this call), so
        // that its time is known; the thread waits for it as for any sent message.
        const auto start = Clock::now();
        window_->event(event);
        handling.push_back(Clock::now() - start);
        arrivals.push_back(start);
        if (arrivals.size() == ticks_) loop_.quit();
        return true;
    }

private:
    QObject* window_;
    QEventLoop& loop_;
    std::size_t ticks_;
};

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const std::size_t at = std::min(values.size() - 1, std::size_t(share * double(values.size() - 1) + 0.5));
    return values[at];
}

// The period should be the timer plus the drawing time: the thread sends the
// tick, waits until it was handled, then waits the timer.
void BM_ScrollPeriod(benchmark::State& state) {
    if (const std::string why = BenchViewer::Unavailable(); !why.empty()) return state.SkipWithError(why.c_str());
    constexpr int kTimerMs = 10;
    constexpr std::size_t kTicks = 1000;
    BenchViewer viewer(true);
    if (const std::string why = viewer.Problem(); !why.empty()) return state.SkipWithError(why.c_str());
    lmv::TfrmLumivista& window = viewer.Window();
    std::vector<double> errors, lateness, drawing, periods;
    for (auto _ : state) {
        // The window's own message loop, as in the program, until the last tick or a minute.
        QEventLoop loop;
        TickTimer timer(&window, loop, kTicks + 1);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        window.Options().SetScrollTimer(kTimerMs);
        window.Options().SetAutoScrollChecked(true);
        loop.exec();
        window.Options().SetAutoScrollChecked(false);
        if (timer.arrivals.size() <= kTicks) return state.SkipWithError("the scroll thread stopped ticking");
        for (std::size_t i = 0; i + 1 < timer.arrivals.size(); ++i) {
            const double period = Milliseconds(timer.arrivals[i + 1] - timer.arrivals[i]);
            const double expected = kTimerMs + Milliseconds(timer.handling[i]);
            periods.push_back(period);
            drawing.push_back(Milliseconds(timer.handling[i]));
            errors.push_back(std::abs(period - expected));
            lateness.push_back(period - expected);
        }
    }
    state.counters["period_median_ms"] = Percentile(periods, 0.5);
    state.counters["drawing_median_ms"] = Percentile(drawing, 0.5);
    state.counters["period_median_error_ms"] = Percentile(errors, 0.5);
    state.counters["period_p99_late_ms"] = Percentile(lateness, 0.99);
    state.counters["ticks"] = double(periods.size());
}
BENCHMARK(BM_ScrollPeriod)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
