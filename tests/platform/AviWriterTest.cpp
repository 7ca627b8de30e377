// The video writer read back by ffprobe and ffmpeg: size, rate, frame count
// and every pixel, odd widths, the file size that keeps a file under 2 GiB,
// and a file that cannot grow halfway through.
#include <filesystem>

#include <gtest/gtest.h>

#include "FileSizeLimit.h"
#include "TestEnvironment.h"
#include "VideoProbe.h"
#include "platform/AviWriter.h"
#include "platform/Bitmap32.h"
#include "platform/DibPixels.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

// Frame n: a pattern that moves with n.
Bitmap32 Frame(int width, int height, int n) {
    Bitmap32 bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, MakeColor32((x + 5 * n) & 255, (3 * y + n) & 255, (x ^ y) & 255));
    return bitmap;
}

// The frames written until the first failure; its errno, or the closing's.
int WriteVideo(const fs::path& file, int width, int height, int frames, int frameDuration) {
    AviWriter avi;
    EXPECT_EQ(avi.Create(file), 0);
    EXPECT_EQ(avi.CreateStream(width, height, frameDuration, 1000), 0);
    EXPECT_EQ(avi.SetFormat(Dib24Header(width, height)), 0);
    std::vector<std::uint8_t> pixels;
    int error = 0;
    for (int n = 0; n < frames && !error; ++n) {
        Dib24Pixels(Frame(width, height, n), QRect(0, 0, width, height), pixels);
        error = avi.WriteFrame(pixels);
    }
    const int closing = avi.Close();
    return error ? error : closing;
}

void ExpectDecodedFrames(const fs::path& file, int width, int height, int frames) {
    std::string errors;
    const std::vector<std::uint8_t> bytes = DecodeBgrFrames(file, &errors);
    ASSERT_EQ(bytes.size(), std::size_t(width) * height * 3 * frames) << errors;
    std::size_t at = 0;
    for (int n = 0; n < frames; ++n) {
        const Bitmap32 expected = Frame(width, height, n);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x, at += 3) {
                const Color32 c = expected.Pixel(x, y);
                ASSERT_EQ(MakeColor32(bytes[at + 2], bytes[at + 1], bytes[at]), c) << "frame " << n << " at " << x << "," << y;
            }
    }
}

struct VideoCase {
    int width, height, frames, frameDuration;
    const char* rate;
};

class AviFiles : public ::testing::TestWithParam<VideoCase> {};

TEST_P(AviFiles, ReadBackWithTheirSizeRateAndEveryFrame) {
    const VideoCase c = GetParam();
    const fs::path file = TestFolder() / "video.avi";
    ASSERT_EQ(WriteVideo(file, c.width, c.height, c.frames, c.frameDuration), 0);
    const VideoFacts facts = ProbeVideo(file);
    ASSERT_TRUE(facts.read) << facts.errors;
    EXPECT_EQ(facts.width, c.width);
    EXPECT_EQ(facts.height, c.height);
    EXPECT_EQ(facts.frameRate, c.rate);
    EXPECT_EQ(facts.frames, c.frames);
    ExpectDecodedFrames(file, c.width, c.height, c.frames);
    // The size the split rule counts with: no file of FramesPerFile frames passes 2 GiB.
    EXPECT_EQ(std::int64_t(fs::file_size(file)), AviWriter::kHeaderBytes + 8 + c.frames * AviWriter::FrameBytes(c.width, c.height));
}

// Widths of every remainder of 4 bytes per row; one frame, and a single pixel.
INSTANTIATE_TEST_SUITE_P(Sizes, AviFiles,
                         ::testing::Values(VideoCase{64, 48, 30, 40, "25/1"}, VideoCase{33, 7, 5, 400, "5/2"},
                                           VideoCase{642, 3, 2, 50, "20/1"}, VideoCase{641, 2, 3, 1000, "1/1"},
                                           VideoCase{1, 1, 1, 2000, "1/2"}));

TEST(AviWriter, FramesPerFileKeepsEveryFileUnder2GiB) {
    for (const auto& [w, h] : {std::pair{640, 480}, {641, 480}, {1920, 1080}, {1, 1}, {7, 3}}) {
        const std::int64_t frames = AviWriter::FramesPerFile(w, h);
        const std::int64_t size = AviWriter::kHeaderBytes + 8 + frames * AviWriter::FrameBytes(w, h);
        EXPECT_LT(size, std::int64_t(1) << 31) << w << "x" << h;
        EXPECT_GE(size + AviWriter::FrameBytes(w, h), (std::int64_t(1) << 31) - 1) << "one frame more would pass";
    }
    EXPECT_EQ(AviWriter::FrameBytes(640, 480), 921624);
    EXPECT_EQ(AviWriter::FramesPerFile(640, 480), 2330);
}

// As on a full disk: the frame that does not fit fails, the ones before stay
// a valid video. Room for two frames but not for their index: the second is
// refused, so that the first one's index still fits.
TEST(AviWriter, AFileThatCannotGrowKeepsTheFramesBeforeIndexed) {
    const fs::path file = TestFolder() / "full.avi";
    const int width = 40, height = 30;
    const std::int64_t chunk = AviWriter::FrameBytes(width, height) - 16;
    int result = 0;
    {
        const ScopedFileSizeLimit limit(AviWriter::kHeaderBytes + 2 * chunk + 20);
        result = WriteVideo(file, width, height, 5, 40);
    }
    EXPECT_EQ(result, EFBIG);
    const VideoFacts facts = ProbeVideo(file);
    ASSERT_TRUE(facts.read) << facts.errors;
    EXPECT_EQ(facts.frames, 1);
    ExpectDecodedFrames(file, width, height, 1);
}

TEST(AviWriter, CreatingInAMissingFolderFails) {
    AviWriter avi;
    EXPECT_EQ(avi.Create(TestFolder() / "missing" / "video.avi"), ENOENT);
    EXPECT_FALSE(avi.IsOpen());
    EXPECT_EQ(avi.Close(), 0);
}

}  // namespace
}  // namespace lmv::test
