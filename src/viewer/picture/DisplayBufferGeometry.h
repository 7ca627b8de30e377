// The viewer's arithmetic of a display-buffer preparation, apart from the
// window: the slide size in full screen and the position kept across a rebuild.
#pragma once

#include "shared/BufferGeometry.h"

namespace lmv {

// The position of a rebuilt picture keeps its place relative to the new scale.
int RescalePosition(int position, int newControlThickness, int lastControlThickness);

// Zoom in percent of a buffer thickness against the picture's own, rounded.
int ZoomPercent(int bufferThickness, int sourceThickness);

struct SlideSize {
    int width = 0;
    int height = 0;
};

// The slide on the full screen: the dimension settings' aspect fitted into the screen.
SlideSize FitSlideToScreen(int screenWidth, int screenHeight, int dimensionWidth, int dimensionHeight);

// |b / a - 1| < 1e-9.
bool SameRatio(double a, double b);

// Whether the picture divides into whole slides of the control's aspect.
bool SlidesDivideExactly(int sourceWidth, int sourceHeight, int controlWidth, int controlHeight);

// Shrinks the slide one pixel at a time until it has the control's exact
// aspect; keeps the given size when that would go to 25 pixels or less.
SlideSize ShrinkSlideToExactRatio(SlideSize slide, int controlWidth, int controlHeight);

}  // namespace lmv
