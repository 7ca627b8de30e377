// The title or logo position of a panorama show (0 none, 1 top left, 2 top
// centre, 3 top right, 4 bottom left, 5 bottom centre, 6 bottom right, 7 the
// four corners in turn) as list files write it.
#pragma once

#include <cstdint>
#include <string>

namespace lmv {

// "TopLeft", "TopCenter", "TopRight", "BottomLeft", "BottomCenter",
// "BottomRight", "4Corners"; "None" for 0 and anything else (of the low 7 bits).
std::string PositionToKeyword(int position);
// The keyword in any case, in its written form or a short one ("tl", "t c",
// "all", "4"); 0 for anything else.
std::uint8_t ParsePositionKeyword(const std::string& text);

}  // namespace lmv
