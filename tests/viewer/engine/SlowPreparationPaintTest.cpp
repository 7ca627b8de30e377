#include "viewer/engine/SlowPreparationPaint.h"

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

}  // namespace
}  // namespace lmv
