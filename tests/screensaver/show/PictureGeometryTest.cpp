// Where a picture goes: its area, axis, turn at the ends and slide bands.
#include <gtest/gtest.h>

#include "screensaver/show/PictureGeometry.h"

namespace lmv {
namespace {

TEST(PictureGeometry, TheSlideIsTheLargestCentredRectangleOfItsRatio) {
    const QSize screen(1920, 1080);
    EXPECT_EQ(PictureAreaFor(screen, false, 4, 3), QRect(0, 0, 1920, 1080));
    // The height limits here: 1080 * 4 / 3 gives a width of 1440, and half of the 480 columns left
    // over puts the slide at x 240.
    EXPECT_EQ(PictureAreaFor(screen, true, 4, 3), QRect(240, 0, 1440, 1080));
    EXPECT_EQ(PictureAreaFor(screen, true, 16, 9), QRect(0, 0, 1920, 1080));
    // Now the width limits: 1920 / 3 gives a height of 640, with 220 rows above and below.
    EXPECT_EQ(PictureAreaFor(screen, true, 3, 1), QRect(0, 220, 1920, 640));
    EXPECT_EQ(PictureAreaFor(QSize(1001, 1000), true, 1, 1), QRect(1, 0, 1000, 1000)) << "the odd pixel on the left";
}

TEST(PictureGeometry, TheAxisByOrientationOrByShape) {
    const QSize screen(1920, 1080), tall(1000, 4000), wide(8000, 1000), square(1000, 1000);
    // A first argument of 1 or 2 fixes the axis against the picture's own shape; 0 lets the shape
    // decide.
    EXPECT_FALSE(IsVerticalPicture(1, false, tall, 4, 3, screen));
    EXPECT_TRUE(IsVerticalPicture(2, false, wide, 4, 3, screen));
    EXPECT_TRUE(IsVerticalPicture(0, false, tall, 4, 3, screen));
    EXPECT_FALSE(IsVerticalPicture(0, false, wide, 4, 3, screen));
    EXPECT_TRUE(IsVerticalPicture(0, false, square, 4, 3, screen)) << "taller than the screen's shape";
    // With the slide on, the picture is measured against 4:3 and not the screen: 1000 / 800 is
    // 1.25, below 1.33, so it is vertical, while 1000 / 700 is 1.43 and is not.
    EXPECT_TRUE(IsVerticalPicture(0, true, QSize(1000, 800), 4, 3, screen)) << "taller than the slide's 4:3";
    EXPECT_FALSE(IsVerticalPicture(0, true, QSize(1000, 700), 4, 3, screen));
}

TEST(PictureGeometry, WhichPicturesTurnBackAtTheirEnds) {
    struct Case {
        bool mirror;
        int autoReverse;
        bool is360, reverses;
    };
    // 1 turns back and 0 does not, whatever the other flags here. 2 leaves it to the picture: it
    // turns back unless it is a mirror or a 360 one.
    const Case cases[] = {
        {false, 2, true, false}, {false, 2, false, true}, {false, 1, true, true},  {false, 0, false, false},
        {true, 2, false, false}, {true, 1, false, true},  {true, 0, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReverseAtEndsFor(c.mirror, c.autoReverse, c.is360), c.reverses)
            << "mirror " << c.mirror << " auto reverse " << c.autoReverse << " 360 " << c.is360;
}

TEST(PictureGeometry, SlideBandsGrowWithTheEnlargement) {
    EXPECT_EQ(BandThicknessFor(false, 2000, 1000), 0);
    EXPECT_EQ(BandThicknessFor(true, 1000, 1000), 0);
    // Only equal sizes go without a band; a reduced picture still gets 1. Above that the thickness
    // rises in steps, not in proportion: 9 times the size gives just 4.
    EXPECT_EQ(BandThicknessFor(true, 800, 1000), 1);
    EXPECT_EQ(BandThicknessFor(true, 1500, 1000), 2);
    EXPECT_EQ(BandThicknessFor(true, 3000, 1000), 3);
    EXPECT_EQ(BandThicknessFor(true, 9000, 1000), 4);
}

}  // namespace
}  // namespace lmv
