// The viewer's hot path: one whole-picture resample to the display height per
// picture preparation, for each stretch filter. A long panorama reduced and a
// short one enlarged to 1080 rows, and the long one reduced almost ten times
// (to 250 rows, as into a small window); the width follows the aspect ratio.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/ParallelFor.h"
#include "platform/Resamplers.h"

namespace {

constexpr int kDisplayHeight = 1080;
constexpr int kSmallHeight = 250;
const char* const kFilterNames[] = {"Nearest", "Draft", "Linear", "Cosine", "Spline", "Lanczos", "Mitchell"};

// Gradients with noise, so that no row or column repeats.
lmv::Bitmap32 MakeSyntheticPicture(int width, int height) {
    lmv::Bitmap32 picture(width, height);
    lmv::ParallelFor(height, 16, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            lmv::Color32* row = picture.ScanLine(y);
            for (int x = 0; x < width; ++x) {
                std::uint32_t h = std::uint32_t(x) * 0x9E3779B1u ^ std::uint32_t(y) * 0x85EBCA77u;
                h ^= h >> 15;
                h *= 0x2C1B3C6Du;
                h ^= h >> 13;
                const int noise = int(h & 63) - 32;
                row[x] = lmv::MakeColor32(std::clamp(x * 255 / width + noise, 0, 255),
                                          std::clamp(y * 255 / height + noise, 0, 255), int(h >> 24));
            }
        }
    });
    return picture;
}

void ResampleToHeight(benchmark::State& state, const lmv::Bitmap32* source, int height, lmv::StretchFilterKind filter) {
    const int width = int(std::int64_t(source->Width()) * height / source->Height());
    lmv::Bitmap32 target(width, height);
    const QRect whole(0, 0, width, height);
    const QRect all(0, 0, source->Width(), source->Height());
    // One draw before timing, so that no timed run pays for the first touch of the target's pages.
    lmv::StretchDraw(target, whole, whole, *source, all, filter);
    for (auto _ : state) {
        lmv::StretchDraw(target, whole, whole, *source, all, filter);
        benchmark::DoNotOptimize(target.Bits());
        benchmark::ClobberMemory();
    }
    state.counters["threads"] = lmv::WorkerCount();
    state.SetItemsProcessed(state.iterations() * std::int64_t(source->Width()) * source->Height());
}

// Pictures are made once, at the first run of a benchmark that uses them.
const lmv::Bitmap32& LongPanorama() {
    static const lmv::Bitmap32 picture = MakeSyntheticPicture(24000, 2400);
    return picture;
}
const lmv::Bitmap32& ShortPanorama() {
    static const lmv::Bitmap32 picture = MakeSyntheticPicture(4000, 600);
    return picture;
}

const bool registered = [] {
    using PictureMaker = const lmv::Bitmap32& (*)();
    const struct {
        PictureMaker picture;
        const char* size;
        int height;
    } cases[] = {{LongPanorama, "24000x2400", kDisplayHeight},
                 {ShortPanorama, "4000x600", kDisplayHeight},
                 {LongPanorama, "24000x2400", kSmallHeight}};
    for (const auto& c : cases)
        for (int code = 0; code < lmv::kStretchFilterCount; ++code) {
            const std::string name = std::string("Resample/") + kFilterNames[code] + "/" + c.size + "_to_h" +
                                     std::to_string(c.height);
            benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
                ResampleToHeight(state, &c.picture(), c.height, lmv::StretchFilterKind(code));
            })->Unit(benchmark::kMillisecond)->UseRealTime();
        }
    return true;
}();

}  // namespace
