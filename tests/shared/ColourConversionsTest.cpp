// Red-green-blue to hue-saturation-value and back.
#include <gtest/gtest.h>

#include "shared/RGBHSV.h"

namespace lmv {
namespace {

// The hue is a fraction of six sectors: green starts at 2/6 and blue at 4/6, so (0, 1, 0.5) gives
// (2 + 0.5) / 6. Grey has no hue of its own and ends up at blue's 4/6, and pure red gives 1 rather
// than 0.
TEST(RGBHSV, EqualChannelsAndPureRedKeepTheirOrderRule) {
    const THSV grey = RGBToHSV(0.5, 0.5, 0.5);
    EXPECT_DOUBLE_EQ(grey.h, 4.0 / 6);
    EXPECT_DOUBLE_EQ(grey.s, 0);
    EXPECT_DOUBLE_EQ(grey.v, 0.5);
    EXPECT_DOUBLE_EQ(RGBToHSV(1, 0, 0).h, 1.0);
    EXPECT_DOUBLE_EQ(RGBToHSV(1, 0.5, 0).h, 0.5 / 6);
    EXPECT_DOUBLE_EQ(RGBToHSV(0, 1, 0.5).h, 2.5 / 6);
    EXPECT_DOUBLE_EQ(RGBToHSV(0.5, 0, 1).h, 4.5 / 6);
    EXPECT_DOUBLE_EQ(RGBToHSV(0, 0, 0).s, 0) << "black has no saturation";
}

TEST(RGBHSV, BytesWithAScale) {
    const THSV hsv = RGBBytesToHSV(255, 0, 0, 255);
    EXPECT_DOUBLE_EQ(hsv.v, 1);
    // 200 does not fit a scale of 100, so hue, saturation and value all come back as 0 instead of
    // a value above 1. A scale of 0 also gives 0.
    const THSV none = RGBBytesToHSV(200, 10, 10, 100);
    EXPECT_EQ(none.h + none.s + none.v, 0) << "a channel beyond the scale";
    EXPECT_EQ(RGBBytesToHSV(1, 1, 1, 0).v, 0);
}

TEST(RGBHSV, BackToRedGreenBlue) {
    struct Case {
        double h, s, v;
        TRGBBytes bytes;
    };
    // Hue 0 and hue 1 are the same red, and components beyond 1 give the same bytes as 1. A half
    // channel is 127.5 of 255 and rounds up to 128.
    const Case cases[] = {
        {0, 1, 1, {255, 0, 0}},     {1, 1, 1, {255, 0, 0}},      {2.0 / 6, 1, 1, {0, 255, 0}},
        {4.0 / 6, 1, 1, {0, 0, 255}}, {0.5, 0.5, 1, {128, 255, 255}}, {0.3, 0, 0.5, {128, 128, 128}},
        {5, 5, 5, {255, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(HSVToRGBBytes(c.h, c.s, c.v, 255), c.bytes) << c.h << " " << c.s << " " << c.v;
    // The way back in doubles avoids the rounding to bytes, so the tolerance only has to cover
    // floating-point error.
    const THSV round = RGBToHSV(0.2, 0.6, 0.4);
    const TRGB back = HSVToRGB(round.h, round.s, round.v);
    EXPECT_NEAR(back.r, 0.2, 1e-12);
    EXPECT_NEAR(back.g, 0.6, 1e-12);
    EXPECT_NEAR(back.b, 0.4, 1e-12);
}

}  // namespace
}  // namespace lmv
