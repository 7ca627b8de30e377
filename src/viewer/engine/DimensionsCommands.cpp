// The dimensions dialog opened by its command, or by the capture dialog in
// that dialog's look, and the dimension values the other concerns read and
// put back, the slide size among them.
#include <algorithm>

#include <QPushButton>
#include <QToolButton>

#include "platform/ModalResponder.h"
#include "shared/DesktopFunctions.h"
#include "viewer/engine/PicturePreparation.h"
#include "viewer/engine/Dimensions_fm.h"
#include "viewer/engine/WindowLayout.h"
#include "viewer/shell/ToolBarPanel.h"
#include "viewer/shell/ViewerSettings.h"
#include "viewer/texts/ViewerTexts.h"

namespace lmv {

// Runs the dialog for the menu command and, through RunDimensionsDialog, for the capture commands;
// DimensionsDialogMode tells the two uses apart. The tool bar button stays down while the dialog
// is open.
void TWindowLayout::mnuSetImageDimensionsClick() {
    if (services_.Menus().CheckContextHelp("lblHelp640")) return;
    const ViewerSettings& settings = services_.Settings();
    TfrmDimensions& dialog = *frmDimensions;
    dialog.ApplyLanguage(settings.Language);
    dialog.setWindowTitle(DialogCaptionFromMenu(services_.Menus().MenuCaption("mnuSetimagedimensions")));
    dialog.SetDimensionsMode(DimensionsDialogMode);
    dialog.ShowValues();
    services_.Dialogs().PlaceDialogOverImage(dialog, dialog.sbtOk);
    dialog.SaveCopies();
    dialog.SlideModeConfirm = settings.IncrementFromWidth;
    // The capture commands hold the commands themselves.
    const bool ownLock = DimensionsDialogMode == 0;
    TCommandServices& commands = services_.Commands();
    // Only mode 0 takes the lock here, and the same flag decides its release after the dialog, so
    // a capture run leaves the commands as its caller set them.
    if (ownLock) commands.EnableCommands(false, false);
    QToolButton* button = parts_.ToolBar->Button("tlbDimIm");
    button->setDown(true);
    // A result of 1 accepts the values: the window is fitted before the picture is rebuilt. With
    // another result the fields are read again from the registry, which drops unsaved changes.
    if (ExecModal(dialog, {"dimensions", dialog.windowTitle().toStdString(), {}, {}, &dialog}) == 1) {
        FitWindowToDimensions();
        preparation_.RebuildForCommand(settings.PositionInImage);
    } else {
        dialog.LoadDimensions();
    }
    if (ownLock) commands.EnableCommands(true, false);
    button->setDown(false);
    RedrawIfDirect();
}

// The mode must be back at 0 afterwards, or the next menu click would open the dialog in capture
// mode and take no lock.
void TWindowLayout::RunDimensionsDialog(int captureMode) {
    DimensionsDialogMode = captureMode;
    mnuSetImageDimensionsClick();
    DimensionsDialogMode = 0;
}

TDimensionValues TWindowLayout::DimensionValues() const { return frmDimensions->Current(); }

// Unlike StoreDimensions, this also refits the window and rebuilds the picture at the current
// scroll position.
void TWindowLayout::RestoreDimensions(const TDimensionValues& values) {
    frmDimensions->SetValues(values);
    frmDimensions->SaveDimensions();
    FitWindowToDimensions();
    preparation_.RebuildCurrentPicture(services_.Settings().PositionInImage);
}

// The fields alone: the dialog's controls show them when it opens.
void TWindowLayout::StoreDimensions(const TDimensionValues& values) {
    TfrmDimensions& dimensions = *frmDimensions;
    dimensions.ImageWidth = values.width;
    dimensions.ImageHeight = values.height;
    dimensions.AutoWidth = values.autoWidth;
    dimensions.AutoHeight = values.autoHeight;
    dimensions.OriginalWidth = values.originalWidth;
    dimensions.OriginalHeight = values.originalHeight;
    dimensions.SaveDimensions();
}

void TWindowLayout::RefitForSlides(bool newSlideSize) {
    ViewerSettings& settings = services_.Settings();
    settings.PositionInImage = 0;
    FitWindowToDimensions();
    if (!newSlideSize) {
        // Without a new slide size the picture is rebuilt only when that is allowed and a file is
        // named; the path below makes neither check.
        if (preparation_.RebuildAllowed() && !settings.ImageFileName.empty()) preparation_.RebuildCurrentPicture(0);
        return;
    }
    const QRect area = GetWorkArea();
    // Centres the window in the work area, rounding up: 1920 wide with a window of 1001 gives
    // (1920 - 1001 + 1) / 2 = 460. A window larger than the area would get a negative offset, so
    // the area's left and top edges are the lower limits.
    services_.Windows().MainWindow().move(std::max((area.width() - WindowWidth() + 1) / 2 + area.left(), area.left()),
                                          std::max((area.height() - WindowHeight() + 1) / 2 + area.top(), area.top()));
    preparation_.SetCommandRebuildActive(true);
    preparation_.RebuildCurrentPicture(0);
    preparation_.SetCommandRebuildActive(false);
}

}  // namespace lmv
