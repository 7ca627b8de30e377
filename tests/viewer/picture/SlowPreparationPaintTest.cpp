#include "viewer/picture/SlowPreparationPaint.h"

#include <thread>

#include <gtest/gtest.h>

namespace lmv {
namespace {

using std::chrono::hours;
using std::chrono::milliseconds;

TEST(SlowPreparationPaint, PaintsOnceAWorkHasLastedAFrameAndNotAfterItsEnd) {
    const struct {
        std::chrono::milliseconds frame;
        int paintsWhileWorking;
    } cases[] = {
        {hours(1), 0},         // over before a frame: nothing
        {milliseconds(0), 1},  // a frame has passed at once: the start paints, the checks after it do not
    };
    for (const auto& c : cases) {
        TSlowPreparationPaint paint(c.frame);
        int painted = 0;
        paint.Arm([&] { ++painted; });
        paint.Check();
        paint.Check();
        EXPECT_EQ(painted, c.paintsWhileWorking) << c.frame.count();
    }
}

TEST(SlowPreparationPaint, AWorkDoneBeforeAFrameHasPassedPaintsNothingAfterwards) {
    TSlowPreparationPaint paint(milliseconds(20));
    int painted = 0;
    paint.Arm([&] { ++painted; });
    paint.Disarm();
    std::this_thread::sleep_for(milliseconds(50));
    paint.Check();
    EXPECT_EQ(painted, 0);
    // Armed again, the same wait paints.
    paint.Arm([&] { ++painted; });
    std::this_thread::sleep_for(milliseconds(50));
    paint.Check();
    EXPECT_EQ(painted, 1);
}

TEST(SlowPreparationPaint, APaintThatReachesACheckPaintsOnce) {
    TSlowPreparationPaint paint(milliseconds(0));
    int painted = 0;
    paint.Arm([&] {
        ++painted;
        paint.Check();  // the events it runs
    });
    EXPECT_EQ(painted, 1);
}

// Judged from the header alone, before a pixel is decoded.
TEST(SlowPreparationPaint, APictureMayOutlastAFrameByItsPixelsItsProgressiveCodingOrItsFileSize) {
    const struct {
        const char* what;
        TPictureWork work;
        bool slow;
    } cases[] = {
        {"small baseline", {512 * 128, false, 40'000}, false},
        {"baseline at the limit", {4'000'000, false, 1'000'000}, false},
        {"large baseline", {25600 * 2880, false, 3'000'000}, true},
        {"progressive below the limit", {1000 * 1000, true, 200'000}, false},
        {"progressive above it", {2000 * 1000, true, 200'000}, true},
        {"large file of few pixels", {1000 * 100, false, 5u << 20}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(MayOutlastAFrame(c.work), c.slow) << c.what;
}

}  // namespace
}  // namespace lmv
