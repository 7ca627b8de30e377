// JPEG decoding of large panoramas: the loader against a plain TurboJPEG
// decode of the same file into a malloc'd buffer (the loader should match
// it: it decodes in place, with no extra copy), and a whole preparation:
// decoding into a new bitmap plus a Lanczos resampling to 1080 rows; for a
// given file, the viewer's own preparation (bands decoded and resampled as
// they come) and the PSNR of its decoder reduction.
//
// The pictures are made once, in a temporary folder, and kept there; a
// second run therefore measures the process's peak memory of the
// benchmarks alone, e.g.
//   /usr/bin/time -v build/bin/lmv_bench --benchmark_filter=Prepare/25600
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "BenchPictures.h"
#include "platform/Bitmap32.h"
#include "platform/PictureLoader.h"
#include "shared/PanoramaBuffer.h"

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

// What the viewer's preparation does with a file: decoded in bands and
// resampled as they come into a buffer of the display height.
lmv::Bitmap32 PrepareBuffer(const lmv::PictureFile& file, int displayHeight, lmv::StretchFilterKind filter,
                            bool reduceInDecoder, int* decoderReduction = nullptr) {
    const lmv::PictureSize size = file.Size();
    const int width = int(std::int64_t(size.width) * displayHeight / size.height);
    lmv::Bitmap32 buffer(width, displayHeight);
    lmv::PanoramaRequest request;
    request.filter = filter;
    request.scaled = QSize(width, displayHeight);
    request.buffer = &buffer;
    request.reduceInDecoder = reduceInDecoder;
    request.seamTest = false;
    const lmv::PanoramaResult result = lmv::LoadPanoramaBuffer(file, request);
    if (decoderReduction != nullptr) *decoderReduction = result.decoderReduction;
    return buffer;
}

double Psnr(const lmv::Bitmap32& a, const lmv::Bitmap32& b) {
    double squares = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            for (int shift : {0, 8, 16}) {
                const double d = double((a.Pixel(x, y) >> shift) & 0xFF) - double((b.Pixel(x, y) >> shift) & 0xFF);
                squares += d * d;
            }
    return 10 * std::log10(255.0 * 255.0 * 3 * double(a.Width()) * a.Height() / std::max(squares, 1e-9));
}

// The same for a given picture, display height and filter code (bench/startup.sh
// sets LMV_BENCH_PICTURE, LMV_BENCH_HEIGHT and LMV_BENCH_FILTER to what the viewer
// used), and how far the decoder's reduction moves the result from decoding at
// full size.
const bool preparedFileRegistered = [] {
    const char* picture = std::getenv("LMV_BENCH_PICTURE");
    if (picture == nullptr || *picture == 0) return false;
    const char* height = std::getenv("LMV_BENCH_HEIGHT");
    const char* filter = std::getenv("LMV_BENCH_FILTER");
    const int displayHeight = height ? std::atoi(height) : 1080;
    const auto kind = lmv::StretchFilterKind(std::clamp(filter ? std::atoi(filter) : 5, 0, lmv::kStretchFilterCount - 1));
    const std::filesystem::path path(picture);
    benchmark::RegisterBenchmark("PrepareFile", [=](benchmark::State& state) {
        for (auto _ : state) {
            const lmv::PictureFile file(path);
            benchmark::DoNotOptimize(PrepareBuffer(file, displayHeight, kind, true).Bits());
        }
    })->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    benchmark::RegisterBenchmark("FastPathPsnr", [=](benchmark::State& state) {
        const lmv::PictureFile file(path);
        int reduction = 1;
        for (auto _ : state) {
            const lmv::Bitmap32 fast = PrepareBuffer(file, displayHeight, kind, true, &reduction);
            const lmv::Bitmap32 full = PrepareBuffer(file, displayHeight, kind, false);
            state.counters["psnr_db"] = Psnr(fast, full);
        }
        state.counters["decoder_reduction"] = reduction;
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
