// Kernels of the five weighted stretch filters and the fixed-point weight
// tables that one axis of a separable resample uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Bitmap32.h"

namespace lmv {

// Weights are integers in units of 1 / kWeightOne; each entry sums to kWeightOne exactly,
// so a uniform picture stays uniform.
inline constexpr int kWeightBits = 14;
inline constexpr int kWeightOne = 1 << kWeightBits;

// Support radius of a kernel filter in source pixels at scale 1
// (Linear, Cosine, Spline, Lanczos, Mitchell; Draft enlarges as Linear).
double KernelRadius(StretchFilterKind filter);
// Kernel value at distance x (in source pixels at scale 1).
double KernelValue(StretchFilterKind filter, double x);

// The weights of a run of destination pixels along one axis: destination
// index first + i reads the source pixels start[i] .. start[i] + taps - 1
// with weights weights[i * taps ..]. Every window lies inside 0 .. sourceLength - 1
// (pixels beyond the edges are folded onto the edge pixel).
struct AxisWeights {
    int taps = 0;
    std::vector<int> start;
    std::vector<std::int16_t> weights;
    // Each destination pixel is the source pixel at its own index (taps is then 1).
    bool identity = false;

    int Count() const { return int(start.size()); }
    const std::int16_t* WeightsOf(int i) const { return weights.data() + std::size_t(i) * std::size_t(taps); }
    // Source indices that the run reads: [FirstSource(), EndSource()).
    int FirstSource() const { return start.empty() ? 0 : start.front(); }
    int EndSource() const { return start.empty() ? 0 : start.back() + taps; }
    // Makes the source indices relative to origin.
    void Rebase(int origin) {
        for (int& s : start) s -= origin;
    }
    // Entries begin .. end - 1 alone.
    AxisWeights Slice(int begin, int end) const {
        AxisWeights part;
        part.taps = taps;
        part.identity = identity;
        part.start.assign(start.begin() + begin, start.begin() + end);
        part.weights.assign(weights.begin() + std::ptrdiff_t(begin) * taps, weights.begin() + std::ptrdiff_t(end) * taps);
        return part;
    }
};

// Destination pixel d of dstLength maps to the source centre (d + 0.5) / s - 0.5,
// s = dstLength / sourceExtent; when reducing, the kernel is stretched by 1 / s
// over the whole reduction. The extent is the source's length in its own pixels
// (srcLength when 0); a source already shrunk by a factor f has the extent
// L / f over ceil(L / f) pixels, so that its grid stays that of the original.
// Only the destinations first .. first + count - 1 are computed. taps is rounded
// up to a multiple of tapAlign (zero weights) when the source is long enough.
AxisWeights MakeAxisWeights(StretchFilterKind filter, int srcLength, int dstLength, int first, int count, int tapAlign,
                            double sourceExtent = 0.0);

}  // namespace lmv
