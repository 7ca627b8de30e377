#include "platform/Resamplers.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace lmv {
namespace {

constexpr Color32 kMarker = 0xFF123456u;
constexpr StretchFilterKind kAllFilters[] = {
    StretchFilterKind::Nearest, StretchFilterKind::Draft,   StretchFilterKind::Linear,  StretchFilterKind::Cosine,
    StretchFilterKind::Spline,  StretchFilterKind::Lanczos, StretchFilterKind::Mitchell};

std::string FilterName(const testing::TestParamInfo<StretchFilterKind>& info) {
    static const char* const names[] = {"Nearest", "Draft", "Linear", "Cosine", "Spline", "Lanczos", "Mitchell"};
    return names[int(info.param)];
}

Bitmap32 Stretch(const Bitmap32& source, int width, int height, StretchFilterKind filter) {
    Bitmap32 result(width, height);
    result.Clear(kMarker);
    StretchDraw(result, QRect(0, 0, width, height), QRect(0, 0, width, height), source,
                QRect(0, 0, source.Width(), source.Height()), filter);
    return result;
}

// A picture from a function of the position; alpha 0xFF.
Bitmap32 MakeBitmap(int width, int height, const std::function<Color32(int x, int y)>& pixel) {
    Bitmap32 bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, pixel(x, y) | 0xFF000000u);
    return bitmap;
}

// Every pixel distinct enough to find it again.
Bitmap32 MakePatternBitmap(int width, int height) {
    return MakeBitmap(width, height, [](int x, int y) { return MakeColor32(x, y, x * 7 + y * 13); });
}

Bitmap32 MakeUniformBitmap(int width, int height, Color32 colour) {
    Bitmap32 bitmap(width, height);
    bitmap.Clear(colour);
    return bitmap;
}

int ChannelOf(Color32 c, int channel) { return int((c >> (8 * channel)) & 0xFFu); }

class EveryFilter : public testing::TestWithParam<StretchFilterKind> {};
INSTANTIATE_TEST_SUITE_P(Resamplers, EveryFilter, testing::ValuesIn(kAllFilters), FilterName);

TEST_P(EveryFilter, UniformPictureStaysUniform) {
    const Color32 colour = MakeColor32(201, 7, 99);
    const struct {
        int sourceWidth, sourceHeight, width, height;
    } cases[] = {
        {37, 23, 100, 61},    // enlarged
        {100, 61, 37, 23},    // reduced
        {50, 40, 120, 10},    // wider and lower
        {1000, 30, 13, 7},    // reduced by more than three
        {9000, 700, 50, 5},   // reduced by more than a hundred
        {24000, 10, 300, 1},  // extreme aspect
        {3, 2, 3, 5},         // one axis unscaled
    };
    for (const auto& c : cases) {
        const Bitmap32 result =
            Stretch(MakeUniformBitmap(c.sourceWidth, c.sourceHeight, colour), c.width, c.height, GetParam());
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(result.Pixel(x, y), colour) << c.sourceWidth << "x" << c.sourceHeight << " -> " << c.width
                                                      << "x" << c.height << " at " << x << "," << y;
    }
}

TEST_P(EveryFilter, EqualSizeDrawCopiesThePixels) {
    Bitmap32 source = MakePatternBitmap(20, 10);
    source.StretchFilter = GetParam();
    Bitmap32 target = MakeUniformBitmap(15, 12, kMarker);
    target.Draw(QRect(3, 2, 8, 5), QRect(5, 1, 8, 5), source);
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x) {
            const bool inside = x >= 3 && x < 11 && y >= 2 && y < 7;
            ASSERT_EQ(target.Pixel(x, y), inside ? source.Pixel(x + 2, y - 1) : kMarker) << x << "," << y;
        }
}

