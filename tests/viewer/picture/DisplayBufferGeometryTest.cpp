/*
 * Checks the integer arithmetic that rescales a position and sizes a slide for the screen, with
 * its rounding and the cases where the input comes back unchanged.
 */
#include "viewer/picture/DisplayBufferGeometry.h"

#include <gtest/gtest.h>

namespace lmv {
namespace {

TEST(RescalePositionTest, FollowsTheNewScale) {
    EXPECT_EQ(RescalePosition(1000, 300, 200), 1500);
    // Half the old scale is added before dividing, which rounds to nearest; an old scale of 0
    // skips the division.
    EXPECT_EQ(RescalePosition(1001, 300, 200), 1502);  // (300300 + 100) div 200
    EXPECT_EQ(RescalePosition(7, 300, 0), 7);
}

TEST(SlideSizeTest, FitsTheDimensionAspectIntoTheScreen) {
    const SlideSize wide = FitSlideToScreen(1920, 1080, 800, 200);
    // The ratio 800 / 200 = 4 is limited by the width, 1920 / 4 = 480; the square below is limited
    // by the height.
    EXPECT_EQ(wide.width, 1920);
    EXPECT_EQ(wide.height, 480);
    const SlideSize tall = FitSlideToScreen(1920, 1080, 400, 400);
    EXPECT_EQ(tall.width, 1080);
    EXPECT_EQ(tall.height, 1080);
    // 1000 * 3 / 8 = 375.0; 1001 * 3 / 8 = 375.375; 1002 * 3 / 8 = 375.75
    EXPECT_EQ(FitSlideToScreen(1002, 2000, 8, 3).height, 376);
}

TEST(SlideSizeTest, ExactRatioShrinksOrKeeps) {
    const SlideSize exact = ShrinkSlideToExactRatio({1000, 333}, 300, 100);
    EXPECT_TRUE(SameRatio(double(exact.width) / exact.height, 3.0));
    EXPECT_LE(exact.width, 1000);
    // No exact ratio reachable above 25 pixels: the size is kept.
    const SlideSize kept = ShrinkSlideToExactRatio({40, 39}, 997, 991);
    // 997 / 991 cannot be reduced, so no size smaller than 997 x 991 has exactly that ratio.
    EXPECT_EQ(kept.width, 40);
    EXPECT_EQ(kept.height, 39);
}

TEST(SlideSizeTest, DivisionIntoWholeSlides) {
    EXPECT_TRUE(SlidesDivideExactly(3000, 500, 600, 500));   // 5 slides
    EXPECT_FALSE(SlidesDivideExactly(3001, 500, 600, 500));
    EXPECT_TRUE(SlidesDivideExactly(500, 3000, 500, 600));   // vertical
}

}  // namespace
}  // namespace lmv
