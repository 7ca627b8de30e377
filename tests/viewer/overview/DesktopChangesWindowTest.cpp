// The viewer's window on a real desktop with a window manager, when the
// desktop changes under it: the window iconified and brought back, the
// screen made smaller as a resolution change makes it.
// Each test runs in a copy of the test program on a desktop of its own.
#include <filesystem>

#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "../ViewerWindowFixture.h"
#include "CaptionFit.h"
#include "ManagedDesktop.h"
#include "ScreenResize.h"
#include "TestInChild.h"
#include "XWindows.h"
#include "platform/Image32View.h"
#include "viewer/fullscreen/FullScreen_fm.h"
#include "viewer/overview/CompleteImageGeometry.h"
#include "viewer/overview/CompleteImage_fm.h"
#include "viewer/web/ImageInfo_fm.h"

namespace lmv::test {
namespace {

class DesktopChanges : public ViewerWindowTest {
protected:
    // False in this process, after the test ran in a copy on a desktop of
    // that size; true in the copy, which then runs the test.
    static bool OnDesktopOfItsOwn(int width, int height, const std::string& resources = {},
                                  const std::vector<QRect>& monitors = {}) {
        if (QGuiApplication::platformName() == "xcb" && InTestChild()) return true;
        EXPECT_FALSE(InTestChild()) << "the copy did not get the X display";
        if (InTestChild()) return false;
        const ManagedDesktop desktop(width, height, monitors);
        EXPECT_TRUE(desktop.Running()) << desktop.Failure();
        if (!resources.empty()) SetXResources(desktop.DisplayName(), resources);
        if (desktop.Running())
            RunCurrentTestInChild({{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", QString::fromStdString(desktop.DisplayName())}});
        return false;
    }

    TfrmLumivista& StartScrolling() {
        StoreInteger("AutoScroll", 1);
        StoreInteger("ScrollTimer", 10);
        StoreInteger("ScrollIncrement", 1);
        StoreInteger("ImageWidth", 600);
        StoreInteger("ImageHeight", 200);
        TfrmLumivista& viewer = Start({WritePicture("Wide.jpg", 3000, 300).string()});
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        return viewer;
    }

    // Whether the screen shows the display buffer's window at the position of the picture.
    static ::testing::AssertionResult ShowsThePosition(TfrmLumivista& viewer) {
        const Image32View& picture = *viewer.PictureControl();
        const QPoint origin = viewer.findChild<QWidget*>("ClientArea")->mapToGlobal(picture.pos());
        const Bitmap32& buffer = picture.Bitmap();
        for (const int x : {0, 41, 123, 305, 477, picture.width() - 1})
            for (const int y : {10, 100, picture.height() - 1}) {
                const std::optional<Color32> shown = ScreenPixel("", origin.x() + x, origin.y() + y);
                const Color32 expected = buffer.ScanLine(y)[viewer.Settings().PositionInImage + x] & 0xFFFFFF;
                if (!shown || (*shown & 0xFFFFFF) != expected)
                    return ::testing::AssertionFailure() << "at " << x << "," << y << " of the picture, position "
                                                         << viewer.Settings().PositionInImage << ": " << std::hex
                                                         << (shown ? *shown & 0xFFFFFF : 0) << " for " << expected;
            }
        return ::testing::AssertionSuccess();
    }

    // A window of another program over that part of the screen for a moment, as a menu is.
    static void CoverForAMoment(const QRect& area) {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const xcb_window_t cover = xcb_generate_id(connection);
        const std::uint32_t values[] = {screen->black_pixel, 1};
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, cover, screen->root, std::int16_t(area.x()),
                          std::int16_t(area.y()), std::uint16_t(area.width()), std::uint16_t(area.height()), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(connection, cover);
        xcb_flush(connection);
        QTest::qWait(300);
        xcb_destroy_window(connection, cover);
        xcb_flush(connection);
        xcb_disconnect(connection);
    }

    // Whether the picture moves within the time.
    bool Moves(TfrmLumivista& viewer, int timeoutMs) {
        const int from = viewer.Settings().PositionInImage;
        return WaitFor([&] { return viewer.Settings().PositionInImage != from; }, timeoutMs);
    }
};

// Nothing shows while iconified, so the picture waits where it was and goes
// on from there when the window is back.
TEST_F(DesktopChanges, AnIconifiedViewerStopsScrollingAndGoesOnWhenItIsBack) {
    if (!OnDesktopOfItsOwn(1280, 800)) return;
    TfrmLumivista& viewer = StartScrolling();
    ASSERT_TRUE(Moves(viewer, 5000));

    IconifyWindow("", xcb_window_t(viewer.winId()));
    ASSERT_TRUE(WaitFor([&] { return viewer.isMinimized(); }));
    QTest::qWait(100);  // a tick already on its way
    EXPECT_FALSE(Moves(viewer, 600)) << "the picture scrolls while nothing shows it";

    ActivateWindow("", xcb_window_t(viewer.winId()));
    ASSERT_TRUE(WaitFor([&] { return !viewer.isMinimized(); }));
    EXPECT_TRUE(Moves(viewer, 5000));

    // The same for the full-screen window, which then shows the picture.
    viewer.Action("mnuFullScreen")->trigger();
    QWidget& full = *viewer.FullScreenWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&full));
    ASSERT_TRUE(Moves(viewer, 5000));
    IconifyWindow("", xcb_window_t(full.winId()));
    ASSERT_TRUE(WaitFor([&] { return full.isMinimized(); }));
    QTest::qWait(100);
    EXPECT_FALSE(Moves(viewer, 600)) << "the picture scrolls while nothing shows it";
    ActivateWindow("", xcb_window_t(full.winId()));
    ASSERT_TRUE(WaitFor([&] { return !full.isMinimized(); }));
    EXPECT_TRUE(Moves(viewer, 5000));
}

// The screen shrinks from 1920 x 1080 to 1280 x 800 under a window near its
// bottom right corner and an open complete image: both come back onto the
// smaller desktop.
TEST_F(DesktopChanges, ASmallerScreenBringsTheWindowAndTheCompleteImageBackOnIt) {
    if (!OnDesktopOfItsOwn(1920, 1080)) return;
    StoreInteger("ImageDraggingWhileCompleteImageVisible", 1);  // the overview stays open beside the window
    TfrmLumivista& viewer = StartScrolling();
    viewer.move(1500, 700);
    ASSERT_TRUE(WaitFor([&] { return viewer.frameGeometry().topLeft() == QPoint(1500, 700); }));
    viewer.Action("mnuCompleteImage")->trigger();
    auto* overview = viewer.findChild<TfrmCompleteImage*>("frmCompleteImage");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(overview));

