/*
 * Encodes generated pictures as JPEG, writes them to files and checks what comes back through the
 * two ways of decoding. The JpegLoading tests load whole bitmaps with LoadPicture, covering colour
 * layouts, irregular files and the memory limit. The JpegRows tests open a PictureFile and pull
 * rows from its decoders, mostly comparing them with a whole decode of the same file, so that
 * encoding loss cancels out. A row decoder moves forward only as it is read or skipped, so the
 * order of calls decides which rows arrive.
 */
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <vector>

#include "PictureTestHelpers.h"
#include "platform/JpegEncoder.h"

namespace lmv::test {
namespace {

// Smooth, like a photograph, so that the encoding loses little.
Bitmap32 SmoothPicture(int width, int height) {
    // Red follows x and green follows y, so a shifted or swapped picture shows up in the
    // comparison: at width 203 the last column has red 202 * 255 / 203 = 253.
    Bitmap32 picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y, MakeColor32(x * 255 / width, y * 255 / height, 128 + (x - y) / 4));
    return picture;
}

// Goes through a real file because the loader takes a path. A PictureLoadError passes straight
// through to the calling test.
Bitmap32 Load(const std::string& name, const std::string& bytes) {
    Bitmap32 loaded;
    LoadPicture(WritePictureFile(name, bytes), loaded);
    return loaded;
}

TEST(JpegLoading, RoundTripKeepsThePictureWithinTolerance) {
    // With 8-pixel blocks, 203 leaves 3 columns and 61 leaves 5 rows over, so the padded edge
    // blocks must be cropped correctly.
    const Bitmap32 picture = SmoothPicture(203, 61);  // not a multiple of the block size
    const Bitmap32 loaded = Load("round.jpg", EncodeJpeg(picture, 95));
    ASSERT_EQ(loaded.Width(), 203);
    ASSERT_EQ(loaded.Height(), 61);
    EXPECT_LE(MaxChannelDifference(loaded, picture), 6);
    EXPECT_TRUE(AllOpaque(loaded));
}

struct EncodingCase {
    const char* name;
    int subsampling;
    int flags;
};

class JpegEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(JpegEncodingTest, DecodesEveryCommonKind) {
    // With halved colour the coding units are 16 pixels wide and high, and 70 by 45 leaves 6
    // columns and 13 rows over. Averaging colour over neighbouring pixels costs some accuracy,
    // hence a tolerance of 8.
    const Bitmap32 picture = SmoothPicture(70, 45);
    const Bitmap32 loaded = Load("kind.jpg", TurboEncode(BgrxBytes(picture), 70, 45, TJPF_BGRX,
                                                         GetParam().subsampling, GetParam().flags));
    ASSERT_EQ(loaded.Width(), 70);
    EXPECT_LE(MaxChannelDifference(loaded, picture), 8);
    EXPECT_TRUE(AllOpaque(loaded));
}

INSTANTIATE_TEST_SUITE_P(Kinds, JpegEncodingTest,
                         ::testing::Values(EncodingCase{"FullColour", TJSAMP_444, 0},
                                           EncodingCase{"HalvedColour", TJSAMP_420, 0},
                                           EncodingCase{"HorizontallyHalved", TJSAMP_422, 0},
                                           EncodingCase{"Progressive", TJSAMP_420, TJFLAG_PROGRESSIVE}),
                         NameOfCase);

TEST(JpegLoading, GreyPictureBecomesEqualChannels) {
    std::vector<unsigned char> grey(40 * 30);
    // The row is 40 pixels wide, so i % 40 is the column and each row repeats the ramp from 60 to
    // 138; column 17 holds 94.
    for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = static_cast<unsigned char>(60 + (i % 40) * 2);
    const Bitmap32 loaded = Load("grey.jpg", TurboEncode(grey, 40, 30, TJPF_GRAY, TJSAMP_GRAY, 0));
    ASSERT_EQ(loaded.Width(), 40);
    for (int x : {0, 17, 39}) {
        const Color32 c = loaded.Pixel(x, 12);
        EXPECT_NEAR(RedOf(c), 60 + x * 2, 4);
        // Closeness to the source has a tolerance, but the channels must match exactly, since they
        // come from one grey value.
        EXPECT_EQ(RedOf(c), GreenOf(c));
        EXPECT_EQ(RedOf(c), BlueOf(c));
    }
    EXPECT_TRUE(AllOpaque(loaded));
}

// Stored the Adobe way: each ink byte is already its channel's brightness.
TEST(JpegLoading, CmykPictureIsConvertedToRgb) {
    std::vector<unsigned char> cmyk;
    // The upper 16 rows have full brightness in the black channel, so the colour stays 200, 100,
    // 50. The lower 16 have no coloured ink and black at 128, which gives 255 * 128 / 255 = 128 in
    // each channel.
    for (int i = 0; i < 32 * 16; ++i) cmyk.insert(cmyk.end(), {200, 100, 50, 255});
    for (int i = 0; i < 32 * 16; ++i) cmyk.insert(cmyk.end(), {255, 255, 255, 128});
    const Bitmap32 loaded = Load("cmyk.jpg", TurboEncode(cmyk, 32, 32, TJPF_CMYK, TJSAMP_444, 0));
    // Rows 4 and 28 lie well inside their halves, away from the edge at row 16, where compression
    // could blur one into the other.
    const Color32 top = loaded.Pixel(10, 4), bottom = loaded.Pixel(10, 28);
    EXPECT_NEAR(RedOf(top), 200, 4);
    EXPECT_NEAR(GreenOf(top), 100, 4);
    EXPECT_NEAR(BlueOf(top), 50, 4);
    EXPECT_NEAR(RedOf(bottom), 128, 4);
    EXPECT_NEAR(BlueOf(bottom), 128, 4);
    EXPECT_TRUE(AllOpaque(loaded));
}

// Junk between segments, an unknown JFIF version and data after the end
// leave every pixel intact.
TEST(JpegLoading, HarmlessIrregularitiesStillLoad) {
    const Bitmap32 picture = SmoothPicture(48, 32);
    const std::string jpeg = EncodeJpeg(picture, 95);
    std::string junk = jpeg;
    // FF DA is the start-of-scan marker, so the four bytes land after the preceding header
    // segment, where a decoder can skip ahead to the next marker.
    junk.insert(junk.find("\xFF\xDA"), "junk");
    std::string oddVersion = jpeg;
    // The identifier is "JFIF" plus a zero byte, five bytes in all, so the byte at +5 is the major
    // version.
    oddVersion[oddVersion.find("JFIF") + 5] = 0;
    // The altered files are compared with this decode rather than the source picture, which allows
    // an exact match despite the lossy encoding.
    const Bitmap32 clean = Load("clean.jpg", jpeg);
    EXPECT_TRUE(SamePixels(Load("junk.jpg", junk), clean));
    EXPECT_TRUE(SamePixels(Load("version.jpg", oddVersion), clean));
    EXPECT_TRUE(SamePixels(Load("trailing.jpg", jpeg + std::string(100, '\x55')), clean));
}

// A progressive picture keeps every coefficient until its last scan: it
// counts 2 bytes per component beside the bitmap's 4.
TEST(JpegLoading, ProgressivePictureCountsItsCoefficientMemory) {
    // The picture has 576 pixels. Its bitmap takes 2304 bytes and fits; the progressive version
    // adds 576 * 3 * 2 = 3456 for coefficients, and the total of 5760 exceeds the limit.
    const PixelLimitScope limit(1000);  // 4000 bytes
    const Bitmap32 picture = SmoothPicture(24, 24);
    const std::string baseline = TurboEncode(BgrxBytes(picture), 24, 24, TJPF_BGRX, TJSAMP_444, 0);
    const std::string progressive = TurboEncode(BgrxBytes(picture), 24, 24, TJPF_BGRX, TJSAMP_444, TJFLAG_PROGRESSIVE);
    EXPECT_EQ(Load("baseline.jpg", baseline).Width(), 24);
    Bitmap32 loaded;
    EXPECT_THROW(LoadPicture(WritePictureFile("progressive.jpg", progressive), loaded), PictureLoadError);
}

// ---- decoding in rows

// The same picture decoded whole, for comparing rows against.
Bitmap32 WholeDecode(const std::filesystem::path& file) {
    Bitmap32 whole;
    LoadPicture(file, whole);
    return whole;
}

// Reads the next rows into one continuous buffer through a list of row pointers. The decoder keeps
// its place, so a second call returns the rows that follow; pixel (x, y) of a call is at y * width
// + x.
std::vector<Color32> ReadRows(PictureRowDecoder& decoder, int count) {
    const int width = decoder.Size().width();
    std::vector<Color32> pixels(std::size_t(width) * std::size_t(count));
    std::vector<Color32*> rows;
    for (int i = 0; i < count; ++i) rows.push_back(pixels.data() + std::size_t(i) * std::size_t(width));
    decoder.Read(rows.data(), count);
    return pixels;
}

TEST(JpegRows, DecoderReducesToTheRoundedUpSize) {
    const auto file = WritePictureFile("reduced.jpg", EncodeJpeg(SmoothPicture(203, 61), 95));
    const PictureFile picture(file);
    EXPECT_TRUE(picture.ReducesInDecoder());
    const Bitmap32 whole = WholeDecode(file);
    for (const int reduction : {1, 2, 4, 8}) {
        const auto decoder = picture.DecodeRows(reduction);
        const QSize size = decoder->Size();
        // Partial blocks still yield a pixel: at reduction 8 the size is (203 + 7) / 8 = 26 by (61
        // + 7) / 8 = 8.
        EXPECT_EQ(size, QSize((203 + reduction - 1) / reduction, (61 + reduction - 1) / reduction));
        const std::vector<Color32> rows = ReadRows(*decoder, size.height());
        EXPECT_EQ(decoder->RowsLeft(), 0);
        // Each reduced pixel is about the mean of its block of the whole picture.
        const int x = size.width() / 2, y = size.height() / 2;
        // The middle pixel keeps its block inside the picture: at reduction 8 it is (13, 4),
        // covering columns 104 to 111 and rows 32 to 39.
        int sum = 0;
        for (int dy = 0; dy < reduction; ++dy)
            for (int dx = 0; dx < reduction; ++dx) sum += GreenOf(whole.Pixel(x * reduction + dx, y * reduction + dy));
        EXPECT_NEAR(GreenOf(rows[std::size_t(y) * std::size_t(size.width()) + std::size_t(x)]),
                    double(sum) / (reduction * reduction), 3.0)
            << reduction;
    }
}

TEST(JpegRows, CutAndSkippedRowsAreThoseOfTheWholePicture) {
    const auto file = WritePictureFile("cut.jpg", EncodeJpeg(SmoothPicture(203, 61), 95));
    const Bitmap32 whole = WholeDecode(file);
    const PictureFile picture(file);
    // Asks for columns 150 to 152 at full size. The decoder may deliver a wider strip, so
    // FirstColumn tells where it begins and x - first finds a column in it.
    const auto decoder = picture.DecodeRows(1, 150, 3);
    const int first = decoder->FirstColumn(), width = decoder->Size().width();
    EXPECT_LE(first, 150);
    EXPECT_GE(first + width, 153);
    // Skipped rows count as consumed: after 40 of the 61 rows, exactly 21 are left to read.
    decoder->Skip(40);
    const std::vector<Color32> rows = ReadRows(*decoder, 21);
    for (int y = 0; y < 21; ++y)
        for (int x = 150; x < 153; ++x)
            ASSERT_EQ(rows[std::size_t(y) * std::size_t(width) + std::size_t(x - first)], whole.Pixel(x, 40 + y))
                << x << "," << y;
}

TEST(JpegRows, DamageInTheDataFailsWhileReadingAndNamesTheFile) {
    std::string bytes = EncodeJpeg(SmoothPicture(320, 240), 95);
    // FF introduces a marker in JPEG data, so a run of 64 in the middle breaks the compressed
    // stream while both ends of the file remain intact.
    for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i) bytes[i] = char(0xFF);
    const auto file = WritePictureFile("damaged-rows.jpg", bytes);
    const PictureFile picture(file);  // the headers and the end marker are whole
    const auto decoder = picture.DecodeRows();
    // The message is examined as well as the type, so the exception is caught by hand, and
    // reaching the line after the read is itself a failure.
    try {
        ReadRows(*decoder, 240);
        ADD_FAILURE() << "damaged data was decoded";
    } catch (const PictureLoadError& error) {
        EXPECT_NE(std::string(error.what()).find("damaged-rows.jpg"), std::string::npos) << error.what();
    }
}

