#include "platform/ResampleRows.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lmv {

namespace {

constexpr int kRounding = 1 << (kWeightBits - 1);
constexpr Color32 kOpaque = 0xFF000000u;

int ClampChannel(int sum) { return std::clamp((sum + kRounding) >> kWeightBits, 0, 255); }

Color32 PackChannels(const int* sums) {
    return kOpaque | Color32(ClampChannel(sums[0])) | Color32(ClampChannel(sums[1])) << 8 |
           Color32(ClampChannel(sums[2])) << 16;
}

// Channel k (0 blue .. 2 red) of a pixel.
int Channel(Color32 c, int k) { return int((c >> (8 * k)) & 0xFFu); }

void HorizontalPixelsScalar(const Color32* in, const AxisWeights& axis, Color32* out) {
    for (int i = 0; i < axis.Count(); ++i) {
        const Color32* p = in + axis.start[std::size_t(i)];
        const std::int16_t* w = axis.WeightsOf(i);
        int sums[3] = {0, 0, 0};
        for (int k = 0; k < axis.taps; ++k)
            for (int c = 0; c < 3; ++c) sums[c] += w[k] * Channel(p[k], c);
        out[i] = PackChannels(sums);
    }
}

void VerticalPixelsScalar(const Color32* const* rows, const std::int16_t* weights, int taps, int from, int to,
                          Color32* out) {
    for (int x = from; x < to; ++x) {
        int sums[3] = {0, 0, 0};
        for (int k = 0; k < taps; ++k)
            for (int c = 0; c < 3; ++c) sums[c] += weights[k] * Channel(rows[k][x], c);
        out[x] = PackChannels(sums);
    }
}

#if defined(__SSE2__)

// Two 16-bit weights side by side in every 32-bit lane, for _mm_madd_epi16.
__m128i WeightPair(std::int16_t first, std::int16_t second) {
    return _mm_set1_epi32(int(std::uint32_t(std::uint16_t(first)) | std::uint32_t(std::uint16_t(second)) << 16));
}

// Sums of 32-bit lanes to bytes: shift out the fraction, saturate to 0..255, set alpha.
__m128i PackSums(__m128i a, __m128i b, __m128i c, __m128i d) {
    const __m128i low = _mm_packs_epi32(_mm_srai_epi32(a, kWeightBits), _mm_srai_epi32(b, kWeightBits));
    const __m128i high = _mm_packs_epi32(_mm_srai_epi32(c, kWeightBits), _mm_srai_epi32(d, kWeightBits));
    return _mm_or_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(int(kOpaque)));
}

// The rounded, shifted sums of one output pixel's taps (blue, green, red,
// alpha in 32-bit lanes), four at a time: pixels p0 p1 p2 p3 become the byte
// pairs (p0, p1) and (p2, p3) per channel, so that one multiply-add per pair
// of taps sums them; a last pair of taps alone the same way. taps is even;
// Taps is taps when known at compile time (the loops then unroll), else 0.
template <int Taps>
__m128i TapSum(const Color32* p, const std::int16_t* w, int taps) {
    const int count = Taps ? Taps : taps;
    const __m128i zero = _mm_setzero_si128();
    __m128i sum = _mm_set1_epi32(kRounding);
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        __m128i px =
            _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k)), _MM_SHUFFLE(3, 1, 2, 0));
        px = _mm_unpacklo_epi8(px, _mm_unpackhi_epi64(px, px));
        const __m128i ww = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(w + k));
        sum = _mm_add_epi32(sum, _mm_madd_epi16(_mm_unpacklo_epi8(px, zero), _mm_shuffle_epi32(ww, 0x00)));
        sum = _mm_add_epi32(sum, _mm_madd_epi16(_mm_unpackhi_epi8(px, zero), _mm_shuffle_epi32(ww, 0x55)));
    }
    if (k < count) {
        const __m128i px = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + k));
        const __m128i pairs = _mm_unpacklo_epi8(_mm_unpacklo_epi8(px, _mm_srli_si128(px, 4)), zero);
        sum = _mm_add_epi32(sum, _mm_madd_epi16(pairs, WeightPair(w[k], w[k + 1])));
    }
    return _mm_srai_epi32(sum, kWeightBits);
}

template <int Taps>
void HorizontalPixels(const Color32* in, const AxisWeights& axis, Color32* out) {
    const int* start = axis.start.data();
    const std::int16_t* w = axis.weights.data();
    for (int i = 0; i < axis.Count(); ++i, w += Taps ? Taps : axis.taps) {
        const __m128i words = _mm_packs_epi32(TapSum<Taps>(in + start[i], w, axis.taps), _mm_setzero_si128());
        out[i] = Color32(_mm_cvtsi128_si32(_mm_packus_epi16(words, words))) | kOpaque;
    }
}

