// Files that reach the viewer from its command line, from a second viewer
// that hands its command line over, or dropped on the main window.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

#include "platform/TextFiles.h"
#include "shared/FolderNameConv.h"
#include "shared/MessageDialog_fm.h"
#include "shared/OtherInstance.h"
#include "shared/VirtualScreen_fm.h"
#include "viewer/engine/CompleteImage_fm.h"
#include "viewer/engine/Dimensions_fm.h"
#include "viewer/engine/Movie_fm.h"
#include "viewer/engine/SlideShow_fm.h"
#include "viewer/engine/FullScreen_fm.h"
#include "viewer/shell/FileNames.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/ScreenSaverIntegration.h"
#include "viewer/shell/FileAssociations_fm.h"
#include "viewer/shell/ImageInfo_fm.h"
#include "viewer/shell/ScreensaverExport_fm.h"
#include "viewer/texts/DefaultValues_fm.h"
#include "viewer/texts/InfoWindows_fm.h"
#include "viewer/texts/OptionDialogs_fm.h"

namespace lmv {

std::string TfrmLumivista::CheckFileName(const std::string& name, int mode) {
    const TFileKind kind = FileKindOf(name);
    // An export file is taken whatever is there (a FIFO, a device): the import
    // then says that it is no export file, and never opens such a thing.
    if (kind == TFileKind::Export) return NameExistsAt(name) ? name : std::string();
    if (!FileExistsAt(name)) return std::string();
    switch (kind) {
        case TFileKind::List:
        case TFileKind::SimplifiedList:
        case TFileKind::Export:  // taken above
            return name;
        case TFileKind::Parameters: {
            const std::string picture = ImageNameFromParameterFile(name);
            const TFileKind pictureKind = FileKindOf(picture);
            if (pictureKind != TFileKind::Picture && pictureKind != TFileKind::Sound) return std::string();
            if (FileExistsAt(picture)) return picture;
            if (mode != 0) {
                const QString shown = QString::fromStdString(CompressFolderName(picture, true));
                Message(Texts().txtFile + shown + Texts().txtNotFound, kMessageWarning,
                                  mode == 1 ? kMessageButtonOk : kMessageButtonCancel);
            }
            return std::string();
        }
        case TFileKind::Picture:
        case TFileKind::Sound:
            return name;
        case TFileKind::Other:
            break;
    }
    return std::string();
}

void TfrmLumivista::OpenStartupArgument() {
    const std::string path = InstanceParamCount() >= 1 ? CheckFileName(InstanceParamStr(1), 1) : std::string();
    const TFileKind kind = FileKindOf(path);
    if (kind == TFileKind::List || kind == TFileKind::SimplifiedList) {
        // A list: the show runs (after the splash when it shows); the main window is never shown.
        CurrentImageListFilename = path;
        WriteParametersToRegistry(TSettingsWrite::ShowSubset);
        ListShowPending = true;
        if (!frmAbout->isVisible()) {
            if (ImageListHasImages()) StartScreenSaver(true, true);
            close();
        }
        return;
    }
    if (kind == TFileKind::Sound && OpenSoundFile(path)) {
        // A sound becomes the current sound; the stored picture opens as usual.
        ShowMainWindowUnlessSplash();
        ShowStoredPictureAtStart();
        return;
    }
    if (kind == TFileKind::Picture) {
        // A picture, or the picture of a parameter file.
        ShowMainWindowUnlessSplash();
        const std::string previous = ImageFileName;
        ImageFileName = path;
        AddToHistory(previous);
        PositionInImage = 0;
        FullScreen = false;
        ReadImageParameters(RestoreImageParameters, false);
        if (FullScreenLoading)
            mnuFullScreenClick();
        else
            LoadAndDisplayImage(ImageFileName, AddMirror, true, PositionInImage, EffectiveStretchFilter());
        return;
    }
    // No argument, or a refused one: the stored picture.
    ShowMainWindowUnlessSplash();
    ShowStoredPictureAtStart();
}

void TfrmLumivista::ShowStoredPictureAtStart() {
    if (FullScreen || FullScreenLoading)
        mnuFullScreenClick();
    else
        LoadAndDisplayImage(ImageFileName, AddMirror, true, PositionInImage, EffectiveStretchFilter());
}

void TfrmLumivista::OpenFile(const std::string& name) {
    const std::string path = CheckFileName(name, 2);
    const TFileKind kind = FileKindOf(path);
    if (path.empty()) {
    } else if (kind == TFileKind::List || kind == TFileKind::SimplifiedList) {
        // A list: the show runs and the viewer keeps running.
        CurrentImageListFilename = path;
        WriteParametersToRegistry(TSettingsWrite::ShowSubset);
        if (ImageListHasImages()) StartScreenSaver(true, false);
    } else if (kind == TFileKind::Export) {
        // An export file is imported into the screen saver's settings after a question.
        repaint();
        if (!frmScreenSaverExport.IsVisible()) {
            const bool disabledHere = CommandEnabling_.CommandsEnabled();
            if (disabledHere) EnableCommands(false);
            if (Message(ImportQuestion, kMessageWarning, kMessageButtonOk | kMessageButtonCancel) ==
                kMessageResultOk)
                RunExportFileImport(*frmScreenSaverExport, ProgramName_, LocateAndSelectScreenSaver(AutoSelectScreenSaver), path);
            if (disabledHere) EnableCommands(true);
        }
    } else if (!OpenSoundFile(path)) {
        // A picture (a sound file only becomes the sound).
        const std::string previous = ImageFileName;
        ImageFileName = path;
        AddToHistory(previous);
        PositionInImage = 0;
        ReadImageParameters(RestoreImageParameters, false);
        if (FullScreenLoading)
            mnuFullScreenClick();
        else
            LoadAndDisplayImage(ImageFileName, AddMirror, false, PositionInImage, EffectiveStretchFilter());
    }
    // The window comes to the front, and the help window a failed load opened before it.
    raise();
    activateWindow();
    if (HelpOpenedByFailedLoad) {
        HelpOpenedByFailedLoad = false;
        frmHelp->raise();
    }
}

void TfrmLumivista::CloseSecondaryForm(QWidget* form, bool modal) {
    if (!form || !form->isVisible()) return;
    form->hide();
    auto* dialog = qobject_cast<QDialog*>(form);
    if (modal && dialog)
        dialog->reject();
    else
        form->close();
}

HandOverAnswer TfrmLumivista::TakeHandOver(const HandOverMessage& handOver) {
    if (handOver.className != "TfrmLumivista") return HandOverAnswer::Refused;
    // Run inside a preparation's event processing, the command would start a
    // preparation within the first; the ones kept keep their order.
    if (Busy || !PendingHandOvers.empty()) {
        PendingHandOvers.push_back(handOver);
        ScheduleQueuedHandOver();
        return HandOverAnswer::Queued;
    }
    RunHandOver(handOver);
    return HandOverAnswer::Handled;
}

void TfrmLumivista::RunHandOver(const HandOverMessage& handOver) {
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    WMCopyData(handOver);
}

void TfrmLumivista::ScheduleQueuedHandOver() {
    if (!Busy && !PendingHandOvers.empty()) QTimer::singleShot(0, this, &TfrmLumivista::RunQueuedHandOver);
}

void TfrmLumivista::RunQueuedHandOver() {
    // A closed viewer runs nothing more.
    if (ClosedBeforeRun_) PendingHandOvers.clear();
    if (Busy || PendingHandOvers.empty()) return;
    const HandOverMessage next = std::move(PendingHandOvers.front());
    PendingHandOvers.pop_front();
    RunHandOver(next);
    ScheduleQueuedHandOver();
}

bool TfrmLumivista::WMCopyData(const HandOverMessage& handOver) {
    ReceiveCommandLine(handOver);
    // Refused while a dialog, the capture, the full screen or a message would be cut short.
    if (InstanceParamCount() == 0 || FileDialogOpen || ColourDialogOpen || Capture_.Running() ||
        FullScreenWindow()->isVisible() || frmApplicationMessage.IsVisible() || frmScreenSaverExport.IsVisible())
        return false;
    // Open secondary windows close first; a modal one is cancelled (a window not made yet is not open).
    const bool completeImageModal = !ImageDraggingWhileCompleteImageVisible;
    const std::pair<QWidget*, bool> forms[] = {
        {frmWaiting, true},
        {frmAbout, true},
        {frmImageInfo.IfMade(), true},
        {frmCompleteImage, completeImageModal},
        {frmSlideShow.IfMade(), true},
        {frmTitleOptions.IfMade(), true},
        {frmVirtualScreen, true},
        {frmDimensions, true},
        {frmAutoReverseOptions.IfMade(), true},
        {frmHelpDisplayOptions.IfMade(), true},
        {frmHistory.IfMade(), true},
        {frmExifParameters.IfMade(), true},
        {frmGlobalMapParameters.IfMade(), true},
        {frmHelpExport.IfMade(), true},
        {DisplayModes_.FrequencyWindow(), true},
        {DisplayModes_.TestWindow(), true},
        {Capture_.MovieWindow(), true},
        {frmIncrement.IfMade(), true},
        {frmTimer.IfMade(), true},
        {frmLogoRatioOptions.IfMade(), true},
        {frmGlobalTimerOptions.IfMade(), true},
        {frmGlobalIncrementOptions.IfMade(), true},
        {frmStillImageDisplayOptions.IfMade(), true},
        {frmDisableScreenSaverDebugOptions.IfMade(), true},
        {frmDefaultValues.IfMade(), true},
        {frmFileAssociations.IfMade(), true},
        {frmMessageDialog, true}};
    for (const auto& [form, modal] : forms) CloseSecondaryForm(form, modal);
    const std::string first = InstanceParamStr(1);
    const std::string word = ToUpperAscii(first);
    if (word == "SHUTDOWN")
        close();
    else if (word == "SSCONFIG" || word == "SSPREVIEW")
        RunScreenSaverCommand(ProgramName_, word);
    else
        OpenFile(first);
    return true;
}

void TfrmLumivista::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TfrmLumivista::dropEvent(QDropEvent* event) {
    // Only the first dropped file counts.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile()) return;
    event->acceptProposedAction();
    const std::string name = urls.first().toLocalFile().toStdString();
    if (frmCompleteImage->isVisible()) frmCompleteImage->close();
    OpenFile(name);
}

}  // namespace lmv