// The decoders read the file as they go, each at its own place: two of them
// at once give the same rows, and a file cut short after it was opened fails
// as damaged data instead of giving grey rows.
TEST(JpegRows, DecodersReadTheOpenFileAsTheyGo) {
    const int width = 640, height = 480;
    const auto file = WritePictureFile("read-as-it-goes.jpg", EncodeJpeg(SmoothPicture(width, height), 90));
    const Bitmap32 whole = WholeDecode(file);
    {
        const PictureFile picture(file);
        const auto first = picture.DecodeRows();
        const auto second = picture.DecodeRows();
        // The second decoder runs through the whole file between the two halves of the first. If
        // they shared a file position, the first could not resume at row 240.
        const std::vector<Color32> firstHalf = ReadRows(*first, height / 2);
        const std::vector<Color32> secondAll = ReadRows(*second, height);
        const std::vector<Color32> firstRest = ReadRows(*first, height / 2);
        EXPECT_EQ(firstHalf[0], whole.Pixel(0, 0));
        EXPECT_EQ(firstRest.back(), whole.Pixel(width - 1, height - 1));
        EXPECT_EQ(secondAll[std::size_t(height / 2) * std::size_t(width) + 5], whole.Pixel(5, height / 2));
    }
    const PictureFile picture(file);
    // The cut comes after PictureFile has opened the complete file, so the missing data can come
    // to light only during decoding. The earlier picture and its decoders are already gone with
    // their block.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 3);
    const auto decoder = picture.DecodeRows();
    EXPECT_THROW(ReadRows(*decoder, height), PictureLoadError);
}

TEST(JpegRows, ProgressivePictureIsNotReducedInTheDecoder) {
    const Bitmap32 source = SmoothPicture(64, 48);
    const auto file = WritePictureFile("progressive-rows.jpg",
                                       TurboEncode(BgrxBytes(source), 64, 48, TJPF_BGRX, TJSAMP_420, TJFLAG_PROGRESSIVE));
    const PictureFile picture(file);
    // Row reading and reduction are separate abilities: a progressive file still delivers rows,
    // but at full size.
    EXPECT_FALSE(picture.ReducesInDecoder());
    EXPECT_TRUE(picture.DecodesInRows());
    const auto decoder = picture.DecodeRows();
    const std::vector<Color32> rows = ReadRows(*decoder, 48);
    const Bitmap32 whole = WholeDecode(file);
    // Index 47 * 64 + 63 is the last pixel of the 64 by 48 picture, so it is right only if the
    // rows came through to the end.
    EXPECT_EQ(rows[47 * 64 + 63], whole.Pixel(63, 47));
}

}  // namespace
}  // namespace lmv::test
