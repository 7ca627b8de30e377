// The complete-image overview: the whole picture scaled into the area with
// its caption, the nine places and F5, the frames that follow the view, the
// click that moves the view, and pictures that are tiny, mirrored, too short
// to scroll or whose file has gone.
#include <filesystem>

#include <QCheckBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "../ViewerWindowFixture.h"
#include "../WindowTestHelpers.h"
#include "EventPump.h"
#include "Fixtures.h"
#include "platform/Image32View.h"
#include "shared/DesktopFunctions.h"
#include "viewer/display/PositionNumbers.h"
#include "viewer/overview/CompleteImageGeometry.h"
#include "viewer/overview/CompleteImage_fm.h"

namespace lmv::test {
namespace {

const QRect kArea(0, 0, 1000, 700);

class CompleteImageAlone : public ::testing::Test {
protected:
    void SetUp() override {
        window.handlers.area = [this] { return TCompleteImageArea{area, false}; };
    }
    QRect area = kArea;
    TfrmCompleteImage window{nullptr};
};

// Red on the left half, blue on the right.
Bitmap32 TwoHalves(int width, int height) {
    Bitmap32 picture(width, height);
    picture.FillRect(QRect(0, 0, width / 2, height), MakeColor32(255, 0, 0));
    picture.FillRect(QRect(width / 2, 0, width - width / 2, height), MakeColor32(0, 0, 255));
    return picture;
}

TEST_F(CompleteImageAlone, SmallPictureAtItsOwnSizeLongOneScaledWithTheZoomInItsCaption) {
    const Bitmap32 small = MakePatternBitmap(800, 100);
    window.ShowCompleteImage("/pictures/Small.bmp", 2, &small, kArea.height(), kArea.width());
    EXPECT_EQ(window.size(), QSize(800, 100));
    EXPECT_EQ(window.windowTitle(), "Small.bmp");
    EXPECT_EQ(window.imgCompleteImage->Bitmap().Pixel(123, 45), small.Pixel(123, 45));

    const Bitmap32 panorama = TwoHalves(10000, 500);
    window.ShowCompleteImage("/pictures/Long.jpg", 2, &panorama, kArea.height(), kArea.width());
    EXPECT_EQ(window.ShownWidth, 1000);
    EXPECT_EQ(window.ShownHeight, 50);
    EXPECT_EQ(window.size(), QSize(1000, 50));
    EXPECT_EQ(window.windowTitle(), "Long.jpg  (Zoom: 10%)");
    const Bitmap32& shown = window.imgCompleteImage->Bitmap();
    EXPECT_EQ(shown.Pixel(10, 25), MakeColor32(255, 0, 0));
    EXPECT_EQ(shown.Pixel(990, 25), MakeColor32(0, 0, 255));

    // The same file and filter again: the picture of the last build stays.
    const Bitmap32 other = MakeUniformBitmap(10000, 500, MakeColor32(0, 255, 0));
    window.ShowCompleteImage("/pictures/Long.jpg", 2, &other, kArea.height(), kArea.width());
    EXPECT_EQ(shown.Pixel(10, 25), MakeColor32(255, 0, 0));
    window.ShowCompleteImage("/pictures/Long.jpg", 5, &other, kArea.height(), kArea.width());
    EXPECT_EQ(shown.Pixel(10, 25), MakeColor32(0, 255, 0));
}

TEST_F(CompleteImageAlone, AVanishedFileShowsNothing) {
    const auto file = (std::filesystem::temp_directory_path() / "lmv-overview-gone.jpg").string();
    const Bitmap32 picture = MakePatternBitmap(3000, 200);
    window.ShowCompleteImage(file, 2, &picture, kArea.height(), kArea.width());
    ASSERT_FALSE(window.Empty());  // built from the picture given, never from the file
    // Another area means a rebuild, which has only the file to go by.
    area = QRect(0, 0, 800, 600);
    window.SetDisplayLocation(4);
    EXPECT_TRUE(window.Empty());
    EXPECT_TRUE(window.imgCompleteImage->Bitmap().Empty());
    window.ShowCompleteImage("", 2, nullptr, kArea.height(), kArea.width());
    EXPECT_TRUE(window.Empty());
}

TEST_F(CompleteImageAlone, NinePlacesAndAWindowMovedByHand) {
    const Bitmap32 picture = MakePatternBitmap(400, 100);
    window.ShowCompleteImage("Place.bmp", 2, &picture, kArea.height(), kArea.width());
    window.show();  // the window manager's frame counts in the places
    const QSize outer = window.frameGeometry().size();
    window.SetDisplayLocation(8);
    EXPECT_EQ(window.pos(), QPoint(1000 - outer.width(), 700 - outer.height()));
    EXPECT_TRUE(window.IsAtDisplayLocation());
    QTest::keyClick(&window, Qt::Key_F5);
    EXPECT_EQ(window.DisplayLocation, 0);
    EXPECT_EQ(window.pos(), QPoint(0, 0));
    // Moved near the top right by hand: hiding keeps the nearest place, and F5
    // first snaps a moved window to its nearest place.
    window.move(570, 20);
    EXPECT_FALSE(window.IsAtDisplayLocation());
    window.hide();
    EXPECT_EQ(window.DisplayLocation, 2);
    window.show();
    window.move(290, 320);
    QTest::keyClick(&window, Qt::Key_F5);
    EXPECT_EQ(window.DisplayLocation, 4);
    EXPECT_EQ(window.pos(), DisplayLocationTopLeft(4, kArea, outer));
}

class CompleteImageWindow : public ViewerWindowTest {
protected:
    TfrmLumivista& StartWith(const std::filesystem::path& picture, int viewWidth, int viewHeight) {
        TfrmLumivista& viewer = StartStill(picture, viewWidth, viewHeight);
        overview = viewer.findChild<TfrmCompleteImage*>("frmCompleteImage");
        return viewer;
    }
    int FramePositionFor(TfrmLumivista& viewer) {
        return CompleteImageFramePosition(viewer.Settings().PositionInImage, viewer.DisplayGeometry().ScaledLength(),
                                          overview->ShownWidth, viewer.Settings().AddMirror, viewer.PictureControl()->width());
    }
    QToolButton* CompleteImageButton() { return window->findChild<QToolButton*>("tlbCompleteImage"); }

