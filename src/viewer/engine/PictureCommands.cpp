// The orientation, mirror and stretch-filter commands: each changes how the
// current picture is prepared and rebuilds it; and the desktop changing under the viewer.
#include <QTimer>
#include <QToolButton>

#include "viewer/engine/CompleteImage_fm.h"
#include "viewer/engine/FullScreen_fm.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/ToolBarPanel.h"

namespace lmv {
namespace {

// The index is the filter number that the click handlers below pass to SetStretchFilterCommand, so
// the order here must match theirs: 5 is Lanczos in both.
constexpr const char* kFilterItems[kStretchFilterCount] = {
    "mnuStretchFilterNearest", "mnuStretchFilterDraft",   "mnuStretchFilterLinear",  "mnuStretchFilterCosine",
    "mnuStretchFilterSpline",  "mnuStretchFilterLanczos", "mnuStretchFilterMitchell"};

}  // namespace

// The desktop changed under the viewer (another resolution, a monitor
// less): the window comes back on the work area, full screen lays itself out
// for the new size, and the complete image takes its place on the new desktop.
void TfrmLumivista::DesktopChanged() {
    if (!AfterCreateDone) return;
    // The preparation or border drag must end first, so the call repeats itself every 100 ms until
    // neither runs. With this window as the timer's context, a pending repeat is dropped if the
    // window is destroyed.
    if (Preparation_.Busy() || Layout_.BorderDragRunning()) {
        QTimer::singleShot(100, this, [this] { DesktopChanged(); });
        return;
    }
    if (FullScreenWindow() && FullScreenWindow()->isVisible()) {
        FullScreenMode_.DesktopChanged();
    } else if (isVisible()) {
        FitWindowToDimensions();
        Layout_.KeepWindowOnWorkArea();
        if (!ImageFileName.empty()) Preparation_.RebuildCurrentPicture(PositionInImage);
    }
    if (Overview_.Visible()) {
        TfrmCompleteImage& overview = Overview_.Window();
        overview.SetDisplayLocation(overview.DisplayLocation);
    }
}

// ---- orientation

void TfrmLumivista::ApplyOrientationCommand(int orientation) {
    // A true result means context help took the click, so the command changes nothing.
    if (CheckContextHelp("lblHelp659")) return;
    if (Orientation == orientation) return;
    Orientation = TOrientationMode(orientation);
    // Indexed by the orientation itself, which must therefore be 0, 1 or 2.
    static const char* const kItems[] = {"mnuOrientationAuto", "mnuOrientationHorizontal", "mnuOrientationVertical"};
    SetMenuChecked(kItems[orientation], true);
    if (orientation == 0) {
        // A fixed orientation rebuilds only if the picture scrolls along the other axis. Going
        // from automatic to vertical (2) with ScrollAxis already 2 changes just the setting and
        // the check mark. When the axis does change, the old position no longer fits it, so the
        // rebuild starts at 0.
        Preparation_.ReevaluateOrientation();
    } else if (Preparation_.RebuildAllowed() && !ImageFileName.empty() && DisplayGeometry().ScrollAxis != orientation) {
        Preparation_.RebuildCurrentPicture(0);
    }
}

void TfrmLumivista::mnuOrientationAutoClick() { ApplyOrientationCommand(0); }
void TfrmLumivista::mnuOrientationHorizontalClick() { ApplyOrientationCommand(1); }
void TfrmLumivista::mnuOrientationVerticalClick() { ApplyOrientationCommand(2); }

// ---- mirror

void TfrmLumivista::SetMirrorAdded(bool value) {
    AddMirror = value;
    Action("mnuAddmirrorimage")->setVisible(!value);
    Action("mnuRemoveMirrorImage")->setVisible(value);
    QToolButton* button = ToolBar->Button("tlbMirror");
    button->setChecked(value);
    MirrorButtonDown = value;
    button->setToolTip(value ? Texts().txtRemoveMirror : Texts().txtAddMirror);
}

void TfrmLumivista::ApplyMirrorCommand(bool add) {
    if (CheckContextHelp("lblHelp650")) return;
    // AddMirror has to change before the rebuild, because FinishPreparation reads it to show the
    // mirror part of the position bar and choose its colour.
    SetMirrorAdded(add);
    if (Preparation_.RebuildAllowed()) Preparation_.RebuildForDisplayChange();
    if (LinkMirrorToAutoReverse) {
        // With the link on, adding the mirror runs the off command if AutoReverse is 1, and
        // removing it runs the on command if AutoReverse is 0. Other values stay as they are.
        if (add && AutoReverse == 1) Scrolling_.mnuAutoReverseOffClick();
        if (!add && AutoReverse == 0) Scrolling_.mnuAutoReverseOnClick();
    }
    Overview_.UpdateCompleteImageMarker(false);
}

void TfrmLumivista::mnuAddmirrorimageClick() { ApplyMirrorCommand(true); }
void TfrmLumivista::mnuRemoveMirrorImageClick() { ApplyMirrorCommand(false); }
// The new state is taken from AddMirror, not from the button.
void TfrmLumivista::tlbMirrorClick() { ApplyMirrorCommand(!AddMirror); }

// ---- stretch filter

void TfrmLumivista::UpdateStretchFilterMenu() {
    Action("mnuStretchfilter")->setText(GlobalStretchFilter ? Texts().txtGlobalStretchFilterMenu
                                                            : Texts().txtStretchFilterMenu);
    SetMenuChecked("mnuStretchFilterGlobal", GlobalStretchFilter);
    // The clamp keeps the table index in range: a stored filter of -1 checks item 0, and one that
    // is too large checks the last item.
    SetMenuChecked(kFilterItems[std::clamp(Preparation_.EffectiveStretchFilter(), 0, kStretchFilterCount - 1)], true);
}

void TfrmLumivista::SetStretchFilterCommand(int filter) {
    if (CheckContextHelp("lblHelp664")) return;
    // A reference to whichever value is in force, so a choice made under the global filter leaves
    // the picture's own value untouched, and the reverse.
    int& target = GlobalStretchFilter ? GlobalStretchFilterValue : StretchFilter;
    if (target == filter) return;
    target = filter;
    UpdateStretchFilterMenu();
    // While rebuilds are held back, the choice is stored and checked in the menu without a rebuild
    // here.
    if (Preparation_.RebuildAllowed()) Preparation_.RebuildForDisplayChange();
    // The picture's own filter is saved with its parameters; the global one now.
    if (GlobalStretchFilter) WriteParametersToRegistry(TSettingsWrite::ShowSubset);
}

void TfrmLumivista::mnuStretchFilterNearestClick() { SetStretchFilterCommand(0); }
void TfrmLumivista::mnuStretchFilterDraftClick() { SetStretchFilterCommand(1); }
void TfrmLumivista::mnuStretchFilterLinearClick() { SetStretchFilterCommand(2); }
void TfrmLumivista::mnuStretchFilterCosineClick() { SetStretchFilterCommand(3); }
void TfrmLumivista::mnuStretchFilterSplineClick() { SetStretchFilterCommand(4); }
void TfrmLumivista::mnuStretchFilterLanczosClick() { SetStretchFilterCommand(5); }
void TfrmLumivista::mnuStretchFilterMitchellClick() { SetStretchFilterCommand(6); }

void TfrmLumivista::mnuStretchFilterGlobalClick() {
    if (CheckContextHelp("lblHelp664")) return;
    GlobalStretchFilter = !GlobalStretchFilter;
    UpdateStretchFilterMenu();
    WriteParametersToRegistry(TSettingsWrite::ShowSubset);
    // Switching changes neither value, so a rebuild is needed only if they differ: global 2 and
    // own 5 rebuild, 2 and 2 do not.
    if (GlobalStretchFilterValue != StretchFilter && Preparation_.RebuildAllowed()) Preparation_.RebuildForDisplayChange();
}

}  // namespace lmv
