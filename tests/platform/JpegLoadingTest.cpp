#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <vector>

#include "PictureTestHelpers.h"
#include "platform/JpegEncoder.h"

namespace lmv::test {
namespace {

// Smooth, like a photograph, so that the encoding loses little.
Bitmap32 SmoothPicture(int width, int height) {
    Bitmap32 picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y, MakeColor32(x * 255 / width, y * 255 / height, 128 + (x - y) / 4));
    return picture;
}

// Encodes raw pixels of any TurboJPEG layout, for files our encoder does not make.
std::string TurboEncode(const std::vector<unsigned char>& pixels, int width, int height, int pixelFormat,
                        int subsampling, int flags) {
    tjhandle handle = tjInitCompress();
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const int failed =
        tjCompress2(handle, pixels.data(), width, 0, height, pixelFormat, &buffer, &size, subsampling, 95, flags);
    std::string bytes = failed ? std::string() : std::string(reinterpret_cast<char*>(buffer), size);
    tjFree(buffer);
    tjDestroy(handle);
    if (bytes.empty()) ADD_FAILURE() << "encoding failed";
    return bytes;
}

std::vector<unsigned char> BgrxBytes(const Bitmap32& picture) {
    const auto* p = reinterpret_cast<const unsigned char*>(picture.Bits());
    return std::vector<unsigned char>(p, p + picture.ByteCount());
}

Bitmap32 Load(const std::string& name, const std::string& bytes) {
    Bitmap32 loaded;
    LoadPicture(WritePictureFile(name, bytes), loaded);
    return loaded;
}

TEST(JpegLoading, RoundTripKeepsThePictureWithinTolerance) {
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
    for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = static_cast<unsigned char>(60 + (i % 40) * 2);
    const Bitmap32 loaded = Load("grey.jpg", TurboEncode(grey, 40, 30, TJPF_GRAY, TJSAMP_GRAY, 0));
    ASSERT_EQ(loaded.Width(), 40);
    for (int x : {0, 17, 39}) {
        const Color32 c = loaded.Pixel(x, 12);
        EXPECT_NEAR(RedOf(c), 60 + x * 2, 4);
        EXPECT_EQ(RedOf(c), GreenOf(c));
        EXPECT_EQ(RedOf(c), BlueOf(c));
    }
    EXPECT_TRUE(AllOpaque(loaded));
}

// Stored the Adobe way: each ink byte is already its channel's brightness.
TEST(JpegLoading, CmykPictureIsConvertedToRgb) {
    std::vector<unsigned char> cmyk;
    for (int i = 0; i < 32 * 16; ++i) cmyk.insert(cmyk.end(), {200, 100, 50, 255});
    for (int i = 0; i < 32 * 16; ++i) cmyk.insert(cmyk.end(), {255, 255, 255, 128});
    const Bitmap32 loaded = Load("cmyk.jpg", TurboEncode(cmyk, 32, 32, TJPF_CMYK, TJSAMP_444, 0));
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
    junk.insert(junk.find("\xFF\xDA"), "junk");
    std::string oddVersion = jpeg;
    oddVersion[oddVersion.find("JFIF") + 5] = 0;
    const Bitmap32 clean = Load("clean.jpg", jpeg);
    EXPECT_TRUE(SamePixels(Load("junk.jpg", junk), clean));
    EXPECT_TRUE(SamePixels(Load("version.jpg", oddVersion), clean));
    EXPECT_TRUE(SamePixels(Load("trailing.jpg", jpeg + std::string(100, '\x55')), clean));
}

// A progressive picture keeps every coefficient until its last scan: it
// counts 2 bytes per component beside the bitmap's 4.
TEST(JpegLoading, ProgressivePictureCountsItsCoefficientMemory) {
    const PixelLimitScope limit(1000);  // 4000 bytes
    const Bitmap32 picture = SmoothPicture(24, 24);
    const std::string baseline = TurboEncode(BgrxBytes(picture), 24, 24, TJPF_BGRX, TJSAMP_444, 0);
    const std::string progressive = TurboEncode(BgrxBytes(picture), 24, 24, TJPF_BGRX, TJSAMP_444, TJFLAG_PROGRESSIVE);
    EXPECT_EQ(Load("baseline.jpg", baseline).Width(), 24);
    Bitmap32 loaded;
    EXPECT_THROW(LoadPicture(WritePictureFile("progressive.jpg", progressive), loaded), PictureLoadError);
}

}  // namespace
}  // namespace lmv::test
