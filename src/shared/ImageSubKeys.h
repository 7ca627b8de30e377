// Names of the picture sections of list files and of the picture sub-keys of
// the screen saver's key, which the screen saver and the viewer's import share.
#pragma once

#include <cstdint>
#include <string>

namespace lmv {

// "Image" + n.
std::string ImageSubKeyName(int n);
// n of a name "Image" + n (any case, n >= 1 in plain digits); 0 for any other name.
int ImageSubKeyNumber(const std::string& name);

// A 0 in either part of the aspect ratio reads as 4 / 3.
void ApplyDefaultAspectRatio(std::int32_t& numerator, std::int32_t& denominator);

}  // namespace lmv