    TfrmCompleteImage* overview = nullptr;
};

// Closes the overview if a failed check left it open, so that the test ends.
struct CloseWhenDone {
    TfrmCompleteImage* window;
    ~CloseWhenDone() {
        if (window->isVisible()) window->done(QDialog::Rejected);
    }
};

// The overview is made by the first picture's preparation, not by a start
// without picture, and is built hidden after that picture's first frame.
TEST_F(CompleteImageWindow, IsMadeByTheFirstPictureAndNotByAStartWithoutPicture) {
    TfrmLumivista& viewer = Start();
    ASSERT_TRUE(viewer.Settings().ImageFileName.empty());
    EXPECT_EQ(viewer.findChild<TfrmCompleteImage*>("frmCompleteImage"), nullptr);
    viewer.FileOpening().OpenFile(WritePicture("First.bmp", 2400, 300).string());
    ASSERT_TRUE(viewer.DisplayReady());
    overview = viewer.findChild<TfrmCompleteImage*>("frmCompleteImage");
    ASSERT_NE(overview, nullptr);
    EXPECT_FALSE(overview->isVisible());
    EXPECT_TRUE(WaitFor([&] { return !overview->Empty(); }));
}

TEST_F(CompleteImageWindow, ShownForRealItFollowsTheScrollMovesOnF5AndAClickMovesTheView) {
    StoreInteger("ShowPositionInCompleteImage", 1);
    // Narrower than the area, so that the nine places differ.
    TfrmLumivista& viewer = StartWith(WritePicture("Long.bmp", 700, 100), 600, 100);
    ASSERT_EQ(viewer.DisplayGeometry().ScaledWidth, 700);
    const ScopedModalResponder shownForReal(ModalResponder{});
    int shownWidth = 0;
    QTimer::singleShot(0, [&] {
        const CloseWhenDone guard{overview};
        ASSERT_TRUE(overview->isVisible());
        ASSERT_TRUE(overview->isModal());
        EXPECT_FALSE(viewer.CommandEnabling().CommandsEnabled());
        EXPECT_TRUE(CompleteImageButton()->isChecked());
        shownWidth = overview->ShownWidth;
        EXPECT_EQ(overview->pos(), DisplayLocationTopLeft(4, GetWorkArea(), overview->frameGeometry().size()));
        EXPECT_TRUE(overview->bvlVisiblePart1->isVisible());
        EXPECT_EQ(overview->bvlVisiblePart1->x(), 0);
        EXPECT_EQ(overview->bvlVisiblePart1->width(), overview->ShownHeight * 6);
        // The picture moves under the modal window; the frame follows it.
        viewer.Scroll().ScrollStep(1, 100, true, true);
        EXPECT_EQ(overview->bvlVisiblePart1->x(), 100);
        QTest::keyClick(overview, Qt::Key_F5);
        EXPECT_EQ(overview->DisplayLocation, 5);
        QTest::mouseClick(overview->imgCompleteImage, Qt::LeftButton, {},
                          QPoint(shownWidth * 3 / 4, overview->ShownHeight / 2));
    });
    viewer.Action("mnuCompleteImage")->trigger();
    EXPECT_FALSE(overview->isVisible());
    // The clicked point at three quarters of the picture is in the middle of the view.
    EXPECT_EQ(shownWidth, 700);
    EXPECT_EQ(viewer.Settings().PositionInImage, 525 - 300);
    EXPECT_EQ(viewer.PictureControl()->OffsetHorz(), -viewer.Settings().PositionInImage);
    EXPECT_EQ(viewer.Settings().CompleteImageDisplayLocation, 5);
    EXPECT_TRUE(viewer.CommandEnabling().CommandsEnabled());
    EXPECT_FALSE(CompleteImageButton()->isChecked());
}

TEST_F(CompleteImageWindow, EnterAndEscapeCloseItWithoutMovingTheView) {
    TfrmLumivista& viewer = StartWith(WritePicture("Keys.bmp", 3000, 100), 600, 100);
    viewer.Settings().PositionInImage = 420;
    const ScopedModalResponder shownForReal(ModalResponder{});
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_C}) {
        QTimer::singleShot(0, [&] {
            const CloseWhenDone guard{overview};
            QTest::keyClick(overview, key);
            EXPECT_FALSE(overview->isVisible()) << key;
        });
        viewer.Action("mnuCompleteImage")->trigger();
        EXPECT_EQ(viewer.Settings().PositionInImage, 420);
        EXPECT_TRUE(viewer.CommandEnabling().CommandsEnabled());
    }
}

