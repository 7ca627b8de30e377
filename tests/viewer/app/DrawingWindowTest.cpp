// Drawing in the window: direct display (its automatic switch at a 200 ms
// timer, and that it shows what the offset display shows) and the
// frames-per-second meter with its 60-second accuracy bar.
#include <QLabel>
#include <QProgressBar>

#include "../ViewerWindowFixture.h"
#include "../WindowTestHelpers.h"
#include "EventPump.h"
#include "platform/Image32View.h"
#include "shared/Debug.h"

namespace lmv::test {
namespace {

class DrawingWindow : public ViewerWindowTest {
protected:
    TfrmLumivista& StartWithPicture(bool autoScroll, int scrollTimer, int controlWidth = 600) {
        StoreString("ImageFileName", WritePicture("Picture.bmp", 1500, 100).string());
        StoreInteger("ImageWidth", controlWidth);
        StoreInteger("ImageHeight", 100);
        StoreInteger("AutoScroll", autoScroll ? 1 : 0);
        StoreInteger("ScrollTimer", scrollTimer);
        StoreInteger("ScrollIncrement", 5);
        StoreInteger("AutoReverse", 0);
        return Start();
    }

    bool DirectIndicatorShown() { return window->findChild<QLabel*>("imgDD")->isVisible(); }

