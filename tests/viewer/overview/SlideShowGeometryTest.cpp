/*
 * Pins the arithmetic that cuts a panorama into slides: the aspect class of a ratio, the slide
 * count for a given or class ratio, and the size a slide gets in the room it has. The tests follow
 * that order because the size computation takes the count and the remainder flag as input. The
 * Slides helper fills that input and derives the flag with SlidesHaveRemainder, so the size tests
 * depend on that function too.
 */
#include "viewer/overview/SlideShowGeometry.h"

#include <gtest/gtest.h>

namespace lmv {
namespace {

TEST(AspectRatioClass, BoundsAreTheMidpointsBetweenClasses) {
    struct Case {
        double ratio;
        int position;
    };
    // Class 11 is 16 / 9 and class 12 is 2 / 1, so their bound is (1.7778 + 2) / 2 = 1.8889: 1.88
    // stays in 11, 1.8888888889 goes to 12. A ratio right on a bound belongs to the upper class,
    // as 0.53125 does, and extremes such as 0.1 and 100 are held at the end classes.
    for (const Case& c : {Case{0.1, 0}, {0.5, 0}, {0.53124, 0}, {0.53125, 1}, {0.645, 2}, {0.6458333334, 3},
                          {1.0, 6}, {1.125, 7}, {4.0 / 3.0, 8}, {1.88, 11}, {1.8888888889, 12}, {100.0, 12}})
        EXPECT_EQ(AspectRatioClass(c.ratio), c.position) << c.ratio;
    EXPECT_EQ(AspectClassText(8), "4 / 3");
    EXPECT_EQ(AspectClassText(12), "2 / 1");
    EXPECT_DOUBLE_EQ(AspectClassRatio(11), 16.0 / 9.0);
    EXPECT_DOUBLE_EQ(AspectClassRatio(13), 1.0);  // off the track bar
    EXPECT_DOUBLE_EQ(AspectClassRatio(-1), 1.0);
}

TEST(AspectRatioRelation, TenthOfAPercentCountsAsEqual) {
    EXPECT_EQ(AspectRatioRelation(2.0, 2.0), " = ");
    // 2.0015 is 0.075 percent above 2.0, inside the tolerance, while 2.01 and 1.99 are half a
    // percent off.
    EXPECT_EQ(AspectRatioRelation(2.0015, 2.0), " = ");
    EXPECT_EQ(AspectRatioRelation(2.01, 2.0), " > ");
    EXPECT_EQ(AspectRatioRelation(1.99, 2.0), " < ");
}

TEST(SlideCount, FromTheDisplayOrAClassRatio) {
    EXPECT_EQ(SlideCountForRatio(2.0, 6.0, false), 3);   // 6000 x 1000 in a 600 x 300 view
    // Vertical slides turn the division round: 2 / 0.5 = 4, where the horizontal case above has 6
    // / 2 = 3.
    EXPECT_EQ(SlideCountForRatio(2.0, 0.5, true), 4);
    EXPECT_EQ(SlideCountForRatio(1.0, 2.5, false), 2);   // halves to even
    EXPECT_EQ(SlideCountForRatio(1.0, 3.5, false), 4);
    // 1 / 2 = 0.5 rounds to the even 0, so a count of zero is a possible result.
    EXPECT_EQ(SlideCountForRatio(2.0, 1.0, false), 0);   // a horizontal slide wider than the picture
    EXPECT_EQ(SlideCountForRatio(0.0, 1.0, false), 1);   // no display size: one slide
    EXPECT_EQ(SlideCountForClass(8, 8000, 1500, false), 4);  // 8000 / 1500 / (4 / 3)
    EXPECT_EQ(SlideCountForClass(6, 1000, 4000, true), 4);
    // Only the side being cut matters: 6001 in 3 leaves 1 over, while a height of 1001 counts for
    // vertical slides alone, where it leaves 2.
    EXPECT_TRUE(SlidesHaveRemainder(6001, 1000, false, 3));
    EXPECT_FALSE(SlidesHaveRemainder(6000, 1001, false, 3));
    EXPECT_TRUE(SlidesHaveRemainder(6000, 1001, true, 3));
}

SlideSizeInput Slides(int width, int height, bool vertical, int count, int maxWidth, int maxHeight,
                      bool exact = false) {
    SlideSizeInput in;
    in.pictureWidth = width;
    in.pictureHeight = height;
    in.vertical = vertical;
    in.count = count;
    in.maxWidth = maxWidth;
    in.maxHeight = maxHeight;
    in.exactRatio = exact;
    in.remainderWarning = SlidesHaveRemainder(width, height, vertical, count);
    return in;
}

TEST(SlideSizes, ThreeSlidesOfASixToOnePanorama) {
    const SlideSizes s = ComputeSlideSizes(Slides(6000, 1000, false, 3, 1904, 888, true));
    EXPECT_EQ(s.exact.width, 2000);
    EXPECT_EQ(s.exact.height, 1000);
    EXPECT_EQ(s.aspectClass, 12);
    EXPECT_EQ(AspectRatioRelation(s.ratio, AspectClassRatio(s.aspectClass)), " = ");
    // 1904 wide gives 952 high, too high for 888: 1776 x 888.
    EXPECT_EQ(s.fitted.width, 1776);
    EXPECT_EQ(s.fitted.height, 888);
}

TEST(SlideSizes, ExactRatioShrinksOnlyWhenTheSlidesDivideThePicture) {
    struct Case {
        SlideSizeInput in;
        int width, height;
    };
    for (const Case& c : {
             Case{Slides(6000, 1000, false, 3, 1001, 1000, false), 1001, 500},  // no exact ratio asked
             Case{Slides(6000, 1000, false, 3, 1001, 1000, true), 1000, 500},   // 1001 / 500 is not 2
             Case{Slides(6001, 1000, false, 3, 1001, 1000, true), 1001, 500},   // the warning turns it off
             Case{Slides(25600, 2880, false, 4, 1904, 888, true), 1900, 855},   // 20 / 9 exactly
         })
        EXPECT_EQ(ComputeSlideSizes(c.in).fitted.width, c.width) << c.in.pictureWidth;
}

TEST(SlideSizes, TinyAndHugeCountsGiveSizesThatAreNeverZero) {
    struct Case {
        SlideSizeInput in;
        bool tooSmall;
    };
    for (const Case& c : {
             Case{Slides(1, 1, true, 2, 1904, 888, true), true},        // 1 x 0.5 pixels
             Case{Slides(20, 10, false, 1, 1904, 888, true), true},     // a picture under 25 pixels
             Case{Slides(25600, 2880, false, 10000, 1904, 888, true), true},
             Case{Slides(600, 300, false, 1, -50, 0, false), true},    // no room left by the work area
             Case{Slides(25600, 2880, false, 4, 1904, 888, false), false},
         }) {
        const SlideSizes s = ComputeSlideSizes(c.in);
        EXPECT_GE(s.fitted.width, 1) << c.in.pictureWidth << " / " << c.in.count;
        EXPECT_GE(s.fitted.height, 1) << c.in.pictureWidth << " / " << c.in.count;
        EXPECT_EQ(SlideTooSmall(s.fitted), c.tooSmall) << c.in.pictureWidth << " / " << c.in.count;
    }
}

}  // namespace
}  // namespace lmv
