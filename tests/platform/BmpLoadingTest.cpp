/*
 * Encodes small pictures as BMP files in memory, writes them out and checks that the loader
 * returns the same pixels, fully opaque, along with the right size. Each row of the variant table
 * pairs a file layout with a function that draws a picture this layout can hold without loss, so
 * the comparison can be exact. One parameterised test runs over the table. A separate test
 * replaces the pixel data of a run-length file by hand to reach a jump code.
 */
#include <gtest/gtest.h>

#include "BmpVariants.h"
#include "PictureTestHelpers.h"

namespace lmv::test {
namespace {

constexpr int kWidth = 13;  // odd: row padding and half-filled bytes
constexpr int kHeight = 7;

// n distinct colours laid out in runs (left half) and in changing pixels
// (right half), so that run-length files use both of their modes.
Bitmap32 PalettePicture(int colours) {
    Bitmap32 picture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Left of column 6 the index is x / 4 + y, so columns 0 to 3 share one colour and 4
            // and 5 the next; from column 6 on it moves by 7 per pixel. The largest value is 12 *
            // 7 + 6 * 3 = 102, so a count of 200 leaves the indexes unwrapped.
            const int i = (x < kWidth / 2 ? x / 4 + y : x * 7 + y * 3) % colours;
            picture.SetPixel(x, y, MakeColor32(i * 37, 255 - i * 11, i * 101));
        }
    return picture;
}

// The top bits are repeated below, so that 0 stays 0 and the maximum becomes 255: 31 gives 248 | 7
// = 255, and 16 gives 128 | 4 = 132.
int Expand5(int v) { return (v << 3) | (v >> 2); }
int Expand6(int v) { return (v << 2) | (v >> 4); }

// Channels that 16-bit pixels hold exactly, from black to full white.
Bitmap32 SixteenBitPicture(bool greenHasSixBits) {
    Bitmap32 picture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int g = greenHasSixBits ? Expand6((x * 5 + y) % 64) : Expand5((x * 5 + y) % 32);
            picture.SetPixel(x, y, MakeColor32(Expand5((x + y * 4) % 32), g, Expand5(31 - (x * 3 + y) % 32)));
        }
    // The formulas give 0, 0 and 255 here; this pixel makes all three channels full at once.
    picture.SetPixel(0, 0, MakeColor32(255, 255, 255));
    return picture;
}

// The picture is a function pointer, so a bitmap is drawn when its test runs, not while the table
// is initialised.
struct VariantCase {
    const char* name;
    BmpLayout layout;
    Bitmap32 (*picture)();
};

const VariantCase kVariants[] = {
    {"Palette1", {BmpEncoding::Indexed1}, [] { return PalettePicture(2); }},
    {"Palette4", {BmpEncoding::Indexed4}, [] { return PalettePicture(16); }},
    {"Palette8", {BmpEncoding::Indexed8}, [] { return PalettePicture(200); }},
    {"Palette8OldHeader", {BmpEncoding::Indexed8, false, 12}, [] { return PalettePicture(20); }},
    {"Palette8TopDown", {BmpEncoding::Indexed8, true}, [] { return PalettePicture(30); }},
    {"RunLength4", {BmpEncoding::Rle4}, [] { return PalettePicture(16); }},
    {"RunLength8", {BmpEncoding::Rle8}, [] { return PalettePicture(100); }},
    {"Rgb555", {BmpEncoding::Rgb555}, [] { return SixteenBitPicture(false); }},
    {"Rgb565", {BmpEncoding::Rgb565}, [] { return SixteenBitPicture(true); }},
    {"Rgb565Version4Header", {BmpEncoding::Rgb565, false, 108}, [] { return SixteenBitPicture(true); }},
    {"Rgb24", {BmpEncoding::Rgb24}, [] { return MakePatternBitmap(kWidth, kHeight); }},
    {"Rgb24TopDown", {BmpEncoding::Rgb24, true}, [] { return MakePatternBitmap(kWidth, kHeight); }},
    {"Rgb24OldHeader", {BmpEncoding::Rgb24, false, 12}, [] { return MakePatternBitmap(kWidth, kHeight); }},
    {"Rgb32", {BmpEncoding::Rgb32}, [] { return MakePatternBitmap(kWidth, kHeight); }},
    {"Rgb32TopDown", {BmpEncoding::Rgb32, true}, [] { return MakePatternBitmap(kWidth, kHeight); }},
    {"Bitfields32", {BmpEncoding::Bitfields32}, [] { return MakePatternBitmap(kWidth, kHeight); }},
    {"Bitfields32WithAlpha", {BmpEncoding::Bitfields32, false, 108}, [] { return MakePatternBitmap(kWidth, kHeight); }},
    {"Bitfields32WithAlphaVersion5", {BmpEncoding::Bitfields32, true, 124},
     [] { return MakePatternBitmap(kWidth, kHeight); }},
};

class BmpVariantTest : public ::testing::TestWithParam<VariantCase> {};

// The files with alpha masks must come out opaque too, and the top-down ones must report a
// positive height.
TEST_P(BmpVariantTest, DecodesToThePicturesPixels) {
    const Bitmap32 expected = GetParam().picture();
    const auto path = WritePictureFile("picture.bmp", EncodeBmp(expected, GetParam().layout));
    Bitmap32 loaded;
    LoadPicture(path, loaded);
    EXPECT_TRUE(SamePixels(loaded, expected));
    EXPECT_TRUE(AllOpaque(loaded));
    const PictureSize size = ReadPictureSize(path);
    EXPECT_EQ(size.width, kWidth);
    EXPECT_EQ(size.height, kHeight);
}

INSTANTIATE_TEST_SUITE_P(Variants, BmpVariantTest, ::testing::ValuesIn(kVariants),
                         NameOfCase);

// A run-length jump leaves pixels that no code sets: they get the first
// palette colour, never whatever the memory held.
TEST(BmpLoading, PixelsSkippedByARunLengthJumpTakeTheFirstColour) {
    std::string file = EncodeBmp(PalettePicture(3), {BmpEncoding::Rle8});
    // Bytes 10 and 11 are the low half of the little-endian offset to the pixel data, enough for a
    // header and a palette this small.
    const std::size_t data = std::uint8_t(file[10]) | (std::uint8_t(file[11]) << 8);
    // Bottom row: one pixel of index 1, then a jump past the rest of the picture.
    file.replace(data, std::string::npos, std::string("\x01\x01\x00\x02\x0B\x06\x00\x01", 8));
    Bitmap32 loaded;
    LoadPicture(WritePictureFile("jump.bmp", file), loaded);
    const Bitmap32 palette = PalettePicture(3);
    // Row 0 has index 0 at column 0 and 4 / 4 = 1 at column 4, the two palette entries the data
    // refers to.
    const Color32 first = palette.Pixel(0, 0), second = palette.Pixel(4, 0);
    ASSERT_NE(first, second);
    EXPECT_EQ(loaded.Pixel(0, kHeight - 1), second);
    // The jump goes 11 right and 6 up, from column 1 of the bottom row to column 12 of the top
    // one, where the data ends. Only the bottom left pixel was set, so that row starts at 1.
    for (int y = 0; y < kHeight; ++y)
        for (int x = y == kHeight - 1 ? 1 : 0; x < kWidth; ++x) ASSERT_EQ(loaded.Pixel(x, y), first) << x << "," << y;
}

}  // namespace
}  // namespace lmv::test
