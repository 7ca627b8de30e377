// The arithmetic of the slide-show dialog, apart from the dialog: the
// aspect-ratio classes of its track bar, the slide count for an aspect, and
// the size of one slide fitted into the work area.
#pragma once

#include <QString>

#include "viewer/picture/DisplayBufferGeometry.h"

namespace lmv {

constexpr int kAspectRatioClassCount = 13;  // track-bar positions 0 .. 12
constexpr int kSmallestSlide = 25;          // a slide narrower or lower is refused
constexpr int kMaximumSlideCount = 10000;

// The class whose range holds the ratio width / height.
int AspectRatioClass(double ratio);
// The ratio of a class (1 for a position outside the track bar) and its text ("4 / 3").
double AspectClassRatio(int position);
QString AspectClassText(int position);
// " > ", " < " or " = " between an actual ratio and its class's ratio (0.1 % tolerance).
QString AspectRatioRelation(double ratio, double classRatio);

// The count that gives slides of the display's aspect (halves to even; 0 when
// the picture is shorter than one slide along the chosen direction).
int SlideCountForRatio(double displayRatio, double pictureRatio, bool vertical);
// The count that gives slides of a class's aspect.
int SlideCountForClass(int position, int pictureWidth, int pictureHeight, bool vertical);

// The picture's length along the slides is not a multiple of the count.
bool SlidesHaveRemainder(int pictureWidth, int pictureHeight, bool vertical, int count);

struct SlideSizeInput {
    int pictureWidth = 1;
    int pictureHeight = 1;
    bool vertical = false;
    int count = 1;
    int maxWidth = 1;   // the largest picture the work area leaves room for
    int maxHeight = 1;
    bool exactRatio = false;        // shrink to the exact aspect of one slide
    bool remainderWarning = false;  // the slides do not divide the picture: no shrinking
};

struct SlideSizes {
    SlideSize exact;    // one slide of the picture, unscaled
    int aspectClass;    // of the exact slide
    double ratio;       // width / height of the exact slide
    SlideSize fitted;   // what the view becomes
};

SlideSizes ComputeSlideSizes(const SlideSizeInput& in);

// A slide too small to be shown (the count goes back to the last valid one).
bool SlideTooSmall(SlideSize slide);

}  // namespace lmv
