/*
 * Computes new increment and timer values, marker drag distances and the timer text. A held button
 * takes its multiplier from TRepeatAcceleration, turns it into a step that grows with the current
 * value, then applies it with a Lower or Raise function that keeps the limit.
 */
#include "viewer/display/ScrollControls.h"

#include <algorithm>
#include <cstdint>

#include <QLocale>

namespace lmv {
namespace {

// Past this the step already spans every range, so doubling on would only
// overflow after a long hold.
constexpr int kMaxRepeatMultiplier = 1 << 16;

int Step(int value, int divisor, int multiplier) {
    // An increment of 1200 with multiplier 4 gives (1200 / 500 + 1) * 4 = 12; negative values
    // count as 0.
    const std::int64_t step = std::int64_t(std::max(value, 0) / divisor + 1) * multiplier;
    // The cap keeps the later additions and subtractions well inside int.
    return int(std::min<std::int64_t>(step, kMaxScrollTimer));
}

}  // namespace

void TRepeatAcceleration::Restart() {
    count_ = 0;
    multiplier_ = 1;
}

int TRepeatAcceleration::NextMultiplier() {
    ++count_;
    // Repeats 1 to 4 return 1, the fifth returns 2 and the tenth 4.
    if (count_ % 5 == 0 && multiplier_ < kMaxRepeatMultiplier) multiplier_ *= 2;
    return multiplier_;
}

int IncrementRepeatStep(int increment, int multiplier) { return Step(increment, 500, multiplier); }
int TimerRepeatStep(int timer, int multiplier) { return Step(timer, 600, multiplier); }

int LowerIncrement(int increment, int step) { return std::max(1, increment - step); }
int RaiseIncrement(int increment, int step) { return std::min(kMaxScrollIncrement, increment + step); }
int LowerTimer(int timer, int step, int minimum) { return std::max(minimum, timer - step); }
int RaiseTimer(int timer, int step) { return std::min(kMaxScrollTimer, timer + step); }

int IncrementAfterKey(int n, QChar key) {
    switch (key.unicode()) {
        // Halving rounds up, so 7 becomes 4 and 1 stays 1 rather than falling to 0.
        case '/': return (n + 1) / 2;
        case '-': return n > 1 ? n - 1 : n;
        case '+': return n < kMaxScrollIncrement ? n + 1 : n;
        case '*': return n >= kMaxScrollIncrement / 2 ? kMaxScrollIncrement : 2 * n;
        default: return n;
    }
}

// With length 2000, a pointer 3 pixels right of the grab gives -5950 / 100 = -59, and 3 pixels
// left gives 60.
int MarkerDragDistance(int scaledLength, int markerGrabX, int pointerX) {
    // C++ division truncates towards zero, as the movement must.
    return int((std::int64_t(scaledLength) * (markerGrabX - pointerX) + 50) / 100);
}

QString ScrollTimerText(int milliseconds, QChar decimalSeparator) {
    QString text = QString::number(milliseconds / 1000.0, 'g', 10);
    text.replace(QLatin1Char('.'), decimalSeparator);
    return text + QLatin1Char('s');
}

QString TimerLabel(int milliseconds) { return ScrollTimerText(milliseconds, QLocale().decimalPoint().at(0)); }

}  // namespace lmv
