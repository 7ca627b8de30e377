/*
 * Turns a display mode's index into its width, height and colour depth, and builds the mode's name
 * from these.
 */
#include "viewer/settings/GraphicModes.h"

#include <array>

namespace lmv {
namespace {

constexpr std::array<std::array<int, 2>, 9> kResolutions{{
    {320, 240}, {640, 480}, {800, 600}, {1024, 768}, {1152, 864}, {1280, 960}, {1280, 1024}, {1600, 1200}, {2048, 1536},
}};
constexpr std::array<int, 4> kDepths{8, 16, 24, 32};

}  // namespace

TGraphicModeSize ModeFromEnum(TGraphicModes mode) {
    const int index = int(mode);
    if (index < 0 || index >= kGraphicModeCount) return {};
    // Mode 14 gives 14 / 4 = 3 and 14 % 4 = 2, hence 1024 x 768 at 24 bits.
    const auto& resolution = kResolutions[std::size_t(index / 4)];
    return {resolution[0], resolution[1], kDepths[std::size_t(index % 4)]};
}

// A value outside the enumeration yields "gm0x0_0".
std::string GraphicModeName(TGraphicModes mode) {
    const TGraphicModeSize size = ModeFromEnum(mode);
    return "gm" + std::to_string(size.width) + "x" + std::to_string(size.height) + "_" + std::to_string(size.depth);
}

}  // namespace lmv
