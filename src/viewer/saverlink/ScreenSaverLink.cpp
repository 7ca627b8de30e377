// The viewer's side of its screen saver: the screen-saver menu, the start of
// a preview or show with the picture unloaded and reloaded around it, the
// export of the current picture, keeping the system screen saver off, and the
// Show menu: the list a panorama show plays, the check that it holds
// pictures, and the show's options that the screen saver reads.
#include "viewer/saverlink/ScreenSaverLink.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include <QFileDialog>
#include <QLabel>
#include <QThread>
#include <QToolButton>

#include "platform/FileAssociations.h"
#include "platform/Image32View.h"
#include "platform/IniFile.h"
#include "platform/ModalResponder.h"
#include "platform/Processes.h"
#include "platform/Registry.h"
#include "platform/ScreenSaverControl.h"
#include "platform/SpecialFolders.h"
#include "shared/Gradient.h"
#include "shared/RunningFlags.h"
#include "shared/VexoConv.h"
#include "viewer/desktop/ViewerSound.h"
#include "viewer/display/DisplayEngine.h"
#include "viewer/display/Scrolling.h"
#include "viewer/menus/ToolBarPanel.h"
#include "viewer/menus/ViewerMenus.h"
#include "viewer/picture/FileNames.h"
#include "viewer/picture/FileOpening.h"
#include "viewer/picture/PictureHistory.h"
#include "viewer/picture/PicturePreparation.h"
#include "viewer/picture/Waiting_fm.h"
#include "viewer/saverlink/ScreenSaverEntry.h"
#include "viewer/saverlink/ScreenSaverIntegration.h"
#include "viewer/saverlink/ScreensaverExport_fm.h"
#include "viewer/settings/ViewerSettings.h"
#include "viewer/settings/ViewerSettingsStore.h"
#include "viewer/texts/ApplicationMessage_fm.h"
#include "viewer/texts/ViewerTexts.h"
#include "viewer/web/VersionCheck.h"

