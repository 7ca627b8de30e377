// The 36 full-screen display modes: nine resolutions, each at 8, 16, 24 and
// 32 bits per pixel. Mode index = 4 x resolution index + depth index.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace lmv {

enum TGraphicModes : int {
    gm320x240_8, gm320x240_16, gm320x240_24, gm320x240_32,
    gm640x480_8, gm640x480_16, gm640x480_24, gm640x480_32,
    gm800x600_8, gm800x600_16, gm800x600_24, gm800x600_32,
    gm1024x768_8, gm1024x768_16, gm1024x768_24, gm1024x768_32,
    gm1152x864_8, gm1152x864_16, gm1152x864_24, gm1152x864_32,
    gm1280x960_8, gm1280x960_16, gm1280x960_24, gm1280x960_32,
    gm1280x1024_8, gm1280x1024_16, gm1280x1024_24, gm1280x1024_32,
    gm1600x1200_8, gm1600x1200_16, gm1600x1200_24, gm1600x1200_32,
    gm2048x1536_8, gm2048x1536_16, gm2048x1536_24, gm2048x1536_32,
};

inline constexpr int kGraphicModeCount = 36;

// One refresh-rate choice per display mode: 0 none chosen, 1 off, 2 on, else Hz.
using TRefreshRateTable = std::array<std::uint16_t, kGraphicModeCount>;

struct TGraphicModeSize {
    int width = 0;
    int height = 0;
    int depth = 0;  // bits per pixel
};

// The enumeration name of a mode, "gm320x240_8" .. "gm2048x1536_32".
std::string GraphicModeName(TGraphicModes mode);
// Width, height and depth of a mode; all 0 for a value outside the enumeration.
TGraphicModeSize ModeFromEnum(TGraphicModes mode);

}  // namespace lmv
