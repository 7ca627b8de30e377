#include "viewer/picture/FileOpening.h"

#include <filesystem>

#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QWidget>

#include "platform/ModalResponder.h"
#include "platform/SpecialFolders.h"
#include "platform/TextFiles.h"
#include "shared/FolderNameConv.h"
#include "shared/OtherInstance.h"
#include "shared/PictureFileDialog.h"
#include "viewer/picture/CheckedFile.h"
#include "viewer/picture/FileNames.h"
#include "viewer/picture/PictureHistory.h"
#include "viewer/picture/PicturePreparation.h"
#include "viewer/settings/ViewerServices.h"
#include "viewer/settings/ViewerSettings.h"
#include "viewer/settings/ViewerSettingsStore.h"
#include "viewer/texts/ViewerTexts.h"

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

TFileOpening::TFileOpening(TViewerServices& services, TPicturePreparation& preparation, TPictureHistory& history)
    : services_(services), preparation_(preparation), history_(history) {}

// Files that reach the viewer from its command line, from a second viewer
// that hands its command line over, or dropped on the main window.
TCheckedFile TFileOpening::CheckFileName(const std::string& name, int mode) {
    const TCheckedFile file = CheckFile(name);
    ReportMissingPicture(file, mode);
    return file;
}

void TFileOpening::ReportMissingPicture(const TCheckedFile& file, int mode) {
    if (mode == 0 || file.missingPicture.empty()) return;
    const TViewerTexts& texts = services_.Texts();
    const QString shown = QString::fromStdString(CompressFolderName(file.missingPicture, true));
    services_.Dialogs().Message(texts.txtFile + shown + texts.txtNotFound, kMessageWarning,
                                mode == 1 ? kMessageButtonOk : kMessageButtonCancel);
}

void TFileOpening::LoadCurrentPicture(bool firstShow) {
    ViewerSettings& settings = services_.Settings();
    if (settings.FullScreenLoading)
        services_.FullScreenMode().mnuFullScreenClick();
    else
        preparation_.LoadAndDisplayImage(TPictureRequest::CurrentPicture(
            settings, settings.PositionInImage, preparation_.EffectiveStretchFilter(), firstShow));
}

void TFileOpening::OpenPicture(const std::string& path, bool atStart) {
    ViewerSettings& settings = services_.Settings();
    const std::string previous = settings.ImageFileName;
    settings.ImageFileName = path;
    history_.AddToHistory(previous);
    settings.PositionInImage = 0;
    if (atStart) settings.FullScreen = false;
    services_.PictureParameters().ReadImageParameters(settings.RestoreImageParameters, false);
    LoadCurrentPicture(atStart);
}

void TFileOpening::OpenFile(const std::string& name) {
    ViewerSettings& settings = services_.Settings();
    const TCheckedFile file = CheckFileName(name, 2);
    const std::string& path = file.path;
    const TFileKind kind = file.kind;
    if (path.empty()) {
    } else if (kind == TFileKind::List || kind == TFileKind::SimplifiedList) {
        // A list: the show runs and the viewer keeps running.
        settings.CurrentImageListFilename = path;
        services_.SettingsStore().WriteSettings(TSettingsWrite::ShowSubset);
        if (services_.ScreenSaver().ImageListHasImages()) services_.ScreenSaver().StartScreenSaver(true, false);
    } else if (kind == TFileKind::Export) {
        services_.ScreenSaver().ImportExportFile(path);
    } else if (!services_.Sound().OpenSoundFile(path)) {
        // A picture (a sound file only becomes the sound).
        OpenPicture(path, false);
    }
    // The window comes to the front, and the help window a failed load opened before it.
    QWidget& window = services_.Windows().MainWindow();
    window.raise();
    window.activateWindow();
    if (HelpOpenedByFailedLoad) {
        HelpOpenedByFailedLoad = false;
        services_.Help().RaiseHelpWindow();
    }
}

// Run inside the start's or a preparation's event processing (a message
// waiting for the user among them), the command would close or prepare
// within them; the ones kept keep their order.
void TFileOpening::TakeHandOver(const HandOverMessage& handOver) {
    PendingHandOvers.push_back(handOver);
    ScheduleQueuedHandOver();
}

