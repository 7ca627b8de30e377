// Smooth value noise that can repeat along x: a lattice of random values
// (a fixed hash of the cell and a seed, so every run gives the same numbers)
// whose column index wraps at `period` cells. Octaves double the cells and
// the period together, so a sum of octaves keeps the period.
#pragma once

#include <cstdint>

namespace lmv::demo {

class PeriodicNoise {
public:
    // period 0: no repetition.
    PeriodicNoise(std::uint32_t seed, int period) : seed_(seed), period_(period) {}

    // x in cells (the picture width spans `period` cells when it repeats), y in cells.
    double At(double x, double y) const;
    // Fractal sum of `octaves` octaves, 0..1; each octave has twice the cells
    // and `gain` times the weight of the one before.
    double Fractal(double x, double y, int octaves, double gain = 0.5) const;
    // Sharp crests (1 - |2n - 1|, squared), 0..1, as fractal sum.
    double Ridged(double x, double y, int octaves, double gain = 0.5) const;

private:
    double Lattice(std::int64_t ix, std::int64_t iy, int period, std::uint32_t octave) const;
    double Octave(double x, double y, int period, std::uint32_t octave) const;

    std::uint32_t seed_;
    int period_;
};

double SmoothStep(double edge0, double edge1, double x);

}  // namespace lmv::demo
