// The window's place: the corner and centre commands, the fit to the desktop
// and its button, the virtual-screen command, and the dialogs its commands
// open standing over the picture.
#include <cstdlib>

#include <QCheckBox>
#include <QCursor>
#include <QPushButton>

#include "../LayoutWindowFixture.h"
#include "TestInChild.h"
#include "platform/Registry.h"
#include "shared/DesktopFunctions.h"
#include "shared/VirtualScreen_fm.h"
#include "viewer/window/Dimensions_fm.h"

namespace lmv::test {
namespace {

class WindowPlacement : public LayoutWindowTest {};

TEST_F(WindowPlacement, TheCornerAndCentreCommandsPlaceTheWindowOnTheWorkArea) {
    TfrmLumivista& viewer = StartWithPicture();
    const QRect area = GetWorkArea();
    struct Case {
        const char* command;
        QPoint at;
    };
    // The expected places below are worked out from this one frame size, so the corner and centre
    // commands must move the window without resizing it.
    const QSize frame = viewer.frameGeometry().size();
    // QRect::right() is left + width - 1, so the right and bottom places are built from width and
    // height instead: a 1024 wide area at 0 and a 300 wide frame give x = 724, and the frame's
    // last column is 1023. The centre adds 1 before halving, so an odd remainder rounds up: 1024 -
    // 301 = 723 gives 362, not 361.
    for (const Case& c : {
             Case{"mnuTopLeft", area.topLeft()},
             Case{"mnuTopRight", {area.left() + area.width() - frame.width(), area.top()}},
             Case{"mnuBottomLeft", {area.left(), area.top() + area.height() - frame.height()}},
             Case{"mnuBottomRight",
                  {area.left() + area.width() - frame.width(), area.top() + area.height() - frame.height()}},
             Case{"mnuDesktopCenter", {area.left() + (area.width() - frame.width() + 1) / 2,
                                       area.top() + (area.height() - frame.height() + 1) / 2}},
         }) {
        // The window is not put back between cases, so each command starts from the place the one
        // before it left.
        viewer.Action(c.command)->trigger();
        EXPECT_EQ(viewer.frameGeometry().topLeft(), c.at) << c.command;
    }
    // The tool buttons run the same commands.
    ToolButton("tlbTopLeft")->click();
    // The loop ended at the centre, so in an area larger than the frame this holds only if the
    // click moved the window.
    EXPECT_EQ(viewer.frameGeometry().topLeft(), area.topLeft());
}

TEST_F(WindowPlacement, FitToDesktopFillsTheWorkAreaAndACornerCommandLeavesIt) {
    TfrmLumivista& viewer = StartWithPicture();
    const QRect area = GetWorkArea();
    ToolButton("tlbFitToScreen")->click();
    EXPECT_TRUE(viewer.Dimensions()->AutoWidth && viewer.Dimensions()->AutoHeight);
    EXPECT_EQ(Stored("AutoWidth"), 1);
    EXPECT_EQ(viewer.frameGeometry().size(), area.size());
    EXPECT_TRUE(ToolButton("tlbFitToScreen")->isChecked());
    EXPECT_TRUE(viewer.Placement().FitToDesktopPressed());
    viewer.Action("mnuFitToScreen")->trigger();  // already fitted: stays pressed
    EXPECT_TRUE(ToolButton("tlbFitToScreen")->isChecked());

    viewer.Action("mnuBottomRight")->trigger();
    EXPECT_FALSE(viewer.Dimensions()->AutoWidth || viewer.Dimensions()->AutoHeight);
    EXPECT_EQ(Stored("AutoHeight"), 0);
    EXPECT_FALSE(ToolButton("tlbFitToScreen")->isChecked());
    // The size matters as much as the place here: a window still filling the work area would pass
    // the bottom right check below without having left the fit.
    EXPECT_EQ(Picture(), QSize(600, 300));
    EXPECT_EQ(viewer.frameGeometry().bottomRight(), area.bottomRight());
    EXPECT_TRUE(viewer.DisplayReady());
}

TEST_F(WindowPlacement, TheVirtualScreenDialogMakesTheDesktopTwoScreensWide) {
    // Two monitors side by side, the second starting at x = 1024 where the first ends. When
    // OnMonitors answers false the body stops here and checks nothing.
    if (!OnMonitors({{0, 0, 1024, 768}, {1024, 0, 1024, 768}})) return;
    // Stored before the viewer starts, so that it comes up fitted in width and its frame has to
    // grow with the work area: from 1024 to 2048 pixels here.
    StoreInteger("AutoWidth", 1);
    TfrmLumivista& viewer = StartWithPicture();
    const int screenWidth = PrimaryScreenSize().width();
    // Set before the command is triggered, because the checks right after the trigger rely on the
    // dialog having been handled by then. The test of the kind must come before the cast, which is
    // unchecked.
    whileOpen = [&](const ModalRequest& request) {
        if (request.kind != "virtual-screen") return;
        auto* dialog = static_cast<TfrmVirtualScreen*>(request.window);
        dialog->chbEnableVirtualScreen->click();
        dialog->SaveVirtualScreenSettings();
    };
    answer = 1;
    viewer.Action("mnuVirtualScreen")->trigger();
    EXPECT_EQ(GetWorkArea().width(), 2 * screenWidth);
    EXPECT_EQ(viewer.frameGeometry().width(), 2 * screenWidth);
    EXPECT_TRUE(viewer.MenuChecked("mnuVirtualScreen"));
    EXPECT_FALSE(viewer.Action("mnuDisplayFrequencySettings")->isEnabled());
    EXPECT_FALSE(viewer.Action("mnuDisplayModeForFullScreen")->isEnabled());
    // Read through a Registry object made here, so the check covers the stored value and not just
    // the viewer's own state.
    EXPECT_EQ(Registry().ReadBool(ProductKey("Lumivista"), "VirtualDisplayEnabled"), true);
}

// Both ways a command's dialog is placed: the dimensions dialog through the
// dialogs, the virtual-screen dialog by the placement itself.
TEST_F(WindowPlacement, ACommandsDialogStandsCentredOverThePictureWithThePointerOnItsOk) {
    TfrmLumivista& viewer = StartWithPicture();
    viewer.Action("mnuDesktopCenter")->trigger();
    // Twice a rectangle's centre, exact in whole pixels.
    const auto twiceCentre = [](const QRect& r) { return QPoint(2 * r.left() + r.width(), 2 * r.top() + r.height()); };
    const QWidget& picture = *viewer.PictureControl();
    // Doubling avoids the half pixel that QRect::center() drops: left 10 and width 5 give 2 * 10 +
    // 5 = 25, a centre of 12.5, where center() says 12.
    const QPoint pictureCentre = twiceCentre(QRect(picture.mapToGlobal(QPoint(0, 0)), picture.size()));
    // What the window's frame adds to its content, used below to estimate the dialog's outer size.
    const QSize frame = viewer.frameGeometry().size() - viewer.size();
    struct Case {
        const char* command;
        const char* kind;
    };
    for (const Case& c : {Case{"mnuSetimagedimensions", "dimensions"}, Case{"mnuVirtualScreen", "virtual-screen"}}) {
        // The checks inside the handler count for nothing if it never runs for this kind, so this
        // flag is tested after the trigger.
        bool seen = false;
        // The handler holds references to c and seen, so it is valid for this round only; the next
        // round replaces it before its own trigger.
        whileOpen = [&](const ModalRequest& request) {
            if (request.kind != c.kind) return;
            seen = true;
            // Not shown yet, the dialog is framed as the main window is.
            const QRect outer(request.window->pos(), request.window->size() + frame);
            const QPoint offCentre = twiceCentre(outer) - pictureCentre;
            // In doubled units 1 is half a pixel, which is unavoidable when one size is odd and
            // the other even: 301 in 600 at x = 149 gives 599 against 600.
            EXPECT_LE(std::abs(offCentre.x()), 1) << c.command;
            EXPECT_LE(std::abs(offCentre.y()), 1) << c.command;
            const auto* ok = request.window->findChild<QPushButton*>("sbtOk");
            // A failed ASSERT returns from the lambda only, which is enough to keep the null
            // pointer from being used below.
            ASSERT_NE(ok, nullptr) << c.command;
            EXPECT_TRUE(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()).contains(QCursor::pos())) << c.command;
        };
        answer = 2;
        viewer.Action(c.command)->trigger();
        EXPECT_TRUE(seen) << c.command;
    }
}

}  // namespace
}  // namespace lmv::test
