/*
 * Averages the frames counted per second over up to 60 closed seconds and formats the result as
 * text. Closing a second averages the filled slots, then moves on to the next slot and clears it
 * for counting.
 */
#include "viewer/display/FrameRateMeter.h"

#include <charconv>
#include <cmath>
#include <numeric>

namespace lmv {

void FrameRateMeter::Reset() {
    FrameRateResetPending = true;
    FrameRing.fill(0);
    FrameSlot = 0;
    FrameSlotsFilled = 0;
}

FrameRateMeter::Average FrameRateMeter::AverageFrameRate(bool pictureShown) {
    if (!pictureShown) return {};
    if (FrameRateResetPending) {
        // The second in which the reset fell is partial: drop it.
        FrameRateResetPending = false;
        FrameRing[FrameSlot] = 0;
        return {};
    }
    // Slots fill from index 0 after a reset, so the first FrameSlotsFilled entries are the closed
    // seconds. Counts of 24 and 26 give 50 / 2 = 25. Once all 60 are filled, the oldest is
    // overwritten.
    FrameSlotsFilled = std::min(FrameSlotsFilled + 1, kSeconds);
    const long long sum = std::accumulate(FrameRing.begin(), FrameRing.begin() + FrameSlotsFilled, 0LL);
    FrameSlot = (FrameSlot + 1) % kSeconds;
    FrameRing[FrameSlot] = 0;
    return {static_cast<double>(sum) / FrameSlotsFilled, true};
}

FrameRateMeter::SecondReading FrameRateMeter::SecondElapsed(bool pictureShown, const QString& frameRateWord) {
    // Read first, because AverageFrameRate clears the flag.
    const bool resetWasPending = FrameRateResetPending;
    const Average a = AverageFrameRate(pictureShown);
    SecondReading reading;
    reading.measured = a.measured;
    if (!resetWasPending) {
        reading.show = true;
        reading.text = FrameRateText(a.framesPerSecond, frameRateWord);
        reading.accuracy = FrameSlotsFilled;
    }
    return reading;
}

QString FrameRateText(double average, const QString& frameRateWord) {
    const double rounded = std::nearbyint(average * 100) / 100;
    char digits[64];
    const auto end = std::to_chars(digits, digits + sizeof digits, rounded, std::chars_format::fixed).ptr;
    return QString::fromLatin1(digits, end - digits) + u' ' + frameRateWord;
}

QString ResetFrameRateText(const QString& frameRateWord) { return QStringLiteral("0 ") + frameRateWord; }

}  // namespace lmv