TEST_P(EveryFilter, ClippedDrawEqualsThePartOfTheWholeDraw) {
    const Bitmap32 source = MakePatternBitmap(200, 120);
    const struct {
        QRect sourceRect;
        QSize size;
    } cases[] = {
        {QRect(0, 0, 50, 30), QSize(83, 47)},     // enlarged
        {QRect(0, 0, 200, 120), QSize(61, 37)},   // reduced by more than three
        {QRect(10, 5, 120, 100), QSize(70, 90)},  // reduced, part of the source
    };
    for (const auto& c : cases) {
        Bitmap32 whole(c.size.width(), c.size.height());
        StretchDraw(whole, QRect(QPoint(0, 0), c.size), QRect(QPoint(0, 0), c.size), source, c.sourceRect, GetParam());

        // The clip rectangle and the destination's own edges both cut the draw.
        const QPoint offset(-9, 4);
        const QRect clip(15, 10, 30, 20);
        Bitmap32 part = MakeUniformBitmap(c.size.width() - 20, c.size.height(), kMarker);
        StretchDraw(part, QRect(offset, c.size), clip, source, c.sourceRect, GetParam());
        const QRect written = QRect(offset, c.size).intersected(clip).intersected(QRect(0, 0, part.Width(), part.Height()));
        for (int y = 0; y < part.Height(); ++y)
            for (int x = 0; x < part.Width(); ++x)
                ASSERT_EQ(part.Pixel(x, y), written.contains(x, y) ? whole.Pixel(x - offset.x(), y - offset.y()) : kMarker)
                    << c.size.width() << "x" << c.size.height() << " at " << x << "," << y;
    }
}

TEST_P(EveryFilter, OnePixelSourceFillsTheDestination) {
    const Color32 colour = MakeColor32(12, 250, 77);
    for (const QSize size : {QSize(1, 1), QSize(9, 5), QSize(1, 40), QSize(300, 1)}) {
        const Bitmap32 result = Stretch(MakeUniformBitmap(1, 1, colour), size.width(), size.height(), GetParam());
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) ASSERT_EQ(result.Pixel(x, y), colour);
    }
}

TEST_P(EveryFilter, OnePixelDestinationOfARampIsItsMiddle) {
    // Every kernel is symmetric, and a ramp's mean is its middle value;
    // point sampling takes the first pixel.
    const int expected = GetParam() == StretchFilterKind::Nearest ? 0 : 40;
    for (const QSize size : {QSize(9, 1), QSize(9, 9), QSize(9, 3)}) {
        const Bitmap32 across = Stretch(MakeBitmap(size.width(), size.height(), [](int x, int) { return Color32(10 * x) << 16; }),
                                        1, 1, GetParam());
        EXPECT_EQ(RedOf(across.Pixel(0, 0)), expected) << size.width() << "x" << size.height();
        const Bitmap32 down = Stretch(MakeBitmap(size.height(), size.width(), [](int, int y) { return Color32(10 * y); }),
                                      1, 1, GetParam());
        EXPECT_EQ(BlueOf(down.Pixel(0, 0)), expected) << size.height() << "x" << size.width();
    }
}

TEST_P(EveryFilter, ExtremeAspectKeepsTheRampInPlace) {
    // 24000 x 10 to 300 x 1: red rises along the picture, green is constant.
    const Bitmap32 source =
        MakeBitmap(24000, 10, [](int x, int) { return Color32(x * 255 / 23999) << 16 | 0x8000u; });
    const Bitmap32 result = Stretch(source, 300, 1, GetParam());
    for (int i = 0; i < 300; ++i) {
        EXPECT_NEAR(RedOf(result.Pixel(i, 0)), 255.0 * (i + 0.5) / 300.0, 2.0) << i;
        EXPECT_EQ(GreenOf(result.Pixel(i, 0)), 0x80) << i;
    }
}

