/*
 * Moves the main window to the centre or a corner of the work area, fits it to the desktop, runs
 * the virtual screen dialog and works out where dialogs go over the picture. Fit to desktop is on
 * when the dimensions dialog has both AutoWidth and AutoHeight set; the tool bar button mirrors
 * that pair. The centre and corner commands leave this state first, since it ties the window's
 * size to the desktop. A change of dimensions runs in a fixed order: fit the window, rebuild the
 * picture, then measure and move. Arrange has to come before anything that touches the button or
 * the picture.
 */
#include "viewer/window/WindowPlacement.h"

#include <QAction>
#include <QCursor>
#include <QPushButton>
#include <QToolButton>

#include "platform/ModalResponder.h"
#include "shared/DesktopFunctions.h"
#include "shared/VirtualScreen_fm.h"
#include "viewer/fullscreen/FullScreen_fm.h"
#include "viewer/menus/ToolBarPanel.h"
#include "viewer/menus/ViewerMenus.h"
#include "viewer/picture/PicturePreparation.h"
#include "viewer/settings/ViewerSettings.h"
#include "viewer/texts/ViewerTexts.h"
#include "viewer/window/DialogPlacement.h"
#include "viewer/window/Dimensions_fm.h"
#include "viewer/window/WindowLayout.h"

