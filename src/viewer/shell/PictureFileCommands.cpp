// The commands on the current picture: load, refresh, apply the defaults,
// discard, and the toggles that govern how pictures open.
#include <filesystem>

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QToolButton>
#include <QTreeView>

#include "platform/ModalResponder.h"
#include "platform/SpecialFolders.h"
#include "shared/FolderNameConv.h"
#include "shared/PictureFileDialog.h"
#include "viewer/engine/PicturePreparation.h"
#include "viewer/shell/FileNames.h"
#include "viewer/shell/FileOpening.h"
#include "viewer/shell/PictureHistory.h"
#include "viewer/shell/ViewerServices.h"
#include "viewer/shell/ViewerSettings.h"
#include "viewer/texts/ViewerTexts.h"

namespace lmv {
namespace {

// Once the folder is read, the list's columns take the width of what they
// show, so that sizes and types are not cut; the user may still resize them.
void SizeColumnsOnceRead(QFileDialog& dialog) {
    for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
        auto* model = qobject_cast<QFileSystemModel*>(view->model());
        // A view on some other model is skipped, since the cast gives null and there would be no
        // directoryLoaded signal to wait for.
        if (!model) continue;
        // Passing the view as the context ends the connection when the view is destroyed, so the
        // captured pointer is not used afterwards. The signal comes again for each folder the user
        // enters, and the columns are then sized anew.
        QObject::connect(model, &QFileSystemModel::directoryLoaded, view, [view] {
            for (int column = 0; column < view->header()->count(); ++column) view->resizeColumnToContents(column);
        });
    }
}

}  // namespace

void TFileOpening::MnuLoadimageClick() {
    if (services_.Menus().CheckContextHelp("lblHelp410")) return;
    ViewerSettings& settings = services_.Settings();
    // The dialog starts at the current picture, else at the folder last used.
    std::string start;
    if (!settings.ImageFileName.empty()) {
        start = settings.ImageFileName;
    } else if (std::error_code e;
               !settings.LastImageFilePath.empty() && std::filesystem::is_directory(settings.LastImageFilePath, e)) {
        start = settings.LastImageFilePath;
    } else {
        // A last folder that is empty or no longer exists is forgotten, and the dialog starts in
        // the product folder instead.
        settings.LastImageFilePath.clear();
        start = ProductFolder().string();
    }
    // Commands stay greyed and the tool button down while the dialog shows.
    services_.Commands().EnableCommands(false, false);
    QToolButton* openButton = services_.Menus().ToolButton("tlbOpen");
    openButton->setDown(true);
    FileDialogOpen = true;
    const std::string filter = ToolkitFilter(kPictureFileFilter);
    QFileDialog dialog(&services_.Windows().MainWindow(), QString(), QString::fromStdString(start),
                       QString::fromStdString(filter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (settings.ImagePreview) {
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);  // the preview sits in the toolkit's own dialog
        AddPicturePreview(dialog);
    }
    SizeColumnsOnceRead(dialog);
    if (!settings.ImageFileName.empty()) dialog.selectFile(QString::fromStdString(settings.ImageFileName));
    ModalRequest request{modal_kind::kOpenFile, "", start, {filter}, &dialog};
    std::string chosen;
    // When AnswerModal supplies an answer, the dialog is not run at all. An answer other than
    // Accepted leaves the choice empty, exactly like a cancelled dialog.
    if (const auto answer = AnswerModal(request)) {
        if (answer->result == QDialog::Accepted) chosen = answer->text;
    } else if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        chosen = dialog.selectedFiles().first().toStdString();
    }
    // A parameter file stands for its picture; a missing or unsupported file is refused.
    if (!chosen.empty()) {
        // The swap comes before both checks, so they judge the picture: a parameter file whose
        // picture is gone is reported as not found.
        if (FileKindOf(chosen) == TFileKind::Parameters) chosen = ImageNameFromParameterFile(chosen);
        const TViewerTexts& texts = services_.Texts();
        const QString shown = QString::fromStdString(CompressFolderName(chosen, true));
        // Existence is tested before the kind, so a missing file with an unsupported extension
        // gets the not-found message.
        if (!FileExistsAt(chosen)) {
            services_.Dialogs().Message(texts.txtFile + shown + texts.txtNotFound, kMessageWarning,
                                        kMessageButtonCancel);
        } else if (FileKindOf(chosen) != TFileKind::Picture) {
            services_.Dialogs().Message(texts.txtFile + shown + texts.txtInvalid, kMessageWarning,
                                        kMessageButtonCancel);
        } else {
            OpenChosenPicture(chosen);
        }
    }
    FileDialogOpen = false;
    openButton->setDown(false);
    services_.Commands().EnableCommands(true, false);
}