TEST_P(EveryFilter, HardEdgesRingWithoutWrappingAround) {
    // Red on the left, blue on the right. Negative lobes overshoot both ways
    // next to the edge; a result that wrapped around instead of being clamped
    // would turn a bright channel dark or a dark one bright there.
    const Bitmap32 source = MakeBitmap(40, 6, [](int x, int) { return x < 20 ? 0xFF0000u : 0x0000FFu; });
    for (const QSize size : {QSize(131, 6), QSize(17, 3)}) {
        const Bitmap32 result = Stretch(source, size.width(), size.height(), GetParam());
        for (int x = 0; x < size.width(); ++x) {
            const double centre = (x + 0.5) * 40.0 / size.width();
            const Color32 c = result.Pixel(x, 0);
            EXPECT_EQ(GreenOf(c), 0) << x;
            if (centre < 19.0) {
                EXPECT_TRUE(RedOf(c) >= 100 && BlueOf(c) <= 155) << size.width() << " at " << x;
            } else if (centre > 21.0) {
                EXPECT_TRUE(RedOf(c) <= 155 && BlueOf(c) >= 100) << size.width() << " at " << x;
            }
            // Beyond the widest kernel the colours are untouched.
            if (centre < 12.0) {
                EXPECT_TRUE(RedOf(c) == 255 && BlueOf(c) == 0) << size.width() << " at " << x;
            } else if (centre > 28.0) {
                EXPECT_TRUE(RedOf(c) == 0 && BlueOf(c) == 255) << size.width() << " at " << x;
            }
        }
    }
}

TEST(Resamplers, NearestTakesTruncatedIndices) {
    const Bitmap32 source = MakePatternBitmap(7, 5);
    for (const QSize size : {QSize(17, 3), QSize(6, 13), QSize(1, 1), QSize(7, 11)}) {
        const Bitmap32 result = Stretch(source, size.width(), size.height(), StretchFilterKind::Nearest);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                ASSERT_EQ(result.Pixel(x, y), source.Pixel(x * 7 / size.width(), y * 5 / size.height()))
                    << size.width() << "x" << size.height() << " at " << x << "," << y;
    }
}

TEST(Resamplers, LinearDoubleSizeInterpolatesBetweenCentres) {
    // Values are multiples of 4, so both passes meet whole numbers and only the
    // final value is rounded.
    const int values[2][4] = {{0, 100, 200, 40}, {200, 0, 40, 120}};
    const Bitmap32 source = MakeBitmap(4, 2, [&](int x, int y) { return Color32(values[y][x]) << 8; });
    const Bitmap32 result = Stretch(source, 8, 4, StretchFilterKind::Linear);
    auto sample = [&](double position, int length, int& low) {
        const double centre = std::clamp((position + 0.5) / 2.0 - 0.5, 0.0, double(length - 1));
        low = std::min(int(centre), length - 2);
        return centre - low;
    };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            int x0 = 0, y0 = 0;
            const double fx = sample(x, 4, x0), fy = sample(y, 2, y0);
            const double top = values[y0][x0] * (1 - fx) + values[y0][x0 + 1] * fx;
            const double bottom = values[y0 + 1][x0] * (1 - fx) + values[y0 + 1][x0 + 1] * fx;
            EXPECT_EQ(GreenOf(result.Pixel(x, y)), int(std::floor(top * (1 - fy) + bottom * fy + 0.5))) << x << "," << y;
        }
    EXPECT_EQ(GreenOf(result.Pixel(1, 0)), 25);   // a quarter of the way from 0 to 100
    EXPECT_EQ(GreenOf(result.Pixel(3, 0)), 125);  // a quarter of the way from 100 to 200
}

