// The 360-degree test reads ten lines whatever the picture's length.
#include <benchmark/benchmark.h>

#include "shared/Is360.h"

namespace {

void BM_IsPanorama360(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    const bool vertical = state.range(2) != 0;
    lmv::Bitmap32 bitmap(width, height);
    bitmap.Clear(lmv::MakeColor32(90, 120, 150));
    for (int y = 0; y < height; y += 3) bitmap.SetPixel(0, y, lmv::MakeColor32(200, 10, 10));
    for (auto _ : state) benchmark::DoNotOptimize(lmv::IsPanorama360(bitmap, vertical));
}
// A long horizontal panorama, the same read as rows, and a tall one read as rows.
BENCHMARK(BM_IsPanorama360)->Args({25600, 2880, 0})->Args({25600, 2880, 1})->Args({2880, 25600, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