void TFileOpening::RunHandOver(const HandOverMessage& handOver) {
    QWidget& window = services_.Windows().MainWindow();
    if (window.isMinimized()) window.showNormal();
    window.raise();
    window.activateWindow();
    WMCopyData(handOver);
}

// Posted, so that it never runs inside the code that ended a preparation.
void TFileOpening::ScheduleQueuedHandOver() {
    if (!services_.HandOvers().HandOversWait() && !PendingHandOvers.empty())
        QTimer::singleShot(0, &services_.Windows().MainWindow(), [this] { RunQueuedHandOver(); });
}

void TFileOpening::RunQueuedHandOver() {
    // A closed viewer runs nothing more.
    if (services_.HandOvers().ClosedBeforeRun()) PendingHandOvers.clear();
    if (services_.HandOvers().HandOversWait() || PendingHandOvers.empty()) return;
    const HandOverMessage next = std::move(PendingHandOvers.front());
    PendingHandOvers.pop_front();
    RunHandOver(next);
    ScheduleQueuedHandOver();
}

// Open secondary windows close first; a modal one is cancelled.
void TFileOpening::CloseSecondaryWindows() {
    for (const auto& [form, modal] : services_.HandOvers().SecondaryWindows()) {
        if (!form || !form->isVisible()) continue;
        form->hide();
        auto* dialog = qobject_cast<QDialog*>(form);
        if (modal && dialog)
            dialog->reject();
        else
            form->close();
    }
}

bool TFileOpening::WMCopyData(const HandOverMessage& handOver) {
    ReceiveCommandLine(handOver);
    // The received line split once: its first argument is the command.
    const std::string first = InstanceParamStr(1);
    // Refused while a dialog, the capture, the full screen or a message would be cut short.
    if (first.empty() || FileDialogOpen || ColourDialogOpen || services_.HandOvers().RefusesHandOver())
        return false;
    CloseSecondaryWindows();
    const std::string word = ToUpperAscii(first);
    if (word == "SHUTDOWN")
        services_.Windows().MainWindow().close();
    else if (word == "SSCONFIG" || word == "SSPREVIEW")
        services_.ScreenSaver().RunScreenSaverCommand(word);
    else
        OpenFile(first);
    return true;
}

// The commands on the current picture: load, refresh, apply the defaults,
// discard, and the toggles that govern how pictures open.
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
    if (const auto answer = AnswerModal(request)) {
        if (answer->result == QDialog::Accepted) chosen = answer->text;
    } else if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        chosen = dialog.selectedFiles().first().toStdString();
    }
    // A parameter file stands for its picture; a missing or unsupported file is refused.
    if (!chosen.empty()) {
        if (FileKindOf(chosen) == TFileKind::Parameters) chosen = ImageNameFromParameterFile(chosen);
        const TViewerTexts& texts = services_.Texts();
        const QString shown = QString::fromStdString(CompressFolderName(chosen, true));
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
    const std::string previous = settings.ImageFileName;
    settings.ImageFileName = picture;
    history_.AddToHistory(previous);
    services_.PictureParameters().ReadImageParameters(settings.RestoreImageParameters, false);
    services_.FullScreenMode().ClearForChosenPicture();
    preparation_.RebuildForDisplayChange();
}

void TFileOpening::mnuRefreshimageClick() {
    if (services_.Menus().CheckContextHelp("lblHelp415")) return;
    services_.WindowLayout().FitWindowToDimensions();
    services_.WindowLayout().KeepWindowOnWorkArea();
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

void TFileOpening::UnloadImage() { LeavePicture(false); }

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

bool TFileOpening::ReportGonePicture() {
    ViewerSettings& settings = services_.Settings();
    if (settings.ImageFileName.empty() || FileExistsAt(settings.ImageFileName)) return false;
    const TViewerTexts& texts = services_.Texts();
    const QString shown = QString::fromStdString(CompressFolderName(settings.ImageFileName, true));
    services_.Dialogs().Message(texts.txtFile + shown + texts.txtNotFound, kMessageWarning, kMessageButtonCancel);
    settings.PositionInImage = 0;
    LeavePicture(true);
    return true;
}

void TFileOpening::MnuDiscardimageClick() {
    if (services_.Menus().CheckContextHelp("lblHelp420")) return;
    if (!services_.Settings().ImageFileName.empty()) UnloadImage();
}

}  // namespace lmv
