/*
 * Drives a frame rate meter by hand, with no clock: frames are counted one at a time and a call to
 * SecondElapsed or AverageFrameRate stands for the end of a second. The first such call after a
 * reset only closes the partial second, so the tests make it before they measure anything. Later
 * calls average the filled slots of a ring, and the text function is checked on its own.
 */
#include "viewer/display/FrameRateMeter.h"

#include <gtest/gtest.h>

namespace lmv {
namespace {

const QString kWord = QStringLiteral("fr/s");

void DrawFrames(FrameRateMeter& meter, int frames) {
    for (int i = 0; i < frames; ++i) meter.CountDisplayedFrame();
}

TEST(FrameRateMeter, FirstSecondAfterAResetShowsNothing) {
    FrameRateMeter meter;
    meter.Reset();
    DrawFrames(meter, 7);  // the partial second in which the reset fell
    // Closing the partial second discards its 7 frames and fills no slot, so the average below
    // starts from the 25 alone.
    const FrameRateMeter::SecondReading first = meter.SecondElapsed(true, kWord);
    EXPECT_FALSE(first.show);
    EXPECT_FALSE(first.measured);
    EXPECT_EQ(meter.SlotsFilled(), 0);

    DrawFrames(meter, 25);
    const FrameRateMeter::SecondReading second = meter.SecondElapsed(true, kWord);
    EXPECT_TRUE(second.show);
    EXPECT_TRUE(second.measured);
    EXPECT_EQ(second.text, "25 fr/s");  // the 7 frames of the partial second are not counted
    EXPECT_EQ(second.accuracy, 1);
}

TEST(FrameRateMeter, AveragesTheLastSixtySeconds) {
    FrameRateMeter meter;
    meter.Reset();
    // Uses up the pending reset, so that second 1 of the loop is the first one measured.
    meter.SecondElapsed(true, kWord);
    FrameRateMeter::SecondReading reading;
    // Ten seconds more than the ring holds, so the oldest are overwritten: the mean of 11 to 70 is
    // (11 + 70) / 2 = 40.5, where all seventy would give 35.5.
    for (int second = 1; second <= 70; ++second) {
        DrawFrames(meter, second);  // second n draws n frames
        reading = meter.SecondElapsed(true, kWord);
        if (second == 3) {
            EXPECT_EQ(reading.text, "2 fr/s");  // (1 + 2 + 3) / 3
        }
    }
    EXPECT_EQ(reading.accuracy, 60);
    EXPECT_EQ(reading.text, "40.5 fr/s");  // seconds 11 .. 70
}

TEST(FrameRateMeter, ResetEmptiesTheRing) {
    FrameRateMeter meter;
    meter.Reset();
    meter.SecondElapsed(true, kWord);
    for (int second = 0; second < 5; ++second) {
        DrawFrames(meter, 100);
        meter.SecondElapsed(true, kWord);
    }
    // Frames of an unfinished second must go too. Had the five full slots survived, the last
    // reading would be (5 * 100 + 10) / 6 = 85.
    DrawFrames(meter, 3);
    meter.Reset();
    EXPECT_TRUE(meter.ResetPending());
    EXPECT_EQ(meter.Slot(), 0);
    for (int counter : meter.Ring()) EXPECT_EQ(counter, 0);
    meter.SecondElapsed(true, kWord);
    DrawFrames(meter, 10);
    EXPECT_EQ(meter.SecondElapsed(true, kWord).text, "10 fr/s");
}

TEST(FrameRateMeter, WithoutAPictureNothingChanges) {
    FrameRateMeter meter;
    meter.Reset();
    DrawFrames(meter, 4);
    // Without a picture the call neither ends the second nor clears the pending reset, and the 4
    // frames stay in the current slot.
    const FrameRateMeter::Average a = meter.AverageFrameRate(false);
    EXPECT_EQ(a.framesPerSecond, 0);
    EXPECT_FALSE(a.measured);
    EXPECT_TRUE(meter.ResetPending());
    EXPECT_EQ(meter.Ring()[0], 4);

    meter.AverageFrameRate(true);
    DrawFrames(meter, 30);
    meter.AverageFrameRate(true);
    // The rate reads 0 without a picture, but the accuracy still counts the one slot filled by the
    // 30 frames.
    const FrameRateMeter::SecondReading still = meter.SecondElapsed(false, kWord);
    EXPECT_EQ(still.text, "0 fr/s");
    EXPECT_EQ(still.accuracy, 1);
}

TEST(FrameRateText, ShortestDecimalHalvesToEven) {
    struct Case {
        double average;
        const char* text;
    };
    // 0.125 and 0.375 are exact in binary, so they are true ties at two decimals and go to the
    // even digit, 0.12 and 0.38. Trailing zeros are dropped, and a million keeps its plain digits.
    const Case cases[] = {{25.0, "25 im/s"},   {12.5, "12.5 im/s"},   {1.0 / 3, "0.33 im/s"},
                          {0.125, "0.12 im/s"}, {0.375, "0.38 im/s"}, {59.999, "60 im/s"},
                          {0.0, "0 im/s"},      {1000000.0, "1000000 im/s"}};
    for (const Case& c : cases) EXPECT_EQ(FrameRateText(c.average, "im/s"), c.text) << c.average;
    EXPECT_EQ(ResetFrameRateText("fr/s"), "0 fr/s");
}

}  // namespace
}  // namespace lmv
