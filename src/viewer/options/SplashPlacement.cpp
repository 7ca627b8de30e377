#include "viewer/options/SplashPlacement.h"

#include <algorithm>

namespace lmv {
namespace {

// A start before the area's start moves to it; an end beyond the area's end
// moves the box back to end there.
int KeepInside(int start, int length, int areaStart, int areaLength) {
    start = std::max(start, areaStart);
    if (start + length > areaStart + areaLength) start = areaStart + areaLength - length;
    return start;
}

}  // namespace

QPoint SplashTopLeft(int storedX, int storedY, const QRect& picture, QSize splash, const QRect& workArea) {
    const int x = storedX == -1 ? picture.left() + (picture.width() - splash.width() + 1) / 2 : storedX;
    const int y = storedY == -1 ? picture.top() + (picture.height() - splash.height() + 1) / 2 : storedY;
    return {KeepInside(x, splash.width(), workArea.left(), workArea.width()),
            KeepInside(y, splash.height(), workArea.top(), workArea.height())};
}

}  // namespace lmv
