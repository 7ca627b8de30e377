/*
 * Turns aspect ratios into slide counts, and a slide count into the size of one slide, in
 * functions that keep no state. A ratio is width divided by height throughout, and one class table
 * serves both the search by ratio and the lookup by position. ComputeSlideSizes cuts one slide
 * from the picture, classes it and then fits it into the room given.
 */
#include "viewer/overview/SlideShowGeometry.h"

#include <algorithm>
#include <cmath>

namespace lmv {
namespace {

struct AspectClass {
    double ratio;
    const char* text;
    double upperBound;  // the midpoint to the next class
};

// The search takes the first bound above the ratio, so rows must stay in rising order. The last
// bound is not read, as the loop ends one row earlier.
constexpr AspectClass kAspectClasses[kAspectRatioClassCount] = {
    {0.5, "1 / 2", 0.53125},
    {0.5625, "9 / 16", 0.59375},
    {0.625, "10 / 16", 0.6458333334},
    {2.0 / 3.0, "2 / 3", 0.7083333334},
    {0.75, "3 / 4", 0.775},
    {0.8, "4 / 5", 0.9},
    {1.0, "1 / 1", 1.125},
    {1.25, "5 / 4", 1.2916666667},
    {4.0 / 3.0, "4 / 3", 1.4166666667},
    {1.5, "3 / 2", 1.55},
    {1.6, "16 / 10", 1.6888888889},
    {16.0 / 9.0, "16 / 9", 1.8888888889},
    {2.0, "2 / 1", 0.0},  // every larger ratio
};

// Halves to even, kept inside the range of counts and sizes.
int RoundedCount(double value) {
    // Written as a negation so that NaN gives 0 too; the cap below keeps the conversion within
    // int.
    if (!(value > 0)) return 0;
    return int(std::nearbyint(std::min(value, 1e9)));
}

}  // namespace

// 1.35 is not below 1.2916666667 but is below 1.4166666667, so it falls in class 8, 4 / 3. A ratio
// equal to a bound goes to the next class.
int AspectRatioClass(double ratio) {
    for (int position = 0; position < kAspectRatioClassCount - 1; ++position)
        if (ratio < kAspectClasses[position].upperBound) return position;
    return kAspectRatioClassCount - 1;
}

double AspectClassRatio(int position) {
    if (position < 0 || position >= kAspectRatioClassCount) return 1.0;
    return kAspectClasses[position].ratio;
}

QString AspectClassText(int position) {
    if (position < 0 || position >= kAspectRatioClassCount) return {};
    return QString::fromLatin1(kAspectClasses[position].text);
}

QString AspectRatioRelation(double ratio, double classRatio) {
    if (ratio > classRatio * 1.001) return QStringLiteral(" > ");
    if (ratio < classRatio / 1.001) return QStringLiteral(" < ");
    return QStringLiteral(" = ");
}

int SlideCountForRatio(double displayRatio, double pictureRatio, bool vertical) {
    if (!(displayRatio > 0) || !(pictureRatio > 0)) return 1;
    // A 6000 x 1000 picture has ratio 6; for a 1.5 display that makes 6 / 1.5 = 4 slides side by
    // side.
    return RoundedCount(vertical ? displayRatio / pictureRatio : pictureRatio / displayRatio);
}

int SlideCountForClass(int position, int pictureWidth, int pictureHeight, bool vertical) {
    const double x = AspectClassRatio(position);
    const double width = std::max(pictureWidth, 1), height = std::max(pictureHeight, 1);
    return RoundedCount(vertical ? x * height / width : width / height / x);
}

bool SlidesHaveRemainder(int pictureWidth, int pictureHeight, bool vertical, int count) {
    // Also keeps the modulo below from dividing by zero.
    if (count <= 0) return false;
    return (vertical ? pictureHeight : pictureWidth) % count != 0;
}

SlideSizes ComputeSlideSizes(const SlideSizeInput& in) {
    const int count = std::max(in.count, 1);
    SlideSizes out{};
    // One slide of the picture as it is.
    if (in.vertical)
        out.exact = {in.pictureWidth, RoundedCount(double(in.pictureHeight) / count)};
    else
        out.exact = {RoundedCount(double(in.pictureWidth) / count), in.pictureHeight};
    const SlideSize c = out.exact;
    // Rounding can leave a side at 0, so both are raised to 1 before dividing.
    out.ratio = double(std::max(c.width, 1)) / std::max(c.height, 1);
    out.aspectClass = AspectRatioClass(out.ratio);
    // Into the room the work area leaves, keeping the aspect.
    SlideSize slide{std::max(c.width, 1), std::max(c.height, 1)};
    const int maxWidth = std::max(in.maxWidth, 1), maxHeight = std::max(in.maxHeight, 1);
    if (slide.width > maxWidth) {
        slide.height = std::max(RoundedCount(double(maxWidth) * slide.height / slide.width), 1);
        slide.width = maxWidth;
    }
    // Sides only shrink here, so the width limit still holds. A 1500 x 1000 slide in 1200 x 900 of
    // room becomes 1200 x 800 above and passes this test unchanged.
    if (slide.height > maxHeight) {
        slide.width = std::max(RoundedCount(double(maxHeight) * slide.width / slide.height), 1);
        slide.height = maxHeight;
    }
    // The largest size not above the fitted one with exactly the slide's ratio.
    if (in.exactRatio && !in.remainderWarning && c.width > 0 && c.height > 0)
        slide = ShrinkSlideToExactRatio(slide, c.width, c.height);
    out.fitted = slide;
    return out;
}

bool SlideTooSmall(SlideSize slide) { return slide.width < kSmallestSlide || slide.height < kSmallestSlide; }

}  // namespace lmv
