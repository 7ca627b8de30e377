// Scrolling in the window: ticks move the picture by the increment, a
// closed panorama wraps round, a partial one turns at its ends and pauses,
// a new scroll timer applies to the wait that runs, and a tick during a
// picture's preparation leaves the picture where it is.
#include <QEvent>
#include <QToolButton>

#include "../ViewerWindowFixture.h"
#include "../WindowTestHelpers.h"
#include "EventPump.h"
#include "Fixtures.h"
#include "platform/Image32View.h"
#include "viewer/picture/Waiting_fm.h"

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
    ExpectTiledCopies(viewer.Engine().DisplayBuffer(), viewer.DisplayGeometry().ScaledWidth);

    viewer.Settings().PositionInImage = 950;
    viewer.Settings().ScrollDirection = 1;
    for (const int expected : {980, 10, 40}) {
        SendScrollTick(viewer);
        EXPECT_EQ(viewer.Settings().PositionInImage, expected);
        EXPECT_EQ(viewer.PictureControl()->OffsetHorz(), -expected);
    }
    viewer.Settings().ScrollDirection = 0;
    for (const int expected : {10, 980}) {
        SendScrollTick(viewer);
        EXPECT_EQ(viewer.Settings().PositionInImage, expected);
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

    viewer.Settings().PositionInImage = 680;
    viewer.Settings().ScrollDirection = 1;
    SendScrollTick(viewer);
    EXPECT_EQ(viewer.Settings().PositionInImage, 700);
    EXPECT_EQ(viewer.Settings().ScrollDirection, 0);
    EXPECT_TRUE(Button("sbtASLeft")->isChecked());
    EXPECT_FALSE(Button("sbtASRight")->isChecked());
    // The pause: ticks redraw the same place until the reverse delay is over.
    ASSERT_TRUE(viewer.Scroll().ReversePaused());
    SendScrollTick(viewer);
    EXPECT_EQ(viewer.Settings().PositionInImage, 700);
    ASSERT_TRUE(WaitFor([&] { return !viewer.Scroll().ReversePaused(); }));
    SendScrollTick(viewer);
    EXPECT_EQ(viewer.Settings().PositionInImage, 650);

    // The left end: 30 - 50 stops at 0 and turns forwards.
    viewer.Settings().PositionInImage = 30;
    SendScrollTick(viewer);
    EXPECT_EQ(viewer.Settings().PositionInImage, 0);
    EXPECT_EQ(viewer.Settings().ScrollDirection, 1);
    EXPECT_TRUE(Button("sbtASRight")->isChecked());
    EXPECT_TRUE(viewer.Scroll().ReversePaused());
}

TEST_F(ScrollingWindow, WithoutAutoReverseAPartialPanoramaWrapsBackwards) {
    StoreInteger("AutoReverse", 0);
    TfrmLumivista& viewer = StartScrolling(WritePicture("Partial.bmp", 1000, 100), 300, 50);
    ASSERT_FALSE(viewer.Scroll().IsAutoReverseActive());
    viewer.Settings().PositionInImage = 30;
    viewer.Settings().ScrollDirection = 0;
    SendScrollTick(viewer);
    EXPECT_EQ(viewer.Settings().PositionInImage, 980);
    EXPECT_EQ(viewer.Settings().ScrollDirection, 0);
    EXPECT_FALSE(viewer.Scroll().ReversePaused());
}

TEST_F(ScrollingWindow, ANewScrollTimerEndsTheWaitThatRuns) {
    StoreInteger("AutoReverse", 0);
    StoreInteger("PositionInImage", 0);
    TfrmLumivista& viewer = StartScrolling(WritePicture("Long.bmp", 2000, 100), 600, 10, 5000);
    // The scroll thread now waits out its 5000 ms.
    const int waiting = viewer.Settings().PositionInImage;
    PumpFor(300);
    ASSERT_EQ(viewer.Settings().PositionInImage, waiting);

    viewer.Options().SetScrollTimer(20);
    // Far sooner than the 5000 ms that were left.
    EXPECT_TRUE(WaitFor([&] { return viewer.Settings().PositionInImage != waiting; }, 2500));
    // And from then on every 20 ms.
    const int moved = viewer.Settings().PositionInImage;
    EXPECT_TRUE(WaitFor([&] { return viewer.Settings().PositionInImage >= moved + 5 * 10; }, 2500));
}

// Sends a scroll tick as the waiting window shows over a preparation, and
// records where the picture was before and after it.
class TickWhenWaiting : public QObject {
public:
    explicit TickWhenWaiting(TfrmLumivista& viewer) : viewer_(viewer) {}
    bool sent = false, sentWhileBusy = false;
    int positionBefore = 0, positionAfter = 0, offsetBefore = 0, offsetAfter = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Show || sent) return false;
        sent = true;
        sentWhileBusy = viewer_.Preparation().Busy();
        positionBefore = viewer_.Settings().PositionInImage;
        offsetBefore = viewer_.PictureControl()->OffsetHorz();
        SendScrollTick(viewer_);
        positionAfter = viewer_.Settings().PositionInImage;
        offsetAfter = viewer_.PictureControl()->OffsetHorz();
        return false;
    }

private:
    TfrmLumivista& viewer_;
};

TEST_F(ScrollingWindow, ATickDuringAPreparationLeavesThePictureWhereItIs) {
    StoreInteger("SplashDisplay", 0);
    StoreInteger("AutoReverse", 0);
    TfrmLumivista& viewer = StartScrolling(WritePicture("Long.bmp", 2000, 100), 600, 30);
    viewer.Settings().PositionInImage = 300;
    viewer.Settings().ScrollDirection = 1;
    SendScrollTick(viewer);
    ASSERT_EQ(viewer.Settings().PositionInImage, 330);
    auto* waiting = &viewer.Preparation().WaitingWindow();
    ASSERT_NE(waiting, nullptr);
    TickWhenWaiting tick(viewer);
    waiting->installEventFilter(&tick);
    // Large enough that its preparation lasts many frames and shows the waiting window.
    viewer.FileOpening().OpenFile(WritePicture("Large.bmp", 6000, 2400).string());
    ASSERT_TRUE(viewer.DisplayReady());
    ASSERT_TRUE(tick.sent);
    ASSERT_TRUE(tick.sentWhileBusy);
    EXPECT_EQ(tick.positionAfter, tick.positionBefore);
    EXPECT_EQ(tick.offsetAfter, tick.offsetBefore);
}

}  // namespace
}  // namespace lmv::test
