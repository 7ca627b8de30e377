// The bubbles: where they start, their bounce, the covering window's shape,
// its pacing thread, the window itself, and a run that starts and stops them.
#include <atomic>
#include <chrono>

#include <QTest>

#include <gtest/gtest.h>

#include "../app/SaverWindows.h"
#include "EventPump.h"
#include "Fixtures.h"
#include "TestEnvironment.h"
#include "platform/Registry.h"
#include "screensaver/bubbles/BubbleMotion.h"
#include "screensaver/bubbles/Bubbles_fm.h"
#include "shared/Gradient.h"

namespace lmv::test {
namespace {

// Checks the bubbles from the plain functions up to a whole run. CreateBubbles, MoveBubbles and
// BubblesRegion are called with fixed sizes, the mover thread with a counter as its step, and the
// window with a counter on OnShapeChanged. The region is the part the window covers, and the
// bubbles, the title and the panel are holes in it. The window tests pump events until enough
// steps or shapes are counted, and stop the bubbles before they end.
TEST(BubbleMotion, BubblesStartInsideWithTheirRanges) {
    std::mt19937 random(7);
    const TBubbleParameters p{20, 60, 200, 1, 3};
    const QSize area(640, 480);
    const std::vector<TBubble> bubbles = CreateBubbles(p, area, random);
    ASSERT_EQ(bubbles.size(), 200u);
    bool negativeX = false, positiveX = false;
    for (const TBubble& b : bubbles) {
        EXPECT_GE(b.diameter, 20);
        EXPECT_LE(b.diameter, 60);
        // The left edge is x minus half the diameter, rounded down, and the right edge lies a full
        // diameter further: diameter 21 at x 10 reaches from 0 to 21.
        EXPECT_GE(b.x - b.diameter / 2, 0);
        EXPECT_LE(b.x - b.diameter / 2 + b.diameter, area.width());
        EXPECT_GE(b.y - b.diameter / 2, 0);
        EXPECT_LE(b.y - b.diameter / 2 + b.diameter, area.height());
        EXPECT_GE(std::abs(b.speedX), 1);
        EXPECT_LE(std::abs(b.speedX), 3);
        // With 200 bubbles from a fixed seed, both directions are expected to turn up.
        negativeX |= b.speedX < 0;
        positiveX |= b.speedX > 0;
    }
    EXPECT_TRUE(negativeX && positiveX) << "both directions are drawn";
    // Size 0: one diameter for all.
    for (const TBubble& b : CreateBubbles({15, 15, 5, 0, 0}, area, random)) EXPECT_EQ(b.diameter, 15);
}

TEST(BubbleMotion, ABubblePastTheBorderTurnsBackAndReenters) {
    struct Case {
        TBubble before;
        TBubble after;
    };
    const QSize area(100, 80);
    // Each bubble is diameter, x, y, then the two speeds. At x 91 a diameter of 20 reaches from 81
    // to 101, past the width of 100, so the speed becomes -3 and the same step already goes back,
    // to 88.
    const Case cases[] = {
        {{20, 50, 40, 3, -2}, {20, 53, 38, 3, -2}},    // inside: moves on
        {{20, 91, 40, 3, 0}, {20, 88, 40, -3, 0}},     // right edge at 101: turns
        {{20, 9, 40, -3, 0}, {20, 12, 40, 3, 0}},      // left edge at -1: turns
        {{20, 50, 71, 0, 2}, {20, 50, 69, 0, -2}},     // bottom edge at 81: turns
        {{20, 50, 40, 0, 0}, {20, 50, 40, 0, 0}},      // speed 0 stays
    };
    for (const Case& c : cases) {
        std::vector<TBubble> bubbles{c.before};
        MoveBubbles(bubbles, area);
        EXPECT_EQ(bubbles.front(), c.after) << c.before.x << "," << c.before.y;
    }
}

TEST(BubbleMotion, TheShapeHasHolesForBubblesTitleAndPanel) {
    const std::vector<TBubble> bubbles{{21, 50, 50, 1, 1}};
    const QRegion plain = BubblesRegion(QSize(200, 100), bubbles, std::nullopt, std::nullopt);
    EXPECT_FALSE(plain.contains(QPoint(50, 50)));
    EXPECT_FALSE(plain.contains(QPoint(40, 50))) << "radius (21 + 1) div 2 = 11";
    // The hole begins at 50 - 11 = 39. Pixel 40 has its centre 9.5 to the left of the bubble's and
    // falls into it; pixel 38, at 11.5, stays covered.
    EXPECT_TRUE(plain.contains(QPoint(38, 50)));
    EXPECT_TRUE(plain.contains(QPoint(150, 50)));
    // The title takes x 140 to 179 and y 10 to 29, the panel x 100 to 129 and y 70 to 79; the last
    // point checked lies below the title and outside both.
    const QRegion kept = BubblesRegion(QSize(200, 100), bubbles, QRect(140, 10, 40, 20), QRect(100, 70, 30, 10));
    EXPECT_FALSE(kept.contains(QPoint(150, 20)));
    EXPECT_FALSE(kept.contains(QPoint(110, 75)));
    EXPECT_TRUE(kept.contains(QPoint(150, 50)));
}

// Pixel by pixel against the circles' definition, where bubbles overlap,
// cross the borders and meet the title's rectangle.
TEST(BubbleMotion, TheShapeKeepsExactlyThePixelsOutsideEveryHole) {
    const QSize area(64, 48);
    // The first two overlap, the third crosses the right and bottom borders, and the fourth the
    // left and top ones.
    const std::vector<TBubble> bubbles{{20, 20, 20, 1, 1}, {15, 28, 24, 1, 1}, {30, 60, 40, 1, 1}, {9, 4, 2, 1, 1}};
    const QRect title(30, 5, 20, 6);
    const QRegion shape = BubblesRegion(area, bubbles, title, std::nullopt);
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            bool hole = title.contains(x, y);
            for (const TBubble& b : bubbles) {
                // A whole-number division before the conversion: diameters 20, 15, 30 and 9 give
                // radii 10, 8, 15 and 5.
                const double r = (b.diameter + 1) / 2;
                // Measured from the pixel's centre, hence the half. A centre exactly on the circle
                // still counts as covered.
                const double dx = x + 0.5 - b.x, dy = y + 0.5 - b.y;
                hole = hole || dx * dx + dy * dy < r * r;
            }
            ASSERT_EQ(shape.contains(QPoint(x, y)), !hole) << x << "," << y;
        }
    }
    EXPECT_EQ(shape.boundingRect(), QRect(QPoint(0, 0), area)) << "rows without holes stay whole";
}

