// The preview strip's seamless loop and the bubble table.
#include <gtest/gtest.h>

#include "screensaver/bubbles/BubbleParameters.h"
#include "screensaver/show/PreviewStrip.h"

namespace lmv::test {
namespace {

// Two small pieces of arithmetic that a moving picture depends on. The strip tests compare pixels
// one period apart, so the jump from the last position back to 0 shows the same picture. With
// positions 0 to 1307 there are 1308 steps, which leaves 152 of the 1460 columns for the repeated
// end. The bubble test feeds setting triples and a screen size through one function and compares
// whole results.
TEST(PreviewStrip, ItsLastWindowRepeatsItsFirstSoTheLoopShowsNoSeam) {
    const QImage strip = MakePreviewStrip();
    ASSERT_EQ(strip.size(), QSize(1460, 112));
    for (int x = 0; x < kPreviewWidth; ++x)
        for (int y = 0; y < kPreviewHeight; ++y)
            ASSERT_EQ(strip.pixel(x, y), strip.pixel(x + kPreviewPeriod, y)) << x << "," << y;
    // Not a flat picture: something to see move.
    EXPECT_NE(strip.pixel(0, 60), strip.pixel(400, 60));
}

TEST(PreviewStrip, ThePositionReaches1307ThenStartsAgain) {
    EXPECT_EQ(NextPreviewPosition(0), 1);
    EXPECT_EQ(NextPreviewPosition(1306), 1307);
    EXPECT_EQ(NextPreviewPosition(1307), 0);
}

// The first two expected values follow the height, the third the width, and the last two stay the
// same on both screens: speed 5 gives 1 and 5 at 1920 and at 640. In the last row -3 counts as 0,
// so 480 / 80 = 6 twice, and 14 counts as 10, so 640 div 12 = 53.
TEST(BubbleParameters, TheTableOfSettings) {
    struct Case {
        int size, count, speed, width, height;
        TBubbleParameters expected;
    };
    const Case cases[] = {
        // 1200 / 80 = 15 for both diameters; counts 1, 2, 3 whatever the width.
        {0, 0, 0, 1920, 1200, {15, 15, 1, 0, 0}},
        {1, 1, 1, 1920, 1200, {15, 40, 2, 1, 1}},
        {2, 2, 2, 1920, 1200, {25, 100, 3, 1, 2}},  // 1200 / 48 = 25
        {3, 3, 3, 1920, 1080, {36, 135, 5, 1, 3}},  // (1920 + 200) div 400
        {5, 5, 5, 1920, 1080, {90, 360, 10, 1, 5}},
        {6, 6, 6, 1920, 1080, {135, 450, 14, 2, 6}},  // 1080 / 2.4 = 450; (1920 + 70) div 141
        {7, 7, 7, 1920, 1080, {216, 568, 19, 3, 8}},  // 1080 / 1.9 = 568.4
        {10, 10, 10, 1920, 1080, {900, 900, 160, 12, 20}},
        {4, 8, 9, 640, 480, {25, 96, 13, 8, 15}},  // 480 / 19 = 25.3; (640 + 25) div 50
        {-3, 14, 5, 640, 480, {6, 6, 53, 1, 5}},  // out of range: the nearest end
    };
    for (const Case& test : cases)
        EXPECT_EQ(BubbleParameters(test.size, test.count, test.speed, test.width, test.height), test.expected)
            << test.size << " " << test.count << " " << test.speed;
}

}  // namespace
}  // namespace lmv::test
