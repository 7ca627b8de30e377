// Smooth value noise that can repeat across the picture's width: a lattice
// of random values (a fixed hash of the cell and a seed, so every run gives
// the same numbers) whose column index wraps after the cells that span the
// width. Octaves double the cells, so a sum of octaves repeats as well.
#pragma once

#include <cstdint>

namespace lmv::demo {

class PeriodicNoise {
public:
    PeriodicNoise(std::uint32_t seed, bool repeats) : seed_(seed), repeats_(repeats) {}

    // u: position across the width (0..1); cells: lattice cells across the
    // width; y: position in cells. Fractal sum of `octaves` octaves, 0..1,
    // each with twice the cells and `gain` times the weight of the one before.
    double Fractal(double u, int cells, double y, int octaves, double gain = 0.5) const;
    // The same with sharp crests (1 - |2n - 1|, squared).
    double Ridged(double u, int cells, double y, int octaves, double gain = 0.5) const;

private:
    double Lattice(std::int64_t ix, std::int64_t iy, int period, std::uint32_t octave) const;
    double Octave(double x, double y, int period, std::uint32_t octave) const;

    std::uint32_t seed_;
    bool repeats_;
};

double SmoothStep(double edge0, double edge1, double x);

}  // namespace lmv::demo