    // The picture's area of the client area as the window shows it.
    QImage ShownPicture(TfrmLumivista& viewer) {
        QWidget* client = viewer.findChild<QWidget*>("ClientArea");
        const QRect area(viewer.PictureControl()->pos(), viewer.PictureControl()->size());
        return client->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

struct AutoDirectCase {
    int startTimer;
    bool directAtStart;
    int newTimer;
    bool directAfter;
};

class AutoDirectDisplay : public DrawingWindow, public ::testing::WithParamInterface<AutoDirectCase> {};

TEST_P(AutoDirectDisplay, SwitchesAtATimerOf200Milliseconds) {
    const AutoDirectCase c = GetParam();
    TfrmLumivista& viewer = StartWithPicture(true, c.startTimer);
    ASSERT_TRUE(viewer.Settings().AutoDirectDisplay);
    EXPECT_EQ(viewer.Settings().DirectDisplay, c.directAtStart);
    EXPECT_EQ(DirectIndicatorShown(), c.directAtStart);
    EXPECT_EQ(viewer.PictureControl()->isVisible(), !c.directAtStart);

    viewer.Options().SetScrollTimer(c.newTimer);
    viewer.Engine().UpdateAutoDirectDisplay();
    EXPECT_EQ(viewer.Settings().DirectDisplay, c.directAfter);
    EXPECT_EQ(DirectIndicatorShown(), c.directAfter);
    EXPECT_EQ(viewer.PictureControl()->isVisible(), !c.directAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoDirectDisplay,
                         ::testing::Values(AutoDirectCase{199, true, 200, false},
                                           AutoDirectCase{200, false, 199, true},
                                           AutoDirectCase{500, false, 300, false},
                                           AutoDirectCase{100, true, 20, true}));

struct StoredDirectCase {
    bool autoDirect;
    bool direct;
    bool directAtStart;
    const char* checkedItem;
};

// The stored choice as the start applies it (in viewer debug, which alone keeps
// "On"): the automatic one clears a stored direct display; otherwise the
// indicator shows and the client area is painted whole.
class StoredDirectDisplay : public DrawingWindow, public ::testing::WithParamInterface<StoredDirectCase> {};

TEST_P(StoredDirectDisplay, IsShownAsTheStoreHasIt) {
    const StoredDirectCase& c = GetParam();
    StoreInteger("AutoDirectDisplay", c.autoDirect ? 1 : 0);
    StoreInteger("DirectDisplay", c.direct ? 1 : 0);
    StoreInteger("Debug", EncodeDebugFlags(kDebugUnlocked | kDebugViewer));
    TfrmLumivista& viewer = StartWithPicture(false, 500);
    EXPECT_EQ(viewer.Settings().DirectDisplay, c.directAtStart);
    EXPECT_TRUE(viewer.MenuChecked(c.checkedItem));
    EXPECT_EQ(DirectIndicatorShown(), c.directAtStart);
    EXPECT_EQ(viewer.findChild<QWidget*>("ClientArea")->testAttribute(Qt::WA_OpaquePaintEvent), c.directAtStart);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredDirectDisplay,
                         ::testing::Values(StoredDirectCase{true, true, false, "mnuDirectDisplayAuto"},
                                           StoredDirectCase{false, true, true, "mnuDirectDisplayOn"},
                                           StoredDirectCase{false, false, false, "mnuDirectdisplayOff"}));

TEST_F(DrawingWindow, AStillPictureStaysInOffsetDisplayEvenWithAShortTimer) {
    TfrmLumivista& viewer = StartWithPicture(false, 20);
    EXPECT_FALSE(viewer.Settings().DirectDisplay);
    viewer.Options().SetAutoScrollChecked(true);
    EXPECT_TRUE(viewer.Settings().DirectDisplay);
    viewer.Options().SetAutoScrollChecked(false);
    EXPECT_FALSE(viewer.Settings().DirectDisplay);
}

TEST_F(DrawingWindow, DirectDisplayShowsWhatTheOffsetDisplayShows) {
    TfrmLumivista& viewer = StartWithPicture(false, 1000);
    viewer.Settings().PositionInImage = 1234;  // the window runs past the first copy's end
    viewer.Engine().DisplayAtPosition(viewer.Settings().PositionInImage, false);
    const QImage offset = ShownPicture(viewer);

    viewer.Action("mnuDirectDisplayOn")->trigger();
    ASSERT_TRUE(viewer.Settings().DirectDisplay);
    ASSERT_FALSE(viewer.PictureControl()->isVisible());
    const QImage direct = ShownPicture(viewer);
    ASSERT_EQ(direct.size(), offset.size());
    EXPECT_TRUE(direct == offset);
    // Both are the buffer's window at the position.
    const Bitmap32& buffer = viewer.Engine().DisplayBuffer();
    for (const QPoint p : {QPoint(0, 0), QPoint(265, 50), QPoint(599, 99)})
        EXPECT_EQ(direct.pixel(p) & 0xFFFFFFu, buffer.Pixel(1234 + p.x(), p.y()) & 0xFFFFFFu) << p.x();
}

TEST_F(DrawingWindow, DirectDisplayPaintsTheClientAreaBesideThePictureAsTheOffsetDisplayDoes) {
    // A picture control narrower than the window leaves client area beside it.
    StoreInteger("BackgroundColor", 0x204060);
    TfrmLumivista& viewer = StartWithPicture(false, 1000, 200);
    QWidget* client = viewer.findChild<QWidget*>("ClientArea");
    const QRect picture(viewer.PictureControl()->pos(), viewer.PictureControl()->size());
    ASSERT_GT(picture.x(), 0);
    ASSERT_LT(picture.right(), client->width() - 1);
    const QRect band(0, picture.y(), client->width(), picture.height());
    const QImage offset = client->grab(band).toImage().convertToFormat(QImage::Format_RGB32);

    viewer.Action("mnuDirectDisplayOn")->trigger();
    ASSERT_TRUE(viewer.Settings().DirectDisplay);
    const QImage direct = client->grab(band).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(direct == offset);
    const QRgb background = Color32FromStored(0x204060) & 0xFFFFFFu;
    for (const int x : {0, picture.x() - 1, picture.right() + 1, client->width() - 1})
        EXPECT_EQ(direct.pixel(x, picture.height() / 2) & 0xFFFFFFu, background) << x;
}

TEST_F(DrawingWindow, TheFrameRateCountsDrawnFramesAndTheAccuracyBarFillsTo60) {
    TfrmLumivista& viewer = StartWithPicture(true, 60000);
    ASSERT_TRUE(WaitFor([&] { return !viewer.Scroll().NextTickSkipped(); }));
    auto* reading = viewer.findChild<QLabel*>("lblImagesPerSecond");
    auto* accuracy = viewer.findChild<QProgressBar*>("prbAccuracy");
    ASSERT_EQ(accuracy->maximum(), 60);
    // From here on nothing is pumped: the one-second thread's own ticks wait in
    // the queue, and the test closes each second itself.
    viewer.Engine().ResetFrameRate();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) SendScrollTick(viewer);
    };

    // The first second after a reset shows nothing yet.
    frames(7);
    viewer.Engine().SecondTimer();
    EXPECT_EQ(reading->text(), QStringLiteral("0 fr/s"));
    EXPECT_EQ(accuracy->value(), 0);

    frames(5);
    viewer.Engine().SecondTimer();
    EXPECT_EQ(reading->text(), QStringLiteral("5 fr/s"));
    EXPECT_EQ(accuracy->value(), 1);
    EXPECT_TRUE(reading->isEnabled());

    frames(2);
    viewer.Engine().SecondTimer();
    EXPECT_EQ(reading->text(), QStringLiteral("3.5 fr/s"));
    EXPECT_EQ(accuracy->value(), 2);

    // Seventy more seconds of 3 frames: the bar stops at 60, the reading
    // averages the last 60 seconds.
    for (int second = 0; second < 70; ++second) {
        frames(3);
        viewer.Engine().SecondTimer();
    }
    EXPECT_EQ(accuracy->value(), 60);
    EXPECT_EQ(reading->text(), QStringLiteral("3 fr/s"));
}

}  // namespace
}  // namespace lmv::test
