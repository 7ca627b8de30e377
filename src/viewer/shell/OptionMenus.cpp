// The plain options of the advanced-options menu, the internet mode that
// shows or hides every internet command, the new-version signalling and
// screen-saver suppression modes, the reset command and the restart, and
// what viewer debug changes in the window.
#include <QLabel>
#include <QProgressBar>

#include "platform/Processes.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "viewer/engine/PositionBar.h"
#include "viewer/engine/FullScreen_fm.h"
#include "viewer/help/Help_fm.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/texts/InfoWindows_fm.h"

namespace lmv {

// The help check comes first: when CheckContextHelp answers true, the click was spent on help and
// neither the option nor its mark changes. The option is a reference, so the flip lands directly
// in the caller's setting, and the menu mark is then taken from the new value. Nothing is written
// to the registry here.
void TfrmLumivista::ToggleOption(const char* helpLabel, bool& option, const char* item) {
    if (CheckContextHelp(helpLabel)) return;
    option = !option;
    SetMenuChecked(item, option);
}

void TfrmLumivista::mnuImagepreviewwhenloadingClick() {
    ToggleOption("lblHelp669", ImagePreview, "mnuImagepreviewwhenloading");
}
void TfrmLumivista::mnuSplashDisplayClick() { ToggleOption("lblHelp677", SplashDisplay, "mnuSplashDisplay"); }
void TfrmLumivista::mnuStartWithNoPanoramaClick() {
    ToggleOption("lblHelp688", StartWithNoPanorama, "mnuStartWithNoPanorama");
}

void TfrmLumivista::mnuShowWaitMessageClick() {
    if (CheckContextHelp("lblHelp689")) return;
    ShowWaitMessage = !ShowWaitMessage;
    SetMenuChecked("mnuShowWaitMessage", ShowWaitMessage);
    // Only a waiting window that already exists is updated, so toggling the option does not create
    // one. The text is fetched after the flip.
    if (TfrmWaiting* waiting = Preparation_.WaitingWindowIfMade()) waiting->SetWaitText(WaitText());
    if (auto* loading = FullScreenWindow()->findChild<QLabel*>(QStringLiteral("lblLoadingFullScreen")))
        loading->setText(WaitText());
    WriteParametersToRegistry(TSettingsWrite::ShowSubset);
}

// Mode 1 shows the internet and map items, mode 2 only the map items, and mode 0 hides both
// groups. There is no help check and no registry write here, so ViewerDebugApplied can call it
// again with the current mode just to refresh the menu.
void TfrmLumivista::SetInternetConnectionMode(int mode) {
    InternetConnection = TInternetConnectionMode(mode);
    SetMenuChecked("mnuInternetconnection", mode == 1 || mode == 2);
    SetMenuChecked("mnuInternetConnectionNone", mode == 0);
    SetMenuChecked("mnuInternetConnectionNoLumivistaWebsite", mode == 2);
    SetMenuChecked("mnuInternetConnectionAll", mode == 1);
    for (const char* name : {"mnuSearchforimage", "mnuNetworkSettings", "mnuSignalNewVersion", "mnuHomepage",
                             "mnuCheckWebForUpdate", "mnuKeyboardControlsSeparator"})
        Action(name)->setVisible(mode == 1);
    Action("mnuCheckNewVersion")->setVisible(mode == 1 && IsViewerDebug());
    const bool map = mode == 1 || mode == 2;
    Action("mnuGlobalMapParameters")->setVisible(map);
    // The two map items exclude each other: with mode 2 and viewer debug on, mnuMapEnabledDebug
    // shows and mnuMapEnabled is hidden.
    Action("mnuMapEnabled")->setVisible(map && !IsViewerDebug());
    Action("mnuMapEnabledDebug")->setVisible(map && IsViewerDebug());
    if (TfrmHelp* help = Help_.HelpWindowIfMade()) help->UpdateLinkLabels(mode);
}

void TfrmLumivista::ChooseInternetConnectionMode(int mode) {
    if (CheckContextHelp("lblHelp684_0")) return;
    // The mode is applied before the write and the version check, so that both meet the new value.
    SetInternetConnectionMode(mode);
    WriteParametersToRegistry(TSettingsWrite::ShowSubset);
    Web_.CheckNewVersionQuietly();
}

// Modes 2 and 3 signal, 0 and 1 do not. With 3, the parent item and mnuSignalNewVersionBeta are
// marked and mnuCheckNewVersion is enabled; whether that last item is visible is decided in
// SetInternetConnectionMode.
void TfrmLumivista::SetSignalNewVersionChecks() {
    const bool signalling = SignalNewVersion == 2 || SignalNewVersion == 3;
    SetMenuChecked("mnuSignalNewVersion", signalling);
    static const char* const kItems[] = {"mnuSignalNewVersionUndefined", "mnuSignalNewVersionOff",
                                         "mnuSignalNewVersionFinal", "mnuSignalNewVersionBeta"};
    // The mode is the index into kItems, so the order of the names must follow the mode values.
    for (int mode = 0; mode < 4; ++mode) SetMenuChecked(kItems[mode], SignalNewVersion == mode);
    Action("mnuCheckNewVersion")->setEnabled(signalling);
}

void TfrmLumivista::mnuSignalNewVersionClick(int mode) {
    if (CheckContextHelp("lblHelp695")) return;
    SignalNewVersion = TSignalNewVersionMode(mode);
    SetSignalNewVersionChecks();
    Web_.OfferNewVersion();
}

void TfrmLumivista::mnuRegistryClick() {
    if (CheckContextHelp("lblHelp665")) return;
    const int answer = IsViewerDebug()
                           ? Dialogs_.Message(Texts().txtDebugNoReset, kMessageInformation, kMessageButtonOk | kMessageButtonCancel)
                           : Dialogs_.Message(Texts().txtResetAllQuestion, kMessageWarning, kMessageButtonOk | kMessageButtonCancel);
    if (answer == kMessageResultOk) {
        // The flag must be set before close(), because closing can run its handlers within the
        // call.
        ResetOnExit = true;
        close();
    } else if (DirectDisplay) {
        Engine_.DisplayAtPosition(PositionInImage, false);
    }
}

// Returns false when the new copy could not be started, with the window and help put back as they
// were; true means this copy is already closing.
bool TfrmLumivista::RestartApplication() {
    TMessageOptions notice;
    // The notice is given no buttons; its time-out ends it with the OK result.
    notice.timeOutMs = kRestartNoticeMs;
    notice.timeOutResult = kMessageResultOk;
    Dialogs_.MessageDialog()->Execute(Texts().txtRestartNotice.toStdString(), kMessageWarning, 0, notice);
    // The settings are written before the new copy starts, so that it can read the current ones.
    WriteSettingsForRestart();
    const QPoint place = pos();
    const bool helpShown = Help_.HelpWindowVisible();
    // The window is moved far off the screen rather than hidden, so a failed start only has to
    // move it back to the saved place.
    move(-32768, -32768);
    if (helpShown) Help_.HelpWindow()->hide();
    repaint();
    if (!StartProgram(ExecutablePath().string(), {"Restart"})) {
        // This copy goes on; the user is told that nothing restarted.
        move(place);
        if (helpShown) Help_.HelpWindow()->show();
        Dialogs_.Message(Texts().txtRestartFailed, kMessageError, kMessageButtonOk);
        return false;
    }
    // The new copy holds the settings from now on: this one, closing, must not write over them.
    Registry().WithholdWrites();
    hide();
    repaint();
    // The real position is restored once the window is hidden, so that closing does not meet the
    // off-screen coordinates.
    move(place);
    close();
    return true;
}

void TfrmLumivista::ViewerDebugApplied(bool speedBuffer) {
    const bool viewerDebug = IsViewerDebug();
    // The internet and map items depend on the viewer debug too.
    SetInternetConnectionMode(InternetConnection);
    // The position panel and the accuracy bar share one flag, so exactly one of them is switched
    // on.
    pnlPosInImage->setVisible(!speedBuffer);
    prbAccuracy->setVisible(speedBuffer);
    // Some help paragraphs show only in viewer debug.
    if (Help_.HelpColoursApplied()) {
        const int help = HelpLanguage;
        // HelpLanguage is overwritten before SetHelpLanguage gets the old value back, so the call
        // finds a stored language other than the requested one, unless that was 7 itself.
        HelpLanguage = TLanguageCode(7);
        Help_.SetHelpLanguage(help);
    }
    // The debug read-out and the re-assertion period follow the viewer debug.
    ScreenSaverLink_.ViewerDebugApplied(viewerDebug);
    if (!viewerDebug) LeaveViewerDebugValues();
    if (Help_.HelpColoursApplied()) Help_.DimensionHelp();
}

// Values only viewer debug allows are brought back into range.
void TfrmLumivista::LeaveViewerDebugValues() {
    Web_.SetMapMode(MapEnabled);
    if (MenuChecked("mnuDirectDisplayOn")) Options_.mnuDirectDisplayAutoClick();
    // The parent mark is worked out after the possible switch to automatic, since that click may
    // change the two marks it depends on.
    SetMenuChecked("mnuDirectdisplay", MenuChecked("mnuDirectDisplayAuto") || MenuChecked("mnuDirectDisplayOn"));
    // A timer of 0 becomes 1 and the frame rate is reset for the new pace; other values stay.
    if (ScrollTimer == 0) {
        Options_.SetScrollTimer(1);
        Engine_.ResetFrameRate();
    }
}

}  // namespace lmv
