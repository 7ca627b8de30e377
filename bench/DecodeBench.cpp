// JPEG decoding of large panoramas: the loader against a plain TurboJPEG
// decode of the same file into a malloc'd buffer (the loader should match
// it: it decodes in place, with no extra copy), and a whole preparation:
// decoding into a new bitmap plus a Lanczos resampling to 1080 rows.
//
// The pictures are made once, in a temporary folder, and kept there; a
// second run therefore measures the process's peak memory of the
// benchmarks alone, e.g.
//   /usr/bin/time -v build/bin/lmv_bench --benchmark_filter=Prepare/25600
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "BenchPictures.h"
#include "platform/Bitmap32.h"
#include "platform/PictureLoader.h"

namespace {

using lmv::bench::BenchPicture;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes(std::size_t(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), std::streamsize(bytes.size()));
    return bytes;
}

void CountPixels(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

// Both decoders write into memory that is already mapped, so that the
// comparison is of decoding alone: first touches of fresh pages cost more
// than the decoding on some machines (the preparation below pays them).
void BM_DecodeWithLoader(benchmark::State& state) {
    const auto path = BenchPicture(int(state.range(0)), int(state.range(1)));
    lmv::Bitmap32 picture;
    lmv::LoadPicture(path, picture);
    for (auto _ : state) {
        lmv::LoadPicture(path, picture);  // same size: the bitmap keeps its memory
        benchmark::DoNotOptimize(picture.Bits());
    }
    CountPixels(state);
}

void BM_DecodeWithPlainTurboJpeg(benchmark::State& state) {
    const auto path = BenchPicture(int(state.range(0)), int(state.range(1)));
    auto* pixels = static_cast<unsigned char*>(std::malloc(std::size_t(state.range(0)) * std::size_t(state.range(1)) * 4));
    auto decode = [&] {
        const std::string bytes = ReadFile(path);
        tjhandle handle = tjInitDecompress();
        int width = 0, height = 0, subsampling = 0, colourSpace = 0;
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        tjDecompressHeader3(handle, data, bytes.size(), &width, &height, &subsampling, &colourSpace);
        if (tjDecompress2(handle, data, bytes.size(), pixels, width, 0, height, TJPF_BGRA, 0) != 0)
            state.SkipWithError(tjGetErrorStr2(handle));
        tjDestroy(handle);
    };
    decode();  // maps the buffer, as the loader's first decoding does
    for (auto _ : state) {
        decode();
        benchmark::DoNotOptimize(pixels);
    }
    std::free(pixels);
    CountPixels(state);
}

// What the viewer does with a picture: decode it into a new bitmap, then
// scale it to the display height.
void PreparePicture(const std::filesystem::path& path, int displayHeight, lmv::StretchFilterKind filter) {
    lmv::Bitmap32 source;
    lmv::LoadPicture(path, source);
    source.StretchFilter = filter;
    const int width = int(std::int64_t(source.Width()) * displayHeight / source.Height());
    lmv::Bitmap32 display(width, displayHeight);
    display.Draw(QRect(0, 0, width, displayHeight), QRect(0, 0, source.Width(), source.Height()), source);
    benchmark::DoNotOptimize(display.Bits());
}

void BM_PreparePicture(benchmark::State& state) {
    const auto path = BenchPicture(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) PreparePicture(path, 1080, lmv::StretchFilterKind::Lanczos);
    CountPixels(state);
}

// The same for a given picture, display height and filter code (bench/startup.sh
// sets LMV_BENCH_PICTURE, LMV_BENCH_HEIGHT and LMV_BENCH_FILTER to what the viewer used).
const bool preparedFileRegistered = [] {
    const char* picture = std::getenv("LMV_BENCH_PICTURE");
    if (picture == nullptr || *picture == 0) return false;
    const char* height = std::getenv("LMV_BENCH_HEIGHT");
    const char* filter = std::getenv("LMV_BENCH_FILTER");
    const int displayHeight = height ? std::atoi(height) : 1080;
    const int code = std::clamp(filter ? std::atoi(filter) : 5, 0, lmv::kStretchFilterCount - 1);
    benchmark::RegisterBenchmark("PrepareFile", [=, path = std::filesystem::path(picture)](benchmark::State& state) {
        for (auto _ : state) PreparePicture(path, displayHeight, lmv::StretchFilterKind(code));
    })->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    return true;
}();

void Panoramas(benchmark::internal::Benchmark* benchmark) {
    benchmark->Args({25600, 2880})->Args({24000, 2400})->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_DecodeWithLoader)->Apply(Panoramas);
BENCHMARK(BM_DecodeWithPlainTurboJpeg)->Apply(Panoramas);
BENCHMARK(BM_PreparePicture)->Apply(Panoramas);

}  // namespace
