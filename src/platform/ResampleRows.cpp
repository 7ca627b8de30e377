#include "platform/ResampleRows.h"

#include <algorithm>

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

// Four taps at a time: pixels p0 p1 p2 p3 become the byte pairs (p0, p1) and
// (p2, p3) per channel, so that one multiply-add per pair of taps sums them;
// a last pair of taps alone the same way. taps is even.
void HorizontalPixels(const Color32* in, const AxisWeights& axis, Color32* out) {
    const __m128i zero = _mm_setzero_si128();
    const int quads = axis.taps & ~3;
    for (int i = 0; i < axis.Count(); ++i) {
        const Color32* p = in + axis.start[std::size_t(i)];
        const std::int16_t* w = axis.WeightsOf(i);
        __m128i sum = _mm_set1_epi32(kRounding);
        for (int k = 0; k < quads; k += 4) {
            __m128i px = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k)),
                                           _MM_SHUFFLE(3, 1, 2, 0));
            px = _mm_unpacklo_epi8(px, _mm_unpackhi_epi64(px, px));
            const __m128i ww = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(w + k));
            sum = _mm_add_epi32(sum, _mm_madd_epi16(_mm_unpacklo_epi8(px, zero), _mm_shuffle_epi32(ww, 0x00)));
            sum = _mm_add_epi32(sum, _mm_madd_epi16(_mm_unpackhi_epi8(px, zero), _mm_shuffle_epi32(ww, 0x55)));
        }
        if (quads < axis.taps) {
            const __m128i px = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + quads));
            const __m128i pairs = _mm_unpacklo_epi8(_mm_unpacklo_epi8(px, _mm_srli_si128(px, 4)), zero);
            sum = _mm_add_epi32(sum, _mm_madd_epi16(pairs, WeightPair(w[quads], w[quads + 1])));
        }
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(_mm_srai_epi32(sum, kWeightBits), zero), zero);
        out[i] = Color32(_mm_cvtsi128_si32(bytes)) | kOpaque;
    }
}

// Sixteen bytes (four pixels) of a row at a time, two rows per multiply-add.
int VerticalPixels(const Color32* const* rows, const std::int16_t* weights, int taps, int width, Color32* out) {
    const __m128i zero = _mm_setzero_si128();
    const int vectorWidth = width & ~3;
    for (int x = 0; x < vectorWidth; x += 4) {
        __m128i s0 = _mm_set1_epi32(kRounding), s1 = s0, s2 = s0, s3 = s0;
        for (int k = 0; k < taps; k += 2) {
            const bool pair = k + 1 < taps;
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k] + x));
            const __m128i b = pair ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k + 1] + x)) : zero;
            const __m128i w = WeightPair(weights[k], pair ? weights[k + 1] : std::int16_t(0));
            const __m128i low = _mm_unpacklo_epi8(a, b), high = _mm_unpackhi_epi8(a, b);
            s0 = _mm_add_epi32(s0, _mm_madd_epi16(_mm_unpacklo_epi8(low, zero), w));
            s1 = _mm_add_epi32(s1, _mm_madd_epi16(_mm_unpackhi_epi8(low, zero), w));
            s2 = _mm_add_epi32(s2, _mm_madd_epi16(_mm_unpacklo_epi8(high, zero), w));
            s3 = _mm_add_epi32(s3, _mm_madd_epi16(_mm_unpackhi_epi8(high, zero), w));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), PackSums(s0, s1, s2, s3));
    }
    return vectorWidth;
}

#endif

}  // namespace

void ResampleRowHorizontal(const Color32* in, const AxisWeights& axis, Color32* out) {
#if defined(__SSE2__)
    if (axis.taps % 2 == 0) {
        HorizontalPixels(in, axis, out);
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
