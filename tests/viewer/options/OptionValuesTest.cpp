/*
 * Pins how text typed for an option becomes a whole number within its range, and how stored
 * numbers turn back into text. Text that is not a number yields no value instead of a default,
 * while a number outside the range is pulled to the nearer limit. The cases call the conversions
 * directly and share no state, so their order does not matter.
 */
#include "viewer/options/OptionValues.h"

#include <gtest/gtest.h>

namespace lmv {
namespace {

TEST(OptionValues, ReverseDelaySecondsToMilliseconds) {
    EXPECT_EQ(ReverseDelayFromText("75"), 60000);
    // 0.4 ms rounds to 0, which is allowed here: a reverse delay has no minimum of 1 ms.
    EXPECT_EQ(ReverseDelayFromText("0.0004"), 0);
    EXPECT_EQ(ReverseDelayFromText("2.5"), 2500);
    EXPECT_EQ(ReverseDelayFromText("0.0025"), 2);  // halves go to the even neighbour
    EXPECT_EQ(ReverseDelayFromText(""), std::nullopt);
    EXPECT_EQ(ReverseDelayFromText("."), std::nullopt);
    EXPECT_EQ(ReverseDelayFromText("1.2.3"), std::nullopt);
}

TEST(OptionValues, IncrementStripClampsAndRounds) {
    EXPECT_EQ(IncrementFromText("0"), 1);
    EXPECT_EQ(IncrementFromText("12000"), 10000);
    EXPECT_EQ(IncrementFromText("250"), 250);
    EXPECT_EQ(IncrementFromText("2.5"), 2);
    // The sign is dropped before the range applies; clamping -30 would give 1.
    EXPECT_EQ(IncrementFromText("-30"), 30);
    EXPECT_EQ(IncrementFromText("x"), std::nullopt);
}

TEST(OptionValues, TimerStripKeepsItsMinimum) {
    // The second argument is the lowest result in milliseconds, so the same "0" gives 1 or 0.
    EXPECT_EQ(TimerFromText("0", 1), 1);
    EXPECT_EQ(TimerFromText("0", 0), 0);
    EXPECT_EQ(TimerFromText("0.5", 1), 500);
    EXPECT_EQ(TimerFromText("61", 1), 60000);
    EXPECT_EQ(TimerFromText("", 1), std::nullopt);
    EXPECT_EQ(SecondsText(500), QStringLiteral("0.5"));
    EXPECT_EQ(SecondsText(60000), QStringLiteral("60"));
}

// The ranges of the option dialogs.
TEST(OptionValues, ScaledValuesClampThenRoundHalvesToEven) {
    struct Case {
        const char* text;
        // Multiplies the number before the limits apply, so low and high are in scaled units:
        // "150" times 10 is 1500, cut to 999.
        double scale;
        int low, high;
        std::optional<int> value;
    };
    for (const Case& c : {Case{"0", 1000, 1, 60000, 1},         // global timer: below 1 ms
                          {"0.0004", 1000, 1, 60000, 1},
                          {"75", 1000, 1, 60000, 60000},
                          {"1.5", 1000, 1, 60000, 1500},
                          {"0", 1, 1, 10000, 1},                // global increment
                          {"2.5", 1, 1, 10000, 2},
                          {"3.5", 1, 1, 10000, 4},
                          {"5000", 1, 1, 3600, 3600},           // still image
                          {"100000", 1, 1, 86400, 86400},       // debug interval
                          {"0.4", 1, 1, 50, 1},                 // logo ratio
                          {"150", 10, 0, 999, 999},             // logo margin in tenths
                          {"0.25", 10, 0, 999, 2},
                          {"-3", 10, 0, 999, 0},
                          {"1,5", 1000, 1, 60000, std::nullopt},  // only "." is a decimal point
                          {"1e3", 1, 1, 10000, 1000},
                          {"abc", 1, 1, 10, std::nullopt},
                          {"", 1, 1, 10, std::nullopt}})
        EXPECT_EQ(ScaledValueFromText(QString::fromLatin1(c.text), c.scale, c.low, c.high), c.value) << c.text;
    // Tenths back to text; a zero decimal is left out, so 10 reads "1".
    EXPECT_EQ(TenthsText(3), "0.3");
    EXPECT_EQ(TenthsText(999), "99.9");
    EXPECT_EQ(TenthsText(10), "1");
}

}  // namespace
}  // namespace lmv