namespace lmv {

TWindowPlacement::TWindowPlacement(TViewerServices& services, TViewerMenus& menus, TWindowLayout& layout,
                                   TPicturePreparation& preparation)
    : services_(services), menus_(menus), layout_(layout), preparation_(preparation) {}

// Keeps addresses only, so both widgets must outlive this object.
void TWindowPlacement::Arrange(TToolBarPanel& toolBar, const QWidget& picture) {
    toolBar_ = &toolBar;
    picture_ = &picture;
}

// Needs the dimensions dialog to exist and Arrange to have run. The callback is set before the two
// setters are given their current values again, so whatever they report through it already reaches
// the button.
void TWindowPlacement::ConnectFitToDesktop() {
    TfrmDimensions* frmDimensions = layout_.DimensionsDialog();
    frmDimensions->ShowFitToDesktop = [this](bool pressed) { ShowFitToDesktopPressed(pressed); };
    frmDimensions->SetAutoWidth(frmDimensions->AutoWidth);
    frmDimensions->SetAutoHeight(frmDimensions->AutoHeight);
}

// ---- the window's place on the work area

bool TWindowPlacement::LeaveFitToDesktop() {
    // True means the window was refitted and the caller still has to rebuild the picture. With
    // only one of the two flags set nothing changes and the result is false.
    TfrmDimensions& d = *layout_.DimensionsDialog();
    if (!(d.AutoWidth && d.AutoHeight)) return false;
    d.SaveCopies();
    d.SetAutoWidth(false);
    d.SetAutoHeight(false);
    d.SaveDimensions();
    layout_.FitWindowToDimensions();
    ShowFitToDesktopPressed(false);
    return true;
}

void TWindowPlacement::ShowFitToDesktopPressed(bool pressed) {
    FitToDesktopDown = pressed;
    toolBar_->Button("tlbFitToScreen")->setChecked(pressed);
}

// The window at a corner of the work area, once a fit to the desktop has
// been left (its rebuild may change a height taken from the picture).
void TWindowPlacement::PlaceAtCorner(bool right, bool bottom) {
    // The rebuild comes before the sizes are read, because the right and bottom corners subtract
    // the window's final size.
    if (LeaveFitToDesktop()) preparation_.RebuildCurrentPicture(services_.Settings().PositionInImage);
    const QRect area = GetWorkArea();
    // Left plus width is used because QRect::right() is one pixel less: an area from 0, 1920 wide,
    // puts an 800 wide window at 1120.
    services_.Windows().MainWindow().move(right ? area.left() + area.width() - layout_.WindowWidth() : area.left(),
                                          bottom ? area.top() + area.height() - layout_.WindowHeight() : area.top());
}

void TWindowPlacement::mnuDesktopCenterClick() {
    if (services_.Menus().CheckContextHelp("lblHelp510")) return;
    const bool left = LeaveFitToDesktop();
    QWidget& window = services_.Windows().MainWindow();
    const auto centre = [this, &window](bool horizontally) {
        const QRect area = GetWorkArea();
        // The added 1 rounds an odd remainder up: 1080 less 701 leaves 379, giving 190. A window
        // larger than the area would get a negative offset, so max holds it at the area's edge.
        const int x = horizontally
                          ? std::max((area.width() - layout_.WindowWidth() + 1) / 2 + area.left(), area.left())
                          : window.x();
        window.move(x, std::max((area.height() - layout_.WindowHeight() + 1) / 2 + area.top(), area.top()));
    };
    centre(true);
    if (left) preparation_.RebuildCurrentPicture(services_.Settings().PositionInImage);
    // With OriginalHeight set the rebuild may have changed the height, so the vertical place is
    // worked out again; x stays as it is.
    if (layout_.DimensionsDialog()->OriginalHeight) centre(false);
}

void TWindowPlacement::mnuTopLeftClick() {
    if (!services_.Menus().CheckContextHelp("lblHelp520")) PlaceAtCorner(false, false);
}

void TWindowPlacement::mnuTopRightClick() {
    if (!services_.Menus().CheckContextHelp("lblHelp530")) PlaceAtCorner(true, false);
}

void TWindowPlacement::mnuBottomLeftClick() {
    if (!services_.Menus().CheckContextHelp("lblHelp540")) PlaceAtCorner(false, true);
}

void TWindowPlacement::mnuBottomRightClick() {
    if (!services_.Menus().CheckContextHelp("lblHelp550")) PlaceAtCorner(true, true);
}

void TWindowPlacement::mnuFitToScreenClick() {
    if (services_.Menus().CheckContextHelp("lblHelp560")) return;
    TfrmDimensions& d = *layout_.DimensionsDialog();
    if (!(d.AutoWidth && d.AutoHeight)) {
        d.SaveCopies();
        d.SetAutoWidth(true);
        d.SetAutoHeight(true);
        d.SaveDimensions();
        layout_.FitWindowToDimensions();
        preparation_.RebuildCurrentPicture(services_.Settings().PositionInImage);
    }
    // Runs even when the fit was already on, since a click on a checkable button flips it and
    // would leave it up.
    ShowFitToDesktopPressed(d.AutoWidth && d.AutoHeight);
}

// ---- the virtual screen

void TWindowPlacement::mnuVirtualScreenClick() {
    if (services_.Menus().CheckContextHelp("lblHelp681")) return;
    TfrmVirtualScreen& dialog = services_.Windows().VirtualScreen();
    TCommandServices& commands = services_.Commands();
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
    // Only a result of 1 refits the window and rebuilds the picture; the steps after it run
    // however the dialog closed, and commands are enabled again last.
    if (ExecModal(dialog, {"virtual-screen", dialog.windowTitle().toStdString(), {}, {}, &dialog}) == 1) {
        layout_.FitWindowToDimensions();
        preparation_.RebuildCurrentPicture(services_.Settings().PositionInImage);
    }
    UpdateVirtualScreenMenus();
    services_.FullScreenMode().CenterLoadingLabel();
    layout_.RedrawIfDirect();
    commands.EnableCommands(true, false);
}

void TWindowPlacement::UpdateVirtualScreenMenus() {
    const bool used = services_.Windows().VirtualScreen().IsVirtualScreenUsed();
    // The full screen display mode needs an image file as well as no virtual screen in use.
    menus_.Action("mnuDisplayModeForFullScreen")->setEnabled(!services_.Settings().ImageFileName.empty() && !used);
    menus_.Action("mnuDisplayFrequencySettings")->setEnabled(!used);
    menus_.SetMenuChecked("mnuVirtualScreen", used);
}

// ---- dialogs over the picture

QRect TWindowPlacement::DialogArea() const {
    TWindowServices& windows = services_.Windows();
    const TfrmVirtualScreen& virtualScreen = windows.VirtualScreen();
    // The order decides: an active virtual screen that opens popups on the first screen wins even
    // while full screen is visible.
    if (virtualScreen.IsVirtualScreenActive() && virtualScreen.OpenPopupsInFirstScreen())
        return PrimaryScreenGeometry();
    if (const TfrmFullScreen* fullScreen = windows.FullScreenWindow(); fullScreen->isVisible())
        return fullScreen->geometry();
    return GetWorkArea();
}

QPoint TWindowPlacement::DialogOverImageTopLeft(QSize outer) const {
    const QWidget& picture = *picture_;
    // Mapped to screen coordinates, to match the area it is compared with.
    const QRect shown(picture.mapToGlobal(QPoint(0, 0)), picture.size());
    return DialogOverPictureTopLeft(DialogArea(), shown, outer);
}

void TWindowPlacement::PlaceDialogOverImage(QWidget& form, QWidget* okButton, QPoint& point, bool apply) {
    // The frame counts towards the size: a 300 by 200 form with margins of 4 at the sides and
    // bottom and 30 on top is placed as 308 by 234.
    const QSize outer = form.size().grownBy(WindowFrameMargins(form, services_.Windows().MainWindow()));
    point = DialogOverImageTopLeft(outer);
    // Without apply the form stays put, but point is still filled in and a given button still
    // draws the pointer.
    if (apply) form.move(point);
    if (okButton) {
        // The button may be nested, so its place is mapped up to the form, which must be its
        // ancestor.
        const QRect button(okButton->mapTo(&form, QPoint(0, 0)), okButton->size());
        QCursor::setPos(PointerNearButton(point, outer, form.size(), button));
    }
}

}  // namespace lmv