// Double buffering is a switch of its own beside the Off/On pair.
TEST_F(CompleteImageWindow, DoubleBufferingTogglesWithoutTouchingThePositionChoice) {
    StoreInteger("ShowPositionInCompleteImage", 1);
    StoreInteger("ShowPositionDoubleBuffer", 0);
    TfrmLumivista& viewer = Start();
    for (const bool on : {true, false, true}) {
        viewer.Action("mnuShowPositionDoubleBuffer")->trigger();
        EXPECT_EQ(viewer.Settings().ShowPositionDoubleBuffer, on);
        EXPECT_EQ(viewer.MenuChecked("mnuShowPositionDoubleBuffer"), on);
        EXPECT_EQ(viewer.Action("mnuShowPositionDoubleBuffer")->isChecked(), on);
        EXPECT_TRUE(viewer.MenuChecked("mnuShowPositionYes"));
        EXPECT_TRUE(viewer.Action("mnuShowPositionYes")->isChecked());
        EXPECT_FALSE(viewer.MenuChecked("mnuShowPositionNo"));
    }
}

TEST_F(CompleteImageWindow, WhileDraggingIsAllowedItStaysOpenBesideTheScrollingPicture) {
    StoreInteger("ImageDraggingWhileCompleteImageVisible", 1);
    StoreInteger("ShowPositionInCompleteImage", 0);
    StoreInteger("ScrollIncrement", 50);
    TfrmLumivista& viewer = StartWith(WritePicture("Beside.bmp", 700, 100), 600, 100);
    viewer.Action("mnuCompleteImage")->trigger();
    ASSERT_TRUE(overview->isVisible());
    EXPECT_FALSE(overview->isModal());
    EXPECT_TRUE(requests.empty());
    // The position display is off: no frame until P switches it on.
    EXPECT_TRUE(overview->bvlVisiblePart1->isHidden());
    QTest::keyClick(overview, Qt::Key_P);
    EXPECT_TRUE(viewer.Settings().ShowPositionInCompleteImage);
    EXPECT_TRUE(viewer.MenuChecked("mnuShowPositionYes"));
    EXPECT_TRUE(overview->bvlVisiblePart1->isVisible());
    EXPECT_TRUE(overview->bvlVisiblePart2->isVisible());
    for (int tick = 0; tick < 3; ++tick) {
        viewer.Scroll().ScrollStep(1, 50, false, true);
        EXPECT_EQ(overview->bvlVisiblePart1->x(), FramePositionFor(viewer));
    }
    // Moved by hand near the bottom right and closed: that place is kept.
    const QPoint bottomRight = DisplayLocationTopLeft(8, GetWorkArea(), overview->frameGeometry().size());
    overview->move(bottomRight - QPoint(7, 5));
    QTest::keyClick(overview, Qt::Key_Escape);
    EXPECT_FALSE(overview->isVisible());
    EXPECT_EQ(viewer.Settings().CompleteImageDisplayLocation, 8);
    EXPECT_TRUE(viewer.CommandEnabling().CommandsEnabled());
}