void TFileOpening::OpenChosenPicture(const std::string& picture) {
    ViewerSettings& settings = services_.Settings();
    // The old name is copied before it is overwritten, since the history is given the picture
    // being left, not the new one.
    const std::string previous = settings.ImageFileName;
    settings.ImageFileName = picture;
    history_.AddToHistory(previous);
    // The parameters are read after the new name is set and before the rebuild, so that the
    // rebuild works with this picture's display state.
    services_.PictureParameters().ReadImageParameters(settings.RestoreImageParameters, false);
    services_.FullScreenMode().ClearForChosenPicture();
    preparation_.RebuildForDisplayChange();
}

void TFileOpening::mnuRefreshimageClick() {
    if (services_.Menus().CheckContextHelp("lblHelp415")) return;
    services_.WindowLayout().FitWindowToDimensions();
    services_.WindowLayout().KeepWindowOnWorkArea();
    // The rebuild comes last, when the window has its final size and place.
    preparation_.RebuildForDisplayChange();
}

// The defaults for new pictures replace the display state; the sound and the
// picture's information stay.
void TFileOpening::mnuApplydefaultparametersClick() {
    if (services_.Menus().CheckContextHelp("lblHelp417")) return;
    if (services_.Dialogs().Message(services_.Texts().txtApplyDefaultsQuestion, kMessageWarning,
                                    kMessageButtonOk | kMessageButtonCancel) != kMessageResultOk)
        return;
    services_.PictureParameters().ReadImageParameters(true, true);
    preparation_.RebuildForDisplayChange();
}

// Each flips its setting; the next full write stores it.
void TFileOpening::mnuRestoreImageParametersClick() {
    // ToggleOption receives a reference into the settings and flips it there, after its own help
    // check.
    services_.OptionCommands().ToggleOption("lblHelp666", services_.Settings().RestoreImageParameters,
                                   "mnuRestoreImageParameters");
}

void TFileOpening::mnuUnloadimageforscreensaverpreviewClick() {
    services_.OptionCommands().ToggleOption("lblHelp678", services_.Settings().UnloadImageForScreenSaverPreview,
                                   "mnuUnloadimageforscreensaverpreview");
}

void TFileOpening::mnu360CoefficientdisplayClick() {
    services_.OptionCommands().ToggleOption("lblHelp676", services_.Settings().Display360Coefficient,
                                   "mnu360Coefficientdisplay");
}

// Discarding also drops the sound, whereas ReportGonePicture passes true and keeps it.
void TFileOpening::UnloadImage() { LeavePicture(false); }

// Leaves the current picture by loading an empty one. The name is copied for the history and then
// cleared before CurrentPicture builds its request from the settings; in another order the request
// would still name the old picture.
void TFileOpening::LeavePicture(bool keepSound) {
    ViewerSettings& settings = services_.Settings();
    const std::string previous = settings.ImageFileName;
    settings.ImageFileName.clear();
    preparation_.SetPictureCommandsEnabled(false);
    history_.AddToHistory(previous);
    if (!keepSound) settings.SoundFilename.clear();
    preparation_.LoadAndDisplayImage(
        TPictureRequest::CurrentPicture(settings, 0, preparation_.EffectiveStretchFilter()));
    services_.WindowLayout().KeepWindowOnWorkArea();
}

// True means the picture's file was gone, the user has been told and the picture has been left.
// False means there is no current picture or its file still exists, and nothing was changed.
bool TFileOpening::ReportGonePicture() {
    ViewerSettings& settings = services_.Settings();
    if (settings.ImageFileName.empty() || FileExistsAt(settings.ImageFileName)) return false;
    const TViewerTexts& texts = services_.Texts();
    // The text is made before LeavePicture, which clears the file name.
    const QString shown = QString::fromStdString(CompressFolderName(settings.ImageFileName, true));
    services_.Dialogs().Message(texts.txtFile + shown + texts.txtNotFound, kMessageWarning, kMessageButtonCancel);
    // The position belonged to the vanished picture, so it goes back to the start before the empty
    // display is loaded.
    settings.PositionInImage = 0;
    LeavePicture(true);
    return true;
}

void TFileOpening::MnuDiscardimageClick() {
    if (services_.Menus().CheckContextHelp("lblHelp420")) return;
    // Without a picture nothing happens, so no empty name is handed to the history.
    if (!services_.Settings().ImageFileName.empty()) UnloadImage();
}

}  // namespace lmv