using HorizontalKernel = void (*)(const Color32*, const AxisWeights&, Color32*);

// Kernels for the even tap counts up to 20 (every kernel filter between a third
// of the size and any enlargement), unrolled; others take the general loop.
template <int... Pairs>
constexpr std::array<HorizontalKernel, sizeof...(Pairs) + 1> MakeHorizontalKernels(
    std::integer_sequence<int, Pairs...>) {
    return {HorizontalPixels<0>, HorizontalPixels<2 * (Pairs + 1)>...};
}
constexpr auto kHorizontalKernels = MakeHorizontalKernels(std::make_integer_sequence<int, 10>());

// Sixteen bytes (four pixels) of two rows, weighted by the pair w, added to
// the sums of the four pixels.
inline void AccumulatePair(__m128i a, __m128i b, __m128i w, __m128i& s0, __m128i& s1, __m128i& s2, __m128i& s3) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = _mm_unpacklo_epi8(a, b), high = _mm_unpackhi_epi8(a, b);
    s0 = _mm_add_epi32(s0, _mm_madd_epi16(_mm_unpacklo_epi8(low, zero), w));
    s1 = _mm_add_epi32(s1, _mm_madd_epi16(_mm_unpackhi_epi8(low, zero), w));
    s2 = _mm_add_epi32(s2, _mm_madd_epi16(_mm_unpacklo_epi8(high, zero), w));
    s3 = _mm_add_epi32(s3, _mm_madd_epi16(_mm_unpackhi_epi8(high, zero), w));
}

// Eight pixels of a row at a time, two rows per multiply-add; an odd last
// row pairs with itself at weight 0.
int VerticalPixels(const Color32* const* rows, const std::int16_t* weights, int taps, int width, Color32* out) {
    const int pairs = (taps + 1) / 2;
    // Large reductions have kernels of hundreds of rows; the tables live on between rows.
    struct Pair {
        __m128i weights;
    };
    thread_local std::vector<Pair> weightTable;
    thread_local std::vector<const Color32*> rowTable;
    weightTable.resize(std::size_t(pairs));
    rowTable.resize(2 * std::size_t(pairs));
    Pair* const pairWeights = weightTable.data();
    const Color32** const pairRows = rowTable.data();
    for (int k = 0; k < pairs; ++k) {
        const bool full = 2 * k + 1 < taps;
        pairWeights[k].weights = WeightPair(weights[2 * k], full ? weights[2 * k + 1] : std::int16_t(0));
        pairRows[2 * k] = rows[2 * k];
        pairRows[2 * k + 1] = rows[full ? 2 * k + 1 : 2 * k];
    }
    const int vectorWidth = width & ~7;
    for (int x = 0; x < vectorWidth; x += 8) {
        const __m128i rounding = _mm_set1_epi32(kRounding);
        __m128i s0 = rounding, s1 = rounding, s2 = rounding, s3 = rounding;
        __m128i s4 = rounding, s5 = rounding, s6 = rounding, s7 = rounding;
        for (int k = 0; k < pairs; ++k) {
            const Color32* a = pairRows[2 * k] + x;
            const Color32* b = pairRows[2 * k + 1] + x;
            AccumulatePair(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a)),
                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(b)), pairWeights[k].weights, s0, s1, s2, s3);
            AccumulatePair(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 4)),
                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 4)), pairWeights[k].weights, s4, s5, s6, s7);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), PackSums(s0, s1, s2, s3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x + 4), PackSums(s4, s5, s6, s7));
    }
    return vectorWidth;
}

#endif

}  // namespace

void ResampleRowHorizontal(const Color32* in, const AxisWeights& axis, Color32* out) {
#if defined(__SSE2__)
    if (axis.taps % 2 == 0) {
        const std::size_t pairs = std::size_t(axis.taps / 2);
        kHorizontalKernels[pairs < kHorizontalKernels.size() ? pairs : 0](in, axis, out);
        return;
    }
#endif
    HorizontalPixelsScalar(in, axis, out);
}

void ResampleRowVertical(const Color32* const* rows, const std::int16_t* weights, int taps, int width, Color32* out) {
    int done = 0;
#if defined(__SSE2__)
    done = VerticalPixels(rows, weights, taps, width, out);
#endif
    VerticalPixelsScalar(rows, weights, taps, done, width, out);
}

}  // namespace lmv
