// Full screen: the window over the screen with the picture and the scroll
// controls moved in, its panel and keys, the hidden cursor, the direct
// display onto it, the system screen saver held off, and the way back.
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include "EventPump.h"
#include "RecordingScreenSaverControl.h"
#include "ViewerWindowFixture.h"
#include "WindowTestHelpers.h"
#include "platform/Image32View.h"
#include "shared/Debug.h"
#include "viewer/engine/CompleteImage_fm.h"
#include "viewer/engine/FullScreen_fm.h"
#include "viewer/help/Help_fm.h"

namespace lmv::test {
namespace {

// Drives the viewer's full-screen mode through its menu action, keys, mouse and buttons, and
// checks what the windows then show. StartWithPicture must come first: it starts the viewer and
// stores the full-screen window that Panel, PanelShown and Key work on. Enter then switches over
// and waits until the picture is ready there. The tests read widget state such as parents,
// geometry and visibility, and wait wherever a switch between the two windows takes time. Settings
// are stored before the start.
bool CursorHidden() {
    // overrideCursor gives null while no override is set, so the pointer is tested before its
    // shape is read.
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BlankCursor;
}

class FullScreenWindow : public ViewerWindowTest {
protected:
    TfrmLumivista& StartWithPicture() {
        TfrmLumivista& viewer = StartStill(WritePicture("Wide.jpg", 2400, 300), 600, 200);
        fullScreen = viewer.FullScreenWindow();
        return viewer;
    }
    // The assertion needs a void method, and when it fails it ends only Enter: the calling test
    // still goes on.
    void Enter(TfrmLumivista& viewer) {
        viewer.Action("mnuFullScreen")->trigger();
        ASSERT_TRUE(WaitFor([&] { return fullScreen->isVisible() && viewer.DisplayReady; }));
    }
    // Gives null for a name that no child widget carries, and the callers use the result
    // unchecked.
    QWidget* Panel(const char* name) const { return fullScreen->findChild<QWidget*>(QString::fromLatin1(name)); }
    bool PanelShown() const { return Panel("pnlFullScreenControlPanel")->isVisible(); }
    // keyClick has one form for characters and one for Qt::Key, so the number is cast to pick the
    // second.
    void Key(int key) { QTest::keyClick(fullScreen, Qt::Key(key)); }

