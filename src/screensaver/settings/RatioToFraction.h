// The fraction closest to a ratio, with terms of at most 65535.
#pragma once

#include <cstdint>

namespace lmv {

struct TFraction {
    std::int32_t numerator = 65535;
    std::int32_t denominator = 1;
    bool operator==(const TFraction&) const = default;
};

// Denominators from 1 up, each with its nearest numerator, until the
// numerator passes 65535; the smallest relative error wins, ties keep the
// smaller denominator. A ratio that is not positive gives 65535 / 1.
TFraction RatioToFraction(double ratio);

// A picture's width and height as a slide aspect ratio: width / height as a
// fraction, or 4 / 3 when either is 0.
void ReduceAspectRatio(std::int32_t& width, std::int32_t& height);

}  // namespace lmv
