// The frames-per-second meter: one counter per second in a 60-second ring,
// filled in index order from a reset. The main window counts each drawn frame,
// closes a second on each one-second tick and shows the reading.
#pragma once

#include <array>

#include <QString>

namespace lmv {

class FrameRateMeter {
public:
    static constexpr int kSeconds = 60;

    // CountDisplayedFrame.
    void CountDisplayedFrame() { ++FrameRing[FrameSlot]; }

    // The ring part of ResetFrameRate: empty ring, and the next second yields no reading.
    void Reset();

    struct Average {
        double framesPerSecond = 0;
        bool measured = false;  // a second was closed: lblImagesPerSecond is enabled
    };
    // AverageFrameRate: closes the current second. Without a picture it reads 0 and
    // nothing else changes.
    Average AverageFrameRate(bool pictureShown);

    struct SecondReading {
        bool measured = false;  // enable lblImagesPerSecond
        bool show = false;      // false: the label and the bar keep what they show
        QString text;           // lblImagesPerSecond
        int accuracy = 0;       // prbAccuracy
    };
    // What SecondTimer shows at the end of a second (the caller skips it while a
    // drag runs): nothing on the first second after a reset.
    SecondReading SecondElapsed(bool pictureShown, const QString& frameRateWord);

    const std::array<int, kSeconds>& Ring() const { return FrameRing; }
    int Slot() const { return FrameSlot; }
    int SlotsFilled() const { return FrameSlotsFilled; }
    bool ResetPending() const { return FrameRateResetPending; }

private:
    std::array<int, kSeconds> FrameRing{};
    int FrameSlot = 0;
    int FrameSlotsFilled = 0;
    bool FrameRateResetPending = false;
};

// round(a × 100) / 100 in its shortest decimal form with "." (halves to even),
// a space and the frame-rate word: "12.5 fr/s".
QString FrameRateText(double average, const QString& frameRateWord);

// The label right after a reset: "0 " + the frame-rate word.
QString ResetFrameRateText(const QString& frameRateWord);

}  // namespace lmv