TEST(BubbleMover, ANewDelayStartsAWaitingStepAtOnce) {
    // Atomic because the mover's thread counts while the test's thread reads.
    std::atomic<int> steps{0};
    TThreadBubbleMove mover([&] { ++steps; });
    // A minute is far longer than the 5 second deadline, so a second step in time can only come
    // from the change of delay.
    mover.ChangeDelay(60000);
    mover.Start();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (steps < 1 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_EQ(steps.load(), 1) << "the first step comes before the first wait";
    // The same value again: the call itself has to end the wait, even when the delay does not
    // differ.
    mover.ChangeDelay(60000);
    while (steps < 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_EQ(steps.load(), 2) << "the wait of a minute ended when the delay changed";
    mover.Stop();
    // Stopping ends the minute's wait without running one more step.
    EXPECT_EQ(steps.load(), 2);
}

class BubblesWindow : public testing::Test {
protected:
    // Declared before the bubbles' window, which was given a pointer to it, so that it is
    // destroyed after that window.
    QWidget owner;
    std::unique_ptr<TfrmBubbles> bubbles = std::make_unique<TfrmBubbles>(&owner, QRect(0, 0, 320, 240));
};

TEST_F(BubblesWindow, StillBubblesKeepTheirPlaceButTheShapeFollowsTheTitleAndColoursCycle) {
    int shapes = 0;
    bubbles->OnShapeChanged = [&] { ++shapes; };
    // The numbers are smallest and largest diameter, count, and lowest and highest speed: three
    // bubbles of 20 that stand still.
    bubbles->StartBubbles(true, {20, 20, 3, 0, 0});
    const std::vector<TBubble> start = bubbles->Bubbles;
    const int afterStart = shapes;
    // Starting reports the first shape by itself, before any events are pumped.
    EXPECT_EQ(afterStart, 1);
    ASSERT_TRUE(PumpUntil([&] { return bubbles->Steps() >= 2; }));
    EXPECT_EQ(shapes, afterStart) << "nothing moves and nothing is kept free: no new shape";
    const std::uint32_t before = bubbles->grdBubbles->StartColor();
    bubbles->ExcludeTitleArea(QRect(10, 10, 50, 20));
    ASSERT_TRUE(PumpUntil([&] { return shapes > afterStart; }));
    EXPECT_EQ(bubbles->Bubbles, start);
    // The point lies in the title's area, x 10 to 59 and y 10 to 29, which is now a hole in the
    // mask.
    EXPECT_FALSE(bubbles->mask().contains(QPoint(20, 15)));
    PumpFor(200);
    EXPECT_NE(bubbles->grdBubbles->StartColor(), before) << "the hues turn";
    bubbles->StopBubbles();
}

TEST_F(BubblesWindow, WithoutRefreshTheRunIsNotAskedToRedraw) {
    int shapes = 0;
    bubbles->OnShapeChanged = [&] { ++shapes; };
    bubbles->StartBubbles(false, {20, 30, 4, 2, 3});
    const std::vector<TBubble> start = bubbles->Bubbles;
    ASSERT_TRUE(PumpUntil([&] { return bubbles->Steps() >= 3; }));
    EXPECT_NE(bubbles->Bubbles, start) << "they move";
    // Passing false to StartBubbles suppresses the call, although the bubbles have moved.
    EXPECT_EQ(shapes, 0);
    EXPECT_EQ(bubbles->Mover()->Delay(), 40);
    bubbles->StopBubbles();
    const int steps = bubbles->Steps();
    // More than three delays of 40 ms, so a mover that still ran would show up in the count.
    PumpFor(150);
    EXPECT_EQ(bubbles->Steps(), steps) << "stopped";
}

TEST_F(BubblesWindow, ShownForRealItsKeysAndClicksGoToTheRun) {
    // The counters sit in the owner, so they rise only if the window above passes its events on.
    struct Owner : QWidget {
        int keys = 0, presses = 0;
        void keyPressEvent(QKeyEvent*) override { ++keys; }
        void mousePressEvent(QMouseEvent*) override { ++presses; }
    } run;
    run.setGeometry(0, 0, 320, 240);
    run.show();
    TfrmBubbles over(&run, QRect(0, 0, 320, 240));
    over.StartBubbles(true, {40, 40, 2, 1, 1});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&over));
    // The mask has holes where the bubbles happen to be, so a covered point is searched for on a
    // grid of 7 pixels; (-1, -1) means none was found.
    const QPoint covered = [&] {
        for (int x = 0; x < 320; x += 7)
            for (int y = 0; y < 240; y += 7)
                if (over.mask().contains(QPoint(x, y))) return QPoint(x, y);
        return QPoint(-1, -1);
    }();
    ASSERT_NE(covered, QPoint(-1, -1));
    QTest::mouseClick(&over, Qt::LeftButton, {}, covered);
    QTest::keyClick(&over, Qt::Key_Space);
    // Exactly one each: an event must be neither lost nor delivered twice.
    EXPECT_EQ(run.presses, 1);
    EXPECT_EQ(run.keys, 1);
    over.StopBubbles();
}

