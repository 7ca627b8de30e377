// The main window's side of the dimensions dialog: opened by its command, or
// by the capture dialog in that dialog's look.
#include <QPushButton>
#include <QToolButton>

#include "platform/ModalResponder.h"
#include "viewer/engine/Dimensions_fm.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/ToolBarPanel.h"

namespace lmv {

void TfrmLumivista::mnuSetImageDimensionsClick() {
    if (CheckContextHelp("lblHelp640")) return;
    TfrmDimensions& dialog = *frmDimensions;
    dialog.ApplyLanguage(Language);
    dialog.setWindowTitle(DialogCaptionFromMenu(Action("mnuSetimagedimensions")->text()));
    dialog.SetDimensionsMode(DimensionsDialogMode);
    dialog.ShowValues();
    QPoint placed;
    PlaceDialogOverImage(dialog, dialog.sbtOk, placed, true);
    dialog.SaveCopies();
    dialog.SlideModeConfirm = IncrementFromWidth;
    // The capture commands hold the commands themselves.
    const bool ownLock = DimensionsDialogMode == 0;
    if (ownLock) EnableCommands(false);
    QToolButton* button = ToolBar->Button("tlbDimIm");
    button->setDown(true);
    if (ExecModal(dialog, {"dimensions", dialog.windowTitle().toStdString(), {}, {}, &dialog}) == 1) {
        FitWindowToDimensions();
        CommandRebuildActive = true;
        RebuildCurrentPicture(PositionInImage);
        CommandRebuildActive = false;
    } else {
        dialog.LoadDimensions();
    }
    if (ownLock) EnableCommands(true);
    button->setDown(false);
    if (DirectDisplay) DisplayAtPosition(PositionInImage, false);
}

}  // namespace lmv
