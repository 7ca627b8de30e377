/*
 * Pins down the arithmetic behind the scroll controls with plain calls and no window: how a step
 * grows over repeats, how increment and timer values stop at their limits, how far a marker drag
 * moves the picture and how a timer value reads as text. The parts chain together: the multiplier
 * feeds the step functions, and RaiseIncrement caps what they yield.
 */
#include "viewer/display/ScrollControls.h"

#include <vector>

#include <gtest/gtest.h>

namespace lmv {
namespace {

TEST(RepeatAcceleration, TheStepDoublesOnEveryFifthRepeatAndNeverOverflows) {
    TRepeatAcceleration acceleration;
    acceleration.Restart();
    std::vector<int> multipliers;
    for (int repeat = 1; repeat <= 15; ++repeat) multipliers.push_back(acceleration.NextMultiplier());
    EXPECT_EQ(multipliers, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4, 8}));
    // A hold of minutes: the step stays a positive number that spans the range.
    for (int repeat = 0; repeat < 1000; ++repeat) acceleration.NextMultiplier();
    // By now 1015 repeats have passed, which would be 203 doublings, far more than an int can
    // hold, so the multiplier has to stop growing.
    EXPECT_GT(acceleration.Multiplier(), 0);
    EXPECT_EQ(TimerRepeatStep(59999, acceleration.Multiplier()), kMaxScrollTimer);
    EXPECT_EQ(RaiseIncrement(1, IncrementRepeatStep(1, acceleration.Multiplier())), kMaxScrollIncrement);
    acceleration.Restart();
    EXPECT_EQ(acceleration.Count(), 0);
    EXPECT_EQ(acceleration.NextMultiplier(), 1);
}

// The rows fit (value / 500 + 1) * multiplier for the increment and (value / 600 + 1) * multiplier
// for the timer, in whole-number division: 5000 with 4 gives 11 * 4 = 44 and 9 * 4 = 36.
TEST(RepeatSteps, ValueAndMultiplierGiveTheStep) {
    struct Case {
        int value, multiplier, incrementStep, timerStep;
    } const cases[] = {
        {1, 1, 1, 1},       {499, 1, 1, 1},     {500, 1, 2, 1}, {599, 2, 4, 2},
        {600, 2, 4, 4},     {5000, 4, 44, 36},  {10000, 1, 21, 17},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IncrementRepeatStep(c.value, c.multiplier), c.incrementStep) << c.value;
        EXPECT_EQ(TimerRepeatStep(c.value, c.multiplier), c.timerStep) << c.value;
    }
}

TEST(RepeatSteps, ValuesStayInTheirRanges) {
    EXPECT_EQ(LowerIncrement(3, 5), 1);
    EXPECT_EQ(LowerIncrement(10, 5), 5);
    EXPECT_EQ(RaiseIncrement(9998, 5), 10000);
    EXPECT_EQ(LowerTimer(50, 1, 1), 49);
    EXPECT_EQ(LowerTimer(2, 4, 1), 1);
    EXPECT_EQ(LowerTimer(2, 4, 0), 0);  // viewer-debug mode
    EXPECT_EQ(RaiseTimer(59990, 100), 60000);
}

// '*' doubles up to 10000 and '/' halves with a half rounded up, so 7 gives 4 and 1 stays 1; other
// characters such as 'x' leave the value alone.
TEST(IncrementKeys, EachKeyChangesTheIncrementAsTheTableSays) {
    struct Case {
        int before;
        char key;
        int after;
    } const cases[] = {
        {5000, '*', 10000}, {4999, '*', 9998}, {1, '/', 1},      {7, '/', 4},   {8, '/', 4},
        {1, '-', 1},        {2, '-', 1},       {10000, '+', 10000}, {9999, '+', 10000},
        {7, 'I', 7},        {7, 'x', 7},
    };
    for (const Case& c : cases) EXPECT_EQ(IncrementAfterKey(c.before, QChar(c.key)), c.after) << c.before << c.key;
}

TEST(MarkerDrag, TheMovementBringsTheGrabPointUnderThePointer) {
    // 1000 pixels in a 100-pixel bar: one bar pixel is ten picture pixels.
    EXPECT_EQ(MarkerDragDistance(1000, 10, 15), -49);  // five to the right: forwards
    EXPECT_EQ(MarkerDragDistance(1000, 10, 5), 50);    // five to the left: backwards
    EXPECT_EQ(MarkerDragDistance(1000, 10, 10), 0);
    EXPECT_EQ(MarkerDragDistance(200000, 0, 100), -199999);  // no overflow at the longest buffer
}

TEST(ScrollTimerLabel, SecondsInTheirShortestFormWithTheGivenSeparator) {
    EXPECT_EQ(ScrollTimerText(40, QLatin1Char('.')), QStringLiteral("0.04s"));
    EXPECT_EQ(ScrollTimerText(1500, QLatin1Char(',')), QStringLiteral("1,5s"));
    EXPECT_EQ(ScrollTimerText(2000, QLatin1Char('.')), QStringLiteral("2s"));
    EXPECT_EQ(ScrollTimerText(0, QLatin1Char('.')), QStringLiteral("0s"));
}

}  // namespace
}  // namespace lmv
