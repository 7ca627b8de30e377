/*
 * Searches two parallel tables whose shared index is the resolution number: 1280 x 960 gives 5 and
 * 1280 x 1024 gives 6.
 */
#include "shared/DisplaySizes.h"

#include <algorithm>

namespace lmv {

int ResolutionOfSize(int width, int height) {
    for (int r = 0; r < kResolutionCount; ++r)
        if (kModeWidths[std::size_t(r)] == width && kModeHeights[std::size_t(r)] == height) return r;
    return -1;
}

int ResolutionOfHeight(int height) {
    const auto found = std::find(kModeHeights.begin(), kModeHeights.end(), height);
    return found == kModeHeights.end() ? -1 : int(found - kModeHeights.begin());
}

}  // namespace lmv