TEST_F(CompleteImageWindow, WithAMirrorTheDottedRectanglesMarkTheMirroredPart) {
    StoreInteger("ShowPositionInCompleteImage", 1);
    StoreInteger("AddMirror", 1);
    TfrmLumivista& viewer = StartWith(WritePicture("Mirrored.bmp", 3000, 100), 600, 100);
    ASSERT_EQ(viewer.DisplayGeometry().ScaledWidth, 2 * 3000 - 2);
    EXPECT_FALSE(overview->bvlVisiblePart1->isHidden());
    EXPECT_TRUE(overview->bvlVisiblePart2->isHidden());  // the mirror copy wraps by itself
    EXPECT_FALSE(overview->shpBackVisiblePartLeft->isHidden());
    EXPECT_FALSE(overview->shpBackVisiblePartRight->isHidden());
    // A view inside the mirror copy is marked where it shows in the picture.
    viewer.Settings().PositionInImage = 4000;
    viewer.Engine().DisplayAtPosition(viewer.Settings().PositionInImage, true);
    const int frame = FramePositionFor(viewer);
    EXPECT_GT(frame, overview->ShownWidth);
    EXPECT_EQ(overview->shpBackVisiblePartLeft->x(), 2 * overview->ShownWidth - frame - overview->FrameSize);
    EXPECT_EQ(overview->shpBackVisiblePartRight->x(), overview->shpBackVisiblePartLeft->x() + 1);
}

TEST_F(CompleteImageWindow, PicturesTooShortToScrollOrTinyShowNoFrames) {
    StoreInteger("ShowPositionInCompleteImage", 1);
    StoreInteger("Orientation", 1);  // automatic would scroll these vertically
    for (const auto& [name, width, height] : {std::tuple{"Short.bmp", 500, 100}, {"Dot.bmp", 1, 1},
                                              {"Small.bmp", 20, 10}}) {
        TfrmLumivista& viewer = StartWith(WritePicture(name, width, height), 600, 100);
        ASSERT_FALSE(viewer.Settings().ImageFileName.empty()) << name;
        ASSERT_LT(viewer.DisplayGeometry().ScaledWidth, viewer.PictureControl()->width()) << name;
        viewer.Action("mnuCompleteImage")->trigger();
        ASSERT_EQ(requests.size(), 1u) << name;
        EXPECT_GE(overview->ShownWidth, 1) << name;
        EXPECT_GE(overview->ShownHeight, 1) << name;
        EXPECT_TRUE(overview->bvlVisiblePart1->isHidden()) << name;
        EXPECT_TRUE(overview->bvlVisiblePart2->isHidden()) << name;
        EXPECT_TRUE(viewer.CommandEnabling().CommandsEnabled()) << name;
        requests.clear();
        window.reset();
    }
}

