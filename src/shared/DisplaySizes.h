// The nine display sizes that full screen and the screen saver may switch
// to, each named by its height.
#pragma once

#include <array>

namespace lmv {

inline constexpr int kResolutionCount = 9;
inline constexpr std::array<int, kResolutionCount> kModeHeights{240, 480, 600, 768, 864, 960, 1024, 1200, 1536};
inline constexpr std::array<int, kResolutionCount> kModeWidths{320, 640, 800, 1024, 1152, 1280, 1280, 1600, 2048};

// -1 when the size or height is not one of the nine.
int ResolutionOfSize(int width, int height);
int ResolutionOfHeight(int height);

}  // namespace lmv
