// The demo panoramas: painted mountain landscapes, the same bytes on every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Bitmap32.h"

namespace lmv::demo {

struct PanoramaRecipe {
    int width = 0;
    int height = 0;
    // Every feature repeats with the width, so the last column runs into the
    // first: a full circle. Otherwise the landscape rises towards its left
    // end and opens on a lake at its right end.
    bool seamless = false;
    std::uint32_t seed = 0;
};

Bitmap32 RenderPanorama(const PanoramaRecipe& recipe);

struct DemoPicture {
    std::string fileName;
    PanoramaRecipe recipe;
};

// Schilthorn.jpg (360 degrees) and SwissLandscape1.jpg (a partial view).
const std::vector<DemoPicture>& DemoPictures();

}  // namespace lmv::demo
