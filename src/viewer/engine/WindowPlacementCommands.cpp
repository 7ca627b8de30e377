// The main window's layout commands: hiding and showing the tool bar and the
// control panel, the panel's place, the window's place on the work area, the
// fit to the desktop, the border options and the virtual-screen dialog.
#include <QPushButton>
#include <QToolButton>

#include "platform/ModalResponder.h"
#include "shared/DesktopFunctions.h"
#include "shared/VirtualScreen_fm.h"
#include "viewer/engine/Dimensions_fm.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/MainMenuTable.h"
#include "viewer/shell/ToolBarPanel.h"

namespace lmv {

// ---- tool bar and control panel

void TfrmLumivista::PanelCommand(const char* helpLabel, void (TfrmLumivista::*setHidden)(bool), bool hidden) {
    if (CheckContextHelp(helpLabel)) return;
    (this->*setHidden)(hidden);
    KeepWindowOnWorkArea();
    if (DirectDisplay) DisplayAtPosition(PositionInImage, false);
}

void TfrmLumivista::mnuHideControlPanelClick() {
    PanelCommand("lblHelp620", &TfrmLumivista::SetControlPanelHidden, true);
}
void TfrmLumivista::mnuShowControlPanelClick() {
    PanelCommand("lblHelp620", &TfrmLumivista::SetControlPanelHidden, false);
}
void TfrmLumivista::mnuHideToolbarClick() { PanelCommand("lblHelp630", &TfrmLumivista::SetToolbarHidden, true); }
void TfrmLumivista::mnuShowToolbarClick() { PanelCommand("lblHelp630", &TfrmLumivista::SetToolbarHidden, false); }

void TfrmLumivista::LayoutToolbar() {
    // The layout gives the last separator the free width, so the context-help button sits at the right end.
    ToolBar->Button("tlbContextHelp")->setVisible(ContextHelp);
    const bool show = Action("mnuShow")->isVisible();
    ToolBar->Button("tlbShow")->setVisible(show);
    if (QWidget* separator = ToolBar->findChild<QWidget*>("tlbFill_3")) separator->setVisible(show);
}

void TfrmLumivista::SetControlPanelLocation(int location) {
    if (CheckContextHelp("lblHelp684")) return;
    ControlPanelLocation = location;
    PlaceControlPanel();
    SetMenuChecked(kControlPanelLocationItems[std::clamp(location, 0, 2)], true);
}

// ---- the window's place on the work area

bool TfrmLumivista::LeaveFitToDesktop() {
    TfrmDimensions& d = *frmDimensions;
    if (!(d.AutoWidth && d.AutoHeight)) return false;
    d.SaveCopies();
    d.SetAutoWidth(false);
    d.SetAutoHeight(false);
    d.SaveDimensions();
    FitWindowToDimensions();
    ShowFitToDesktopPressed(false);
    return true;
}

void TfrmLumivista::ShowFitToDesktopPressed(bool pressed) {
    FitToDesktopDown = pressed;
    ToolBar->Button("tlbFitToScreen")->setChecked(pressed);
}

// The window at a corner of the work area, once a fit to the desktop has
// been left (its rebuild may change a height taken from the picture).
void TfrmLumivista::PlaceAtCorner(bool right, bool bottom) {
    if (LeaveFitToDesktop()) RebuildCurrentPicture(PositionInImage);
    const QRect area = GetWorkArea();
    move(right ? area.left() + area.width() - WindowWidth() : area.left(),
         bottom ? area.top() + area.height() - WindowHeight() : area.top());
}

void TfrmLumivista::mnuDesktopCenterClick() {
    if (CheckContextHelp("lblHelp510")) return;
    const bool left = LeaveFitToDesktop();
    const auto centre = [this](bool horizontally) {
        const QRect area = GetWorkArea();
        const int x = horizontally ? std::max((area.width() - WindowWidth() + 1) / 2 + area.left(), area.left())
                                   : this->x();
        move(x, std::max((area.height() - WindowHeight() + 1) / 2 + area.top(), area.top()));
    };
    centre(true);
    if (left) RebuildCurrentPicture(PositionInImage);
    if (frmDimensions->OriginalHeight) centre(false);
}

void TfrmLumivista::mnuTopLeftClick() {
    if (!CheckContextHelp("lblHelp520")) PlaceAtCorner(false, false);
}

void TfrmLumivista::mnuTopRightClick() {
    if (!CheckContextHelp("lblHelp530")) PlaceAtCorner(true, false);
}

void TfrmLumivista::mnuBottomLeftClick() {
    if (!CheckContextHelp("lblHelp540")) PlaceAtCorner(false, true);
}

void TfrmLumivista::mnuBottomRightClick() {
    if (!CheckContextHelp("lblHelp550")) PlaceAtCorner(true, true);
}

void TfrmLumivista::mnuFitToScreenClick() {
    if (CheckContextHelp("lblHelp560")) return;
    TfrmDimensions& d = *frmDimensions;
    if (!(d.AutoWidth && d.AutoHeight)) {
        d.SaveCopies();
        d.SetAutoWidth(true);
        d.SetAutoHeight(true);
        d.SaveDimensions();
        FitWindowToDimensions();
        RebuildCurrentPicture(PositionInImage);
    }
    ShowFitToDesktopPressed(d.AutoWidth && d.AutoHeight);
}

// ---- the border options

void TfrmLumivista::ShowBorderOptions() {
    SetMenuChecked("mnuNoBorders", NoBorders);
    Action("mnuAllowDragToResize")->setEnabled(CommandEnabling_.CommandsEnabled() && !NoBorders);
    SetMenuChecked("mnuAllowDragToResize", DragToResize && !NoBorders);
}

// The border is fixed when the window is made: a changed option takes a
// restart (a failed one is reported there and the option waits for the next start).
void TfrmLumivista::mnuNoBordersClick() {
    if (CheckContextHelp("lblHelp694")) return;
    NoBorders = !NoBorders;
    ShowBorderOptions();
    if (NoBorders != WindowFrameless_) RestartApplication();
}

void TfrmLumivista::mnuAllowDragToResizeClick() {
    if (CheckContextHelp("lblHelp693")) return;
    DragToResize = !DragToResize;
    ShowBorderOptions();
    if (DragToResize != WindowSizeable_) RestartApplication();
}

// ---- the virtual screen

void TfrmLumivista::mnuVirtualScreenClick() {
    if (CheckContextHelp("lblHelp681")) return;
    TfrmVirtualScreen& dialog = *frmVirtualScreen;
    EnableCommands(false);
    dialog.ApplyLanguage(Language);
    dialog.setWindowTitle(DialogCaptionFromMenu(Action("mnuVirtualScreen")->text()));
    // Switching its layout while shown places it again.
    dialog.PlaceOverPicture = [this](QWidget& form) {
        QPoint placed;
        PlaceDialogOverImage(form, nullptr, placed, true);
    };
    QPoint placed;
    PlaceDialogOverImage(dialog, dialog.sbtOk, placed, true);
    if (ExecModal(dialog, {"virtual-screen", dialog.windowTitle().toStdString(), {}, {}, &dialog}) == 1) {
        FitWindowToDimensions();
        RebuildCurrentPicture(PositionInImage);
    }
    UpdateVirtualScreenMenus();
    FullScreenMode_.CenterLoadingLabel();
    if (DirectDisplay) DisplayAtPosition(PositionInImage, false);
    EnableCommands(true);
}

void TfrmLumivista::UpdateVirtualScreenMenus() {
    const bool used = frmVirtualScreen->IsVirtualScreenUsed();
    Action("mnuDisplayModeForFullScreen")->setEnabled(!ImageFileName.empty() && !used);
    Action("mnuDisplayFrequencySettings")->setEnabled(!used);
    SetMenuChecked("mnuVirtualScreen", used);
}

}  // namespace lmv
