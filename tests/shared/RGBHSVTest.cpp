#include "shared/RGBHSV.h"

#include <array>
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

// Values worked out by hand from the conversions' own steps (blue in the
// part of red, halves rounded to even), for the shades the viewer derives
// from its button face and for saturated colours.
TEST(RGBHSV, ScaleColorValueScalesTheValueThroughTheOwnConversions) {
    struct Case {
        int r, g, b;
        double factor;
        int sr, sg, sb;
    };
    const Case cases[] = {
        {240, 240, 240, 0.74, 178, 178, 178}, {239, 239, 239, 0.59, 141, 141, 141},
        {212, 208, 200, 0.66, 140, 137, 132}, {212, 208, 200, 0.5, 106, 104, 100},
        {200, 100, 50, 0.59, 118, 59, 29},    {10, 200, 30, 0.74, 7, 148, 22},
        {255, 0, 0, 0.5, 128, 0, 0},          {255, 255, 255, 0.5, 128, 128, 128},
        {37, 151, 222, 0.5, 19, 75, 111},     {250, 128, 114, 0.59, 147, 76, 67},
        {128, 64, 192, 0.5, 64, 32, 96},      {1, 2, 3, 0.5, 0, 1, 2},
        {250, 128, 114, 1.5, 255, 131, 116},  {0, 0, 0, 0.74, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const QColor scaled = ScaleColorValue(QColor(c.r, c.g, c.b), c.factor);
        EXPECT_EQ((std::array{scaled.red(), scaled.green(), scaled.blue()}), (std::array{c.sr, c.sg, c.sb}))
            << c.r << "," << c.g << "," << c.b << " x " << c.factor;
    }
}

}  // namespace
}  // namespace lmv
