// The viewer's window on a real desktop with a window manager, when the
// desktop changes under it: the window iconified and brought back.
// Each test runs in a copy of the test program on a desktop of its own.
#include <filesystem>

#include <QAction>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "ManagedDesktop.h"
#include "TestInChild.h"
#include "ViewerWindowFixture.h"
#include "XWindows.h"
#include "viewer/engine/FullScreen_fm.h"

namespace lmv::test {
namespace {

class DesktopChanges : public ViewerWindowTest {
protected:
    // False in this process, after the test ran in a copy on a desktop of
    // that size; true in the copy, which then runs the test.
    static bool OnDesktopOfItsOwn(int width, int height) {
        if (QGuiApplication::platformName() == "xcb" && InTestChild()) return true;
        EXPECT_FALSE(InTestChild()) << "the copy did not get the X display";
        if (InTestChild()) return false;
        const ManagedDesktop desktop(width, height);
        EXPECT_TRUE(desktop.Running()) << desktop.Failure();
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

    // Whether the picture moves within the time.
    bool Moves(TfrmLumivista& viewer, int timeoutMs) {
        const int from = viewer.PositionInImage;
        return WaitFor([&] { return viewer.PositionInImage != from; }, timeoutMs);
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

}  // namespace
}  // namespace lmv::test
