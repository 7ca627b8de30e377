// How true each smooth stretch filter stays at large reductions: a zone plate
// (a full-contrast cosine whose frequency grows with the distance from the
// centre, up to the source's Nyquist frequency in the corners) reduced with
// each filter, measured twice:
//  - alias_db: the energy left where the source frequency lies between 2 and
//    3 times the output's Nyquist frequency (all of it aliased), relative to
//    that of a full-contrast cosine;
//  - psnr_reference: the PSNR against the same kernel evaluated in double
//    precision over the whole reduction (no shrink, no rounding between passes;
//    the kernel formulas themselves are checked by the resampler's tests).
// Run through bench/quality.sh, which prints the counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/ParallelFor.h"
#include "platform/ResampleKernels.h"
#include "platform/Resamplers.h"

namespace {

using lmv::StretchFilterKind;

constexpr int kSourceSize = 2880;
// f(r) = r / kChirpRadius cycles per pixel: the Nyquist frequency at the corners.
const double kChirpRadius = 2.0 * std::hypot(kSourceSize / 2.0, kSourceSize / 2.0);

double SourceCentre() { return (kSourceSize - 1) / 2.0; }

std::vector<double> ZonePlateLevels() {
    std::vector<double> levels(std::size_t(kSourceSize) * kSourceSize);
    lmv::ParallelFor(kSourceSize, 16, [&](int begin, int end) {
        for (int y = begin; y < end; ++y)
            for (int x = 0; x < kSourceSize; ++x) {
                const double dx = x - SourceCentre(), dy = y - SourceCentre();
                const double phase = std::numbers::pi * (dx * dx + dy * dy) / kChirpRadius;
                levels[std::size_t(y) * kSourceSize + std::size_t(x)] = std::round(127.5 + 127.5 * std::cos(phase));
            }
    });
    return levels;
}

const std::vector<double>& ZonePlate() {
    static const std::vector<double> levels = ZonePlateLevels();
    return levels;
}

const lmv::Bitmap32& ZonePlateBitmap() {
    static const lmv::Bitmap32 bitmap = [] {
        lmv::Bitmap32 b(kSourceSize, kSourceSize);
        const auto& levels = ZonePlate();
        for (int y = 0; y < kSourceSize; ++y)
            for (int x = 0; x < kSourceSize; ++x) {
                const int v = int(levels[std::size_t(y) * kSourceSize + std::size_t(x)]);
                b.SetPixel(x, y, lmv::MakeColor32(v, v, v));
            }
        return b;
    }();
    return bitmap;
}

// One axis: output i takes sum_j w[i][j] * in[j] over a window, normalised, edges clamped.
struct ReferenceAxis {
    std::vector<int> first;
    std::vector<std::vector<double>> weights;
};

ReferenceAxis MakeReferenceAxis(StretchFilterKind filter, int sourceLength, int length) {
    const double s = double(length) / sourceLength;
    const double support = lmv::KernelRadius(filter) / s;
    ReferenceAxis axis;
    for (int i = 0; i < length; ++i) {
        const double centre = (i + 0.5) / s - 0.5;
        const int lo = int(std::floor(centre - support)), hi = int(std::ceil(centre + support));
        std::vector<double> w(std::size_t(sourceLength), 0.0);
        double sum = 0;
        int first = sourceLength, last = 0;
        for (int j = lo; j <= hi; ++j) {
            const double v = lmv::KernelValue(filter, (centre - j) * s);
            if (v == 0.0) continue;
            const int at = std::clamp(j, 0, sourceLength - 1);
            w[std::size_t(at)] += v;
            sum += v;
            first = std::min(first, at);
            last = std::max(last, at);
        }
        axis.first.push_back(first);
        axis.weights.emplace_back(w.begin() + first, w.begin() + last + 1);
        for (double& v : axis.weights.back()) v /= sum;
    }
    return axis;
}

std::vector<double> ReferenceReduction(StretchFilterKind filter, int length) {
    const ReferenceAxis axis = MakeReferenceAxis(filter, kSourceSize, length);
    const auto& source = ZonePlate();
    std::vector<double> across(std::size_t(kSourceSize) * std::size_t(length));
    lmv::ParallelFor(kSourceSize, 8, [&](int begin, int end) {
        for (int y = begin; y < end; ++y)
            for (int i = 0; i < length; ++i) {
                double v = 0;
                const auto& w = axis.weights[std::size_t(i)];
                for (std::size_t k = 0; k < w.size(); ++k)
                    v += w[k] * source[std::size_t(y) * kSourceSize + std::size_t(axis.first[std::size_t(i)]) + k];
                across[std::size_t(y) * std::size_t(length) + std::size_t(i)] = v;
            }
    });
    std::vector<double> result(std::size_t(length) * std::size_t(length));
    lmv::ParallelFor(length, 8, [&](int begin, int end) {
        for (int j = begin; j < end; ++j) {
            const auto& w = axis.weights[std::size_t(j)];
            for (int i = 0; i < length; ++i) {
                double v = 0;
                for (std::size_t k = 0; k < w.size(); ++k)
                    v += w[k] * across[(std::size_t(axis.first[std::size_t(j)]) + k) * std::size_t(length) + std::size_t(i)];
                result[std::size_t(j) * std::size_t(length) + std::size_t(i)] = std::clamp(v, 0.0, 255.0);
            }
        }
    });
    return result;
}

// Energy where the source frequency is between 2 and 3 times the output's
// Nyquist frequency, over that of a full-contrast cosine (127.5^2 / 2), in dB.
// Outputs whose kernel reaches past the source's edges (which repeat the edge
// pixels) are left out: they measure the edge, not the filter.
double AliasDecibels(const std::function<double(int x, int y)>& level, int length, double scale,
                     StretchFilterKind filter) {
    const double nyquist = scale / 2;  // cycles per source pixel
    const int margin = int(std::ceil(lmv::KernelRadius(filter))) + 1;
    double sum = 0, squares = 0;
    int count = 0;
    for (int y = margin; y < length - margin; ++y)
        for (int x = margin; x < length - margin; ++x) {
            const double sx = (x + 0.5) / scale - 0.5 - SourceCentre();
            const double sy = (y + 0.5) / scale - 0.5 - SourceCentre();
            const double frequency = std::hypot(sx, sy) / kChirpRadius;
            if (frequency < 2 * nyquist || frequency > 3 * nyquist || frequency > 0.5) continue;
            const double v = level(x, y);
            sum += v;
            squares += v * v;
            ++count;
        }
    if (count == 0) return 0;
    const double variance = squares / count - (sum / count) * (sum / count);
    return 10 * std::log10(std::max(variance, 1e-12) / (127.5 * 127.5 / 2));
}

double Psnr(const lmv::Bitmap32& output, const std::vector<double>& reference) {
    double squares = 0;
    for (int y = 0; y < output.Height(); ++y)
        for (int x = 0; x < output.Width(); ++x) {
            const double d = lmv::GreenOf(output.Pixel(x, y)) - reference[std::size_t(y) * output.Width() + std::size_t(x)];
            squares += d * d;
        }
    const double mse = squares / (double(output.Width()) * output.Height());
    return 10 * std::log10(255.0 * 255.0 / std::max(mse, 1e-12));
}

void BM_ZonePlate(benchmark::State& state, StretchFilterKind filter, double scale) {
    const int length = int(std::lround(kSourceSize * scale));
    const lmv::Bitmap32& source = ZonePlateBitmap();
    lmv::Bitmap32 output(length, length);
    const QRect whole(0, 0, length, length);
    for (auto _ : state) {
        lmv::StretchDraw(output, whole, whole, source, QRect(0, 0, kSourceSize, kSourceSize), filter);
        benchmark::DoNotOptimize(output.Bits());
    }
    const double actualScale = double(length) / kSourceSize;
    const std::vector<double> reference = ReferenceReduction(filter, length);
    state.counters["alias_db"] =
        AliasDecibels([&](int x, int y) { return double(lmv::GreenOf(output.Pixel(x, y))); }, length, actualScale, filter);
    state.counters["reference_alias_db"] = AliasDecibels(
        [&](int x, int y) { return reference[std::size_t(y) * std::size_t(length) + std::size_t(x)]; }, length,
        actualScale, filter);
    state.counters["psnr_reference"] = Psnr(output, reference);
}

const bool registered = [] {
    const std::pair<StretchFilterKind, const char*> filters[] = {{StretchFilterKind::Linear, "Linear"},
                                                                 {StretchFilterKind::Cosine, "Cosine"},
                                                                 {StretchFilterKind::Spline, "Spline"},
                                                                 {StretchFilterKind::Lanczos, "Lanczos"},
                                                                 {StretchFilterKind::Mitchell, "Mitchell"}};
    for (const auto& [filter, name] : filters)
        for (const char* scale : {"0.375", "0.104", "0.05"}) {
            const std::string title = std::string("ZonePlate/") + name + "/" + scale;
            benchmark::RegisterBenchmark(title.c_str(), [filter = filter, value = std::stod(scale)](
                                                            benchmark::State& state) { BM_ZonePlate(state, filter, value); })
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    return true;
}();

}  // namespace
