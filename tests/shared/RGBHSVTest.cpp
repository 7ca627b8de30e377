#include "shared/RGBHSV.h"

#include <cmath>

#include <gtest/gtest.h>

namespace lmv {
namespace {

TEST(RGBHSV, RotateHueTurnsTheHueAndKeepsSaturationAndValue) {
    // Stored colours hold red in the low byte; the turn reads blue as red.
    const std::uint32_t start = 0xE0C0C0;  // pale blue: red C0, green C0, blue E0
    std::uint32_t colour = start;
    for (int tick = 0; tick < 60; ++tick) {
        colour = RotateHue(colour, 1.0 / 60);
        const THSV hsv = RGBBytesToHSV(colour & 0xFF, (colour >> 8) & 0xFF, colour >> 16, 255);
        EXPECT_NEAR(hsv.v, 224.0 / 255, 1.0 / 255) << tick;
        EXPECT_NEAR(hsv.s, 32.0 / 224, 0.02) << tick;
    }
    // The blue byte plays red: a stored red (0x0000FF) turned by a sixth becomes yellow.
    EXPECT_EQ(RotateHue(0x0000FF, 1.0 / 6), 0x00FFFFu);
    EXPECT_NE(RotateHue(start, 1.0 / 6), start);
    EXPECT_EQ(RotateHue(start, 1.0), RotateHue(start, 0.0));
}

}  // namespace
}  // namespace lmv
