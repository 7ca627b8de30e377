// Scrolling in the window: ticks move the picture by the increment, a
// closed panorama wraps round, a partial one turns at its ends and pauses,
// and a new scroll timer applies to the wait that runs.
#include <QToolButton>

#include "EventPump.h"
#include "Fixtures.h"
#include "ViewerWindowFixture.h"
#include "WindowTestHelpers.h"
#include "platform/Image32View.h"

namespace lmv::test {
namespace {

class ScrollingWindow : public ViewerWindowTest {
protected:
    // Scrolling on with a timer long enough that only the test's own ticks move
    // the picture once the start-up tick has been skipped.
    TfrmLumivista& StartScrolling(const std::filesystem::path& picture, int controlWidth, int increment,
                                  int scrollTimer = 60000) {
        StoreString("ImageFileName", picture.string());
        StoreInteger("ImageWidth", controlWidth);
        StoreInteger("ImageHeight", 100);
        StoreInteger("AutoScroll", 1);
        StoreInteger("ScrollTimer", scrollTimer);
        StoreInteger("ScrollIncrement", increment);
        TfrmLumivista& viewer = Start();
        EXPECT_TRUE(WaitFor([&] { return !viewer.Scroll().NextTickSkipped(); }));
        PumpFor(50);
        return viewer;
    }

    QToolButton* Button(const char* name) { return window->findChild<QToolButton*>(name); }
};

TEST_F(ScrollingWindow, TicksMoveByTheIncrementAndAClosedPanoramaWrapsRound) {
    const auto picture = ProductFolder() / "Round.bmp";
    std::filesystem::create_directories(picture.parent_path());
    WriteBmp24(picture, MakeClosedPanorama(1000, 100));
    TfrmLumivista& viewer = StartScrolling(picture, 600, 30);
    ASSERT_TRUE(viewer.DisplayGeometry().PictureIs360);
    ASSERT_EQ(viewer.DisplayGeometry().ScaledWidth, 1000);
    EXPECT_FALSE(viewer.Scroll().IsAutoReverseActive());
    // The window past the end shows the start again, pixel for pixel.
    ExpectTiledCopies(viewer.DisplayBuffer(), viewer.DisplayGeometry().ScaledWidth);

    viewer.PositionInImage = 950;
    viewer.ScrollDirection = 1;
    for (const int expected : {980, 10, 40}) {
        SendScrollTick(viewer);
        EXPECT_EQ(viewer.PositionInImage, expected);
        EXPECT_EQ(viewer.PictureControl()->OffsetHorz(), -expected);
    }
    viewer.ScrollDirection = 0;
    for (const int expected : {10, 980}) {
        SendScrollTick(viewer);
        EXPECT_EQ(viewer.PositionInImage, expected);
    }
}

TEST_F(ScrollingWindow, APartialPanoramaTurnsAtItsEndsAndPausesThere) {
    StoreInteger("ReverseDelay", 300);
    // 1000 long in a 300-wide control: the right end is reached at 700.
    TfrmLumivista& viewer = StartScrolling(WritePicture("Partial.bmp", 1000, 100), 300, 50);
    ASSERT_FALSE(viewer.DisplayGeometry().PictureIs360);
    ASSERT_TRUE(viewer.Scroll().IsAutoReverseActive());
    ASSERT_EQ(viewer.DisplayGeometry().VisibleWidth, 300);
    ASSERT_TRUE(viewer.Action("mnuAutoReverse")->isEnabled());

    viewer.PositionInImage = 680;
    viewer.ScrollDirection = 1;
    SendScrollTick(viewer);
    EXPECT_EQ(viewer.PositionInImage, 700);
    EXPECT_EQ(viewer.ScrollDirection, 0);
    EXPECT_TRUE(Button("sbtASLeft")->isChecked());
    EXPECT_FALSE(Button("sbtASRight")->isChecked());
    // The pause: ticks redraw the same place until the reverse delay is over.
    ASSERT_TRUE(viewer.Scroll().ReversePaused());
    SendScrollTick(viewer);
    EXPECT_EQ(viewer.PositionInImage, 700);
    ASSERT_TRUE(WaitFor([&] { return !viewer.Scroll().ReversePaused(); }));
    SendScrollTick(viewer);
    EXPECT_EQ(viewer.PositionInImage, 650);

    // The left end: 30 - 50 stops at 0 and turns forwards.
    viewer.PositionInImage = 30;
    SendScrollTick(viewer);
    EXPECT_EQ(viewer.PositionInImage, 0);
    EXPECT_EQ(viewer.ScrollDirection, 1);
    EXPECT_TRUE(Button("sbtASRight")->isChecked());
    EXPECT_TRUE(viewer.Scroll().ReversePaused());
}

TEST_F(ScrollingWindow, WithoutAutoReverseAPartialPanoramaWrapsBackwards) {
    StoreInteger("AutoReverse", 0);
    TfrmLumivista& viewer = StartScrolling(WritePicture("Partial.bmp", 1000, 100), 300, 50);
    ASSERT_FALSE(viewer.Scroll().IsAutoReverseActive());
    viewer.PositionInImage = 30;
    viewer.ScrollDirection = 0;
    SendScrollTick(viewer);
    EXPECT_EQ(viewer.PositionInImage, 980);
    EXPECT_EQ(viewer.ScrollDirection, 0);
    EXPECT_FALSE(viewer.Scroll().ReversePaused());
}

TEST_F(ScrollingWindow, ANewScrollTimerEndsTheWaitThatRuns) {
    StoreInteger("AutoReverse", 0);
    StoreInteger("PositionInImage", 0);
    TfrmLumivista& viewer = StartScrolling(WritePicture("Long.bmp", 2000, 100), 600, 10, 5000);
    // The scroll thread now waits out its 5000 ms.
    const int waiting = viewer.PositionInImage;
    PumpFor(300);
    ASSERT_EQ(viewer.PositionInImage, waiting);

    viewer.SetScrollTimer(20);
    // Far sooner than the 5000 ms that were left.
    EXPECT_TRUE(WaitFor([&] { return viewer.PositionInImage != waiting; }, 2500));
    // And from then on every 20 ms.
    const int moved = viewer.PositionInImage;
    EXPECT_TRUE(WaitFor([&] { return viewer.PositionInImage >= moved + 5 * 10; }, 2500));
}

}  // namespace
}  // namespace lmv::test