TEST(Resamplers, DraftReductionIsTheZoneMean) {
    const struct {
        int sourceWidth, sourceHeight, width, height;
    } cases[] = {
        {12, 9, 4, 3}, {12, 9, 6, 1}, {12, 9, 12, 3}, {12, 9, 5, 4}, {12, 9, 1, 1},  // whole and uneven zones
        {5, 600, 2, 1},                                                              // zones taller than 257 rows
        {2100, 2100, 1, 1},                                                          // more than 2^22 pixels
    };
    for (const auto& c : cases) {
        const Bitmap32 source = MakeBitmap(c.sourceWidth, c.sourceHeight, [](int x, int y) {
            return MakeColor32(x * 20 + y, y * 27 + x / 3, x * y * 37);
        });
        const Bitmap32 result = Stretch(source, c.width, c.height, StretchFilterKind::Draft);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                for (int channel = 0; channel < 3; ++channel) {
                    std::int64_t sum = 0, count = 0;
                    for (int sy = y * c.sourceHeight / c.height; sy < (y + 1) * c.sourceHeight / c.height; ++sy)
                        for (int sx = x * c.sourceWidth / c.width; sx < (x + 1) * c.sourceWidth / c.width; ++sx, ++count)
                            sum += ChannelOf(source.Pixel(sx, sy), channel);
                    ASSERT_EQ(ChannelOf(result.Pixel(x, y), channel), (2 * sum + count) / (2 * count))
                        << c.sourceWidth << "x" << c.sourceHeight << " -> " << c.width << "x" << c.height << " at " << x
                        << "," << y << " channel " << channel;
                }
    }
}

// The kernels written out once more, evaluated directly in double precision
// over every source pixel with clamped edges.
double ReferenceKernel(StretchFilterKind filter, double x) {
    x = std::fabs(x);
    auto sinc = [](double t) { return t == 0.0 ? 1.0 : std::sin(std::numbers::pi * t) / (std::numbers::pi * t); };
    switch (filter) {
        case StretchFilterKind::Linear: return std::max(0.0, 1.0 - x);
        case StretchFilterKind::Cosine: return x < 1 ? (1 + std::cos(std::numbers::pi * x)) / 2 : 0.0;
        case StretchFilterKind::Spline:
            return x < 1 ? 2.0 / 3 - x * x + x * x * x / 2 : x < 2 ? std::pow(2 - x, 3) / 6 : 0.0;
        case StretchFilterKind::Lanczos: return x < 3 ? sinc(x) * sinc(x / 3) : 0.0;
        case StretchFilterKind::Mitchell:
            return x < 1 ? (21 * x * x * x - 36 * x * x + 16) / 18
                         : x < 2 ? (-7 * x * x * x + 36 * x * x - 60 * x + 32) / 18 : 0.0;
        default: return 0.0;
    }
}

std::vector<std::vector<double>> ReferenceWeights(StretchFilterKind filter, int sourceLength, int length) {
    const double s = double(length) / sourceLength, k = std::min(s, 1.0);
    std::vector<std::vector<double>> weights(std::size_t(length), std::vector<double>(std::size_t(sourceLength), 0.0));
    for (int i = 0; i < length; ++i) {
        const double centre = (i + 0.5) / s - 0.5;
        const int reach = int(std::ceil(3 / k)) + 1;  // beyond every kernel's radius
        double sum = 0;
        for (int j = int(centre) - reach; j <= int(centre) + reach; ++j) {
            const double w = ReferenceKernel(filter, (centre - j) * k);
            weights[std::size_t(i)][std::size_t(std::clamp(j, 0, sourceLength - 1))] += w;
            sum += w;
        }
        for (double& w : weights[std::size_t(i)]) w /= sum;
    }
    return weights;
}

class KernelFilter : public testing::TestWithParam<StretchFilterKind> {};
INSTANTIATE_TEST_SUITE_P(Resamplers, KernelFilter,
                         testing::Values(StretchFilterKind::Linear, StretchFilterKind::Cosine,
                                         StretchFilterKind::Spline, StretchFilterKind::Lanczos,
                                         StretchFilterKind::Mitchell),
                         FilterName);