namespace lmv {
namespace fs = std::filesystem;
namespace {

// The picture comes back at a tick of this timer, so about a second may pass after the screen
// saver has ended.
constexpr int kReloadPollMs = 1000;
// The period outside viewer debug; SuppressionPeriodMs puts the debug interval in its place.
constexpr int kSuppressionPeriodMs = 30000;
// The export notice stays long enough to be read.
constexpr int kExportNoticeMs = 1100;
constexpr const char* kListFilter = "Panorama show list files (*.lmq *.lmz)";
// Indexed by the TitleDisplay setting, 0 to 7, so the order of the names must follow the setting's
// values.
constexpr const char* kTitleDisplayItems[] = {
    "mnuTitleDisplayNone",        "mnuTitleDisplayTopLeft",    "mnuTitleDisplayTopCenter",
    "mnuTitleDisplayTopRight",    "mnuTitleDisplayBottomLeft", "mnuTitleDisplayBottomCenter",
    "mnuTitleDisplayBottomRight", "mnuTitleDisplay4Corners"};

// An empty path, a missing one and one that cannot be read all count as no folder, without an
// exception.
bool IsFolder(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

}  // namespace

// Only the collaborators are stored here. The labels and the timers' handlers come with Connect,
// which has to run before any method that shows suppression or starts the screen saver.
TScreenSaverLink::TScreenSaverLink(QWidget& window, TViewerServices& services, TViewerMenus& menus,
                                   TScrolling& scrolling, TDisplayEngine& engine, TPicturePreparation& preparation,
                                   TFileOpening& fileOpening, TPictureHistory& history, TViewerSound& sound,
                                   TVersionCheck& versionCheck)
    : window_(window),
      services_(services),
      settings_(services.Settings()),
      menus_(menus),
      scrolling_(scrolling),
      engine_(engine),
      preparation_(preparation),
      fileOpening_(fileOpening),
      history_(history),
      sound_(sound),
      versionCheck_(versionCheck) {}

TScreenSaverLink::~TScreenSaverLink() = default;

// Sets up both timers without starting them: StartScreenSaver starts the one that waits for the
// screen saver's end, SetScreenSaverSuppression the one that keeps the system screen saver off.
// The two labels are children of the scroll panel, which deletes them.
void TScreenSaverLink::Connect(const TScreenSaverLinkControls& controls, TScreenSaverLinkWindow window) {
    controls_ = controls;
    windowAsks_ = std::move(window);
    tmrReloadImage.setObjectName("tmrReloadImage");
    tmrReloadImage.setInterval(kReloadPollMs);
    QObject::connect(&tmrReloadImage, &QTimer::timeout, &tmrReloadImage, [this] { tmrReloadImageTimer(); });
    tmrDisableScreensaver.setObjectName("tmrDisableScreensaver");
    tmrDisableScreensaver.setInterval(kSuppressionPeriodMs);
    QObject::connect(&tmrDisableScreensaver, &QTimer::timeout, &tmrDisableScreensaver,
                     [this] { tmrDisableScreensaverTimer(); });
    imgSSDisabled = new QLabel(QStringLiteral("SS"), controls_.pnlScroll);
    imgSSDisabled->setObjectName("imgSSDisabled");
    imgSSDisabled->setAlignment(Qt::AlignCenter);
    imgSSDisabled->setStyleSheet(
        QStringLiteral("QLabel { color: #c00000; font: bold 8px; text-decoration: line-through; }"));
    imgSSDisabled->setToolTip(QObject::tr("Screen saver disabled"));
    imgSSDisabled->hide();
    lblDisableScreenSaverDebug = new QLabel(controls_.pnlScroll);
    lblDisableScreenSaverDebug->setObjectName("lblDisableScreenSaverDebug");
    QFont terminal(QStringLiteral("Monospace"));
    terminal.setPixelSize(8);
    lblDisableScreenSaverDebug->setFont(terminal);
    lblDisableScreenSaverDebug->hide();
    // Gives the label its first text and also its first pair of colours, as the style is set only
    // there.
    SetDebugSuppressionText(QStringLiteral("ESS"));
}

void TScreenSaverLink::MakeWindowsOnUse() {
    TWindowServices& windows = services_.Windows();
    // The lambda captures the window services that the local reference names, not the reference's
    // own storage, so it may run after this method has returned, as long as those services live.
    MakeOnUse(windows, frmScreenSaverExport, [&windows] { return new TfrmScreenSaverExport(&windows.MainWindow()); },
              nullptr);
}

TfrmScreenSaverExport& TScreenSaverLink::ImportWindow() { return *frmScreenSaverExport; }

bool TScreenSaverLink::ImportWindowVisible() const { return frmScreenSaverExport.IsVisible(); }

bool TScreenSaverLink::ScreenSaverConfigurationOpen() const {
    // The flag is read afresh at each call, because the configuration runs in another process and
    // can open or close at any time.
    return IsRunningFlagSet(ProgramName(), TRunningFlag::ParametersMode);
}

// True means that the user has been told and the caller must stop; false means that it may go on.
bool TScreenSaverLink::RefusedWhileConfigurationOpen() {
    if (!ScreenSaverConfigurationOpen()) return false;
    services_.Dialogs().Message(services_.Texts().txtExitScreenSaverSettingsFirst, kMessageWarning, kMessageButtonOk);
    return true;
}

const std::string& TScreenSaverLink::ProgramName() const { return services_.Program().ProgramName(); }

void TScreenSaverLink::WriteShowSubset() { services_.SettingsStore().WriteSettings(TSettingsWrite::ShowSubset); }

void TScreenSaverLink::mnuConfigureScreenSaverClick() {
    // When CheckContextHelp answers true, the click does nothing more. Each menu click handler
    // here starts with this test, before it changes a setting or starts anything.
    if (services_.Menus().CheckContextHelp("lblHelp470")) return;
    // The other commands refuse while the configuration is open; this one offers to end that copy
    // and then starts a new one.
    if (ScreenSaverConfigurationOpen()) {
        if (services_.Dialogs().Message(services_.Texts().txtScreenSaverSettingsOpen, kMessageWarning,
                                        kMessageButtonOk | kMessageButtonCancel) != kMessageResultOk)
            return;
        // The path is needed before the ending, since EndScreenSaverConfiguration ends the flag's
        // holder only if it runs this very program.
        const std::string running = LocateAndSelectScreenSaver(settings_.AutoSelectScreenSaver);
        if (!running.empty()) EndScreenSaverConfiguration(ProgramName(), running);
    }
    const std::string screenSaver = LocateAndSelectScreenSaver(settings_.AutoSelectScreenSaver);
    if (!screenSaver.empty()) StartProgram(screenSaver, {"/CX"});
}

// Returns the path found, even when making it the system screen saver did not succeed: a preview
// or the configuration can still be started from it. An empty result means that no screen saver
// was found, and then nothing is selected.
std::string TScreenSaverLink::LocateAndSelectScreenSaver(bool activate) {
    const std::string screenSaver = LocateScreenSaver(ProgramName());
    if (!activate || screenSaver.empty()) return screenSaver;
    const TSystemScreenSaverSelection selection = ActivateScreenSaver(screenSaver);
    if (selection.choice != TSystemScreenSaverChoice::Chosen && !SystemScreenSaverChoiceTold) {
        // Set before the message opens, so a further call made while it is on screen does not show
        // a second one. Later failures stay silent as well.
        SystemScreenSaverChoiceTold = true;
        const QString details =
            selection.error.empty() ? QString() : QStringLiteral("\r") + QString::fromStdString(selection.error);
        services_.Dialogs().Message(services_.Texts().txtNoSystemScreenSaverChosen + details, kMessageWarning,
                                    kMessageButtonOk);
    }
    return screenSaver;
}

void TScreenSaverLink::ListScreenSaverOnDesktop() {
    // Uses the plain lookup, not LocateAndSelectScreenSaver, so that listing the entry does not
    // change the system's chosen screen saver. A failure goes to the log without a dialog.
    const std::string screenSaver = LocateScreenSaver(ProgramName());
    if (screenSaver.empty()) return;
    if (const auto error = InstallScreenSaverEntry(XdgFolders::FromEnvironment(), ProgramName(), screenSaver))
        qWarning("%s", error->c_str());
}

void TScreenSaverLink::mnuPreviewScreenSaverClick() {
    if (services_.Menus().CheckContextHelp("lblHelp480")) return;
    if (!RefusedWhileConfigurationOpen()) StartScreenSaver(false, false);
}

void TScreenSaverLink::mnuAutoselectScreenSaverClick() {
    if (services_.Menus().CheckContextHelp("lblHelp485")) return;
    SetAutoSelectScreenSaver(!settings_.AutoSelectScreenSaver);
}

void TScreenSaverLink::SetAutoSelectScreenSaver(bool value) {
    // Only the setting and its check mark change here; the selection itself happens at the next
    // LocateAndSelectScreenSaver that is given this setting.
    settings_.AutoSelectScreenSaver = value;
    menus_.SetMenuChecked("mnuAutoselectScreenSaver", value);
}

void TScreenSaverLink::mnuPanoramaShowClick() {
    if (services_.Menus().CheckContextHelp("lblHelp572")) return;
    // A remembered list whose file is gone is forgotten, and this is stored at once. The empty
    // name then leads to the file dialog just below.
    if (!settings_.CurrentImageListFilename.empty() && !FileExistsAt(settings_.CurrentImageListFilename)) {
        settings_.CurrentImageListFilename.clear();
        WriteShowSubset();
    }
    // With a remembered list and AskForListName off, the dialog is skipped. Otherwise the show
    // goes on only if SelectImageList returns true, so cancelling the dialog ends the command.
    if ((settings_.CurrentImageListFilename.empty() || settings_.AskForListName) && !SelectImageList()) return;
    // The list is checked last, because only now is it certain which one will be played.
    if (!RefusedWhileConfigurationOpen() && ImageListHasImages()) StartScreenSaver(true, false);
}

// Starts a preview (show false) or a panorama show and leaves the rest to tmrReloadImageTimer,
// which waits for the end and undoes what was done here. Everything that can refuse the start
// comes before the picture is unloaded, so an early return leaves the window as it was.
void TScreenSaverLink::StartScreenSaver(bool show, bool viewerClosing) {
    std::string argument = "/S";
    std::string screenSaver;
    if (show) {
        const bool withSound = ShowPlaysSound(sound_.IsSoundCardPresent(), viewerClosing, settings_.GlobalSound,
                                              settings_.GlobalSoundEnabled);
        argument = ScreenSaverShowSwitch(settings_.RandomShow, settings_.LoopShow, withSound);
        // A show only looks the program up. Just the preview may also make it the system screen
        // saver, when the setting asks for it.
        screenSaver = LocateScreenSaver(ProgramName());
    } else {
        screenSaver = LocateAndSelectScreenSaver(settings_.AutoSelectScreenSaver);
    }
    if (screenSaver.empty()) return;
    // A screen saver of another version is not started; the user is told once.
    if (ScreenSaverVersionMismatch) {
        versionCheck_.TellVersionMismatchOnce(true, false);
        return;
    }
    // The last condition matters when a second start comes while the picture is still unloaded
    // from the first: it must not be unloaded twice.
    if (settings_.UnloadImageForScreenSaverPreview && !settings_.ImageFileName.empty() &&
        !ImageUnloadedForScreenSaver) {
        // Told before UnloadImage, and taken back in tmrReloadImageTimer once the reopening has
        // been tried. The argument is true for a preview and false for a show.
        sound_.KeepWhilePictureUnloaded(!show);
        // A closing viewer does not unload the picture and leaves the flag false, so the timer
        // would not try to reload anything.
        if (!viewerClosing) {
            fileOpening_.UnloadImage();
            ImageUnloadedForScreenSaver = true;
        }
        services_.Commands().EnableCommands(false, false);
        controls_.grdBackground->hide();
        // repaint() paints at once, where update() would wait for the event loop; the hidden
        // background is thus gone before the waiting window is shown and the program started.
        window_.repaint();
        preparation_.WaitingWindow().ShowNow();
    }
    sound_.ScreenSaverStarting(show);
    const auto child = StartProgramProcess(screenSaver, {argument});
    // A failed start is kept as 0. The timer is started even then, because bringing back the
    // picture and the commands is left to its handler.
    ScreenSaverChild = child.value_or(0);
    ScreenSaverChildPath = screenSaver;
    // Cleared for each start, so that the flag seen in an earlier run cannot end the wait for this
    // one too early.
    ScreenSaverRunSeen = false;
    tmrReloadImage.start();
}

// Polls until the started copy is over, then restores the picture or, if none was unloaded, tells
// the sound. For example, a first tick may find the child running without its flag and wait, a
// second sees the flag, and a third finds it cleared and ends the wait, even if the process still
// exists.
void TScreenSaverLink::tmrReloadImageTimer() {
    // A preparation under way may be painting its waiting window: the picture
    // comes back at a later tick, never inside it.
    if (preparation_.Busy()) return;
    const bool flagSet = IsRunningFlagSet(ProgramName(), TRunningFlag::ExecutionMode);
    const bool childRunning = IsOwnProcessOf(ScreenSaverChild, ScreenSaverChildPath);
    // The flag counts only while the viewer's own child runs, since another copy of the screen
    // saver could have set it. Once true it stays true until the next start.
    ScreenSaverRunSeen = ScreenSaverRunSeen || (flagSet && childRunning);
    if (!ScreenSaverRunOver(childRunning, flagSet, ScreenSaverRunSeen)) return;
    // Stopped before the picture is reopened, so that no further tick can come in if events are
    // handled during the loading.
    tmrReloadImage.stop();
    ScreenSaverChild = 0;
    if (ImageUnloadedForScreenSaver) {
        // Cleared before the reopening, so the unloaded state is over whether or not the picture
        // comes back.
        ImageUnloadedForScreenSaver = false;
        history_.OpenHistoryEntry(1);
        sound_.KeepWhilePictureUnloaded(false);
        // A picture that could not come back leaves no waiting window and no locked commands.
        if (settings_.ImageFileName.empty()) {
            if (TfrmWaiting* waiting = preparation_.WaitingWindowIfMade()) waiting->hide();
            services_.Commands().EnableCommands(true, true);
        }
    } else {
        sound_.ScreenSaverEnded();
    }
}

void TScreenSaverLink::mnuExportToScreenSaverClick() {
    if (services_.Menus().CheckContextHelp("lblHelp460")) return;
    if (RefusedWhileConfigurationOpen()) return;
    // Remembered so that scrolling resumes at the end only if it was running before the export.
    const bool scrolling = scrolling_.IsAutoScrollActive();
    if (scrolling) engine_.PauseScrolling();
    (*controls_.frmApplicationMessage)->ShowOver(*controls_.ImageAffichee, services_.Texts().txtExportingToScreenSaver);
    if (!WriteCurrentPictureToScreenSaver())
        services_.Dialogs().Message(services_.Texts().txtRegistryWriteError, kMessageError, kMessageButtonOk);
    LocateAndSelectScreenSaver(settings_.AutoSelectScreenSaver);
    // This blocks the window's thread: for these 1.1 seconds it handles neither input nor timers,
    // while the notice stays on screen.
    QThread::msleep(kExportNoticeMs);
    (*controls_.frmApplicationMessage)->HideMessage();
    if (settings_.DirectDisplay) engine_.DisplayAtPosition(settings_.PositionInImage, false);
    if (scrolling) engine_.ResumeScrolling();
}

// Copies the picture's name and the display settings to the screen saver's key. The result is true
// only if the key, every value and the commit succeeded, and the caller shows one error message
// for any failure.
bool TScreenSaverLink::WriteCurrentPictureToScreenSaver() {
    Registry registry;
    const std::string key = ScreenSaverKey(ProgramName());
    Registry::Transaction transaction(registry);
    bool written = registry.CreateKey(key);
    // The position is written as 0, not as the current one, so the exported picture does not carry
    // over how far the viewer has scrolled.
    const std::pair<const char*, std::int32_t> integers[] = {
        {"PositionInImage", 0},
        {"ScrollDirection", settings_.ScrollDirection},
        {"Orientation", std::int32_t(settings_.Orientation)},
        {"AutoReverse", std::int32_t(settings_.AutoReverse)},
        {"ScreenHeight", settings_.FullScreenDisplayHeight},
        {"ScrollIncrement", settings_.ScrollIncrement},
        {"ScrollTimer", settings_.ScrollTimer},
        {"ReverseDelay", settings_.ReverseDelay},
        {"StretchFilter", StretchFilterToStored(settings_.StretchFilter)},
    };
    // The call stands to the left of &&, so one failed value does not keep the following ones from
    // being written, while the failure is still remembered.
    for (const auto& [name, value] : integers) written = registry.WriteInteger(key, name, value) && written;
    // UseImageList is always written false, because the export hands over the single picture named
    // below.
    const std::pair<const char*, bool> booleans[] = {
        {"AutoScroll", settings_.AutoScroll},
        {"SynchronizeOnFrame", settings_.SynchronizeOnFrame},
        {"IncrementFromWidth", settings_.IncrementFromWidth},
        {"AddMirror", settings_.AddMirror},
        {"UseImageList", false},
    };
    for (const auto& [name, value] : booleans) written = registry.WriteBool(key, name, value) && written;
    written = registry.WriteString(key, "ImageFileName", settings_.ImageFileName) && written;
    written = registry.WriteString(key, "LastImageFilePath", settings_.LastImageFilePath) && written;
    return transaction.Commit() && written;
}

// ---- keeping the system screen saver off

int TScreenSaverLink::SuppressionPeriodMs() const {
    // The debug interval is in seconds and is raised to at least 1: 5 gives 5000 ms, while 0 gives
    // 1000 ms and so never a timer that fires without pause. Outside viewer debug the period is
    // 30000 ms.
    return services_.Program().IsViewerDebug() ? std::max(1, settings_.DebugDisableScreenSaverInterval) * 1000
                                               : kSuppressionPeriodMs;
}

void TScreenSaverLink::SetDebugSuppressionText(const QString& text) {
    lblDisableScreenSaverDebug->setText(text);
    // Each change swaps the colours, so a re-assertion shows.
    DebugLabelInverted = !DebugLabelInverted;
    lblDisableScreenSaverDebug->setStyleSheet(DebugLabelInverted
                                                  ? QStringLiteral("QLabel { color: navy; background: yellow; }")
                                                  : QStringLiteral("QLabel { color: yellow; background: navy; }"));
}

QString TScreenSaverLink::SuppressionDebugText(const char* prefix) const {
    // With the normal period of 30000 ms, the prefix "DSS " gives "DSS 30s".
    return QString::fromLatin1(prefix) + QString::number(SuppressionPeriodMs() / 1000) + QStringLiteral("s");
}

// The argument is the state wanted for the system screen saver: true lets it run, false keeps it
// off. SystemScreenSaverEnabled holds the state set last. Asking for true when it is already
// enabled changes nothing, while asking for false when it is already off sends the request again.
void TScreenSaverLink::SetScreenSaverSuppression(bool enable) {
    // Stopped first in every case, so that no old tick can switch the screen saver off after it
    // has been enabled; it is started again below only while the state is off.
    tmrDisableScreensaver.stop();
    if (!SystemScreenSaverEnabled) {
        SystemScreenSaverControl().SetSystemScreenSaverActive(enable);
        if (enable) {
            SystemScreenSaverEnabled = true;
            imgSSDisabled->hide();
            if (services_.Program().IsViewerDebug()) SetDebugSuppressionText(QStringLiteral("ESS"));
        } else if (services_.Program().IsViewerDebug()) {
            SetDebugSuppressionText(SuppressionDebugText("DSS "));
        }
    } else if (!enable) {
        SystemScreenSaverControl().SetSystemScreenSaverActive(false);
        SystemScreenSaverEnabled = false;
        imgSSDisabled->show();
        if (services_.Program().IsViewerDebug()) SetDebugSuppressionText(SuppressionDebugText("DSS "));
    }
    // Keeps the rule that the timer runs exactly while the screen saver is held off. The interval
    // is set anew, since the debug mode or its interval may have changed.
    if (!SystemScreenSaverEnabled) {
        tmrDisableScreensaver.setInterval(SuppressionPeriodMs());
        tmrDisableScreensaver.start();
    }
}

void TScreenSaverLink::tmrDisableScreensaverTimer() {
    // Sends the request again at each period, without looking at SystemScreenSaverEnabled: the
    // timer runs only while that is false.
    SystemScreenSaverControl().SetSystemScreenSaverActive(false);
    if (services_.Program().IsViewerDebug()) SetDebugSuppressionText(SuppressionDebugText("DSSt "));
}

// The interval is set only when it differs, because setting it on a running QTimer starts the
// count again. The label's text is refreshed only in debug, where it is visible.
void TScreenSaverLink::ViewerDebugApplied(bool viewerDebug) {
    lblDisableScreenSaverDebug->setVisible(viewerDebug);
    // The re-assertion period: the debug interval in viewer debug, else 30 s.
    if (tmrDisableScreensaver.interval() != SuppressionPeriodMs())
        tmrDisableScreensaver.setInterval(SuppressionPeriodMs());
    if (viewerDebug)
        SetDebugSuppressionText(SystemScreenSaverEnabled ? QStringLiteral("ESS") : SuppressionDebugText("DSS "));
}

void TScreenSaverLink::ReapplySuppression() {
    tmrDisableScreensaver.setInterval(SuppressionPeriodMs());
    // Passing the present state back keeps it: if the screen saver is held off, the request is
    // repeated and the timer restarted with the new period; if it is enabled, nothing is sent.
    SetScreenSaverSuppression(SystemScreenSaverEnabled);
}

void TScreenSaverLink::SetDisableScreenSaverMode(int mode) {
    // The mode is limited before the conversion: 7 becomes 3 and -1 becomes 0, so the enumeration
    // gets only values from 0 to 3.
    settings_.DisableScreenSaver = TDisableScreenSaverMode(std::clamp(mode, 0, 3));
    menus_.SetMenuChecked("mnuDisableScreenSaver", settings_.DisableScreenSaver >= dsShowAndFullScreen);
    // Mode 0 has no menu item of its own, hence the null entry and the loop from 1; in that mode
    // all three items are unchecked.
    static const char* const kItems[] = {nullptr, "mnuDisableScreenSaverPanoramaShow",
                                         "mnuDisableScreenSaverPanoramaShowFullScreen", "mnuDisableScreenSaverAlways"};
    for (int item = 1; item <= 3; ++item) menus_.SetMenuChecked(kItems[item], item == settings_.DisableScreenSaver);
    // Only dsAlways passes false and holds the screen saver off from here on. With the other modes
    // this call enables it.
    SetScreenSaverSuppression(settings_.DisableScreenSaver != dsAlways);
}

void TScreenSaverLink::mnuDisableScreenSaverClick(int mode) {
    if (services_.Menus().CheckContextHelp("lblHelp697")) return;
    SetDisableScreenSaverMode(mode);
}

void TScreenSaverLink::ImportExportFile(const std::string& path) {
    window_.repaint();
    // An import window already on screen takes precedence: the new file is dropped without a
    // question.
    if (frmScreenSaverExport.IsVisible()) return;
    // The commands are locked here only if they were enabled, and unlocked only in that case, so a
    // lock set by someone else is still there after the import.
    const bool disabledHere = services_.Commands().CommandsEnabled();
    if (disabledHere) services_.Commands().EnableCommands(false, false);
    if (services_.Dialogs().Message(windowAsks_.importQuestion(), kMessageWarning,
                                    kMessageButtonOk | kMessageButtonCancel) == kMessageResultOk)
        RunExportFileImport(*frmScreenSaverExport, ProgramName(), LocateAndSelectScreenSaver(settings_.AutoSelectScreenSaver),
                            path);
    if (disabledHere) services_.Commands().EnableCommands(true, false);
}

void TScreenSaverLink::RunScreenSaverCommand(const std::string& command) {
    // The qualified name is required: inside the class, the member of the same name hides the free
    // function. Its result is dropped, so a failed start is not reported.
    lmv::RunScreenSaverCommand(ProgramName(), command);
}

// ---- the Show menu

bool TScreenSaverLink::ImageListHasImages() {
    const IniFile list(settings_.CurrentImageListFilename);
    // Only a stored count of zero or less refuses the list. A list without the NumberOfImages
    // value is accepted, since its absence does not prove that the list is empty.
    if (list.ValueExists("General", "NumberOfImages") && list.ReadInteger("General", "NumberOfImages", 0) <= 0) {
        services_.Dialogs().Message(services_.Texts().txtEmptyScreenSaverList, kMessageWarning, kMessageButtonOk);
        return false;
    }
    return true;
}

// Asks for a list file and stores it; true only when a file was chosen and exists. The dialog
// starts at the current list if its folder is still there, else in the last list folder, else in
// the product folder, and at last beside the program.
bool TScreenSaverLink::SelectImageList() {
    window_.repaint();
    std::string start;
    if (!settings_.CurrentImageListFilename.empty() &&
        IsFolder(fs::path(settings_.CurrentImageListFilename).parent_path().string())) {
        start = settings_.CurrentImageListFilename;
    } else if (IsFolder(settings_.LastImageListPath)) {
        start = settings_.LastImageListPath;
    } else {
        // The remembered folder no longer exists, so it is forgotten rather than tried again the
        // next time.
        settings_.LastImageListPath.clear();
        start = IsFolder(ProductFolder().string()) ? ProductFolder().string() : ExecutableFolder().string();
    }
    QFileDialog dialog(&window_, QString(), QString::fromStdString(start), QString::fromLatin1(kListFilter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!settings_.CurrentImageListFilename.empty())
        dialog.selectFile(QString::fromStdString(settings_.CurrentImageListFilename));
    // The request describes the dialog for AnswerModal. When that gives an answer, the dialog is
    // never run and the path comes from the answer's text; otherwise the user chooses in the
    // dialog.
    ModalRequest request{modal_kind::kOpenFile, "", start, {kListFilter}, &dialog};
    fileOpening_.FileDialogShown(true);
    std::optional<std::string> chosen;
    if (const auto answer = AnswerModal(request)) {
        if (answer->result == QDialog::Accepted) chosen = answer->text;
    } else if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        chosen = dialog.selectedFiles().first().toStdString();
    }
    // Pairs with the call before the dialog; it is placed ahead of the return for a cancelled
    // choice, so that both outcomes reach it.
    fileOpening_.FileDialogShown(false);
    // A cancelled dialog keeps the current list and stores nothing.
    if (!chosen) return false;
    std::error_code error;
    // Unlike canonical(), this also accepts a path whose last parts do not exist, so existence is
    // checked separately below. On an error the chosen path is kept as it is.
    const fs::path canonical = fs::weakly_canonical(*chosen, error);
    settings_.CurrentImageListFilename = error ? *chosen : canonical.string();
    const bool exists = FileExistsAt(settings_.CurrentImageListFilename);
    // A chosen file that does not exist also clears the list used before, and this empty name is
    // what gets stored.
    if (exists)
        settings_.LastImageListPath = fs::path(settings_.CurrentImageListFilename).parent_path().string();
    else
        settings_.CurrentImageListFilename.clear();
    WriteShowSubset();
    return exists;
}

void TScreenSaverLink::UpdatePanoramaShowCaption() {
    // With AskForListName the show command opens the dialog at each start, so choosing a list
    // beforehand is disabled.
    menus_.Action("mnuSelectImageList")->setEnabled(!settings_.AskForListName);
    const QString base = services_.Texts().txtPanoramaShowMenu;
    // The caption ends in dots when the command will open the dialog first; otherwise it names the
    // list. A list at "/data/alps.lmq" adds " (alps)", without folder or extension.
    const bool asks = settings_.CurrentImageListFilename.empty() || settings_.AskForListName;
    const QString caption =
        asks ? base + QStringLiteral("...")
             : base + QStringLiteral(" (") +
                   QString::fromStdString(fs::path(settings_.CurrentImageListFilename).stem().string()) +
                   QStringLiteral(")");
    menus_.Action("mnuPanoramaShow")->setText(caption);
    QString hint = caption;
    // A tool tip shows no keyboard mnemonic, so the first ampersand and the closing dots are taken
    // off: "&Show..." becomes "Show".
    if (const int ampersand = hint.indexOf(QLatin1Char('&')); ampersand >= 0) hint.remove(ampersand, 1);
    if (hint.endsWith(QStringLiteral("..."))) hint.chop(3);
    controls_.ToolBar->Button("tlbShow")->setToolTip(hint);
}

// ---- the options

void TScreenSaverLink::SetShowLogo(bool value) {
    // Logo and title exclude each other: one setting drives both check marks, and the text of the
    // position menu follows it.
    settings_.LogoDisplay = value;
    menus_.SetMenuChecked("mnuLogo", value);
    menus_.SetMenuChecked("mnuTitle", !value);
    menus_.Action("mnuTitleDisplay")
        ->setText(value ? services_.Texts().txtTitleOrLogoPositionWithLogo
                        : services_.Texts().txtTitleOrLogoPositionWithTitle);
}

void TScreenSaverLink::SetTitleDisplayPosition(int value) {
    // Limited to the eight entries of kTitleDisplayItems: 9 becomes 7. Position 0 is the one
    // without display, so the parent item is unchecked for it.
    settings_.TitleDisplay = std::clamp(value, 0, 7);
    menus_.SetMenuChecked("mnuTitleDisplay", settings_.TitleDisplay != 0);
    for (int item = 0; item < 8; ++item)
        menus_.SetMenuChecked(kTitleDisplayItems[item], item == settings_.TitleDisplay);
}

// Five sizes, 0 to 4; values outside are moved to the nearest end.
void TScreenSaverLink::StoreTitleFontSize(int value) { settings_.TitleFontSize = std::clamp(value, 0, 4); }

void TScreenSaverLink::SetRandomShow(int value) {
    settings_.RandomShow = std::clamp(value, 0, 2);
    // A random show always loops.
    menus_.Action("mnuRunInALoop")->setEnabled(settings_.RandomShow == 0);
    // The stored LoopShow is left alone. With LoopShow false, mode 2 shows the loop item checked
    // and disabled, and a return to 0 shows it unchecked again.
    menus_.SetMenuChecked("mnuRunInALoop", settings_.RandomShow != 0 || settings_.LoopShow);
    menus_.SetMenuChecked("mnuRandom", settings_.RandomShow != 0);
    static const char* const kItems[] = {"mnuRandomNo", "mnuRandomYes", "mnuRandomSequential"};
    for (int item = 0; item < 3; ++item) menus_.SetMenuChecked(kItems[item], item == settings_.RandomShow);
}

void TScreenSaverLink::mnuSelectImageListClick() {
    // The result is not needed: SelectImageList has already stored the chosen list.
    if (!services_.Menus().CheckContextHelp("lblHelp571")) SelectImageList();
}

void TScreenSaverLink::mnuTitleDisplayClick(int position) {
    if (services_.Menus().CheckContextHelp("lblHelp578")) return;
    SetTitleDisplayPosition(position);
    // Written after the setter, so the stored position is the limited one.
    WriteShowSubset();
}

void TScreenSaverLink::mnuShow360Click() {
    if (services_.Menus().CheckContextHelp("lblHelp585")) return;
    settings_.TitleShow360 = !settings_.TitleShow360;
    menus_.SetMenuChecked("mnuShow360", settings_.TitleShow360);
    WriteShowSubset();
}

void TScreenSaverLink::mnuBackAndForthForNon360Click() {
    if (services_.Menus().CheckContextHelp("lblHelp587")) return;
    settings_.BackAndForthForNon360 = !settings_.BackAndForthForNon360;
    menus_.SetMenuChecked("mnuBackAndForthForNon360", settings_.BackAndForthForNon360);
    WriteShowSubset();
}

void TScreenSaverLink::mnuRandomClick(int value) {
    if (services_.Menus().CheckContextHelp("lblHelp582")) return;
    // SetRandomShow also brings the loop item in line with the new mode, before the settings are
    // stored.
    SetRandomShow(value);
    WriteShowSubset();
}

void TScreenSaverLink::mnuRunInALoopClick() {
    if (services_.Menus().CheckContextHelp("lblHelp579")) return;
    settings_.LoopShow = !settings_.LoopShow;
    // The same rule as in SetRandomShow: a random mode keeps the item checked whatever LoopShow
    // says.
    menus_.SetMenuChecked("mnuRunInALoop", settings_.LoopShow || settings_.RandomShow != 0);
    WriteShowSubset();
}

void TScreenSaverLink::mnuAskForListNameClick() {
    if (services_.Menus().CheckContextHelp("lblHelp569")) return;
    settings_.AskForListName = !settings_.AskForListName;
    menus_.SetMenuChecked("mnuAskForListName", settings_.AskForListName);
    // Called after the setting has changed, since both the caption's dots and the list item's
    // enabled state are worked out from it.
    UpdatePanoramaShowCaption();
}

}  // namespace lmv
