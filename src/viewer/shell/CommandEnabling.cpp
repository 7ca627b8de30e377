// Greying out the commands around modal dialogs and long commands; the
// nesting counter lets only the outermost pair change the controls.
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

#include "shared/VirtualScreen_fm.h"
#include "viewer/engine/Dimensions_fm.h"
#include "viewer/engine/FullScreen_fm.h"
#include "viewer/engine/PositionBar.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/ToolBarPanel.h"

namespace lmv {

// Recomputes the enabled state of menus, tool buttons and panel controls from the viewer's current
// state, rather than saving and restoring what was there before. EnableCommands first moves
// CommandLockDepth, which is 0 when nothing is locked and negative inside nested disables, and
// goes on only when a call leaves or reaches 0, or resets. Main-window items are skipped while the
// full-screen window is visible; the control panel and full-screen buttons are set either way.
// EnableAllCommands ignores these conditions and switches the listed items on, so a later acting
// EnableCommands call is what puts the real states back.
void TfrmLumivista::EnableCommands(bool enable, bool reset) {
    // Only the outermost disable and its matching enable change the controls.
    bool act = false;
    if (!enable) {
        --CommandLockDepth;
        // Two nested pairs run 0, -1, -2, -1, 0: the first disable acts at -1, the inner pair does
        // nothing, and the last enable acts on reaching 0. An enable without reset at depth 0
        // matches no branch and changes nothing.
        act = CommandLockDepth == -1;
    } else if (reset) {
        // A reset drops outstanding disables at once and acts even when the depth was already 0,
        // which makes it a plain refresh. The enables still owed by outer callers then find depth
        // 0 and do nothing.
        CommandLockDepth = 0;
        act = true;
    } else if (CommandLockDepth < 0) {
        ++CommandLockDepth;
        act = CommandLockDepth == 0;
    }
    // Set before the early return, so the flag is right after inner calls too: at depth -1 on the
    // way up it is still false.
    CommandsEnabled = CommandLockDepth == 0;
    if (!act) return;

    const bool e = enable;
    // Most picture commands need both flags: e for no lock, p for a loaded picture.
    const bool p = !ImageFileName.empty();
    auto enableItems = [this](std::initializer_list<const char*> names, bool on) {
        for (const char* name : names) Action(name)->setEnabled(on);
    };
    auto enableButtons = [this](std::initializer_list<const char*> names, bool on) {
        for (const char* name : names) ToolBar->Button(name)->setEnabled(on);
    };
    // Menus and tool buttons of the main window (the full-screen window keeps its own).
    if (!frmFullScreen->isVisible()) {
        // The fit button is shown pressed only when width and height are both automatic; either
        // one alone leaves it up.
        FitToDesktopDown = frmDimensions->AutoWidth && frmDimensions->AutoHeight;
        ToolBar->Button("tlbFitToScreen")->setChecked(FitToDesktopDown);
        enableItems({"mnuFiles", "mnuScreenSaver", "mnuDisplayLocation", "mnuConfiguration", "mnuHelp"}, e);
        // Read back from the action, so this has to follow the line that sets mnuScreenSaver.
        Action("mnuShow")->setEnabled(Action("mnuScreenSaver")->isEnabled());
        enableButtons({"tlbOpen", "tlbCenter", "tlbTopLeft", "tlbTopRight", "tlbBottomLeft", "tlbBottomRight",
                       "tlbShow", "tlbHelp", "tlbContextHelp"},
                      e);
        enableItems({"mnuCompleteImage", "mnuMovie", "mnuFullScreen", "mnuAddmirrorimage", "mnuSetimagedimensions",
                     "mnuImageInfo", "mnuApplydefaultparameters", "MnuDiscardimage", "mnuSaveparameters"},
                    e && p);
        enableButtons({"tlbCompleteImage", "tlbFullScreen", "tlbMirror", "tlbDimIm"}, e && p);
        // Fitting is blocked while the increment is taken from the width, even with a picture
        // loaded and no lock.
        Action("mnuFitToScreen")->setEnabled(e && p && !IncrementFromWidth);
        ToolBar->Button("tlbFitToScreen")->setEnabled(e && p && !IncrementFromWidth);
        // A global sound makes the sound commands usable without a picture; without a sound card
        // nothing does.
        const bool sound = SoundCardPresent && e && (p || GlobalSound);
        enableItems({"mnuSoundEnabled", "mnuSoundFilename"}, sound);
        // Enabling its menu enables the sub-menu again; without a device it stays off.
        Action("mnuSoundPlayer")->setEnabled(SoundCardPresent);
        ToolBar->Button("tlbSoundEnabled")->setEnabled(sound);
        // These depend on the picture alone, so a disable call leaves them enabled while one is
        // loaded.
        enableItems({"mnuSlideShow", "mnuSynchronizeOnFrame", "mnuIncrementfromImageWidth", "mnuOrientation",
                     "mnuPositioninimagedisplay", "mnuStretchfilter", "mnuHideControlPanel", "mnuHideToolbar",
                     "mnuFullScreenLoading", "mnuBackgroundcolor"},
                    p);
        // Reversing needs a picture larger than the view along the scroll axis: 600 visible of 800
        // scaled gives true, 800 of 800 gives false.
        const bool shorter = ScrollAxis == 2 ? VisibleHeight < ScaledHeight : VisibleWidth < ScaledWidth;
        Action("mnuAutoReverse")->setEnabled(p && shorter);
        // Uses the mnuAutoReverse state set just above; swapping the two lines would test the
        // previous picture's state.
        Action("mnuReverseDelay")->setEnabled(AutoReverseActive && Action("mnuAutoReverse")->isEnabled());
        Action("mnuDisplayModeForFullScreen")->setEnabled(p && !frmVirtualScreen->IsVirtualScreenUsed());
        Action("mnuAllowDragToResize")->setEnabled(e && !NoBorders);
        Action("mnuShowPositionDoubleBuffer")->setEnabled(e && ShowPositionInCompleteImage);
        // Here the timer controls follow the scroll check box without regard to e; while
        // AutoScroll is on, the later loop overrides them with e and p.
        for (QWidget* w : {static_cast<QWidget*>(lblTimer), static_cast<QWidget*>(sbtTimerMoins),
                           static_cast<QWidget*>(lblScrollTimer), static_cast<QWidget*>(sbtTimerPlus)})
            w->setEnabled(chbAutoScroll->isChecked());
        ToolBar->Button("tlbImageInfo")->setEnabled(e && Action("mnuImageInfo")->isEnabled());
    }
    // The control panel and the full-screen window's buttons.
    frmFullScreen->EnableButtons(e);
    for (QWidget* w : {static_cast<QWidget*>(chbAutoScroll), static_cast<QWidget*>(sbtASLeft),
                       static_cast<QWidget*>(sbtASRight), static_cast<QWidget*>(sbtResetPosition),
                       static_cast<QWidget*>(pnlPosition), static_cast<QWidget*>(lblInc),
                       static_cast<QWidget*>(lblScrollIncrement)})
        w->setEnabled(e && p);
    // With the increment taken from the width, the minus and plus buttons keep whatever state they
    // already have.
    if (!IncrementFromWidth) {
        sbtMoins->setEnabled(e && p);
        sbtPlus->setEnabled(e && p);
    }
    if (AutoScroll)
        for (QWidget* w : {static_cast<QWidget*>(lblTimer), static_cast<QWidget*>(sbtTimerMoins),
                           static_cast<QWidget*>(lblScrollTimer), static_cast<QWidget*>(sbtTimerPlus)})
            w->setEnabled(e && p);
    // While the full-screen window is visible the menu block above is skipped, so this reads the
    // state mnuAutoReverse was last given.
    const bool stops = AutoReverseActive && Action("mnuAutoReverse")->isEnabled() && p;
    pnlPosInImage->shpLeftStop->setVisible(stops);
    pnlPosInImage->shpRightStop->setVisible(stops);
    if (IncrementFromWidth) lblScrollIncrement->setText(QString::number(VisibleLength()));
}

// Context-help mode: every command can be clicked for its help. The nesting
// depth is left as it is.
void TfrmLumivista::EnableAllCommands() {
    for (const char* name : {"mnuCompleteImage", "mnuMovie", "mnuFitToScreen", "mnuFullScreen", "mnuSoundEnabled",
                             "mnuSoundFilename", "mnuAddmirrorimage", "mnuSetimagedimensions", "mnuSlideShow",
                             "mnuSynchronizeOnFrame", "mnuIncrementfromImageWidth", "mnuAutoReverse", "mnuReverseDelay",
                             "mnuOrientation", "mnuPositioninimagedisplay", "mnuStretchfilter",
                             "mnuDisplayModeForFullScreen", "mnuHideControlPanel", "mnuHideToolbar",
                             "mnuFullScreenLoading", "mnuBackgroundcolor", "mnuImageInfo", "mnuApplydefaultparameters",
                             "MnuDiscardimage", "mnuSaveparameters", "mnuAllowDragToResize",
                             "mnuShowPositionDoubleBuffer"})
        Action(name)->setEnabled(true);
    for (const char* name : {"tlbCompleteImage", "tlbFitToScreen", "tlbFullScreen", "tlbSoundEnabled", "tlbMirror",
                             "tlbDimIm", "tlbImageInfo"})
        ToolBar->Button(name)->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(chbAutoScroll), static_cast<QWidget*>(sbtASLeft),
                       static_cast<QWidget*>(sbtASRight), static_cast<QWidget*>(sbtResetPosition),
                       static_cast<QWidget*>(pnlPosition), static_cast<QWidget*>(lblInc),
                       static_cast<QWidget*>(lblScrollIncrement), static_cast<QWidget*>(sbtMoins),
                       static_cast<QWidget*>(sbtPlus), static_cast<QWidget*>(lblTimer),
                       static_cast<QWidget*>(sbtTimerMoins), static_cast<QWidget*>(lblScrollTimer),
                       static_cast<QWidget*>(sbtTimerPlus)})
        w->setEnabled(true);
    // The stop markers appear even when automatic reversing is off, because they too can be
    // clicked for help.
    pnlPosInImage->shpLeftStop->show();
    pnlPosInImage->shpRightStop->show();
}

}  // namespace lmv