    ASSERT_TRUE(ResizeScreen("", 1280, 800));
    const auto onDesktop = [](const QWidget& window) {
        return QGuiApplication::primaryScreen()->availableGeometry().contains(window.frameGeometry());
    };
    ASSERT_TRUE(WaitFor([] { return QGuiApplication::primaryScreen()->geometry().size() == QSize(1280, 800); }));
    EXPECT_TRUE(WaitFor([&] { return onDesktop(viewer); })) << viewer.frameGeometry().x() << "," << viewer.frameGeometry().y();
    EXPECT_TRUE(WaitFor([&] { return onDesktop(*overview); }))
        << overview->frameGeometry().x() << "," << overview->frameGeometry().y() << " " << overview->frameGeometry().width();
    EXPECT_TRUE(Moves(viewer, 5000)) << "the picture scrolls on";
}

// One screen split into two unequal monitors and full screen on the virtual
// screen as it stands ready: the complete image, built as wide as the
// desktop, stands where the viewer puts it, though the window manager keeps a
// window it maps on one monitor; and again when shown once more.
TEST_F(DesktopChanges, OnTwoUnequalMonitorsTheCompleteImageStandsWhereTheViewerPutsIt) {
    if (!OnDesktopOfItsOwn(3200, 1080, {}, {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}})) return;
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    StoreInteger("ImageDraggingWhileCompleteImageVisible", 1);  // not modal: the test goes on while it shows
    StoreInteger("VirtualScreenAdvancedSettings", 1);
    StoreInteger("VirtualDisplayEnabled", 1);
    TfrmLumivista& viewer = StartScrolling();
    const QRect desktop(0, 0, 3200, 1080);
    viewer.Action("mnuFullScreen")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer.FullScreenWindow()));
    ASSERT_TRUE(WaitFor([&] { return viewer.FullScreenWindow()->geometry() == desktop; }));
    for (int showing = 0; showing < 2; ++showing) {
        viewer.Action("mnuCompleteImage")->trigger();
        auto* overview = viewer.findChild<TfrmCompleteImage*>("frmCompleteImage");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(overview));
        const QRect area = overview->handlers.area().rect;
        EXPECT_TRUE(desktop.contains(area)) << area.width();
        const auto asked = [&] {
            return DisplayLocationTopLeft(overview->DisplayLocation, area, overview->frameGeometry().size());
        };
        EXPECT_TRUE(WaitFor([&] { return overview->frameGeometry().topLeft() == asked(); }))
            << "showing " << showing << ": at " << overview->frameGeometry().x() << "," << overview->frameGeometry().y()
            << " for " << asked().x() << "," << asked().y();
        EXPECT_TRUE(desktop.contains(overview->frameGeometry()))
            << overview->frameGeometry().x() << " " << overview->frameGeometry().width();
        EXPECT_GT(overview->frameGeometry().width(), 1920) << "the test needs a window wider than one monitor";
        QTest::keyClick(overview, Qt::Key_Escape);
        ASSERT_TRUE(WaitFor([&] { return !overview->isVisible(); }));
    }
}

