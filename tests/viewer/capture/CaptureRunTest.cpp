// A capture run over a display buffer: which views it takes in which order,
// into which files, and how a video moves on to its next file.
#include <filesystem>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "TestEnvironment.h"
#include "VideoProbe.h"
#include "platform/PictureLoader.h"
#include "viewer/capture/CaptureRun.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

// Runs the plan over the buffer as the main window does; the positions taken.
std::vector<int> Capture(TCaptureRun& run, const Bitmap32& buffer) {
    std::vector<int> positions;
    // Begin, AddPicture and Finish return an error object that tests false when nothing failed, so
    // a failing step shows up here as well as in the files.
    EXPECT_FALSE(run.Begin());
    int p = run.FirstPosition();
    // The position is noted before Advance changes p in place. Advance answers false once no
    // position is left, so the first picture is taken even when it is also the last.
    do {
        positions.push_back(p);
        EXPECT_FALSE(run.AddPicture(buffer, p));
    } while (run.Advance(p));
    EXPECT_FALSE(run.Finish());
    return positions;
}

// The first decoded frame of file equals the view of buffer at column p.
void ExpectFirstFrameIsView(const fs::path& file, const Bitmap32& buffer, int p, int width, int height) {
    const std::vector<std::uint8_t> bytes = DecodeBgrFrames(file);
    // One whole frame is enough, since the later frames are not compared. The check must come
    // before the loops, which index into bytes.
    ASSERT_GE(bytes.size(), std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Three bytes a pixel, rows from the top: at width 40, pixel x = 5 of row 2 starts at
            // byte (2 * 40 + 5) * 3 = 255. The bytes come as blue, green, red, hence the reversed
            // order in the comparison.
            const std::uint8_t* at = &bytes[(std::size_t(y) * width + x) * 3];
            ASSERT_EQ(MakeColor32(at[2], at[1], at[0]), buffer.Pixel(p + x, y)) << file << " " << x << "," << y;
        }
}

TEST(CaptureRun, AVideoMovesToANewNumberedFileAfterEveryFullOne) {
    const Bitmap32 buffer = MakePatternBitmap(300, 20);
    // Files of 4 frames, as 2 GiB would hold, made small.
    const TCapturePlan plan{.video = true, .end = 90, .step = 10, .width = 40, .height = 20, .pictureCount = 10,
                            .fileCount = 3, .framesPerFile = 4, .fileName = (TestFolder() / "clip.avi").string()};
    TCaptureRun run(plan);
    EXPECT_EQ(Capture(run, buffer), (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
    const int expected[] = {4, 4, 2};
    for (int n = 1; n <= 3; ++n) {
        const fs::path file = TestFolder() / ("clip_" + std::to_string(n) + ".avi");
        const VideoFacts facts = ProbeVideo(file);
        ASSERT_TRUE(facts.read) << file << facts.errors;
        EXPECT_EQ(facts.frames, expected[n - 1]) << file;
        // File n begins with picture 4 * (n - 1), ten columns a picture: the third file must open
        // at column 80, so no view is lost or repeated at a change of file.
        ExpectFirstFrameIsView(file, buffer, 40 * (n - 1), 40, 20);
    }
    // With several files each part carries a number, and the plain name is not used.
    EXPECT_FALSE(fs::exists(plan.fileName));
    EXPECT_FALSE(fs::exists(TestFolder() / "clip_4.avi"));
}

TEST(CaptureRun, ABackwardVideoRunsFromTheEndDownToTheStart) {
    const Bitmap32 buffer = MakePatternBitmap(200, 10);
    // From 50 in steps of 20 the run takes 50, 30 and 10. The next would be -10, below the start
    // of 3, so the start column itself gets no picture.
    const TCapturePlan plan{.video = true, .start = 3, .end = 50, .step = 20, .backwards = true, .width = 30,
                            .height = 10, .pictureCount = 3, .framesPerFile = 1000,
                            .fileName = (TestFolder() / "back.avi").string()};
    TCaptureRun run(plan);
    EXPECT_EQ(run.Progress(50), 3);
    EXPECT_EQ(Capture(run, buffer), (std::vector<int>{50, 30, 10}));
    ExpectFirstFrameIsView(plan.fileName, buffer, 50, 30, 10);
}

TEST(CaptureRun, BitmapsAreNumberedViewsAndAViewPastTheBufferIsPaddedBlack) {
    // The view at 90 is 20 wide in a buffer of 100: its columns 0 to 9 show the picture, 10 to 19
    // must be black.
    const Bitmap32 buffer = MakePatternBitmap(100, 8);
    const TCapturePlan plan{.end = 90, .step = 45, .width = 20, .height = 8, .pictureCount = 3, .numberDigits = 2,
                            .fileName = (TestFolder() / "shot").string()};
    TCaptureRun run(plan);
    EXPECT_EQ(Capture(run, buffer), (std::vector<int>{0, 45, 90}));
    for (int n = 1; n <= 3; ++n) {
        Bitmap32 loaded;
        LoadPicture(TestFolder() / ("shot_0" + std::to_string(n) + ".bmp"), loaded);
        const int p = 45 * (n - 1);
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(loaded.Pixel(x, 3), p + x < 100 ? buffer.Pixel(p + x, 3) : MakeColor32(0, 0, 0)) << n << " " << x;
    }
}

TEST(CaptureRun, AFolderThatCannotBeWrittenStopsAtTheFirstPicture) {
    TCapturePlan plan{.width = 4, .height = 4, .pictureCount = 1, .fileName = (TestFolder() / "gone" / "shot").string()};
    TCaptureRun bitmaps(plan);
    // A bitmap run opens its file with the picture, so the missing folder is noticed here, and the
    // system's error code comes along.
    const TCaptureError error = bitmaps.AddPicture(MakePatternBitmap(4, 4), 0);
    EXPECT_EQ(error.failure, TCaptureFailure::WriteBitmap);
    EXPECT_EQ(error.code, ENOENT);
    plan.video = true;
    plan.fileName = (TestFolder() / "gone" / "clip.avi").string();
    TCaptureRun video(plan);
    // A video opens its file in Begin, before any picture. Finish then has nothing to close and
    // must not report a second error.
    EXPECT_EQ(video.Begin().failure, TCaptureFailure::CreateFile);
    EXPECT_FALSE(video.Finish());
}

}  // namespace
}  // namespace lmv::test
