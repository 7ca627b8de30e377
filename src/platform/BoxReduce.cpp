#include "platform/BoxReduce.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/ParallelFor.h"

namespace lmv {

namespace {

constexpr int kLanes = 4;  // blue, green, red, alpha sums per column

int ZoneStart(int i, int sourceLength, int outputLength) {
    return int(std::int64_t(i) * sourceLength / outputLength);
}

// Rounded sum / count, exact, without a division per value: the quotient
// from the reciprocal is off by at most one and corrected.
std::uint32_t RoundedMean(std::uint64_t sum, std::uint64_t count, double reciprocal) {
    const std::uint64_t t = sum + count / 2;
    std::uint64_t q = std::uint64_t(double(t) * reciprocal);
    if (q * count > t)
        --q;
    else if ((q + 1) * count <= t)
        ++q;
    return std::uint32_t(q);
}

template <typename Sum>
void AddRowScalar(Sum* sums, const Color32* row, int from, int width) {
    for (int x = from; x < width; ++x)
        for (int c = 0; c < kLanes; ++c) sums[x * kLanes + c] += Sum((row[x] >> (8 * c)) & 0xFFu);
}

template <typename Sum>
void AddRow(Sum* sums, const Color32* row, int width) {
    AddRowScalar(sums, row, 0, width);
}

#if defined(__SSE2__)
template <>
void AddRow<std::uint32_t>(std::uint32_t* sums, const Color32* row, int width) {
    const __m128i zero = _mm_setzero_si128();
    const int vectorWidth = width & ~3;
    for (int x = 0; x < vectorWidth; x += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i low = _mm_unpacklo_epi8(v, zero), high = _mm_unpackhi_epi8(v, zero);
        const __m128i parts[4] = {_mm_unpacklo_epi16(low, zero), _mm_unpackhi_epi16(low, zero),
                                  _mm_unpacklo_epi16(high, zero), _mm_unpackhi_epi16(high, zero)};
        __m128i* s = reinterpret_cast<__m128i*>(sums + x * kLanes);
        for (int k = 0; k < 4; ++k) _mm_storeu_si128(s + k, _mm_add_epi32(_mm_loadu_si128(s + k), parts[k]));
    }
    AddRowScalar(sums, row, vectorWidth, width);
}
#endif

template <typename Sum>
void ReduceRows(SourceRows source, QSize sourceSize, QSize outputSize, const QRect& part, TargetRows target,
                int firstRow, int endRow) {
    const int firstColumn = ZoneStart(part.left(), sourceSize.width(), outputSize.width());
    const int endColumn = ZoneStart(part.right() + 1, sourceSize.width(), outputSize.width());
    const int columns = endColumn - firstColumn;
    std::vector<Sum> sums(std::size_t(columns) * kLanes);
    std::vector<int> zoneEnds(std::size_t(part.width()));
    for (int i = 0; i < part.width(); ++i)
        zoneEnds[std::size_t(i)] = ZoneStart(part.left() + i + 1, sourceSize.width(), outputSize.width()) - firstColumn;
    // Zones are floor(L / M) or ceil(L / M) wide: two reciprocals per row.
    const int narrowest = sourceSize.width() / outputSize.width();
    double reciprocals[2] = {0.0, 0.0};

    for (int y = firstRow; y < endRow; ++y) {
        const int top = ZoneStart(part.top() + y, sourceSize.height(), outputSize.height());
        const int bottom = ZoneStart(part.top() + y + 1, sourceSize.height(), outputSize.height());
        std::fill(sums.begin(), sums.end(), Sum(0));
        for (int row = top; row < bottom; ++row) AddRow(sums.data(), source.Row(row) + firstColumn, columns);
        for (int k = 0; k < 2; ++k) reciprocals[k] = 1.0 / (double(narrowest + k) * (bottom - top));

        Color32* out = target.Row(y);
        int zoneStart = 0;
        for (int i = 0; i < part.width(); ++i) {
            const int zoneEnd = zoneEnds[std::size_t(i)];
            std::uint64_t total[3] = {0, 0, 0};
            for (int x = zoneStart; x < zoneEnd; ++x)
                for (int c = 0; c < 3; ++c) total[c] += sums[std::size_t(x) * kLanes + std::size_t(c)];
            const int width = zoneEnd - zoneStart;
            const std::uint64_t count = std::uint64_t(width) * std::uint64_t(bottom - top);
            const double reciprocal = reciprocals[width - narrowest];
            out[i] = 0xFF000000u | RoundedMean(total[0], count, reciprocal) |
                     RoundedMean(total[1], count, reciprocal) << 8 | RoundedMean(total[2], count, reciprocal) << 16;
            zoneStart = zoneEnd;
        }
    }
}

}  // namespace

void BoxReduce(SourceRows source, QSize sourceSize, QSize outputSize, const QRect& part, TargetRows target) {
    if (part.isEmpty()) return;
    const int tallestZone = (sourceSize.height() + outputSize.height() - 1) / outputSize.height();
    const bool narrowSums = std::uint64_t(tallestZone) * 255u <= std::numeric_limits<std::uint32_t>::max();
    // Enough rows per chunk that a thread has real work to do.
    const std::int64_t pixelsPerRow = std::int64_t(tallestZone) * sourceSize.width() * part.width() / outputSize.width();
    const int minRows = int(std::clamp<std::int64_t>((std::int64_t(1) << 18) / std::max<std::int64_t>(1, pixelsPerRow),
                                                     1, part.height()));
    ParallelFor(part.height(), minRows, [&](int begin, int end) {
        if (narrowSums)
            ReduceRows<std::uint32_t>(source, sourceSize, outputSize, part, target, begin, end);
        else
            ReduceRows<std::uint64_t>(source, sourceSize, outputSize, part, target, begin, end);
    });
}

}  // namespace lmv
