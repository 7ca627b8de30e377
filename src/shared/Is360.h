// Whether a panorama closes on itself, and the signed score shown for it.
#pragma once

#include "platform/Bitmap32.h"

namespace lmv {

// True when the seam between the last and the first line looks like the
// picture's other neighbouring lines. vertical false compares columns, true
// compares rows. Sets the last seam ratio; a picture with fewer than 3 lines
// across the axis gives false and leaves it as it was.
bool IsPanorama360(const Bitmap32& bitmap, bool vertical);

// Score of the most recent test: 1..1000 for a 360-degree picture, -1000..-1 otherwise.
int Coefficient360();

// Seam ratio of the most recent test (0 before any test, never below 1 after one).
long double LastSeamRatio();

// Seam ratios below this are taken as 360 degrees.
inline constexpr long double kSeamRatioThreshold = 2600.0L;

}  // namespace lmv
