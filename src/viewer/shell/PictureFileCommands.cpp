// The commands on the current picture: load, refresh, apply the defaults,
// discard, and the toggles that govern how pictures open.
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

#include "platform/ModalResponder.h"
#include "platform/SpecialFolders.h"
#include "shared/FolderNameConv.h"
#include "shared/PictureFileDialog.h"
#include "viewer/engine/FullScreen_fm.h"
#include "viewer/shell/FileNames.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/ToolBarPanel.h"

#include <QToolButton>
#include <filesystem>

namespace lmv {
namespace {

// Once the folder is read, the list's columns take the width of what they
// show, so that sizes and types are not cut; the user may still resize them.
void SizeColumnsOnceRead(QFileDialog& dialog) {
    for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
        auto* model = qobject_cast<QFileSystemModel*>(view->model());
        if (!model) continue;
        QObject::connect(model, &QFileSystemModel::directoryLoaded, view, [view] {
            for (int column = 0; column < view->header()->count(); ++column) view->resizeColumnToContents(column);
        });
    }
}

}  // namespace

void TfrmLumivista::MnuLoadimageClick() {
    if (CheckContextHelp("lblHelp410")) return;
    // The dialog starts at the current picture, else at the folder last used.
    std::string start;
    if (!ImageFileName.empty()) {
        start = ImageFileName;
    } else if (std::error_code e; !LastImageFilePath.empty() && std::filesystem::is_directory(LastImageFilePath, e)) {
        start = LastImageFilePath;
    } else {
        LastImageFilePath.clear();
        start = ProductFolder().string();
    }
    // Commands stay greyed and the tool button down while the dialog shows.
    EnableCommands(false);
    ToolBar->Button("tlbOpen")->setDown(true);
    FileDialogOpen = true;
    const std::string filter = ToolkitFilter(kPictureFileFilter);
    QFileDialog dialog(this, QString(), QString::fromStdString(start), QString::fromStdString(filter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (ImagePreview) {
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);  // the preview sits in the toolkit's own dialog
        AddPicturePreview(dialog);
    }
    SizeColumnsOnceRead(dialog);
    if (!ImageFileName.empty()) dialog.selectFile(QString::fromStdString(ImageFileName));
    ModalRequest request{modal_kind::kOpenFile, "", start, {filter}, &dialog};
    std::string chosen;
    if (const auto answer = AnswerModal(request)) {
        if (answer->result == QDialog::Accepted) chosen = answer->text;
    } else if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        chosen = dialog.selectedFiles().first().toStdString();
    }
    // A parameter file stands for its picture; a missing or unsupported file is refused.
    if (!chosen.empty()) {
        if (FileKindOf(chosen) == TFileKind::Parameters) chosen = ImageNameFromParameterFile(chosen);
        const QString shown = QString::fromStdString(CompressFolderName(chosen, true));
        if (!FileExistsAt(chosen)) {
            Message(Texts().txtFile + shown + Texts().txtNotFound, kMessageWarning, kMessageButtonCancel);
        } else if (FileKindOf(chosen) != TFileKind::Picture) {
            Message(Texts().txtFile + shown + Texts().txtInvalid, kMessageWarning, kMessageButtonCancel);
        } else {
            OpenChosenPicture(chosen);
        }
    }
    FileDialogOpen = false;
    ToolBar->Button("tlbOpen")->setDown(false);
    EnableCommands(true);
}

void TfrmLumivista::OpenChosenPicture(const std::string& picture) {
    const std::string previous = ImageFileName;
    ImageFileName = picture;
    AddToHistory(previous);
    ReadImageParameters(RestoreImageParameters, false);
    RebuildForDisplayChange();
}

void TfrmLumivista::mnuRefreshimageClick() {
    if (CheckContextHelp("lblHelp415")) return;
    FitWindowToDimensions();
    KeepWindowOnWorkArea();
    RebuildForDisplayChange();
}

// The defaults for new pictures replace the display state; the sound and the
// picture's information stay.
void TfrmLumivista::mnuApplydefaultparametersClick() {
    if (CheckContextHelp("lblHelp417")) return;
    if (Message(Texts().txtApplyDefaultsQuestion, kMessageWarning, kMessageButtonOk | kMessageButtonCancel) !=
        kMessageResultOk)
        return;
    ReadImageParameters(true, true);
    RebuildForDisplayChange();
}

// Each flips its setting; the next full write stores it.
void TfrmLumivista::mnuRestoreImageParametersClick() {
    if (CheckContextHelp("lblHelp666")) return;
    RestoreImageParameters = !RestoreImageParameters;
    SetMenuChecked("mnuRestoreImageParameters", RestoreImageParameters);
}

void TfrmLumivista::mnuUnloadimageforscreensaverpreviewClick() {
    if (CheckContextHelp("lblHelp678")) return;
    UnloadImageForScreenSaverPreview = !UnloadImageForScreenSaverPreview;
    SetMenuChecked("mnuUnloadimageforscreensaverpreview", UnloadImageForScreenSaverPreview);
}

void TfrmLumivista::mnu360CoefficientdisplayClick() {
    if (CheckContextHelp("lblHelp676")) return;
    Display360Coefficient = !Display360Coefficient;
    SetMenuChecked("mnu360Coefficientdisplay", Display360Coefficient);
}

void TfrmLumivista::UnloadImage() {
    const std::string previous = ImageFileName;
    ImageFileName.clear();
    SetPictureCommandsEnabled(false);
    AddToHistory(previous);
    SoundFilename.clear();
    LoadAndDisplayImage(ImageFileName, AddMirror, false, 0, EffectiveStretchFilter());
    KeepWindowOnWorkArea();
}

void TfrmLumivista::MnuDiscardimageClick() {
    if (CheckContextHelp("lblHelp420")) return;
    if (!ImageFileName.empty()) UnloadImage();
}

}  // namespace lmv
