// The capture arithmetic: pictures, files and bytes of a capture, the names
// of its numbered files and the read-outs of the capture dialog.
#include <gtest/gtest.h>

#include "viewer/capture/CaptureEstimate.h"

namespace lmv {
namespace {

struct EstimateCase {
    TCaptureSizing sizing;
    int pictures, files, digits;
    std::int64_t framesPerFile, total;
};

class CaptureSize : public ::testing::TestWithParam<EstimateCase> {};

TEST_P(CaptureSize, CountsPicturesFilesAndBytesOnDisk) {
    const EstimateCase c = GetParam();
    const TCaptureEstimate e = EstimateCaptureSize(c.sizing);
    EXPECT_EQ(e.pictureCount, c.pictures);
    EXPECT_EQ(e.fileCount, c.files);
    EXPECT_EQ(e.numberDigits, c.digits);
    if (c.framesPerFile) {
        EXPECT_EQ(e.framesPerFile, c.framesPerFile);
    }
    EXPECT_EQ(e.totalBytes, c.total);
}

// 640 x 480 frames take 921624 bytes: 2330 to a file; a file's bytes are
// rounded to 512, a header of 2048 added, rounded to clusters.
constexpr std::int64_t kFullVideoFile = (2330LL * 921624 + 511) / 512 * 512 + 2048;
constexpr std::int64_t kRestVideoFile = (340LL * 921624 + 511) / 512 * 512 + 2048;
// A bitmap file: 54 header bytes and rows padded to 4 bytes.
constexpr std::int64_t kBitmap641 = (54 + 1924 * 10 + 4095) / 4096 * 4096;

INSTANTIATE_TEST_SUITE_P(
    Cases, CaptureSize,
    ::testing::Values(
        // 5000 frames make three files _1 .. _3.
        EstimateCase{{true, 0, 4999, 1, 640, 480, 512}, 5000, 3, 1, 2330, 2 * kFullVideoFile + kRestVideoFile},
        // One file: the name itself.
        EstimateCase{{true, 0, 99, 10, 64, 48, 4096}, 10, 1, 1, 0, 24 * 4096},
        // 12 bitmaps are numbered with two digits, 9 with one.
        EstimateCase{{false, 0, 110, 10, 641, 10, 0}, 12, 0, 2, 0, 12 * kBitmap641},
        EstimateCase{{false, 5, 85, 10, 641, 10, 4096}, 9, 0, 1, 0, 9 * kBitmap641},
        // A single picture, and a step past the range.
        EstimateCase{{false, 7, 7, 3, 2, 2, 1}, 1, 0, 1, 0, 54 + 8 * 2},
        EstimateCase{{true, 0, 5, 100, 2, 2, 1}, 1, 1, 1, 0, 512 + 2048}));

TEST(CaptureSize, AnOddWidthIsCountedWithItsPaddedRows) {
    // 641 pixels of 3 bytes take 1924 bytes a row, 642 take 1928.
    const auto frames = [](int width) { return EstimateCaptureSize({true, 0, 0, 1, width, 480, 1}).totalBytes; };
    EXPECT_EQ(frames(641), (480 * 1924 + 24 + 511) / 512 * 512 + 2048);
    EXPECT_EQ(frames(642), (480 * 1928 + 24 + 511) / 512 * 512 + 2048);
}

TEST(CaptureNames, NumberedFilesAndTheirBase) {
    EXPECT_EQ(NumberedFileName("/p/pano", 1, 2, ".bmp"), "/p/pano_01.bmp");
    EXPECT_EQ(NumberedFileName("/p/pano", 12, 2, ".bmp"), "/p/pano_12.bmp");
    EXPECT_EQ(NumberedFileName("/p/pano", 123, 2, ".bmp"), "/p/pano_123.bmp");
    EXPECT_EQ(VideoFileName("/p/VexoVideo.avi", 1, 1, 1), "/p/VexoVideo.avi");
    EXPECT_EQ(VideoFileName("/p/VexoVideo.avi", 3, 3, 1), "/p/VexoVideo_3.avi");
    EXPECT_EQ(VideoFileName("/p.d/video", 2, 12, 2), "/p.d/video_02.avi");
    const std::pair<const char*, const char*> bases[] = {
        {"/p/pano_003.bmp", "/p/pano"}, {"/p/pano3.bmp", "/p/pano3"}, {"/p/pano_.bmp", "/p/pano_"},
        {"/p/pano", "/p/pano"},         {"/p_1/x_2", "/p_1/x"},        {"/p/_12.bmp", "/p/_12"},
        {"/a.b/c", "/a.b/c"},
    };
    for (const auto& [name, base] : bases) EXPECT_EQ(BmpBaseName(name), base) << name;
    EXPECT_EQ(DecimalDigits(0), 1);
    EXPECT_EQ(DecimalDigits(9), 1);
    EXPECT_EQ(DecimalDigits(10), 2);
    EXPECT_EQ(DecimalDigits(1000000), 7);
}

TEST(CaptureNames, LongPathsAreShortenedInTheMiddle) {
    const QString fits(53, QLatin1Char('a'));
    EXPECT_EQ(ShortenPath(fits), fits);
    const QString longer = QString(30, QLatin1Char('a')) + QString(30, QLatin1Char('b'));
    EXPECT_EQ(ShortenPath(longer), QString(25, QLatin1Char('a')) + QStringLiteral(" ... ") + QString(25, QLatin1Char('b')));
}

TEST(CaptureReadOuts, FrameRateAndDuration) {
    const std::pair<int, const char*> rates[] = {{40, "25"},  {400, "2,5"}, {2000, "0,5"}, {1000, "1"},  {3, "333"},
                                                 {150, "6,7"}, {101, "9,9"}, {100, "10"},  {10000, "0,1"}, {1, "1000"},
                                                 {3000, "0,33"}};
    for (const auto& [duration, text] : rates)
        EXPECT_EQ(CaptureFrameRateText(duration, QLatin1Char(',')), QString::fromUtf8(text)) << duration;
    EXPECT_EQ(CaptureFrameRateText(400, QLatin1Char('.')), QStringLiteral("2.5"));
    const std::pair<std::int64_t, const char*> durations[] = {
        {0, "0s"}, {499, "0s"}, {500, "1s"}, {45000, "45s"}, {65000, "1min 05s"}, {600000, "10min 00s"},
        {3725000, "1h 02min 05s"}, {36000000, "10h 00min 00s"},
    };
    for (const auto& [ms, text] : durations) EXPECT_EQ(CaptureDurationText(ms), QString::fromUtf8(text)) << ms;
}

TEST(CaptureReadOuts, DiskBar) {
    EXPECT_EQ(DiskBarWidth(100, 500, 1000), 50);
    EXPECT_EQ(DiskBarWidth(100, 999, 1000), 99);   // fits: never full
    EXPECT_EQ(DiskBarWidth(100, 1000, 1000), 100);  // does not fit
    EXPECT_EQ(DiskBarWidth(100, 5000, 1000), 100);
    EXPECT_EQ(DiskBarWidth(100, 1, 1000000), 1);    // at least 1
    EXPECT_EQ(DiskBarWidth(100, 10, 0), 100);       // no free space
}

}  // namespace
}  // namespace lmv
