// The two row operations of a separable resample, with fixed-point weights
// (AxisWeights). Results are rounded, clamped to 0..255 and written opaque.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Bitmap32.h"
#include "platform/ResampleKernels.h"

namespace lmv {

// Rows of pixels somewhere in memory: a bitmap, a part of one, or a work
// plane; or, through a table of row addresses, rows anywhere (a ring of the
// rows decoded so far).
template <typename Pixel>
struct PixelRows {
    Pixel* origin = nullptr;
    std::ptrdiff_t stride = 0;  // in pixels
    Pixel* const* table = nullptr;
    Pixel* Row(int y) const { return table ? table[y] : origin + std::ptrdiff_t(y) * stride; }
};
using SourceRows = PixelRows<const Color32>;
using TargetRows = PixelRows<Color32>;

// out[i] = sum over k of weight(i, k) * in[start(i) + k], for i in 0 .. axis.Count() - 1.
void ResampleRowHorizontal(const Color32* in, const AxisWeights& axis, Color32* out);

// out[x] = sum over k of weights[k] * rows[k][x], for x in 0 .. width - 1.
void ResampleRowVertical(const Color32* const* rows, const std::int16_t* weights, int taps, int width, Color32* out);

}  // namespace lmv