TEST_P(KernelFilter, MatchesTheKernelEvaluatedDirectly) {
    // Smooth waves well inside 0..255, so that no pass has to clamp; the large
    // picture's waves lie below the Nyquist frequency of its small results,
    // where a filter that is not itself over the whole reduction shows.
    const struct {
        int sourceWidth, sourceHeight;
        double waveX, waveY;  // radians per pixel
        std::vector<QSize> sizes;
    } cases[] = {
        // up, down, mixed both ways, one axis unscaled
        {23, 17, 0.5, 0.3, {{41, 30}, {11, 8}, {60, 9}, {12, 30}, {23, 40}}},
        // reduced by about 5, 10 and 20
        {240, 160, 0.09, 0.07, {{48, 32}, {24, 16}, {11, 8}}},
    };
    for (const auto& c : cases) {
        const Bitmap32 source = MakeBitmap(c.sourceWidth, c.sourceHeight, [&](int x, int y) {
            auto wave = [&](int channel) {
                return int(std::lround(128 + 90 * std::sin(c.waveX * x - c.waveY * y + 2 * channel)));
            };
            return MakeColor32(wave(2), wave(1), wave(0));
        });
        for (const QSize size : c.sizes) {
            const Bitmap32 result = Stretch(source, size.width(), size.height(), GetParam());
            const auto across = ReferenceWeights(GetParam(), c.sourceWidth, size.width());
            const auto down = ReferenceWeights(GetParam(), c.sourceHeight, size.height());
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    for (int channel = 0; channel < 3; ++channel) {
                        double value = 0;
                        for (int sy = 0; sy < c.sourceHeight; ++sy)
                            for (int sx = 0; sx < c.sourceWidth; ++sx)
                                value += down[std::size_t(y)][std::size_t(sy)] *
                                         across[std::size_t(x)][std::size_t(sx)] * ChannelOf(source.Pixel(sx, sy), channel);
                        // One rounding between the passes (weighed by the kernel) and one at the end.
                        ASSERT_NEAR(ChannelOf(result.Pixel(x, y), channel), value, 1.5)
                            << c.sourceWidth << "x" << c.sourceHeight << " -> " << size.width() << "x" << size.height()
                            << " at " << x << "," << y << " channel " << channel;
                    }
        }
    }
}

TEST_P(KernelFilter, BarsStayWhereTheGridPutsThem) {
    // Bars three output pixels wide on a grey ground, at every phase against
    // the output pixels, along a whole reduction by m: each bar's centroid in
    // the result lies where the pixel grid maps its centre, from the start of
    // the picture to its end (a box of three output pixels has no energy at
    // the output's sampling frequency, so the centroid is exact for any kernel).
    for (const int m : {4, 10, 25, 100}) {
        for (const bool vertical : {false, true}) {
            const int length = 100, sourceLength = m * length, barWidth = 3 * m;
            std::vector<int> starts;
            for (int j = 0; 12 * (j + 1) < length; ++j) starts.push_back((12 * j + 6) * m + j * m / 8);
            auto level = [&](int at) {
                for (const int start : starts)
                    if (at >= start && at < start + barWidth) return 250;
                return 60;
            };
            const Bitmap32 source =
                vertical ? MakeBitmap(1, sourceLength, [&](int, int y) { return Color32(level(y)) << 8; })
                         : MakeBitmap(sourceLength, 1, [&](int x, int) { return Color32(level(x)) << 8; });
            const Bitmap32 result = vertical ? Stretch(source, 1, length, GetParam()) : Stretch(source, length, 1, GetParam());
            auto out = [&](int i) { return GreenOf(vertical ? result.Pixel(0, i) : result.Pixel(i, 0)) - 60; };
            for (const int start : starts) {
                const double expected = (start + barWidth / 2.0) / m - 0.5;
                double moment = 0, mass = 0;
                for (int i = int(expected) - 6; i <= int(expected) + 6; ++i) {
                    moment += i * out(i);
                    mass += out(i);
                }
                EXPECT_NEAR(moment / mass, expected, 0.02)
                    << "reduction " << m << (vertical ? " down" : " across") << ", bar at " << start;
            }
        }
    }
}

// The filters that stop what lies above the output's Nyquist frequency (the
// triangle and the raised cosine let part of it through).
class LowPassFilter : public testing::TestWithParam<StretchFilterKind> {};
INSTANTIATE_TEST_SUITE_P(Resamplers, LowPassFilter,
                         testing::Values(StretchFilterKind::Spline, StretchFilterKind::Lanczos,
                                         StretchFilterKind::Mitchell),
                         FilterName);

