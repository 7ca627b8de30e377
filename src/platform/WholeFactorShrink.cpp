/*
 * Averages whole blocks of source pixels into single output pixels. WholeShrinkFactor picks the
 * factor for one axis; ShrinkByWholeFactors takes one per axis and shares the part's rows out
 * through ParallelFor. For an output row it first adds the block's ky source rows into per-column
 * sums, then adds kx of those columns for each pixel.
 */
#include "platform/WholeFactorShrink.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/ParallelFor.h"

namespace lmv {

namespace {

constexpr int kLargestKernelReduction = 64;
constexpr int kSmallestKernelReduction = 32;

int Channel(Color32 c, int k) { return int((c >> (8 * k)) & 0xFFu); }

}  // namespace

int WholeShrinkFactor(int sourceLength, int outputLength) {
    // The products are 64-bit so that they cannot overflow. 6400 to 100 gives 1; 6500 to 100 gives
    // 6500 / 3200 = 2, which leaves the kernel a reduction of 32.5.
    if (outputLength <= 0 || std::int64_t(outputLength) * kLargestKernelReduction >= sourceLength) return 1;
    return int(sourceLength / (std::int64_t(outputLength) * kSmallestKernelReduction));
}

void ShrinkByWholeFactors(SourceRows source, QSize sourceSize, QSize factors, const QRect& part, TargetRows target) {
    if (part.isEmpty()) return;
    const int kx = factors.width(), ky = factors.height();
    const int lastColumn = sourceSize.width() - 1, lastRow = sourceSize.height() - 1;
    const int firstColumn = part.left() * kx;
    const int endColumn = std::min(sourceSize.width(), (part.right() + 1) * kx);
    const std::uint64_t count = std::uint64_t(kx) * std::uint64_t(ky);
    // The rows that cover about 262144 source pixels: 4000 columns with ky 4 give 16.
    const int minRows = int(std::clamp<std::int64_t>(
        (std::int64_t(1) << 18) / std::max<std::int64_t>(1, std::int64_t(endColumn - firstColumn) * ky), 1,
        part.height()));
    ParallelFor(part.height(), minRows, [&](int begin, int end) {
        // Three channel sums per source column of the block's rows.
        std::vector<std::uint32_t> sums(std::size_t(endColumn - firstColumn) * 3);
        for (int y = begin; y < end; ++y) {
            std::fill(sums.begin(), sums.end(), 0u);
            const int top = (part.top() + y) * ky;
            for (int r = top; r < top + ky; ++r) {
                const Color32* row = source.Row(std::min(r, lastRow));
                for (int x = firstColumn; x < endColumn; ++x)
                    for (int c = 0; c < 3; ++c) sums[std::size_t(x - firstColumn) * 3 + std::size_t(c)] += std::uint32_t(Channel(row[x], c));
            }
            Color32* out = target.Row(y);
            for (int i = 0; i < part.width(); ++i) {
                const int left = (part.left() + i) * kx;
                Color32 pixel = 0xFF000000u;
                for (int c = 0; c < 3; ++c) {
                    std::uint64_t total = 0;
                    // Past the last column its sum is added again, so the divisor stays kx * ky at
                    // the edge too.
                    for (int x = left; x < left + kx; ++x)
                        total += sums[std::size_t(std::min(x, lastColumn) - firstColumn) * 3 + std::size_t(c)];
                    // Adding half the count rounds to nearest: a total of 10 over 4 pixels gives
                    // 12 / 4 = 3.
                    pixel |= Color32((total + count / 2) / count) << (8 * c);
                }
                out[i] = pixel;
            }
        }
    });
}

}  // namespace lmv
