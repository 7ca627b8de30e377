// Names of the picture sections of list files and of the picture sub-keys of
// the screen saver's key, which the screen saver and the viewer's import share.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lmv {

class Registry;
struct RegistryValue;

// "Image" + n.
std::string ImageSubKeyName(int n);
// n of a name "Image" + n (any case, n >= 1 in plain digits); 0 for any other name.
int ImageSubKeyNumber(const std::string& name);

// The sub-keys Image1 .. Image<count> of key hold exactly the values that
// valuesOf(n) gives, and every other Image sub-key is deleted; progress(n)
// after each. False when something could not be written (a Registry
// transaction of the caller makes it all or nothing).
bool ReplaceImageSubKeys(Registry& registry, const std::string& key, int count,
                         const std::function<std::vector<RegistryValue>(int n)>& valuesOf,
                         const std::function<void(int n)>& progress = {});

// A 0 in either part of the aspect ratio reads as 4 / 3.
template <class Integer>
void ApplyDefaultAspectRatio(Integer& numerator, Integer& denominator) {
    if (numerator != 0 && denominator != 0) return;
    numerator = 4;
    denominator = 3;
}

}  // namespace lmv
