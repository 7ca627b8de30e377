/*
 * Builds noise in layers: Lattice hashes a grid point to a number, Octave blends the four points
 * around a position, and Fractal and Ridged sum octaves of doubling fineness. The objects keep
 * only a seed and the repeat flag, so a result depends on these and the arguments alone.
 */
#include "PeriodicNoise.h"

#include <algorithm>
#include <cmath>

namespace lmv::demo {
namespace {

std::uint32_t Hash(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// Its slope is 0 at both ends, so neighbouring cells join without a crease.
double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

// The edges must differ but may be reversed to make a falling step: edges 0.12 and 0.0 with x =
// 0.03 give t = 0.75 and a result of about 0.84.
double SmoothStep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

double PeriodicNoise::Lattice(std::int64_t ix, std::int64_t iy, int period, std::uint32_t octave) const {
    // The remainder of a negative number is negative in C++, hence the second step: column -1 of 7
    // becomes 6. A period of 0 means no wrapping.
    if (period > 0) ix = ((ix % period) + period) % period;
    return Hash(std::uint32_t(ix), std::uint32_t(iy), seed_ * 31u + octave) / 4294967295.0;
}

double PeriodicNoise::Octave(double x, double y, int period, std::uint32_t octave) const {
    const double fx = std::floor(x), fy = std::floor(y);
    const auto ix = std::int64_t(fx), iy = std::int64_t(fy);
    const double tx = Fade(x - fx), ty = Fade(y - fy);
    const double top = Lattice(ix, iy, period, octave) * (1 - tx) + Lattice(ix + 1, iy, period, octave) * tx;
    const double bottom =
        Lattice(ix, iy + 1, period, octave) * (1 - tx) + Lattice(ix + 1, iy + 1, period, octave) * tx;
    return top * (1 - ty) + bottom * ty;
}

double PeriodicNoise::Fractal(double u, int cells, double y, int octaves, double gain) const {
    double sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        const int scaled = cells << o;
        sum += weight * Octave(u * scaled, y * double(1 << o), repeats_ ? scaled : 0, std::uint32_t(o));
        total += weight;
        weight *= gain;
    }
    // Dividing by the summed weights keeps the result within 0..1; octaves must be at least 1.
    return sum / total;
}

double PeriodicNoise::Ridged(double u, int cells, double y, int octaves, double gain) const {
    double sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        const int scaled = cells << o;
        // The offset of 16 gives Ridged other lattice values than Fractal's first 16 octaves.
        const double n = Octave(u * scaled, y * double(1 << o), repeats_ ? scaled : 0, std::uint32_t(o + 16));
        const double crest = 1 - std::abs(2 * n - 1);
        sum += weight * crest * crest;
        total += weight;
        weight *= gain;
    }
    return sum / total;
}

}  // namespace lmv::demo
