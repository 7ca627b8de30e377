/*
 * Checks how typed text becomes a limited whole number, with no value for text that is not a
 * number.
 */
#include "viewer/texts/OptionValues.h"

#include <gtest/gtest.h>

namespace lmv {
namespace {

TEST(OptionValues, ReverseDelaySecondsToMilliseconds) {
    // Seconds become milliseconds with a ceiling of 60000, so 75 is cut; 0.0004 is 0.4 ms and
    // rounds to 0.
    EXPECT_EQ(ReverseDelayFromText("75"), 60000);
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
    // The minus sign is dropped before the range 1 to 10000 applies.
    EXPECT_EQ(IncrementFromText("-30"), 30);
    EXPECT_EQ(IncrementFromText("x"), std::nullopt);
}

TEST(OptionValues, TimerStripKeepsItsMinimum) {
    // The second argument is the lower limit in milliseconds, not seconds.
    EXPECT_EQ(TimerFromText("0", 1), 1);
    EXPECT_EQ(TimerFromText("0", 0), 0);
    EXPECT_EQ(TimerFromText("0.5", 1), 500);
    EXPECT_EQ(TimerFromText("61", 1), 60000);
    EXPECT_EQ(TimerFromText("", 1), std::nullopt);
    EXPECT_EQ(SecondsText(500), QStringLiteral("0.5"));
    EXPECT_EQ(SecondsText(60000), QStringLiteral("60"));
}

}  // namespace
}  // namespace lmv