TEST_P(LowPassFilter, FineCheckerboardReducedFarIsEvenGrey) {
    // Squares of 4 pixels: a pattern far above the Nyquist frequency of the
    // results, which a true low-pass filter turns into an even grey.
    const Bitmap32 source = MakeBitmap(1200, 1200, [](int x, int y) { return ((x / 4 + y / 4) % 2) ? 0xFFFFFFu : 0u; });
    for (const int size : {125, 60}) {
        const Bitmap32 result = Stretch(source, size, size, GetParam());
        double sum = 0, squares = 0;
        int count = 0;
        // Inside the edges, where the kernels see the pattern and no repeated edge pixels.
        for (int y = 4; y < size - 4; ++y)
            for (int x = 4; x < size - 4; ++x, ++count) {
                const double v = GreenOf(result.Pixel(x, y));
                sum += v;
                squares += v * v;
            }
        const double mean = sum / count;
        EXPECT_LT(std::sqrt(squares / count - mean * mean), 1.5) << "reduced to " << size;
        EXPECT_NEAR(mean, 127.5, 1.5) << "reduced to " << size;
    }
}

TEST(Resamplers, ResultsAreOpaque) {
    // A source with a transparent top byte still gives opaque pixels.
    Bitmap32 source(5, 4);
    source.Clear(0x00808080u);
    for (const StretchFilterKind filter : kAllFilters) {
        const Bitmap32 result = Stretch(source, 13, 3, filter);
        EXPECT_EQ(result.Pixel(6, 1), 0xFF808080u) << int(filter);
    }
}

TEST(Resamplers, UnknownFilterCodeResamplesAsLinear) {
    const Bitmap32 source = MakePatternBitmap(9, 7);
    const Bitmap32 linear = Stretch(source, 20, 5, StretchFilterKind::Linear);
    const Bitmap32 unknown = Stretch(source, 20, 5, StretchFilterKind(9));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(unknown.Pixel(x, y), linear.Pixel(x, y));
}

TEST(Resamplers, EmptyOrOutsideRectanglesDrawNothing) {
    const Bitmap32 source = MakePatternBitmap(10, 10);
    const struct {
        QRect target, clip, sourceRect;
    } cases[] = {
        {QRect(0, 0, 0, 5), QRect(0, 0, 8, 8), QRect(0, 0, 10, 10)},    // empty destination
        {QRect(0, 0, 8, 8), QRect(2, 2, 0, 0), QRect(0, 0, 10, 10)},    // empty clip
        {QRect(0, 0, 8, 8), QRect(0, 0, 8, 8), QRect(20, 0, 5, 5)},     // source outside the bitmap
        {QRect(9, 0, 8, 8), QRect(0, 0, 8, 8), QRect(0, 0, 10, 10)},    // destination outside the bitmap
        {QRect(0, 0, 8, 8), QRect(0, 0, 8, 8), QRect(3, 3, -2, 4)},     // inverted source
    };
    for (const auto& c : cases)
        for (const StretchFilterKind filter : kAllFilters) {
            Bitmap32 target = MakeUniformBitmap(8, 8, kMarker);
            StretchDraw(target, c.target, c.clip, source, c.sourceRect, filter);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) ASSERT_EQ(target.Pixel(x, y), kMarker);
        }
}

TEST(Resamplers, DrawOntoItselfReadsTheOriginalPixels) {
    Bitmap32 picture = MakePatternBitmap(16, 8);
    picture.StretchFilter = StretchFilterKind::Mitchell;
    const Bitmap32 expected = Stretch(picture, 16, 8 * 2, StretchFilterKind::Mitchell);
    Bitmap32 doubled(16, 16);
    doubled.CopyBlock(0, 0, picture, QRect(0, 0, 16, 8));
    doubled.StretchFilter = StretchFilterKind::Mitchell;
    doubled.Draw(QRect(0, 0, 16, 16), QRect(0, 0, 16, 8), doubled);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(doubled.Pixel(x, y), expected.Pixel(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace lmv
