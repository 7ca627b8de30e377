#include "platform/BoxReduce.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/ParallelFor.h"

namespace lmv {

namespace {

constexpr int kLanes = 4;  // blue, green, red, alpha sums per column
constexpr Color32 kOpaque = 0xFF000000u;
// Zones up to this many pixels are averaged in 32-bit sums with a
// multiply-and-shift in place of the division; larger ones in 64 bits.
constexpr std::uint64_t kMaxNarrowZone = std::uint64_t(1) << 22;

int ZoneStart(int i, int sourceLength, int outputLength) {
    return int(std::int64_t(i) * sourceLength / outputLength);
}

// Rounded division by a zone's pixel count n <= kMaxNarrowZone, as
// (sum + n / 2) * multiplier >> shift: with l = ceil(log2 n), numerators below
// 2^(l + 9) (every sum of n bytes plus n / 2) and multiplier = ceil(2^(2l + 9) / n)
// the quotient is exact, and multiplier stays below 2^32.
struct ZoneDivider {
    std::uint32_t half = 0;
    std::uint32_t multiplier = 0;
    int shift = 0;

    explicit ZoneDivider(std::uint64_t n = 1) {
        const int l = int(std::bit_width(n - 1));
        shift = 2 * l + 9;
        half = std::uint32_t(n / 2);
        multiplier = std::uint32_t(((std::uint64_t(1) << shift) + n - 1) / n);
    }
    std::uint32_t Mean(std::uint32_t sum) const {
        return std::uint32_t((std::uint64_t(sum + half) * multiplier) >> shift);
    }
};

// Column sums of a zone's rows: the first row sets them, the others add to them.
template <typename Sum>
void AddRowScalar(Sum* sums, const Color32* row, int from, int width, bool first) {
    for (int x = from; x < width; ++x)
        for (int c = 0; c < kLanes; ++c) {
            const Sum value = Sum((row[x] >> (8 * c)) & 0xFFu);
            sums[x * kLanes + c] = first ? value : Sum(sums[x * kLanes + c] + value);
        }
}

template <typename Sum>
void AddRow(Sum* sums, const Color32* row, int width, bool first) {
    AddRowScalar(sums, row, 0, width, first);
}

#if defined(__SSE2__)
// One column's four sums as 32-bit lanes.
__m128i LoadColumn(const std::uint16_t* sums) {
    return _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(sums)), _mm_setzero_si128());
}
__m128i LoadColumn(const std::uint32_t* sums) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums)); }
#endif

// The mean of the zone whose column sums run from sums to sums + width * kLanes.
template <typename Sum>
Color32 NarrowZoneMean(const Sum* sums, int width, const ZoneDivider& divider) {
#if defined(__SSE2__)
    __m128i total = _mm_setzero_si128();
    for (int x = 0; x < width; ++x) total = _mm_add_epi32(total, LoadColumn(sums + x * kLanes));
    total = _mm_add_epi32(total, _mm_set1_epi32(int(divider.half)));
    const __m128i multiplier = _mm_set1_epi32(int(divider.multiplier));
    const __m128i shift = _mm_cvtsi32_si128(divider.shift);
    const __m128i even = _mm_srl_epi64(_mm_mul_epu32(total, multiplier), shift);
    const __m128i odd = _mm_srl_epi64(_mm_mul_epu32(_mm_srli_epi64(total, 32), multiplier), shift);
    const __m128i means = _mm_or_si128(even, _mm_slli_epi64(odd, 32));
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(means, means), means);
    return Color32(_mm_cvtsi128_si32(bytes)) | kOpaque;
#else
    Color32 result = kOpaque;
    for (int c = 0; c < 3; ++c) {
        std::uint32_t total = 0;
        for (int x = 0; x < width; ++x) total += sums[x * kLanes + c];
        result |= divider.Mean(total) << (8 * c);
    }
    return result;
#endif
}

Color32 WideZoneMean(const std::uint64_t* sums, int width, std::uint64_t count) {
    Color32 result = kOpaque;
    for (int c = 0; c < 3; ++c) {
        std::uint64_t total = 0;
        for (int x = 0; x < width; ++x) total += sums[x * kLanes + c];
        result |= Color32((total + count / 2) / count) << (8 * c);
    }
    return result;
}

