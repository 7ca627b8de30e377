/*
 * Integer and ratio arithmetic for slide sizes, zoom and scroll position, with no state. Sizes of
 * zero or less that would end up as divisors are caught first and give a fixed answer.
 */
#include "viewer/picture/DisplayBufferGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lmv {

int RescalePosition(int position, int newControlThickness, int lastControlThickness) {
    if (lastControlThickness <= 0) return position;
    // Half the divisor is added to round, and 64 bits keep the product from overflowing: position
    // 100 going from thickness 200 to 300 gives (30000 + 100) / 200 = 150.
    return int((std::int64_t(position) * newControlThickness + lastControlThickness / 2) / lastControlThickness);
}

int ZoomPercent(int bufferThickness, int sourceThickness) {
    // -1 marks a zoom that cannot be computed.
    if (sourceThickness <= 0) return -1;
    return int((std::int64_t(bufferThickness) * 100 + sourceThickness / 2) / sourceThickness);
}

SlideSize FitSlideToScreen(int screenWidth, int screenHeight, int dimensionWidth, int dimensionHeight) {
    SlideSize s;
    if (dimensionWidth <= 0 || dimensionHeight <= 0 || screenHeight <= 0) return {screenWidth, screenHeight};
    const double dimensionRatio = double(dimensionWidth) / dimensionHeight;
    const double screenRatio = double(screenWidth) / screenHeight;
    // The relatively wider shape fills the width, otherwise the height is filled. A 4 by 3
    // dimension on 1920 by 1080 (1.33 against 1.78) gives 1440 by 1080.
    if (dimensionRatio > screenRatio) {
        s.width = screenWidth;
        s.height = int(std::nearbyint(double(screenWidth) * dimensionHeight / dimensionWidth));
    } else {
        s.height = screenHeight;
        s.width = int(std::nearbyint(double(screenHeight) * dimensionWidth / dimensionHeight));
    }
    return s;
}

bool SameRatio(double a, double b) { return a != 0 && std::fabs(b / a - 1) < 1e-9; }

bool SlidesDivideExactly(int sourceWidth, int sourceHeight, int controlWidth, int controlHeight) {
    if (sourceWidth <= 0 || sourceHeight <= 0 || controlWidth <= 0 || controlHeight <= 0) return false;
    // The number of slides along the picture's longer run. A 6000 by 1000 picture with a 1200 by
    // 800 control gives 6 / 1.5 = 4, and 6000 divides by 4.
    const double n = (double(sourceWidth) / sourceHeight) / (double(controlWidth) / controlHeight);
    if (n > 1) {
        const long slides = std::lround(std::nearbyint(n));
        return slides > 0 && sourceWidth % slides == 0;
    }
    const long slides = std::lround(std::nearbyint(1 / n));
    return slides > 0 && sourceHeight % slides == 0;
}

SlideSize ShrinkSlideToExactRatio(SlideSize slide, int controlWidth, int controlHeight) {
    if (controlWidth <= 0 || controlHeight <= 0) return slide;
    const SlideSize kept = slide;
    const double target = double(controlWidth) / controlHeight;
    while (slide.height > 0 && !SameRatio(double(slide.width) / slide.height, target)) {
        if (slide.width <= 25 || slide.height <= 25) return kept;
        // The longer side steps and the other is rounded from it, the finer of the two ways. For a
        // 1600 by 900 control, 500 by 281 shrinks to 496 by 279.
        if (controlWidth > controlHeight) {
            slide.width -= 1;
            slide.height = int(std::nearbyint(double(slide.width) * controlHeight / controlWidth));
        } else {
            slide.height -= 1;
            slide.width = int(std::nearbyint(double(slide.height) * controlWidth / controlHeight));
        }
    }
    return slide.height > 0 ? slide : kept;
}

}  // namespace lmv
