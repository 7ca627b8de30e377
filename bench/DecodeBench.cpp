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

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/Bitmap32.h"
#include "platform/JpegEncoder.h"
#include "platform/PictureLoader.h"

namespace {

std::filesystem::path BenchPicture(int width, int height) {
    const auto folder = std::filesystem::temp_directory_path() / "lmv-decode-bench";
    const auto path = folder / (std::to_string(width) + "x" + std::to_string(height) + ".jpg");
    if (std::filesystem::exists(path)) return path;
    std::filesystem::create_directories(folder);
    // Smooth bands with grain: it compresses like a photograph, not like flat colour.
    lmv::Bitmap32 picture(width, height);
    std::uint32_t grain = 12345;
    for (int y = 0; y < height; ++y) {
        lmv::Color32* row = picture.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            grain = grain * 1664525u + 1013904223u;
            const int noise = int(grain >> 28) - 8;
            row[x] = lmv::MakeColor32((x / 7 + y / 5) % 200 + 30 + noise, (y * 255 / height + noise) & 0xFF,
                                      ((x ^ y) >> 4) % 180 + 40 + noise);
        }
    }
    if (!lmv::SaveJpeg(picture, path, 90)) throw std::runtime_error("cannot write " + path.string());
    return path;
}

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
void BM_PreparePicture(benchmark::State& state) {
    const auto path = BenchPicture(int(state.range(0)), int(state.range(1)));
    constexpr int kDisplayHeight = 1080;
    for (auto _ : state) {
        lmv::Bitmap32 source;
        lmv::LoadPicture(path, source);
        source.StretchFilter = lmv::StretchFilterKind::Lanczos;
        const int width = int(std::int64_t(source.Width()) * kDisplayHeight / source.Height());
        lmv::Bitmap32 display(width, kDisplayHeight);
        display.Draw(QRect(0, 0, width, kDisplayHeight), QRect(0, 0, source.Width(), source.Height()), source);
        benchmark::DoNotOptimize(display.Bits());
    }
    CountPixels(state);
}

void Panoramas(benchmark::internal::Benchmark* benchmark) {
    benchmark->Args({25600, 2880})->Args({24000, 2400})->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_DecodeWithLoader)->Apply(Panoramas);
BENCHMARK(BM_DecodeWithPlainTurboJpeg)->Apply(Panoramas);
BENCHMARK(BM_PreparePicture)->Apply(Panoramas);

}  // namespace
