/*
 * Works out afresh which commands can be used, from the picture's name, the settings, the sound
 * device, the display geometry and the scrolling state. EnableCommands counts the nesting and, for
 * an outermost call or a reset, runs the main window's pass and then the panel's, both with the
 * same two flags. The order matters, since the panel's pass can overrule the timer row set by the
 * first. Actions and widgets are reached by name, and nothing but the depth is kept between calls.
 */
#include "viewer/app/CommandEnabling.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

#include "shared/VirtualScreen_fm.h"
#include "viewer/fullscreen/FullScreen_fm.h"
#include "viewer/menus/ViewerMenus.h"
#include "viewer/settings/ViewerSettings.h"

namespace lmv {
namespace {

// The timer row follows the scroll switch.
constexpr std::initializer_list<const char*> kTimerControls = {"lblTimer", "sbtTimerMoins", "lblScrollTimer",
                                                                "sbtTimerPlus"};

}  // namespace

TCommandEnabling::TCommandEnabling(TViewerServices& services, TViewerMenus& menus)
    : services_(services), menus_(menus) {}

void TCommandEnabling::EnableCommands(bool enable, bool reset) {
    // Only the outermost disable and its matching enable change the controls.
    bool act = false;
    // The depth runs downwards: two nested disables give -1 (acts) and -2 (does not), then two
    // enables give -1 (does not) and 0 (acts).
    if (!enable) {
        --CommandLockDepth;
        act = CommandLockDepth == -1;
    } else if (reset) {
        // A reset drops all open disables at once and acts even at depth 0, so it also refreshes
        // the states.
        CommandLockDepth = 0;
        act = true;
    } else if (CommandLockDepth < 0) {
        // A plain enable at depth 0 has no disable to match and changes nothing, so the depth
        // cannot rise above 0.
        ++CommandLockDepth;
        act = CommandLockDepth == 0;
    }
    if (!act) return;
    const bool picture = !services_.Settings().ImageFileName.empty();
    // While the full-screen window shows, only the panel's pass runs and this one leaves the main
    // window's commands as they were.
    if (!services_.Windows().FullScreenWindow()->isVisible()) EnableMainWindowCommands(enable, picture);
    EnablePanelCommands(enable, picture);
}

void TCommandEnabling::EnableMainWindowCommands(bool e, bool p) {
    const ViewerSettings& settings = services_.Settings();
    const TDimensionValues dimensions = services_.ImageDimensions().DimensionValues();
    services_.WindowPlacement().ShowFitToDesktopPressed(dimensions.autoWidth && dimensions.autoHeight);
    EnableItems({"mnuFiles", "mnuScreenSaver", "mnuDisplayLocation", "mnuConfiguration", "mnuHelp"}, e);
    // Reads back the action set just above, so it has to follow that line.
    menus_.Action("mnuShow")->setEnabled(menus_.Action("mnuScreenSaver")->isEnabled());
    EnableButtons({"tlbOpen", "tlbCenter", "tlbTopLeft", "tlbTopRight", "tlbBottomLeft", "tlbBottomRight", "tlbShow",
                   "tlbHelp", "tlbContextHelp"},
                  e);
    EnableItems({"mnuCompleteImage", "mnuMovie", "mnuFullScreen", "mnuAddmirrorimage", "mnuSetimagedimensions",
                 "mnuImageInfo", "mnuApplydefaultparameters", "MnuDiscardimage", "mnuSaveparameters"},
                e && p);
    EnableButtons({"tlbCompleteImage", "tlbFullScreen", "tlbMirror", "tlbDimIm"}, e && p);
    EnableItems({"mnuFitToScreen"}, e && p && !settings.IncrementFromWidth);
    EnableButtons({"tlbFitToScreen"}, e && p && !settings.IncrementFromWidth);
    const bool soundCard = services_.Sound().IsSoundCardPresent();
    // The global sound needs no picture: with p false and GlobalSound on, a present card and e are
    // enough.
    const bool sound = soundCard && e && (p || settings.GlobalSound);
    EnableItems({"mnuSoundEnabled", "mnuSoundFilename"}, sound);
    // Enabling its menu enables the sub-menu again; without a device it stays off.
    EnableItems({"mnuSoundPlayer"}, soundCard);
    EnableButtons({"tlbSoundEnabled"}, sound);
    EnableItems({"mnuSlideShow", "mnuSynchronizeOnFrame", "mnuIncrementfromImageWidth", "mnuOrientation",
                 "mnuPositioninimagedisplay", "mnuStretchfilter", "mnuHideControlPanel", "mnuHideToolbar",
                 "mnuFullScreenLoading", "mnuBackgroundcolor"},
                p);
    // Auto reverse is of use only when the picture is longer than what is shown of it.
    const TDisplayGeometry& geometry = services_.Display().DisplayGeometry();
    EnableItems({"mnuAutoReverse"}, p && geometry.VisibleAlongAxis() < geometry.ScaledLength());
    EnableItems({"mnuReverseDelay"}, services_.Scrolling().AutoReverseInForce());
    EnableItems({"mnuDisplayModeForFullScreen"}, p && !services_.Windows().VirtualScreen().IsVirtualScreenUsed());
    EnableItems({"mnuAllowDragToResize"}, e && !settings.NoBorders);
    EnableItems({"mnuShowPositionDoubleBuffer"}, e && settings.ShowPositionInCompleteImage);
    const auto* scroll = services_.Windows().ScrollPanel().findChild<QCheckBox*>("chbAutoScroll");
    // Ignores e: with AutoScroll on, EnablePanelCommands sets the same row again from e && p, and
    // so has to run afterwards.
    EnableControls(kTimerControls, scroll->isChecked());
    // mnuImageInfo was set earlier in this pass, so its state already takes the picture into
    // account.
    EnableButtons({"tlbImageInfo"}, e && menus_.Action("mnuImageInfo")->isEnabled());
}

void TCommandEnabling::EnablePanelCommands(bool e, bool p) {
    const ViewerSettings& settings = services_.Settings();
    services_.Windows().FullScreenWindow()->EnableButtons(e);
    EnableControls({"chbAutoScroll", "sbtASLeft", "sbtASRight", "sbtResetPosition", "pnlPosition", "lblInc",
                    "lblScrollIncrement"},
                   e && p);
    // In slide mode the two step buttons are left as they are, since the step then comes from the
    // view's size.
    if (!settings.IncrementFromWidth) EnableControls({"sbtMoins", "sbtPlus"}, e && p);
    if (settings.AutoScroll) EnableControls(kTimerControls, e && p);
    const bool stops = services_.Scrolling().AutoReverseInForce() && p;
    QWidget& panel = services_.Windows().ScrollPanel();
    // The stop marks are shown or hidden rather than greyed, and a disable with a picture loaded
    // does not hide them.
    for (const char* stop : {"shpLeftStop", "shpRightStop"}) panel.findChild<QWidget*>(stop)->setVisible(stops);
    // In slide mode the step is one view.
    if (settings.IncrementFromWidth) {
        const TDisplayServices& display = services_.Display();
        const int slide = display.DisplayGeometry().LengthOf(display.PictureControlSize());
        panel.findChild<QLabel*>("lblScrollIncrement")->setText(QString::number(slide));
    }
}

// Context-help mode: every command can be clicked for its help.
void TCommandEnabling::EnableAllCommands() {
    // The depth stays, so a later EnableCommands that acts works out the states again; a reset
    // does so at any depth. An item newly made to depend on the picture belongs in these lists
    // too, or it could not be clicked for its help without one.
    EnableItems({"mnuCompleteImage", "mnuMovie", "mnuFitToScreen", "mnuFullScreen", "mnuSoundEnabled",
                 "mnuSoundFilename", "mnuAddmirrorimage", "mnuSetimagedimensions", "mnuSlideShow",
                 "mnuSynchronizeOnFrame", "mnuIncrementfromImageWidth", "mnuAutoReverse", "mnuReverseDelay",
                 "mnuOrientation", "mnuPositioninimagedisplay", "mnuStretchfilter", "mnuDisplayModeForFullScreen",
                 "mnuHideControlPanel", "mnuHideToolbar", "mnuFullScreenLoading", "mnuBackgroundcolor",
                 "mnuImageInfo", "mnuApplydefaultparameters", "MnuDiscardimage", "mnuSaveparameters",
                 "mnuAllowDragToResize", "mnuShowPositionDoubleBuffer"},
                true);
    EnableButtons({"tlbCompleteImage", "tlbFitToScreen", "tlbFullScreen", "tlbSoundEnabled", "tlbMirror", "tlbDimIm",
                   "tlbImageInfo"},
                  true);
    EnableControls({"chbAutoScroll", "sbtASLeft", "sbtASRight", "sbtResetPosition", "pnlPosition", "lblInc",
                    "lblScrollIncrement", "sbtMoins", "sbtPlus"},
                   true);
    EnableControls(kTimerControls, true);
    for (const char* stop : {"shpLeftStop", "shpRightStop"})
        services_.Windows().ScrollPanel().findChild<QWidget*>(stop)->show();
}

void TCommandEnabling::EnableItems(std::initializer_list<const char*> names, bool on) {
    for (const char* name : names) menus_.Action(QString::fromLatin1(name))->setEnabled(on);
}

void TCommandEnabling::EnableButtons(std::initializer_list<const char*> names, bool on) {
    for (const char* name : names) services_.Menus().ToolButton(QString::fromLatin1(name))->setEnabled(on);
}

// The control panel's controls, wherever the panel stands.
void TCommandEnabling::EnableControls(std::initializer_list<const char*> names, bool on) {
    // findChild searches the panel's whole subtree by exact object name, and the result is used at
    // once: a control renamed in TControlPanel must be renamed in the lists of this class too.
    QWidget& panel = services_.Windows().ScrollPanel();
    for (const char* name : names) panel.findChild<QWidget*>(QString::fromLatin1(name))->setEnabled(on);
}

}  // namespace lmv
