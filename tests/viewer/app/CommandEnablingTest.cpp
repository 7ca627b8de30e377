// Greying the commands around modal windows and long commands: only the
// outermost disable and the enable that matches it change the controls, a
// reset enable restores them from any depth, an unmatched enable changes
// nothing, and while full screen shows only its buttons and the control
// panel follow.
#include <QAction>
#include <QToolButton>

#include "../ViewerWindowFixture.h"
#include "viewer/fullscreen/FullScreen_fm.h"

namespace lmv::test {
namespace {

class CommandEnabling : public ViewerWindowTest {
protected:
    TfrmLumivista& StartWithPicture() { return StartStill(WritePicture("Wide.jpg", 2400, 400), 600, 300); }
    // A menu item, a tool button or a control of the panel, by name.
    bool On(const char* name) const {
        const QString control = QString::fromLatin1(name);
        if (control.startsWith(u"mnu", Qt::CaseInsensitive)) return window->Action(control)->isEnabled();
        return window->findChild<QWidget*>(control)->isEnabled();
    }
    bool FullScreenButtonOn(const char* name) const {
        return window->FullScreenWindow()->findChild<QToolButton*>(QString::fromLatin1(name))->isEnabled();
    }
    // One control of each kind the enabling changes: a menu, a picture item,
    // tool buttons, and the control panel's box and button.
    void ExpectAll(bool on, const char* when) const {
        for (const char* name : {"mnuFiles", "mnuHelp", "mnuFullScreen", "MnuDiscardimage", "tlbOpen", "tlbMirror",
                                 "chbAutoScroll", "sbtResetPosition"})
            EXPECT_EQ(On(name), on) << name << " " << when;
    }
};

TEST_F(CommandEnabling, NestedDisablesStayGreyUntilTheEnableThatMatchesTheFirst) {
    TfrmLumivista& viewer = StartWithPicture();
    ExpectAll(true, "at the start");
    viewer.CommandEnabling().EnableCommands(false, false);
    viewer.CommandEnabling().EnableCommands(false, false);
    EXPECT_EQ(viewer.CommandEnabling().LockDepth(), -2);
    EXPECT_FALSE(viewer.CommandEnabling().CommandsEnabled());
    ExpectAll(false, "after two disables");
    viewer.CommandEnabling().EnableCommands(true, false);
    EXPECT_FALSE(viewer.CommandEnabling().CommandsEnabled());
    ExpectAll(false, "after the inner enable");
    viewer.CommandEnabling().EnableCommands(true, false);
    EXPECT_EQ(viewer.CommandEnabling().LockDepth(), 0);
    EXPECT_TRUE(viewer.CommandEnabling().CommandsEnabled());
    ExpectAll(true, "after the outer enable");
}

TEST_F(CommandEnabling, AnUnmatchedEnableChangesNothingAndAResetEnableRestoresFromAnyDepth) {
    TfrmLumivista& viewer = StartWithPicture();
    // Greyed by another road: an enable at depth 0 leaves them so.
    viewer.Action("mnuFiles")->setEnabled(false);
    viewer.findChild<QWidget*>("sbtResetPosition")->setEnabled(false);
    viewer.CommandEnabling().EnableCommands(true, false);
    EXPECT_EQ(viewer.CommandEnabling().LockDepth(), 0);
    EXPECT_FALSE(On("mnuFiles"));
    EXPECT_FALSE(On("sbtResetPosition"));

    for (int n = 0; n < 3; ++n) viewer.CommandEnabling().EnableCommands(false, false);
    EXPECT_EQ(viewer.CommandEnabling().LockDepth(), -3);
    viewer.CommandEnabling().EnableCommands(true, true);
    EXPECT_EQ(viewer.CommandEnabling().LockDepth(), 0);
    EXPECT_TRUE(viewer.CommandEnabling().CommandsEnabled());
    ExpectAll(true, "after the reset");
    // Nothing is left owing: the next pair acts again.
    viewer.CommandEnabling().EnableCommands(false, false);
    ExpectAll(false, "after a new disable");
}

TEST_F(CommandEnabling, WithoutAPictureTheEnableLeavesOnlyThePictureCommandsGrey) {
    TfrmLumivista& viewer = Start();
    ASSERT_TRUE(viewer.Settings().ImageFileName.empty());
    viewer.CommandEnabling().EnableCommands(false, false);
    viewer.CommandEnabling().EnableCommands(true, false);
    // (The screen-saver menu is hidden here, without a screen saver beside the program, and so disabled.)
    for (const char* menu : {"mnuFiles", "mnuDisplayLocation", "mnuConfiguration", "mnuHelp", "tlbOpen", "tlbCenter",
                             "tlbHelp"})
        EXPECT_TRUE(On(menu)) << menu;
    for (const char* pictureCommand :
         {"tlbFullScreen", "mnuFullScreen", "tlbMirror", "mnuAddmirrorimage", "tlbDimIm", "mnuSetimagedimensions",
          "mnuImageInfo", "mnuApplydefaultparameters", "MnuDiscardimage", "mnuSaveparameters", "tlbCompleteImage",
          "chbAutoScroll", "sbtASLeft"})
        EXPECT_FALSE(On(pictureCommand)) << pictureCommand;
}

TEST_F(CommandEnabling, WhileFullScreenShowsOnlyItsButtonsAndTheControlPanelChange) {
    TfrmLumivista& viewer = StartWithPicture();
    viewer.Action("mnuFullScreen")->trigger();
    ASSERT_TRUE(WaitFor([&] { return viewer.FullScreenWindow()->isVisible() && viewer.DisplayReady(); }));
    const char* const buttons[] = {"sbtLoadImage", "sbtFullImage", "sbtWindow", "sbtExit"};
    viewer.CommandEnabling().EnableCommands(false, false);
    for (const char* button : buttons) EXPECT_FALSE(FullScreenButtonOn(button)) << button;
    EXPECT_FALSE(On("chbAutoScroll"));
    EXPECT_FALSE(On("sbtResetPosition"));
    // The main window's menus and tool bar keep the state they had.
    for (const char* kept : {"mnuFiles", "mnuFullScreen", "tlbOpen", "tlbMirror"}) EXPECT_TRUE(On(kept)) << kept;
    viewer.CommandEnabling().EnableCommands(true, false);
    for (const char* button : buttons) EXPECT_TRUE(FullScreenButtonOn(button)) << button;
    EXPECT_TRUE(On("chbAutoScroll"));
}

}  // namespace
}  // namespace lmv::test
