/*
 * Checks the conversion between a set of debug flags and the number that is stored for it. Bit 0
 * acts as the lock: with it set, the low five bits become a nine-digit code, and without it the
 * result is 0. Decoding accepts only numbers that encoding can produce and turns the others tried
 * here into 0.
 */
#include <set>

#include <gtest/gtest.h>

#include "shared/Debug.h"

namespace lmv {
namespace {

TEST(DebugTest, EveryUnlockedFlagValueRoundTripsThroughADistinctNineDigitCode) {
    std::set<std::int32_t> codes;
    // Steps of 2 from 1 visit the 16 odd values, those with bit 0 set. The set of codes must reach
    // the same size, or two flag values would share a code.
    for (int flags = 1; flags <= 31; flags += 2) {
        const std::int32_t code = EncodeDebugFlags(TDebugFlags(flags));
        EXPECT_GE(code, 100000000) << flags;
        EXPECT_LE(code, 999999999) << flags;
        EXPECT_EQ(DecodeDebugCode(code), flags);
        codes.insert(code);
    }
    EXPECT_EQ(codes.size(), 16u);
}

TEST(DebugTest, LockedFlagsStoreZero) {
    // All of these are even, so bit 0 is clear and the other bits are lost.
    for (TDebugFlags flags : {0, 2, 2 + 4, 8 + 16, 30})
        EXPECT_EQ(EncodeDebugFlags(flags), 0) << int(flags);
    EXPECT_EQ(DecodeDebugCode(0), 0);
}

TEST(DebugTest, HigherBitsAreIgnoredWhenEncoding) {
    EXPECT_EQ(EncodeDebugFlags(TDebugFlags(1 + 2 + 32 + 64 + 128)), EncodeDebugFlags(TDebugFlags(1 + 2)));
}

TEST(DebugTest, NumbersThatAreNotCodesDecodeToZero) {
    for (std::int32_t stored : {1, 3, 31, -1, 123456789, INT32_MAX, INT32_MIN})
        EXPECT_EQ(DecodeDebugCode(stored), 0) << stored;
    // The direct neighbour of a valid code must be refused too, not just numbers outside the
    // nine-digit range.
    EXPECT_EQ(DecodeDebugCode(EncodeDebugFlags(3) + 1), 0);
}

}  // namespace
}  // namespace lmv
