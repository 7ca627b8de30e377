// The main window's place commands: its place on the work area, the fit to
// the desktop and the virtual-screen dialog.
#include <QAction>
#include <QPushButton>
#include <QToolButton>

#include "platform/ModalResponder.h"
#include "shared/DesktopFunctions.h"
#include "shared/VirtualScreen_fm.h"
#include "viewer/engine/PicturePreparation.h"
#include "viewer/engine/Dimensions_fm.h"
#include "viewer/engine/WindowLayout.h"
#include "viewer/shell/ToolBarPanel.h"
#include "viewer/shell/ViewerSettings.h"
#include "viewer/texts/ViewerTexts.h"
#include "viewer/shell/ViewerMenus.h"

namespace lmv {

// ---- the window's place on the work area

bool TWindowLayout::LeaveFitToDesktop() {
    // Returns true only if both directions were automatic and have now been released. The window
    // is refitted here, but the picture is not rebuilt; the callers do that when they get true.
    TfrmDimensions& d = *frmDimensions;
    if (!(d.AutoWidth && d.AutoHeight)) return false;
    // The copies are taken before the flags change, so they hold the state with the fit still on.
    d.SaveCopies();
    d.SetAutoWidth(false);
    d.SetAutoHeight(false);
    d.SaveDimensions();
    FitWindowToDimensions();
    ShowFitToDesktopPressed(false);
    return true;
}

void TWindowLayout::ShowFitToDesktopPressed(bool pressed) {
    FitToDesktopDown = pressed;
    parts_.ToolBar->Button("tlbFitToScreen")->setChecked(pressed);
}

// The window at a corner of the work area, once a fit to the desktop has
// been left (its rebuild may change a height taken from the picture).
void TWindowLayout::PlaceAtCorner(bool right, bool bottom) {
    // The rebuild comes before the window is measured: a changed height would otherwise put the
    // lower edge in the wrong place.
    if (LeaveFitToDesktop()) preparation_.RebuildCurrentPicture(services_.Settings().PositionInImage);
    const QRect area = GetWorkArea();
    // The far edge is left plus width, since QRect's right() lies one pixel short of it. A window
    // of 800 on an area of 1920 at left 0 goes to x = 1120.
    services_.Windows().MainWindow().move(right ? area.left() + area.width() - WindowWidth() : area.left(),
                                          bottom ? area.top() + area.height() - WindowHeight() : area.top());
}

void TWindowLayout::mnuDesktopCenterClick() {
    if (services_.Menus().CheckContextHelp("lblHelp510")) return;
    const bool left = LeaveFitToDesktop();
    QWidget& window = services_.Windows().MainWindow();
    // Area and window size are read on each call, so the second call works with the height after
    // the rebuild.
    const auto centre = [this, &window](bool horizontally) {
        const QRect area = GetWorkArea();
        const int x = horizontally ? std::max((area.width() - WindowWidth() + 1) / 2 + area.left(), area.left())
                                   : window.x();
        window.move(x, std::max((area.height() - WindowHeight() + 1) / 2 + area.top(), area.top()));
    };
    // Centred at once, so the window is in place before a rebuild that may take a while.
    centre(true);
    if (left) preparation_.RebuildCurrentPicture(services_.Settings().PositionInImage);
    // Only a height taken from the picture can need a second pass; x stays where the first one put
    // it.
    if (frmDimensions->OriginalHeight) centre(false);
}

void TWindowLayout::mnuTopLeftClick() {
    if (!services_.Menus().CheckContextHelp("lblHelp520")) PlaceAtCorner(false, false);
}

void TWindowLayout::mnuTopRightClick() {
    if (!services_.Menus().CheckContextHelp("lblHelp530")) PlaceAtCorner(true, false);
}

void TWindowLayout::mnuBottomLeftClick() {
    if (!services_.Menus().CheckContextHelp("lblHelp540")) PlaceAtCorner(false, true);
}

void TWindowLayout::mnuBottomRightClick() {
    if (!services_.Menus().CheckContextHelp("lblHelp550")) PlaceAtCorner(true, true);
}

void TWindowLayout::mnuFitToScreenClick() {
    if (services_.Menus().CheckContextHelp("lblHelp560")) return;
    TfrmDimensions& d = *frmDimensions;
    // If both directions are already automatic, nothing is resized or rebuilt; one automatic
    // direction alone still leads to the full fit.
    if (!(d.AutoWidth && d.AutoHeight)) {
        d.SaveCopies();
        d.SetAutoWidth(true);
        d.SetAutoHeight(true);
        d.SaveDimensions();
        FitWindowToDimensions();
        preparation_.RebuildCurrentPicture(services_.Settings().PositionInImage);
    }
    // Set even when nothing changed, because the click itself may have altered the button's
    // pressed state.
    ShowFitToDesktopPressed(d.AutoWidth && d.AutoHeight);
}

// ---- the virtual screen

void TWindowLayout::mnuVirtualScreenClick() {
    if (services_.Menus().CheckContextHelp("lblHelp681")) return;
    TfrmVirtualScreen& dialog = services_.Windows().VirtualScreen();
    TCommandServices& commands = services_.Commands();
    // Paired with the call at the end; whatever the dialog returns, the code runs through to it.
    commands.EnableCommands(false, false);
    dialog.ApplyLanguage(services_.Settings().Language);
    dialog.setWindowTitle(DialogCaptionFromMenu(services_.Menus().MenuCaption("mnuVirtualScreen")));
    // Switching its layout while shown places it again.
    dialog.PlaceOverPicture = [this](QWidget& form) {
        QPoint placed;
        PlaceDialogOverImage(form, nullptr, placed, true);
    };
    QPoint placed;
    PlaceDialogOverImage(dialog, dialog.sbtOk, placed, true);
    // Only an accepted dialog can change the size to fit, so a cancelled one skips the refit and
    // the rebuild.
    if (ExecModal(dialog, {"virtual-screen", dialog.windowTitle().toStdString(), {}, {}, &dialog}) == 1) {
        FitWindowToDimensions();
        preparation_.RebuildCurrentPicture(services_.Settings().PositionInImage);
    }
    // From here on everything also runs after a cancel, which brings menus and picture back in
    // line with the state in force.
    UpdateVirtualScreenMenus();
    services_.FullScreenMode().CenterLoadingLabel();
    RedrawIfDirect();
    commands.EnableCommands(true, false);
}

void TWindowLayout::UpdateVirtualScreenMenus() {
    const bool used = services_.Windows().VirtualScreen().IsVirtualScreenUsed();
    // The display mode needs a picture as well as an unused virtual screen; the frequency settings
    // below need only the latter.
    menus_.Action("mnuDisplayModeForFullScreen")->setEnabled(!services_.Settings().ImageFileName.empty() && !used);
    menus_.Action("mnuDisplayFrequencySettings")->setEnabled(!used);
    menus_.SetMenuChecked("mnuVirtualScreen", used);
}

}  // namespace lmv
