// Files that reach the viewer from its command line, from a second viewer
// that hands its command line over, or dropped on the main window.
#include "viewer/engine/PicturePreparation.h"
#include "viewer/shell/FileOpening.h"

#include <QDialog>
#include <QTimer>
#include <QWidget>

#include "platform/TextFiles.h"
#include "shared/FolderNameConv.h"
#include "shared/OtherInstance.h"
#include "viewer/shell/CheckedFile.h"
#include "viewer/shell/FileNames.h"
#include "viewer/shell/PictureHistory.h"
#include "viewer/shell/ViewerServices.h"
#include "viewer/shell/ViewerSettings.h"
#include "viewer/shell/ViewerSettingsStore.h"
#include "viewer/texts/ViewerTexts.h"

namespace lmv {

TFileOpening::TFileOpening(TViewerServices& services, TPicturePreparation& preparation, TPictureHistory& history)
    : services_(services), preparation_(preparation), history_(history) {}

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

}  // namespace lmv
