// The no-picture display's hues, bouncing text and double-buffering choice.
#include <gtest/gtest.h>

#include "screensaver/show/NoPictureMotion.h"

namespace lmv {
namespace {

TEST(NoPictureMotion, HuesTurnOnceInAboutThirtySeconds) {
    std::array<double, 3> hues{1.0, 0.17, 0.5};
    AdvanceGradientHues(hues, 0);
    EXPECT_DOUBLE_EQ(hues[0], 1.0) << "the first tick does not move";
    // 3000 ms add 0.0999 to a hue, so 1.0 becomes 1.0999 and wraps to 0.0999, while 0.17 just
    // grows to 0.2699. At that rate a whole turn of 1 takes 3000 / 0.0999 ms, the 30.03 seconds
    // expected below.
    AdvanceGradientHues(hues, 3000);
    EXPECT_NEAR(hues[0], 0.0999, 1e-9) << "wrapped below 1";
    EXPECT_NEAR(hues[1], 0.2699, 1e-9);
    EXPECT_NEAR(GradientHueCycleSeconds(), 30.03, 0.01);
}

TEST(NoPictureMotion, TheTextTurnsAtTheEdgesWithItsSpeed) {
    const QSize label(100, 50), window(800, 600);
    TBouncingLabel moving{QPoint(694, 300), QPoint(1, 1)};
    // No turn yet: 694 + 100 + 1 is 795, still short of 800 - 3 = 797.
    MoveBouncingLabel(moving, label, window, 40);  // speed 1
    EXPECT_EQ(moving.position, QPoint(695, 301));
    // The turn comes before the step, so x already goes back by 4 from 695, while y carries on
    // from 301 to 305.
    MoveBouncingLabel(moving, label, window, 200);  // speed 4: 695 + 100 + 4 reaches the edge less 3
    EXPECT_EQ(moving.direction, QPoint(-1, 1));
    EXPECT_EQ(moving.position, QPoint(691, 305));

    TBouncingLabel corner{QPoint(5, 0), QPoint(-1, -1)};
    // Both axes can turn in one call, and an interval of 0 still moves the label by a pixel.
    MoveBouncingLabel(corner, label, window, 0);
    EXPECT_EQ(corner.direction, QPoint(1, 1));
    EXPECT_EQ(corner.position, QPoint(6, 1));
}

TEST(NoPictureMotion, DoubleBufferingStaysUnlessItMakesTheTicksMuchSlower) {
    const auto run = [](const std::array<int, 9>& intervals, std::vector<TDoubleBufferChoice::TStep>& steps) {
        TDoubleBufferChoice choice;
        // Ticks count from 1, the array from 0. The fifth interval enters neither sum: the first
        // four make one, the last four the other.
        for (int tick = 1; tick <= 9; ++tick) steps.push_back(choice.Tick(tick, intervals[std::size_t(tick - 1)]));
        EXPECT_TRUE(choice.Decided());
        return choice;
    };
    using S = TDoubleBufferChoice::TStep;
    std::vector<S> steps;
    // Without: the middle of 0, 40 and 900, plus 41. With: the middle of 100, 300 and 100, plus 100.
    const TDoubleBufferChoice kept = run({0, 40, 900, 41, 40, 100, 300, 100, 100}, steps);
    // 200 stays below three times 81, which is 243, so the ninth step is Keep.
    EXPECT_EQ(kept.FirstSum(), 81);
    EXPECT_EQ(kept.SecondSum(), 200);
    EXPECT_EQ(steps[3], S::SwitchOn);
    EXPECT_EQ(steps[8], S::Keep);
    steps.clear();
    run({0, 40, 40, 40, 40, 200, 200, 200, 200}, steps);
    EXPECT_EQ(steps[8], S::SwitchOff) << "400 is more than three times 80";
}

}  // namespace
}  // namespace lmv