// The run starts the bubbles its settings ask for over its picture, and they
// stop when it ends.
TEST(RunBubbles, ARunStartsTheBubblesItsSettingsAskForAndStopsThemAtItsEnd) {
    const std::string saver = ScreenSaverKey("Lumivista");
    const auto picture = TestFolder() / "wide.bmp";
    WriteBmp24(picture, MakePatternBitmap(1200, 200));
    for (const bool enabled : {true, false}) {
        // Both flags are written anew in each pass before the window starts, so the second pass
        // does not inherit the first one's.
        Registry registry;
        ASSERT_TRUE(registry.WriteString(saver, "ImageFileName", picture.string()));
        ASSERT_TRUE(registry.WriteBool(saver, "BubblesEnabled", enabled));
        ASSERT_TRUE(registry.WriteBool(saver, "Bubbles", enabled));
        auto window = StartSaverWindow("/s");
        const TfrmBubbles* bubbles = window->RunBubbles().Window();
        ASSERT_EQ(bubbles != nullptr, enabled) << "bubbles " << enabled;
        // With the bubbles off there is no window to check, and the null pointer ends the pass.
        if (!bubbles) continue;
        EXPECT_TRUE(bubbles->isVisible());
        // The request must hide the bubbles' window but not destroy it, since the pointer is read
        // once more below.
        window->RequestExit();
        EXPECT_FALSE(bubbles->isVisible()) << "stopped with the run";
    }
}

}  // namespace
}  // namespace lmv::test
