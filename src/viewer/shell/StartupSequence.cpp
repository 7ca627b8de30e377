// What follows the reading of the settings at start: the first-run
// question, the splash, the command-line argument, and the after-splash start.
#include <QApplication>

#include "shared/MessageDialog_fm.h"
#include "platform/Image32View.h"
#include "viewer/engine/Dimensions_fm.h"
#include "viewer/engine/FullScreen_fm.h"
#include "viewer/engine/ViewerThreads.h"
#include "viewer/shell/FileNames.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/ToolBarPanel.h"
#include "viewer/texts/InfoWindows_fm.h"

#include <QToolButton>

namespace lmv {

bool TfrmLumivista::StartedForRestart() const { return StartedForRestart_; }

void TfrmLumivista::RunStartupSequence() {
    // First-run question about new-version signalling.
    if (Settings_.InternetConnection == 1 && Settings_.SignalNewVersion == 0) Web_.AskSignalNewVersion();
    Options_.SetSignalNewVersionChecks();
    Web_.CheckNewVersionQuietly();
    // The splash, or the after-splash start at once.
    const bool restart = StartedForRestart();
    if (Settings_.SplashDisplay && !restart) {
        frmAbout->show();
        Engine_.StartSplashTimer(*this);
    } else {
        EnableCommands(false);
        StartAfterSplash();
    }
    const bool splashShowing = frmAbout.IsVisible();
    // Start with no panorama: the last picture goes to the history.
    if (StartupArgument_.empty() && Settings_.StartWithNoPanorama && !Settings_.ImageFileName.empty()) {
        FileOpening_.AddToHistory(Settings_.ImageFileName);
        Settings_.ImageFileName.clear();
    }
    OpenStartupArgument();
    // Without splash, the commands greyed above come back.
    if (!splashShowing) EnableCommands(true);
    Layout_.ShowFitToDesktopPressed(Dimensions()->AutoWidth && Dimensions()->AutoHeight);
    Start_.SettingsLoading = false;
    if (Settings_.ImageFileName.empty()) Settings_.SoundFilename.clear();
    EnableCommands(true, true);
    Preparation_.SetRebuildAllowed(true);
    // Hand-overs that came during the start run now (or after the first picture's preparation).
    FileOpening_.ScheduleQueuedHandOver();
}

// Shown under the full-screen window, it would take the keyboard from it.
void TfrmLumivista::ShowOnceStarted() {
    if (!Start_.ListShowPending && !FullScreenWindow()->isVisible()) show();
}

void TfrmLumivista::ShowMainWindowUnlessSplash() {
    if (!frmAbout.IsVisible()) show();
}

void TfrmLumivista::StartAfterSplash() {
    Start_.StartPending = false;
    Start_.StartedAfterSplash = true;
    if (TfrmAbout* about = frmAbout.IfMade()) about->hide();
    // A list given on the command line: the show runs and the viewer closes.
    if (Start_.ListShowPending) {
        if (ScreenSaverLink_.ImageListHasImages()) ScreenSaverLink_.StartScreenSaver(true, true);
        close();
        return;
    }
    if (Settings_.DirectDisplay) Engine_.DisplayAtPosition(Settings_.PositionInImage, false);
    if (TfrmAbout* about = frmAbout.IfMade()) about->BecomeAboutDialog();
    Web_.TellVersionMismatchOnce(ScreenSaverLink_.VersionMismatch(), true);
    Web_.OfferNewVersion();
}

void TfrmLumivista::SplashTimer() {
    Start_.SplashOver = true;
    if (Start_.StartPending) StartAfterSplash();
}

void TfrmLumivista::ImageAfficheeClick() {
    if (Settings_.FullScreen && FullScreenWindow()->PanelHidden) {
        FullScreenMode_.LeaveFullScreen();
    } else if (Start_.StartPending) {
        StartAfterSplash();
    }
}

void TfrmLumivista::tmrStartupTimer() {
    tmrStartup.stop();
    if (Settings_.DirectDisplay) Engine_.DisplayAtPosition(Settings_.PositionInImage, false);
    if (FullScreenWindow()->isVisible() && !FullScreenWindow()->hasFocus()) FullScreenWindow()->setFocus();
}

void TfrmLumivista::OpenStartupArgument() {
    // The argument as the window's creation found it; a missing picture is told now.
    FileOpening_.ReportMissingPicture(StartupFile_, 1);
    const std::string& path = StartupFile_.path;
    const TFileKind kind = StartupFile_.kind;
    if (kind == TFileKind::List || kind == TFileKind::SimplifiedList) {
        // A list: the show runs (after the splash when it shows); the main window is never shown.
        Settings_.CurrentImageListFilename = path;
        WriteParametersToRegistry(TSettingsWrite::ShowSubset);
        Start_.ListShowPending = true;
        if (!frmAbout.IsVisible()) {
            if (ScreenSaverLink_.ImageListHasImages()) ScreenSaverLink_.StartScreenSaver(true, true);
            close();
        }
        return;
    }
    if (kind == TFileKind::Sound && Sound_.OpenSoundFile(path)) {
        // A sound becomes the current sound; the stored picture opens as usual.
        ShowMainWindowUnlessSplash();
        ShowStoredPictureAtStart();
        return;
    }
    if (kind == TFileKind::Picture) {
        // A picture, or the picture of a parameter file.
        ShowMainWindowUnlessSplash();
        FileOpening_.OpenPicture(path, true);
        return;
    }
    // No argument, or a refused one: the stored picture.
    ShowMainWindowUnlessSplash();
    ShowStoredPictureAtStart();
}

void TfrmLumivista::ShowStoredPictureAtStart() {
    if (Settings_.FullScreen || Settings_.FullScreenLoading)
        FullScreenMode_.mnuFullScreenClick();
    else
        Preparation_.LoadAndDisplayImage(TPictureRequest::CurrentPicture(Settings_, Settings_.PositionInImage, Preparation_.EffectiveStretchFilter(), true));
}

}  // namespace lmv
