// The viewer's side of its screen saver: the screen-saver menu, the start of
// a preview or show with the picture unloaded and reloaded around it, the
// export of the current picture, and keeping the system screen saver off.
#include <QLabel>
#include <QThread>

#include "platform/Image32View.h"
#include "platform/Processes.h"
#include "platform/Registry.h"
#include "platform/ScreenSaverControl.h"
#include "shared/Gradient.h"
#include "shared/RunningFlags.h"
#include "shared/VexoConv.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/FileNames.h"
#include "viewer/shell/ScreenSaverEntry.h"
#include "viewer/shell/ScreenSaverIntegration.h"
#include "viewer/shell/ScreensaverExport_fm.h"
#include "viewer/texts/InfoWindows_fm.h"

namespace lmv {
namespace {

// Each tick of tmrReloadImage checks the screen saver once, so the picture returns up to about a
// second after the end, or later while a preparation is busy.
constexpr int kReloadPollMs = 1000;
constexpr int kSuppressionPeriodMs = 30000;
// The export notice stays long enough to be read.
constexpr int kExportNoticeMs = 1100;

}  // namespace

// Sets up both timers and the two labels on the scroll panel, which owns the labels as their Qt
// parent. Neither timer starts here: StartScreenSaver starts the reload timer,
// SetScreenSaverSuppression the other. It must run before SetScreenSaverSuppression and
// SetDebugSuppressionText, which use the labels.
void TfrmLumivista::BuildScreenSaverLink() {
    tmrReloadImage.setObjectName("tmrReloadImage");
    tmrReloadImage.setInterval(kReloadPollMs);
    connect(&tmrReloadImage, &QTimer::timeout, this, &TfrmLumivista::tmrReloadImageTimer);
    tmrDisableScreensaver.setObjectName("tmrDisableScreensaver");
    tmrDisableScreensaver.setInterval(kSuppressionPeriodMs);
    connect(&tmrDisableScreensaver, &QTimer::timeout, this, &TfrmLumivista::tmrDisableScreensaverTimer);
    imgSSDisabled = new QLabel(QStringLiteral("SS"), pnlScroll);
    imgSSDisabled->setObjectName("imgSSDisabled");
    imgSSDisabled->setAlignment(Qt::AlignCenter);
    imgSSDisabled->setStyleSheet(
        QStringLiteral("QLabel { color: #c00000; font: bold 8px; text-decoration: line-through; }"));
    imgSSDisabled->setToolTip(tr("Screen saver disabled"));
    imgSSDisabled->hide();
    lblDisableScreenSaverDebug = new QLabel(pnlScroll);
    lblDisableScreenSaverDebug->setObjectName("lblDisableScreenSaverDebug");
    QFont terminal(QStringLiteral("Monospace"));
    terminal.setPixelSize(8);
    lblDisableScreenSaverDebug->setFont(terminal);
    lblDisableScreenSaverDebug->hide();
    SetDebugSuppressionText(QStringLiteral("ESS"));
}

bool TfrmLumivista::ScreenSaverConfigurationOpen() const {
    return IsRunningFlagSet(ProgramName_, TRunningFlag::ParametersMode);
}

// With a configuration already open, OK ends that one and starts a new one, while any other answer
// leaves it alone. When no screen saver is found, nothing is started.
void TfrmLumivista::mnuConfigureScreenSaverClick() {
    if (CheckContextHelp("lblHelp470")) return;
    if (ScreenSaverConfigurationOpen()) {
        if (Dialogs_.Message(Texts().txtScreenSaverSettingsOpen, kMessageWarning, kMessageButtonOk | kMessageButtonCancel) !=
            kMessageResultOk)
            return;
        const std::string running = LocateAndSelectScreenSaver(AutoSelectScreenSaver);
        if (!running.empty()) EndScreenSaverConfiguration(ProgramName_, running);
    }
    const std::string screenSaver = LocateAndSelectScreenSaver(AutoSelectScreenSaver);
    if (!screenSaver.empty()) StartProgram(screenSaver, {"/CX"});
}

// Returns the path found, or an empty string. The outcome of the activation does not change the
// result, so a caller can start the screen saver even when the system did not take it as its
// choice. With activate false this is a plain lookup.
std::string TfrmLumivista::LocateAndSelectScreenSaver(bool activate) {
    const std::string screenSaver = LocateScreenSaver(ProgramName_);
    if (!activate || screenSaver.empty()) return screenSaver;
    const TSystemScreenSaverSelection selection = ActivateScreenSaver(screenSaver);
    if (selection.choice != TSystemScreenSaverChoice::Chosen && !SystemScreenSaverChoiceTold) {
        // Set before the message opens, so a second call made while the message is up does not
        // repeat it.
        SystemScreenSaverChoiceTold = true;
        const QString details =
            selection.error.empty() ? QString() : QStringLiteral("\r") + QString::fromStdString(selection.error);
        Dialogs_.Message(Texts().txtNoSystemScreenSaverChosen + details, kMessageWarning, kMessageButtonOk);
    }
    return screenSaver;
}

void TfrmLumivista::ListScreenSaverOnDesktop() {
    const std::string screenSaver = LocateScreenSaver(ProgramName_);
    if (screenSaver.empty()) return;
    if (const auto error = InstallScreenSaverEntry(XdgFolders::FromEnvironment(), ProgramName_, screenSaver))
        qWarning("%s", error->c_str());
}

void TfrmLumivista::mnuPreviewScreenSaverClick() {
    if (CheckContextHelp("lblHelp480")) return;
    if (ScreenSaverConfigurationOpen())
        Dialogs_.Message(Texts().txtExitScreenSaverSettingsFirst, kMessageWarning, kMessageButtonOk);
    else
        StartScreenSaver(false, false);
}

void TfrmLumivista::mnuAutoselectScreenSaverClick() {
    if (CheckContextHelp("lblHelp485")) return;
    SetAutoSelectScreenSaver(!AutoSelectScreenSaver);
}

void TfrmLumivista::SetAutoSelectScreenSaver(bool value) {
    AutoSelectScreenSaver = value;
    SetMenuChecked("mnuAutoselectScreenSaver", value);
}

void TfrmLumivista::mnuPanoramaShowClick() {
    if (CheckContextHelp("lblHelp572")) return;
    // A list file that has vanished is forgotten and the change is stored at once, so the
    // condition below then finds no list and asks for one.
    if (!CurrentImageListFilename.empty() && !FileExistsAt(CurrentImageListFilename)) {
        CurrentImageListFilename.clear();
        WriteParametersToRegistry(TSettingsWrite::ShowSubset);
    }
    // SelectImageList runs only when there is no list or the user wants to be asked; a false
    // result ends the command before anything is started.
    if ((CurrentImageListFilename.empty() || AskForListName) && !SelectImageList()) return;
    if (ScreenSaverConfigurationOpen())
        Dialogs_.Message(Texts().txtExitScreenSaverSettingsFirst, kMessageWarning, kMessageButtonOk);
    else if (ImageListHasImages())
        StartScreenSaver(true, false);
}

// Starts the screen saver as a preview with /S, or as a show with switches built from the random,
// loop and sound settings. It returns without waiting; tmrReloadImageTimer later notices the end
// and brings an unloaded picture back.
void TfrmLumivista::StartScreenSaver(bool show, bool viewerClosing) {
    std::string argument = "/S";
    std::string screenSaver;
    if (show) {
        const bool withSound = ShowPlaysSound(Sound_.IsSoundCardPresent(), viewerClosing, GlobalSound, GlobalSoundEnabled);
        argument = ScreenSaverShowSwitch(RandomShow, LoopShow, withSound);
        screenSaver = LocateScreenSaver(ProgramName_);
    } else {
        screenSaver = LocateAndSelectScreenSaver(AutoSelectScreenSaver);
    }
    if (screenSaver.empty()) return;
    // A screen saver of another version is not started; the user is told once.
    if (ScreenSaverVersionMismatch) {
        Web_.TellVersionMismatchOnce(true, false);
        return;
    }
    if (UnloadImageForScreenSaverPreview && !ImageFileName.empty() && !ImageUnloadedForScreenSaver) {
        Sound_.KeepWhilePictureUnloaded(!show);
        // On closing, the picture is not unloaded and the flag stays false, so there is nothing to
        // reopen; the commands are still locked and the waiting window is still shown.
        if (!viewerClosing) {
            FileOpening_.UnloadImage();
            ImageUnloadedForScreenSaver = true;
        }
        EnableCommands(false);
        grdBackground->hide();
        repaint();
        Preparation_.WaitingWindow().ShowNow();
    }
    Sound_.ScreenSaverStarting(show);
    const auto child = StartProgramProcess(screenSaver, {argument});
    // A failed start leaves 0 here. The poll starts all the same, so the return of an unloaded
    // picture is decided in one place.
    ScreenSaverChild = child.value_or(0);
    ScreenSaverChildPath = screenSaver;
    ScreenSaverRunSeen = false;
    tmrReloadImage.start();
}

void TfrmLumivista::tmrReloadImageTimer() {
    // A preparation under way may be painting its waiting window: the picture
    // comes back at a later tick, never inside it.
    if (Preparation_.Busy()) return;
    const bool flagSet = IsRunningFlagSet(ProgramName_, TRunningFlag::ExecutionMode);
    const bool childRunning = IsOwnProcessOf(ScreenSaverChild, ScreenSaverChildPath);
    // Once true, this stays true until the next start. For example, a tick with the child running
    // but no flag gives false, a tick with both gives true, and a later tick with neither still
    // gives true, which tells a finished run from one that has not begun.
    ScreenSaverRunSeen = ScreenSaverRunSeen || (flagSet && childRunning);
    if (!ScreenSaverRunOver(childRunning, flagSet, ScreenSaverRunSeen)) return;
    // Stopped before the reload, so no further tick can arrive while the picture is being opened.
    tmrReloadImage.stop();
    ScreenSaverChild = 0;
    if (ImageUnloadedForScreenSaver) {
        ImageUnloadedForScreenSaver = false;
        FileOpening_.OpenHistoryEntry(1);
        Sound_.KeepWhilePictureUnloaded(false);
        // A picture that could not come back leaves no waiting window and no locked commands.
        if (ImageFileName.empty()) {
            if (TfrmWaiting* waiting = Preparation_.WaitingWindowIfMade()) waiting->hide();
            EnableCommands(true, true);
        }
    } else {
        Sound_.ScreenSaverEnded();
    }
}

void TfrmLumivista::mnuExportToScreenSaverClick() {
    if (CheckContextHelp("lblHelp460")) return;
    if (ScreenSaverConfigurationOpen()) {
        Dialogs_.Message(Texts().txtExitScreenSaverSettingsFirst, kMessageWarning, kMessageButtonOk);
        return;
    }
    const bool scrolling = Scrolling_.IsAutoScrollActive();
    if (scrolling) Engine_.PauseScrolling();
    frmApplicationMessage->ShowOver(*ImageAffichee, Texts().txtExportingToScreenSaver);
    if (!WriteCurrentPictureToScreenSaver()) Dialogs_.Message(Texts().txtRegistryWriteError, kMessageError, kMessageButtonOk);
    LocateAndSelectScreenSaver(AutoSelectScreenSaver);
    QThread::msleep(kExportNoticeMs);
    frmApplicationMessage->HideMessage();
    if (DirectDisplay) Engine_.DisplayAtPosition(PositionInImage, false);
    if (scrolling) Engine_.ResumeScrolling();
}

// Stores the picture's values in one registry transaction and returns true only if each write and
// the commit succeeded. Each call stands to the left of && written, so it runs even after a
// failure: if the third value fails, the rest are still attempted and the result stays false.
bool TfrmLumivista::WriteCurrentPictureToScreenSaver() {
    Registry registry;
    const std::string key = ScreenSaverKey(ProgramName_);
    Registry::Transaction transaction(registry);
    bool written = registry.CreateKey(key);
    // PositionInImage is written as 0 and not as the viewer's current position. UseImageList is
    // likewise fixed, to false, because a single picture is exported here and not a list.
    const std::pair<const char*, std::int32_t> integers[] = {
        {"PositionInImage", 0},
        {"ScrollDirection", ScrollDirection},
        {"Orientation", std::int32_t(Orientation)},
        {"AutoReverse", std::int32_t(AutoReverse)},
        {"ScreenHeight", FullScreenDisplayHeight},
        {"ScrollIncrement", ScrollIncrement},
        {"ScrollTimer", ScrollTimer},
        {"ReverseDelay", ReverseDelay},
        {"StretchFilter", StretchFilterToStored(StretchFilter)},
    };
    for (const auto& [name, value] : integers) written = registry.WriteInteger(key, name, value) && written;
    const std::pair<const char*, bool> booleans[] = {
        {"AutoScroll", AutoScroll},
        {"SynchronizeOnFrame", SynchronizeOnFrame},
        {"IncrementFromWidth", IncrementFromWidth},
        {"AddMirror", AddMirror},
        {"UseImageList", false},
    };
    for (const auto& [name, value] : booleans) written = registry.WriteBool(key, name, value) && written;
    written = registry.WriteString(key, "ImageFileName", ImageFileName) && written;
    written = registry.WriteString(key, "LastImageFilePath", LastImageFilePath) && written;
    return transaction.Commit() && written;
}

// ---- keeping the system screen saver off

int TfrmLumivista::SuppressionPeriodMs() const {
    // A debug interval of 5 gives 5000 ms; 0 or a negative value is raised to 1 and gives 1000 ms,
    // since a QTimer at 0 would fire on every pass of the event loop. Without debug the period is
    // 30000 ms.
    return IsViewerDebug() ? std::max(1, DebugDisableScreenSaverInterval) * 1000 : kSuppressionPeriodMs;
}

void TfrmLumivista::SetDebugSuppressionText(const QString& text) {
    lblDisableScreenSaverDebug->setText(text);
    // Each change swaps the colours, so a re-assertion shows.
    DebugLabelInverted = !DebugLabelInverted;
    lblDisableScreenSaverDebug->setStyleSheet(DebugLabelInverted
                                                  ? QStringLiteral("QLabel { color: navy; background: yellow; }")
                                                  : QStringLiteral("QLabel { color: yellow; background: navy; }"));
}

QString TfrmLumivista::SuppressionDebugText(const char* prefix) const {
    return QString::fromLatin1(prefix) + QString::number(SuppressionPeriodMs() / 1000) + QStringLiteral("s");
}

// The parameter means the system screen saver itself: true lets it run again, false keeps it off.
// SystemScreenSaverEnabled holds the last state set. Asking for true when it is already on changes
// nothing, while asking for false when it is already off sends the request again.
void TfrmLumivista::SetScreenSaverSuppression(bool enable) {
    tmrDisableScreensaver.stop();
    if (!SystemScreenSaverEnabled) {
        SystemScreenSaverControl().SetSystemScreenSaverActive(enable);
        if (enable) {
            SystemScreenSaverEnabled = true;
            imgSSDisabled->hide();
            if (IsViewerDebug()) SetDebugSuppressionText(QStringLiteral("ESS"));
        } else if (IsViewerDebug()) {
            SetDebugSuppressionText(SuppressionDebugText("DSS "));
        }
    } else if (!enable) {
        SystemScreenSaverControl().SetSystemScreenSaverActive(false);
        SystemScreenSaverEnabled = false;
        imgSSDisabled->show();
        if (IsViewerDebug()) SetDebugSuppressionText(SuppressionDebugText("DSS "));
    }
    // The timer runs only while the system screen saver is off. Its interval is computed anew, as
    // the debug state or the debug interval may have changed since the last start.
    if (!SystemScreenSaverEnabled) {
        tmrDisableScreensaver.setInterval(SuppressionPeriodMs());
        tmrDisableScreensaver.start();
    }
}

// Each tick repeats the request to stay off. The prefix DSSt tells a repeat by the timer from a
// direct call, which shows DSS.
void TfrmLumivista::tmrDisableScreensaverTimer() {
    SystemScreenSaverControl().SetSystemScreenSaverActive(false);
    if (IsViewerDebug()) SetDebugSuppressionText(SuppressionDebugText("DSSt "));
}

// A mode outside the range is clamped, so 7 acts as 3 and -1 as 0. The three sub-items are ticked
// by exact match, so mode 0 ticks none of them.
void TfrmLumivista::SetDisableScreenSaverMode(int mode) {
    DisableScreenSaver = TDisableScreenSaverMode(std::clamp(mode, 0, 3));
    SetMenuChecked("mnuDisableScreenSaver", DisableScreenSaver >= dsShowAndFullScreen);
    static const char* const kItems[] = {nullptr, "mnuDisableScreenSaverPanoramaShow",
                                         "mnuDisableScreenSaverPanoramaShowFullScreen", "mnuDisableScreenSaverAlways"};
    for (int item = 1; item <= 3; ++item) SetMenuChecked(kItems[item], item == DisableScreenSaver);
    // Only dsAlways switches the system screen saver off here; each other mode passes true and so
    // ends a suppression that was under way.
    SetScreenSaverSuppression(DisableScreenSaver != dsAlways);
}

void TfrmLumivista::mnuDisableScreenSaverClick(int mode) {
    if (CheckContextHelp("lblHelp697")) return;
    SetDisableScreenSaverMode(mode);
}

void TfrmLumivista::ImportExportFile(const std::string& path) {
    repaint();
    if (frmScreenSaverExport.IsVisible()) return;
    // Remembers whether this call is the one that locks the commands. If they were locked already,
    // they are left locked at the end.
    const bool disabledHere = CommandEnabling_.CommandsEnabled();
    if (disabledHere) EnableCommands(false);
    if (Dialogs_.Message(ImportQuestion, kMessageWarning, kMessageButtonOk | kMessageButtonCancel) == kMessageResultOk)
        RunExportFileImport(*frmScreenSaverExport, ProgramName_, LocateAndSelectScreenSaver(AutoSelectScreenSaver),
                            path);
    if (disabledHere) EnableCommands(true);
}

// The lmv:: prefix is needed, as inside the class the bare name finds this one-argument member.
// Whether the start succeeded is not passed on.
void TfrmLumivista::RunScreenSaverCommand(const std::string& command) {
    lmv::RunScreenSaverCommand(ProgramName_, command);
}

}  // namespace lmv
