/*
 * Saves and encodes small bitmaps as JPEG, then reloads or compares the results, with small
 * tolerances because the format is lossy. Failed saves must leave the earlier file byte for byte
 * as it was.
 */
#include <gtest/gtest.h>

#include "PictureTestHelpers.h"
#include "platform/JpegEncoder.h"

namespace lmv::test {
namespace {

TEST(JpegEncoder, SaveReplacesTheFileAndLeavesNoTemporaryFile) {
    const auto folder = TestFolder() / "out";
    std::filesystem::create_directories(folder);
    const auto path = folder / "picture.jpg";
    WriteBytes(path, "old content");
    ASSERT_TRUE(SaveJpeg(MakeUniformBitmap(30, 20, MakeColor32(200, 30, 40)), path, 90));
    Bitmap32 loaded;
    LoadPicture(path, loaded);
    EXPECT_EQ(loaded.Width(), 30);
    EXPECT_NEAR(RedOf(loaded.Pixel(15, 10)), 200, 3);
    // The target replaces its old version, so one entry remains; a leftover temporary file would
    // make it two.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 1u);
}

TEST(JpegEncoder, FailuresAreReportedAndKeepTheOldFile) {
    EXPECT_FALSE(SaveJpeg(MakePatternBitmap(4, 4), TestFolder() / "no-such-folder" / "a.jpg"));
    const auto path = TestFolder() / "kept.jpg";
    WriteBytes(path, "old content");
    // An empty bitmap has nothing to encode, so the save must fail before it disturbs the existing
    // file.
    EXPECT_FALSE(SaveJpeg(Bitmap32(), path));
    EXPECT_EQ(ReadBytes(path), "old content");
    EXPECT_TRUE(EncodeJpeg(Bitmap32()).empty());
}

TEST(JpegEncoder, QualityIsClampedAndLowerQualityIsSmaller) {
    const Bitmap32 picture = MakePatternBitmap(64, 64);
    const std::string low = EncodeJpeg(picture, 10), high = EncodeJpeg(picture, 95);
    EXPECT_LT(low.size(), high.size());
    // Out-of-range qualities must give the same bytes as the nearest limit: -5 as 1, 500 as 100.
    EXPECT_EQ(EncodeJpeg(picture, -5), EncodeJpeg(picture, 1));
    EXPECT_EQ(EncodeJpeg(picture, 500), EncodeJpeg(picture, 100));
}

}  // namespace
}  // namespace lmv::test