#if defined(__SSE2__)
// Sixteen bytes (four pixels) of the row at a time, widened to the sums' lanes.
template <typename Sum>
void AddRowVector(Sum* sums, const Color32* row, int width, bool first) {
    const __m128i zero = _mm_setzero_si128();
    const int vectorWidth = width & ~3;
    for (int x = 0; x < vectorWidth; x += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i words[2] = {_mm_unpacklo_epi8(v, zero), _mm_unpackhi_epi8(v, zero)};
        __m128i* s = reinterpret_cast<__m128i*>(sums + x * kLanes);
        if constexpr (sizeof(Sum) == 2) {
            for (int k = 0; k < 2; ++k)
                _mm_storeu_si128(s + k, first ? words[k] : _mm_add_epi16(_mm_loadu_si128(s + k), words[k]));
        } else {
            const __m128i parts[4] = {_mm_unpacklo_epi16(words[0], zero), _mm_unpackhi_epi16(words[0], zero),
                                      _mm_unpacklo_epi16(words[1], zero), _mm_unpackhi_epi16(words[1], zero)};
            for (int k = 0; k < 4; ++k)
                _mm_storeu_si128(s + k, first ? parts[k] : _mm_add_epi32(_mm_loadu_si128(s + k), parts[k]));
        }
    }
    AddRowScalar(sums, row, vectorWidth, width, first);
}
template <>
void AddRow<std::uint16_t>(std::uint16_t* sums, const Color32* row, int width, bool first) {
    AddRowVector(sums, row, width, first);
}
template <>
void AddRow<std::uint32_t>(std::uint32_t* sums, const Color32* row, int width, bool first) {
    AddRowVector(sums, row, width, first);
}
#endif

// Sum is std::uint64_t for zones of more than kMaxNarrowZone pixels, else
// std::uint16_t when a column of a zone cannot exceed it, else std::uint32_t.
template <typename Sum>
void ReduceRows(SourceRows source, QSize sourceSize, QSize outputSize, const QRect& part, TargetRows target,
                int firstRow, int endRow) {
    const int firstColumn = ZoneStart(part.left(), sourceSize.width(), outputSize.width());
    const int columns = ZoneStart(part.right() + 1, sourceSize.width(), outputSize.width()) - firstColumn;
    std::vector<Sum> sums(std::size_t(columns) * kLanes);
    std::vector<int> zoneStarts(std::size_t(part.width()) + 1);
    for (int i = 0; i <= part.width(); ++i)
        zoneStarts[std::size_t(i)] = ZoneStart(part.left() + i, sourceSize.width(), outputSize.width()) - firstColumn;
    // Zones are floor(L / M) or ceil(L / M) wide.
    const int narrowest = sourceSize.width() / outputSize.width();

    for (int y = firstRow; y < endRow; ++y) {
        const int top = ZoneStart(part.top() + y, sourceSize.height(), outputSize.height());
        const int bottom = ZoneStart(part.top() + y + 1, sourceSize.height(), outputSize.height());
        for (int row = top; row < bottom; ++row)
            AddRow(sums.data(), source.Row(row) + firstColumn, columns, row == top);

        const std::uint64_t height = std::uint64_t(bottom - top);
        const ZoneDivider dividers[2] = {ZoneDivider(std::uint64_t(narrowest) * height),
                                         ZoneDivider(std::uint64_t(narrowest + 1) * height)};
        Color32* out = target.Row(y);
        for (int i = 0; i < part.width(); ++i) {
            const int start = zoneStarts[std::size_t(i)];
            const int width = zoneStarts[std::size_t(i) + 1] - start;
            const Sum* zone = sums.data() + std::size_t(start) * kLanes;
            if constexpr (sizeof(Sum) == sizeof(std::uint64_t))
                out[i] = WideZoneMean(zone, width, std::uint64_t(width) * height);
            else
                out[i] = NarrowZoneMean(zone, width, dividers[width - narrowest]);
        }
    }
}

}  // namespace

void BoxReduce(SourceRows source, QSize sourceSize, QSize outputSize, const QRect& part, TargetRows target) {
    if (part.isEmpty()) return;
    const std::uint64_t largestZone =
        std::uint64_t((sourceSize.width() + outputSize.width() - 1) / outputSize.width()) *
        std::uint64_t((sourceSize.height() + outputSize.height() - 1) / outputSize.height());
    // Enough rows per chunk that a thread has real work to do.
    const std::int64_t pixelsPerRow = std::int64_t(largestZone) * part.width();
    const int minRows = int(std::clamp<std::int64_t>((std::int64_t(1) << 18) / std::max<std::int64_t>(1, pixelsPerRow),
                                                     1, part.height()));
    const int tallestZone = (sourceSize.height() + outputSize.height() - 1) / outputSize.height();
    ParallelFor(part.height(), minRows, [&](int begin, int end) {
        if (largestZone > kMaxNarrowZone)
            ReduceRows<std::uint64_t>(source, sourceSize, outputSize, part, target, begin, end);
        else if (tallestZone * 255 <= 0xFFFF)
            ReduceRows<std::uint16_t>(source, sourceSize, outputSize, part, target, begin, end);
        else
            ReduceRows<std::uint32_t>(source, sourceSize, outputSize, part, target, begin, end);
    });
}

}  // namespace lmv