// Full screen on a screen that becomes smaller lays itself out for it: the
// window, its picture and its control panel take the new size.
TEST_F(DesktopChanges, FullScreenLaysItselfOutForAScreenThatBecameSmaller) {
    if (!OnDesktopOfItsOwn(1920, 1080)) return;
    TfrmLumivista& viewer = StartScrolling();
    viewer.Action("mnuFullScreen")->trigger();
    TfrmFullScreen& full = *viewer.FullScreenWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&full));
    ASSERT_TRUE(WaitFor([&] { return full.geometry().size() == QSize(1920, 1080); }));

    ASSERT_TRUE(ResizeScreen("", 1280, 800));
    const QRect screen(0, 0, 1280, 800);
    EXPECT_TRUE(WaitFor([&] { return full.geometry() == screen; })) << full.geometry().width();
    EXPECT_TRUE(WaitFor([&] { return viewer.PictureControl()->height() <= 800 && viewer.DisplayReady(); }))
        << viewer.PictureControl()->height();
    full.ToggleFullScreenPanel();
    const QWidget* panel = full.findChild<QWidget*>("pnlFullScreenControlPanel");
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(screen.contains(QRect(panel->mapTo(&full, QPoint(0, 0)), panel->size())))
        << panel->x() << "," << panel->y();
    EXPECT_EQ(panel->y() + panel->height(), 800);
}

// A desktop of high density, set as X11 desktops set it: the fonts keep the
// 96-dpi sizes the windows keep, so every caption still fits its control.
TEST_F(DesktopChanges, AtHighDensityTheMainAndTheInformationWindowsCaptionsFit) {
    if (!OnDesktopOfItsOwn(1920, 1080, "Xft.dpi:\t192\n")) return;
    TfrmLumivista& viewer = StartScrolling();
    QMenuBar* bar = viewer.menuBar();
    for (QAction* menu : bar->actions()) {
        if (!menu->isVisible()) continue;
        const QRect at = bar->actionGeometry(menu);
        EXPECT_TRUE(!at.isEmpty() && bar->rect().contains(at)) << menu->text().toStdString() << " at " << at.x();
    }
    EXPECT_EQ(Joined(CutCaptions(viewer.findChild<QWidget*>("pnlScroll"))), "");

    std::string faults = "not shown";
    whileOpen = [&](const ModalRequest& request) {
        if (request.kind != "image-info") return;
        auto& info = *static_cast<TfrmImageInfo*>(request.window);
        std::vector<std::string> found = CutCaptions(&info);
        // The gradient background, a control without a name, lies under all by design.
        for (const std::string& fault : MisplacedControls(&info))
            if (fault.rfind(": ", 0) != 0 && fault.rfind(" covers ", 0) != 0) found.push_back(fault);
        faults = Joined(found);
    };
    viewer.Action("mnuImageInfo")->trigger();
    EXPECT_EQ(faults, "");
}

// Direct display puts each tick's frame straight onto the screen: the screen
// shows the picture where it stands, also where another window lay over it
// for a moment while the picture waits for its next tick.
TEST_F(DesktopChanges, DirectDisplayShowsTheTicksFramesAndTheLastOneAgainWhereAWindowLay) {
    if (!OnDesktopOfItsOwn(1280, 800)) return;
    TfrmLumivista& viewer = StartScrolling();
    viewer.Action("mnuDirectDisplayOn")->trigger();
    ASSERT_TRUE(viewer.Settings().DirectDisplay);
    ASSERT_TRUE(Moves(viewer, 5000));
    ASSERT_TRUE(WaitFor([&] { return viewer.Settings().PositionInImage > 40; }, 10000));
    // The next tick in a minute: the picture stands still with a tick's frame on the screen.
    viewer.Options().SetScrollTimer(60000);
    QTest::qWait(200);  // the tick that the change sends at once
    EXPECT_TRUE(WaitFor([&] { return bool(ShowsThePosition(viewer)); }, 3000)) << ShowsThePosition(viewer);

    const Image32View& picture = *viewer.PictureControl();
    const QPoint origin = viewer.findChild<QWidget*>("ClientArea")->mapToGlobal(picture.pos());
    CoverForAMoment(QRect(origin, picture.size()));
    QTest::qWait(300);
    EXPECT_TRUE(ShowsThePosition(viewer));
}

}  // namespace
}  // namespace lmv::test
