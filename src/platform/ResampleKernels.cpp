/*
 * Turns a stretch filter and the lengths of one axis into a table of integer weights.
 * MakeAxisWeights has MakeFootprint compute each destination pixel's weights in floating point,
 * and QuantiseInto then writes them into that pixel's slot of the table. All the footprints are
 * built before the table is, because the slots share one width, which depends on the widest
 * footprint. An axis whose weights turn out to be plain copies gets a one-tap table instead.
 */
#include "platform/ResampleKernels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lmv {

namespace {

double Sinc(double t) {
    // Zero needs its own case: 0 / 0 would put a NaN into the weight sum.
    if (t == 0.0) return 1.0;
    const double a = std::numbers::pi * t;
    return std::sin(a) / a;
}

}  // namespace

double KernelRadius(StretchFilterKind filter) {
    switch (filter) {
        case StretchFilterKind::Spline:
        case StretchFilterKind::Mitchell: return 2.0;
        case StretchFilterKind::Lanczos: return 3.0;
        default: return 1.0;
    }
}

// Spline and Mitchell are not zero at distance 1 (1/6 and 1/18), so they soften even an unscaled
// axis; the other kernels vanish there.
double KernelValue(StretchFilterKind filter, double x) {
    x = std::fabs(x);
    switch (filter) {
        case StretchFilterKind::Cosine: return x < 1.0 ? 0.5 * (1.0 + std::cos(std::numbers::pi * x)) : 0.0;
        case StretchFilterKind::Spline:
            if (x < 1.0) return 2.0 / 3.0 - x * x + 0.5 * x * x * x;
            if (x < 2.0) return (2.0 - x) * (2.0 - x) * (2.0 - x) / 6.0;
            return 0.0;
        case StretchFilterKind::Lanczos: return x < 3.0 ? Sinc(x) * Sinc(x / 3.0) : 0.0;
        case StretchFilterKind::Mitchell:
            if (x < 1.0) return (21.0 * x * x * x - 36.0 * x * x + 16.0) / 18.0;
            if (x < 2.0) return (-7.0 * x * x * x + 36.0 * x * x - 60.0 * x + 32.0) / 18.0;
            return 0.0;
        default: return x < 1.0 ? 1.0 - x : 0.0;
    }
}

namespace {

// One destination pixel's weights over the source indices first .. first + size - 1.
struct Footprint {
    int first = 0;
    std::vector<double> values;
};

Footprint MakeFootprint(StretchFilterKind filter, double scale, double kernelScale, double support, int srcLength,
                        int d) {
    const double centre = (d + 0.5) / scale - 0.5;
    // lo and hi leave out points exactly at the support, where the kernel is zero. Linear at scale
    // 0.5 with d = 0 has centre 0.5 and support 2, so j runs from -1 to 2 with values 0.25, 0.75,
    // 0.75, 0.25. Index -1 folds onto 0, and dividing by the sum of 2 leaves 0.5, 0.375, 0.125.
    const int lo = int(std::floor(centre - support)) + 1;
    const int hi = int(std::ceil(centre + support)) - 1;
    Footprint f;
    f.first = std::clamp(lo, 0, srcLength - 1);
    f.values.assign(std::size_t(std::clamp(hi, 0, srcLength - 1) - f.first + 1), 0.0);
    double sum = 0.0;
    for (int j = lo; j <= hi; ++j) {
        const double v = KernelValue(filter, (centre - j) * kernelScale);
        f.values[std::size_t(std::clamp(j, 0, srcLength - 1) - f.first)] += v;
        sum += v;
    }
    // These kernels are positive within one pixel of the centre, so the sum is positive.
    for (double& v : f.values) v /= sum;
    return f;
}

// Rounds normalised weights to integers summing to kWeightOne exactly;
// the rounding remainder goes to the heaviest weight.
void QuantiseInto(const std::vector<double>& values, std::int16_t* out) {
    int total = 0;
    std::size_t heaviest = 0;
    for (std::size_t k = 0; k < values.size(); ++k) {
        out[k] = std::int16_t(std::lround(values[k] * kWeightOne));
        total += out[k];
        if (values[k] > values[heaviest]) heaviest = k;
    }
    out[heaviest] = std::int16_t(out[heaviest] + (kWeightOne - total));
}

}  // namespace

AxisWeights MakeAxisWeights(StretchFilterKind filter, int srcLength, int dstLength, int first, int count,
                            int tapAlign, double sourceExtent) {
    AxisWeights axis;
    if (srcLength <= 0 || dstLength <= 0 || count <= 0) return axis;
    if (filter == StretchFilterKind::Draft || filter == StretchFilterKind::Nearest) filter = StretchFilterKind::Linear;
    if (sourceExtent <= 0.0) sourceExtent = srcLength;
    const double scale = double(dstLength) / sourceExtent;
    // Capped at 1, so that enlarging keeps the kernel at its own width while reducing widens it.
    const double kernelScale = std::min(scale, 1.0);
    const double support = KernelRadius(filter) / kernelScale;

    std::vector<Footprint> footprints;
    footprints.reserve(std::size_t(count));
    int widest = 1;
    for (int i = 0; i < count; ++i) {
        footprints.push_back(MakeFootprint(filter, scale, kernelScale, support, srcLength, first + i));
        widest = std::max(widest, int(footprints.back().values.size()));
    }
    const int aligned = (widest + tapAlign - 1) / tapAlign * tapAlign;
    // Padding must not make a window longer than the source: with 3 source pixels, widest 3 and
    // tapAlign 2, the aligned 4 is refused and taps stays 3.
    axis.taps = aligned <= srcLength ? aligned : widest;
    axis.start.resize(std::size_t(count));
    axis.weights.assign(std::size_t(count) * std::size_t(axis.taps), 0);
    bool identity = srcLength == dstLength && sourceExtent == srcLength;
    for (int i = 0; i < count; ++i) {
        const Footprint& f = footprints[std::size_t(i)];
        // Windows near the far edge move back so that they stay inside the source.
        const int start = std::min(f.first, srcLength - axis.taps);
        axis.start[std::size_t(i)] = start;
        std::int16_t* w = axis.weights.data() + std::size_t(i) * std::size_t(axis.taps);
        // The offset keeps each weight on its own source pixel after the window has moved back:
        // with 10 source pixels, 4 taps and a footprint at 8 and 9, start is 6 and the weights go
        // into slots 2 and 3.
        QuantiseInto(f.values, w + (f.first - start));
        if (identity) {
            const int own = first + i - start;
            for (int k = 0; k < axis.taps && identity; ++k) identity = w[k] == (k == own ? kWeightOne : 0);
        }
    }
    if (identity) {
        // Kernels that vanish at whole pixels leave an unscaled axis as it is.
        axis.identity = true;
        axis.taps = 1;
        for (int i = 0; i < count; ++i) axis.start[std::size_t(i)] = first + i;
        axis.weights.assign(std::size_t(count), std::int16_t(kWeightOne));
    }
    return axis;
}

}  // namespace lmv