    // Null until StartWithPicture has run, and set again by it for a newly started viewer.
    TfrmFullScreen* fullScreen = nullptr;
};

TEST_F(FullScreenWindow, CoversTheScreenWithThePictureAndEscapeBringsTheWindowBackWhereItWas) {
    TfrmLumivista& viewer = StartWithPicture();
    // Place and size are taken while still windowed, as the measure for the way back.
    const QPoint windowed = viewer.pos();
    const QSize control = viewer.PictureControl()->size();
    Enter(viewer);
    EXPECT_TRUE(viewer.FullScreen);
    EXPECT_FALSE(viewer.isVisible());
    EXPECT_EQ(fullScreen->geometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_EQ(viewer.PictureControl()->parentWidget(), fullScreen);
    EXPECT_EQ(viewer.PictureControl()->width(), fullScreen->width());
    // The scroll controls are the same widget moved to another parent, not a second set; after
    // leaving they must be under pnlControl again.
    EXPECT_EQ(viewer.findChild<QWidget*>("pnlScroll")->parentWidget(), Panel("pnlFullScreenControlPanel"));
    EXPECT_TRUE(CursorHidden());
    EXPECT_TRUE(fullScreen->PanelHidden);
    // The full-screen window is visible at this point, so a panel reported as not visible is
    // really hidden and not just inside a hidden window.
    for (const char* panel : {"pnlFullScreenControlPanel", "pnlButtons", "pnlDimensions"})
        EXPECT_FALSE(Panel(panel)->isVisible()) << panel;

    Key(Qt::Key_Escape);
    // Coming back loads the picture anew, so size and parent are compared only after that has
    // ended.
    ASSERT_TRUE(WaitFor([&] { return viewer.isVisible() && viewer.DisplayReady && !viewer.LoadInProgress; }));
    EXPECT_FALSE(fullScreen->isVisible());
    EXPECT_FALSE(viewer.FullScreen);
    EXPECT_EQ(viewer.pos(), windowed);
    EXPECT_EQ(viewer.PictureControl()->size(), control);
    EXPECT_NE(viewer.PictureControl()->parentWidget(), fullScreen);
    EXPECT_EQ(viewer.findChild<QWidget*>("pnlScroll")->parentWidget(), viewer.findChild<QWidget*>("pnlControl"));
    EXPECT_FALSE(CursorHidden());
}

TEST_F(FullScreenWindow, EnterAndRightClickShowThePanelEscapeHidesItAndASecondEscapeLeaves) {
    TfrmLumivista& viewer = StartWithPicture();
    Enter(viewer);
    Key(Qt::Key_Return);
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(Panel("pnlButtons")->isVisible());
    EXPECT_TRUE(Panel("pnlDimensions")->isVisible());
    EXPECT_FALSE(fullScreen->PanelHidden);
    EXPECT_FALSE(CursorHidden());
    // The panel stands at the bottom, centred by default; its buttons top right.
    const QRect panel = Panel("pnlFullScreenControlPanel")->geometry();
    // QRect counts its last pixel as inside: a panel flush with the bottom of an 800-high window
    // has its bottom at 799.
    EXPECT_EQ(panel.bottom(), fullScreen->height() - 1);
    // An odd remainder rounds up: a 601-wide panel in a 1280-wide window leaves 679 and stands at
    // 340.
    EXPECT_EQ(panel.left(), (fullScreen->width() - panel.width() + 1) / 2);
    EXPECT_EQ(Panel("pnlButtons")->geometry().right(), fullScreen->width() - 1);
    // The label joins the window's width with the height of the picture control, and ends in a
    // space.
    EXPECT_EQ(fullScreen->findChild<QLabel*>("lblDimensions")->text(),
              QStringLiteral("%1 x %2 ").arg(fullScreen->width()).arg(viewer.PictureControl()->height()));

    Key(Qt::Key_Escape);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(CursorHidden());
    EXPECT_TRUE(fullScreen->isVisible());

    // A right click toggles it too, and a click on the window leaves only while it is hidden.
    QTest::mousePress(fullScreen, Qt::RightButton, {}, {50, 50});
    EXPECT_TRUE(PanelShown());
    QTest::mouseClick(fullScreen, Qt::LeftButton, {}, {50, 50});
    EXPECT_TRUE(fullScreen->isVisible());
    QTest::mousePress(fullScreen, Qt::RightButton, {}, {50, 50});
    EXPECT_FALSE(PanelShown());

    // The right click before has hidden the panel, so this one Escape leaves at once.
    Key(Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([&] { return viewer.isVisible() && !fullScreen->isVisible(); }));
}

TEST_F(FullScreenWindow, WithImageDraggingAClickWhileTheCursorShowsIsADragNotALeave) {
    StoreInteger("ImageDraggingInFullScreen", 1);
    TfrmLumivista& viewer = StartWithPicture();
    // The cursor starts away from 300, 200, so that the later move is a change of place.
    QCursor::setPos(10, 10);
    Enter(viewer);
    // A real move brings the cursor back.
    QCursor::setPos(300, 200);
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 200), QPointF(300, 200), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(viewer.PictureControl(), &move);
    // Without a visible cursor the click below would test the other case, so the test stops here.
    ASSERT_FALSE(CursorHidden());
    QTest::mouseClick(viewer.PictureControl(), Qt::LeftButton, {}, {80, 80});
    EXPECT_TRUE(fullScreen->isVisible());
    EXPECT_FALSE(viewer.isVisible());
}

TEST_F(FullScreenWindow, TheButtonsShowThePanelLeaveAndEndTheViewer) {
    TfrmLumivista& viewer = StartWithPicture();
    Enter(viewer);
    auto button = [&](const char* name) { return fullScreen->findChild<QToolButton*>(QString::fromLatin1(name)); };
    Key(Qt::Key_Return);
    button("sbtFullImage")->click();
    EXPECT_FALSE(PanelShown());
    Key(Qt::Key_Return);
    button("sbtWindow")->click();
    ASSERT_TRUE(WaitFor([&] { return viewer.isVisible() && !fullScreen->isVisible(); }));

    // Closing the full-screen window (its exit button, Alt+F4) ends the viewer.
    Enter(viewer);
    // Leaving and entering again uses the same full-screen window, so its panel must open a second
    // time.
    Key(Qt::Key_Return);
    button("sbtExit")->click();
    EXPECT_TRUE(WaitFor([&] { return viewer.ClosedBeforeRun(); }));
    EXPECT_FALSE(fullScreen->isVisible());
}

TEST_F(FullScreenWindow, TheHelpWindowComesBackToItsPlaceAndTheCKeyCanBeBlocked) {
    StoreInteger("ImageDraggingWhileCompleteImageVisible", 1);
    TfrmLumivista& viewer = StartWithPicture();
    TfrmHelp* help = viewer.HelpWindow();
    help->show();
    help->move(123, 87);
    // The place is read back, as the window system may not put the window exactly where it was
    // asked to.
    const QPoint place = help->pos();
    Enter(viewer);
    // Moved during full screen, so that finding it at the old place afterwards proves it was put
    // back.
    help->move(10, 10);
    Key(Qt::Key_C);
    // With the setting stored above, C leaves the complete-image window hidden.
    EXPECT_FALSE(viewer.findChild<TfrmCompleteImage*>()->isVisible());
    Key(Qt::Key_Escape);
    ASSERT_TRUE(WaitFor([&] { return viewer.isVisible() && !fullScreen->isVisible(); }));
    EXPECT_EQ(help->pos(), place);
}

TEST_F(FullScreenWindow, TheSystemScreenSaverIsHeldOffAsTheSettingSays) {
    // The calls expected over one trip in and out: modes 0 and 1 make none, mode 2 gives false and
    // then true, mode 3 gives false twice.
    const struct {
        int mode;
        std::vector<bool> calls;
    } cases[] = {{0, {}}, {1, {}}, {2, {false, true}}, {3, {false, false}}};
    for (const auto& c : cases) {
        // A new recorder for each mode keeps the calls of one case out of the next.
        ScopedRecordingScreenSaverControl control;
        StoreInteger("DisableScreenSaver", c.mode);
        TfrmLumivista& viewer = StartWithPicture();
        Enter(viewer);
        Key(Qt::Key_Escape);
        ASSERT_TRUE(WaitFor([&] { return viewer.isVisible() && !fullScreen->isVisible(); }));
        EXPECT_EQ(control.Calls(), c.calls) << "mode " << c.mode;
        // Ends this viewer while its recorder still exists and makes room for the next start; the
        // viewer reference must not be used after this.
        window.reset();
    }
}

TEST_F(FullScreenWindow, DirectDisplayScrollsThePictureOnTheFullScreenWindow) {
    // Direct display forced on is a viewer-debug choice.
    StoreInteger("Debug", EncodeDebugFlags(kDebugUnlocked | kDebugViewer));
    StoreInteger("DirectDisplay", 1);
    StoreInteger("AutoDirectDisplay", 0);
    TfrmLumivista& viewer = StartWithPicture();
    Enter(viewer);
    ASSERT_TRUE(viewer.DirectDisplay);
    const Bitmap32& buffer = viewer.DisplayBuffer();
    for (const int position : {0, 250}) {
        viewer.DisplayAtPosition(position, false);
        const QImage shown = fullScreen->grab().toImage();
        for (const QPoint at : {QPoint(5, 5), QPoint(400, 100)})
            EXPECT_EQ(shown.pixel(at) & 0xFFFFFF, buffer.Pixel(at.x() + position, at.y()) & 0xFFFFFF)
                << position << " " << at.x();
    }
}

}  // namespace
}  // namespace lmv::test
