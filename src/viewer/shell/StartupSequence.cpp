// What follows the reading of the settings at start: the first-run
// question, the splash, the command-line argument, and the after-splash start.
#include <QApplication>

#include "shared/MessageDialog_fm.h"
#include "shared/OtherInstance.h"
#include "platform/Image32View.h"
#include "platform/TextFiles.h"
#include "viewer/engine/Dimensions_fm.h"
#include "viewer/engine/FullScreen_fm.h"
#include "viewer/engine/ViewerThreads.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/ShellDialogs_fm.h"
#include "viewer/shell/ToolBarPanel.h"
#include "viewer/texts/InfoWindows_fm.h"

#include <QToolButton>

namespace lmv {

bool TfrmLumivista::StartedForRestart() const {
    return InstanceParamCount() >= 1 && ToUpperAscii(InstanceParamStr(1)) == "RESTART";
}

void TfrmLumivista::RunStartupSequence() {
    // 1. First-run question about new-version signalling.
    if (InternetConnection == 1 && SignalNewVersion == 0) AskSignalNewVersion();
    const bool signalling = SignalNewVersion == 2 || SignalNewVersion == 3;
    SetMenuChecked("mnuSignalNewVersion", signalling);
    static const char* const kSignalItems[] = {"mnuSignalNewVersionUndefined", "mnuSignalNewVersionOff",
                                               "mnuSignalNewVersionFinal", "mnuSignalNewVersionBeta"};
    SetMenuChecked(kSignalItems[std::clamp(int(SignalNewVersion), 0, 3)], true);
    Action("mnuCheckNewVersion")->setEnabled(signalling);
    // 2.
    CheckNewVersionQuietly();
    // 3. Splash.
    const bool restart = StartedForRestart();
    if (SplashDisplay && !restart) {
        frmAbout->show();
        thrSplashTimer = CreateThread<TThreadSplashTimer>(true);
        thrSplashTimer->SetSplashTimerForm(this);
        thrSplashTimer->Resume();
    } else {
        EnableCommands(false);
        StartAfterSplash();
    }
    const bool splashShowing = frmAbout->isVisible();
    // 4. Start with no panorama: the last picture goes to the history.
    if (InstanceParamCount() == 0 && StartWithNoPanorama && !ImageFileName.empty()) {
        AddToHistory(ImageFileName);
        ImageFileName.clear();
    }
    // 5.
    OpenStartupArgument();
    // 6.
    if (!splashShowing) EnableCommands(true);
    // 7.
    FitToDesktopDown = frmDimensions->AutoWidth && frmDimensions->AutoHeight;
    ToolBar->Button("tlbFitToScreen")->setChecked(FitToDesktopDown);
    SettingsLoading = false;
    if (ImageFileName.empty()) SoundFilename.clear();
    // 8.
    EnableCommands(true, true);
    // 9.
    RebuildAllowed = true;
}

void TfrmLumivista::ShowMainWindowUnlessSplash() {
    if (!frmAbout->isVisible()) show();
}

void TfrmLumivista::StartAfterSplash() {
    StartPending = false;
    // 1.
    frmAbout->hide();
    // 2. A list given on the command line: the show runs and the viewer closes.
    if (ListShowPending) {
        if (ImageListHasImages()) StartScreenSaver(true, true);
        close();
        return;
    }
    // 3.
    if (DirectDisplay) DisplayAtPosition(PositionInImage, false);
    // 4.
    frmAbout->BecomeAboutDialog();
    // 5.
    if ((ScreenSaverVersionMismatch || InfoToolVersionMismatch) && !VersionMessageShown) {
        EnableCommands(false);
        VersionMessageShown = true;
        const TViewerTexts& t = Texts();
        const QString first = ScreenSaverVersionMismatch && InfoToolVersionMismatch
                                  ? t.txtBothVersionsMismatch
                                  : ScreenSaverVersionMismatch ? t.txtScreenSaverVersionMismatch
                                                               : t.txtLmvInfoVersionMismatch;
        Message(first + t.txtReinstallAdvice, kMessageWarning, kMessageButtonOk);
        EnableCommands(true);
    }
    // 6.
    OfferNewVersion();
}

void TfrmLumivista::SplashTimer() {
    SplashOver = true;
    if (StartPending) StartAfterSplash();
}

void TfrmLumivista::ImageAfficheeClick() {
    if (FullScreen && frmFullScreen->PanelHidden) {
        LeaveFullScreen();
    } else if (StartPending) {
        StartAfterSplash();
    }
}

void TfrmLumivista::tmrStartupTimer() {
    tmrStartup.stop();
    if (DirectDisplay) DisplayAtPosition(PositionInImage, false);
    if (frmFullScreen->isVisible() && !frmFullScreen->hasFocus()) frmFullScreen->setFocus();
}

}  // namespace lmv