// The file gone, the overview does not show: the command names the file
// and the viewer is left without picture.
TEST_F(CompleteImageWindow, AFileDeletedAfterLoadingIsNamedInsteadOfShown) {
    const auto picture = WritePicture("Deleted.bmp", 2000, 100);
    TfrmLumivista& viewer = StartWith(picture, 600, 100);
    std::filesystem::remove(picture);
    viewer.Action("mnuCompleteImage")->trigger();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, modal_kind::kMessage);
    EXPECT_EQ(requests[0].text, "File <Documents>/Lumivista/Deleted.bmp not found.");
    EXPECT_FALSE(overview->isVisible());
    EXPECT_TRUE(viewer.Settings().ImageFileName.empty());
}

// Shown beside the picture, so that each key can be pressed on the real window
// and its effect on the main window's picture read at once.
TEST_F(CompleteImageWindow, ItsScrollKeysActOnTheMainWindowsPicture) {
    StoreInteger("ImageDraggingWhileCompleteImageVisible", 1);
    StoreInteger("ScrollIncrement", 50);
    StoreInteger("Orientation", 1);
    TfrmLumivista& viewer = StartWith(WritePicture("Keys.bmp", 3000, 100), 600, 100);
    ASSERT_EQ(viewer.DisplayGeometry().ScaledWidth, 3000);
    viewer.Action("mnuCompleteImage")->trigger();
    ASSERT_TRUE(overview->isVisible());
    const CloseWhenDone guard{overview};

    struct Case {
        Qt::Key key;
        int positionBefore, positionAfter, incrementAfter;
    };
    const Case cases[] = {
        {Qt::Key_Home, 420, 0, 50},        {Qt::Key_R, 420, 0, 50},
        {Qt::Key_End, 420, 3000 - 600, 50}, {Qt::Key_PageDown, 1000, 1050, 50},
        {Qt::Key_PageUp, 1000, 950, 50},   {Qt::Key_Plus, 1000, 1000, 51},
        {Qt::Key_Minus, 1000, 1000, 50},   {Qt::Key_Asterisk, 1000, 1000, 100},
        {Qt::Key_Slash, 1000, 1000, 50},
    };
    for (const Case& c : cases) {
        viewer.Settings().PositionInImage = c.positionBefore;
        QTest::keyClick(overview, c.key);
        EXPECT_EQ(viewer.Settings().PositionInImage, c.positionAfter) << c.key;
        EXPECT_EQ(viewer.Settings().ScrollIncrement, c.incrementAfter) << c.key;
    }

    // Ctrl turns the scroll only while Space has it running.
    const QCheckBox* autoScrollBox = viewer.findChild<QCheckBox*>("chbAutoScroll");
    ASSERT_NE(autoScrollBox, nullptr);
    const bool autoScroll = autoScrollBox->isChecked();
    const int direction = viewer.Settings().ScrollDirection;
    QTest::keyClick(overview, Qt::Key_Space);
    EXPECT_NE(autoScrollBox->isChecked(), autoScroll);
    if (!autoScrollBox->isChecked()) QTest::keyClick(overview, Qt::Key_Space);
    ASSERT_TRUE(autoScrollBox->isChecked());
    QTest::keyClick(overview, Qt::Key_Control);
    EXPECT_EQ(viewer.Settings().ScrollDirection, 1 - direction);
    QTest::keyClick(overview, Qt::Key_Space);
    EXPECT_FALSE(autoScrollBox->isChecked());
    QTest::keyClick(overview, Qt::Key_Control);
    EXPECT_EQ(viewer.Settings().ScrollDirection, 1 - direction);
    EXPECT_TRUE(overview->isVisible());
}

// The commands are locked while the overview is open; its A key opens the about window all the same.
TEST_F(CompleteImageWindow, ItsAKeyOpensTheAboutWindow) {
    StoreInteger("ImageDraggingWhileCompleteImageVisible", 1);  // shown beside the picture
    TfrmLumivista& viewer = StartWith(WritePicture("About.bmp", 3000, 100), 600, 100);
    viewer.Action("mnuCompleteImage")->trigger();
    ASSERT_TRUE(overview->isVisible());
    const CloseWhenDone guard{overview};
    ASSERT_FALSE(viewer.CommandEnabling().CommandsEnabled());
    requests.clear();
    QTest::keyClick(overview, Qt::Key_A);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, "about");
    EXPECT_FALSE(viewer.CommandEnabling().CommandsEnabled());
    EXPECT_TRUE(overview->isVisible());
}

}  // namespace
}  // namespace lmv::test
