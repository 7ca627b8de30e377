/*
 * Compares the colour step across a picture's closing edge with the steps between the lines on
 * both sides of it, and turns the result into a score. IsPanorama360 leaves its ratio in a shared
 * global that Coefficient360 and LastSeamRatio read, so these two speak of the latest test made by
 * any caller.
 */
#include "shared/Is360.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lmv {
namespace {

long double g_lastSeamRatio = 0.0L;

int ChannelSquares(Color32 a, Color32 b) {
    const int dr = RedOf(a) - RedOf(b), dg = GreenOf(a) - GreenOf(b), db = BlueOf(a) - BlueOf(b);
    return dr * dr + dg * dg + db * db;
}

// 1 + mean squared colour difference of two lines (columns, or rows when vertical).
long double LineDifference(const Bitmap32& bitmap, bool vertical, int a, int b) {
    std::uint64_t sum = 0;  // exact: at most 195075 per pixel
    int length;
    if (vertical) {
        length = bitmap.Width();
        const Color32* rowA = bitmap.ScanLine(a);
        const Color32* rowB = bitmap.ScanLine(b);
        for (int x = 0; x < length; ++x) sum += std::uint64_t(ChannelSquares(rowA[x], rowB[x]));
    } else {
        length = bitmap.Height();
        for (int y = 0; y < length; ++y) sum += std::uint64_t(ChannelSquares(bitmap.Pixel(a, y), bitmap.Pixel(b, y)));
    }
    const long double l = length;
    // The added 1 keeps the ratio's divisor above zero when lines are identical.
    return ((long double)sum + l) / l;
}

}  // namespace

bool IsPanorama360(const Bitmap32& bitmap, bool vertical) {
    const int n = vertical ? bitmap.Height() : bitmap.Width();
    if (n < 3 || bitmap.Empty()) return false;
    const long double d1 = LineDifference(bitmap, vertical, n - 3, n - 2);
    const long double d2 = LineDifference(bitmap, vertical, n - 2, n - 1);
    const long double seam = LineDifference(bitmap, vertical, n - 1, 0);
    const long double d3 = LineDifference(bitmap, vertical, 0, 1);
    const long double d4 = LineDifference(bitmap, vertical, 1, 2);
    const long double ratio = seam * seam / (d1 + d2 + d3 + d4);
    const bool closes = ratio < kSeamRatioThreshold;
    // Identical lines give 1 * 1 / 4 = 0.25, stored as 1, the ratio that scores 1000.
    g_lastSeamRatio = ratio < 1.0L ? 1.0L : ratio;
    return closes;
}

int Coefficient360() {
    // a at a ratio of 1 (best), and |a| at the largest possible ratio, 97538^2.
    static const long double kPositiveSpan = 10000.0L * std::fabs(std::log10(1.0L / kSeamRatioThreshold));
    // A black line against a white one differs by 195076; with the other four differences at 1,
    // 195076^2 / 4 = 97538^2.
    static const long double kNegativeSpan = 10000.0L * std::log10(97538.0L * 97538.0L / kSeamRatioThreshold);
    // Positive below the threshold: a ratio of 26 gives 20000, and sqrt(20000 / 34150) makes a
    // score of 765. Before the first test the ratio 0 makes this infinite, which clamps to 1000.
    const long double a = -10000.0L * std::log10(g_lastSeamRatio / kSeamRatioThreshold);
    // Clamped both ways: never 0, and finite even before the first test.
    if (a > 0.0L) return int(std::clamp(std::nearbyint(1000.0L * std::sqrt(a / kPositiveSpan)), 1.0L, 1000.0L));
    // A ratio of exactly 2600 gives 0 and ends here as -1, matching the strict comparison in
    // IsPanorama360.
    return -int(std::clamp(std::nearbyint(1000.0L * std::sqrt(std::fabs(a) / kNegativeSpan)), 1.0L, 1000.0L));
}

long double LastSeamRatio() { return g_lastSeamRatio; }

}  // namespace lmv
