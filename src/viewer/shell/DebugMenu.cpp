// The debug mode: a stored code unlocks the debug menu; its switches are
// applied to the viewer's menus and state and stored again as a code, with
// the webmaster mode and the screen saver of the viewer's own folder.
#include <QFontDatabase>
#include <QLabel>
#include <QProgressBar>

#include "platform/Registry.h"
#include "shared/Debug.h"
#include "shared/ProductSiteSettings.h"
#include "viewer/engine/PositionBar.h"
#include "viewer/engine/ViewerThreads.h"
#include "viewer/help/Help_fm.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/ScreenSaverIntegration.h"
#include "viewer/texts/OptionDialogs_fm.h"

namespace lmv {
namespace {

// Turns a stored debug code into flags, shows their effect in the viewer, and writes changes back
// to the registry. ApplyDebugCode is the one place where Debug, DebugFlags and ViewerDebug are
// brought into step with the menus. The menu handlers change DebugFlags, UserCode or
// UseScreensaverInViewerFolder and then call SaveDebugToRegistry, which encodes the flags, applies
// the result and only then stores it. The webmaster code is read from the product site settings at
// each use and not cached.
std::string WebmasterCode() { return ReadProductSiteSettings(Registry()).WebmasterUserCode; }

}  // namespace

void TfrmLumivista::ApplyDebugCode(int code) {
    // Code, flags and ViewerDebug are set before anything else because the calls further down
    // depend on them.
    Debug = code;
    DebugFlags = DecodeDebugCode(code);
    ViewerDebug = (DebugFlags & kDebugViewer) != 0;
    const bool unlocked = (DebugFlags & kDebugUnlocked) != 0;
    lblDisableScreenSaverDebug->setVisible(ViewerDebug);
    SetMenuChecked("mnuViewerDebugEnabled", ViewerDebug);
    SetMenuChecked("mnuScreenSaverDebugEnabled", (DebugFlags & kDebugScreenSaver) != 0);
    SetMenuChecked("mnuLmvInfoDebugEnabled", (DebugFlags & kDebugUpdater) != 0);
    Action("mnuDebug")->setVisible(unlocked);
    Action("mnuDebugSeparator")->setVisible(unlocked);
    // The parent item is ticked when at least one of the three programs is in debug; the speed
    // buffer bit alone does not tick it.
    SetMenuChecked("mnuDebug", (DebugFlags & (kDebugViewer | kDebugScreenSaver | kDebugUpdater)) != 0);
    for (const char* name : {"mnuSignalNewVersionUndefined", "mnuDisplaySpeedBuffer",
                             "mnuDebugScreenSaverDisableInterval", "mnuExportToScreenSaver", "mnuRefreshimage",
                             "mnuDirectDisplayOn"})
        Action(name)->setVisible(ViewerDebug);
    // The speed buffer bit may stay set while viewer debug is off; it then has no effect, and
    // returns with viewer debug.
    const bool speedBuffer = ViewerDebug && (DebugFlags & kDebugDisplaySpeedBuffer) != 0;
    SetMenuChecked("mnuDisplaySpeedBuffer", speedBuffer);
    Action("mnuWebmasterMode")->setVisible(unlocked);
    SetMenuChecked("mnuWebmasterMode", UserCode == WebmasterCode());
    Action("mnuUseScreensaverInViewerFolder")->setVisible(unlocked);
    SetMenuChecked("mnuUseScreensaverInViewerFolder", UseScreensaverInViewerFolder == kScreenSaverInViewerFolderMarker);
    // The internet and map items depend on the viewer debug too.
    SetInternetConnectionMode(InternetConnection);
    // The position bar and the accuracy bar replace each other, so exactly one of them is set
    // visible.
    pnlPosInImage->setVisible(!speedBuffer);
    prbAccuracy->setVisible(speedBuffer);
    // Some help paragraphs show only in viewer debug.
    if (HelpColoursApplied) {
        // The language in use is saved because the next line overwrites it; SetHelpLanguage then
        // gets it back.
        const int help = HelpLanguage;
        HelpLanguage = TLanguageCode(7);
        SetHelpLanguage(help);
    }
    // The re-assertion period: the debug interval in viewer debug, else 30 s.
    if (tmrDisableScreensaver.interval() != SuppressionPeriodMs()) tmrDisableScreensaver.setInterval(SuppressionPeriodMs());
    if (ViewerDebug) {
        SetDebugSuppressionText(SystemScreenSaverEnabled ? QStringLiteral("ESS") : SuppressionDebugText("DSS "));
    } else {
        // Runs on every apply without viewer debug, not just on the change from on to off, so
        // values that are already in range must pass through unchanged.
        LeaveViewerDebugValues();
    }
    if (HelpColoursApplied) DimensionHelp();
}

// Values only viewer debug allows are brought back into range.
void TfrmLumivista::LeaveViewerDebugValues() {
    // Passes the current mode again, so that it is judged anew now that ViewerDebug is false.
    SetMapMode(MapEnabled);
    // Runs the Auto item's own click handler, since the forced "On" item is hidden outside viewer
    // debug.
    if (MenuChecked("mnuDirectDisplayOn")) mnuDirectDisplayAutoClick();
    SetMenuChecked("mnuDirectdisplay", MenuChecked("mnuDirectDisplayAuto") || MenuChecked("mnuDirectDisplayOn"));
    // A timer of 0 is kept for viewer debug; it becomes 1, and the frame rate is measured afresh
    // because the old figures belong to another speed.
    if (ScrollTimer == 0) {
        SetScrollTimer(1);
        ResetFrameRate();
    }
}

void TfrmLumivista::SaveDebugToRegistry() {
    // The handlers change only DebugFlags, so Debug is stale until this call; the test on Debug
    // below relies on it.
    ApplyDebugCode(EncodeDebugFlags(DebugFlags));
    Registry registry;
    const std::string key = ProductKey(ProgramName_);
    bool written = registry.CreateKey(key);
    if (Debug != 0) {
        // The first failed write makes the later writes be skipped, while the deletions still run.
        // One message at the end then covers any failure.
        written = written && registry.WriteInteger(key, "Debug", Debug);
        // Only the webmaster code itself is stored; with any other UserCode the value is removed.
        if (UserCode == WebmasterCode())
            written = written && registry.WriteString(key, "UserCode", UserCode);
        else
            registry.DeleteValue(key, "UserCode");
        if (UseScreensaverInViewerFolder == kScreenSaverInViewerFolderMarker)
            written = written && registry.WriteInteger(key, "UseScreensaverInViewerFolder", UseScreensaverInViewerFolder);
        else
            registry.DeleteValue(key, "UseScreensaverInViewerFolder");
    } else {
        // With a code of 0 nothing of the debug mode stays in the key, the screen saver interval
        // included, even if UserCode is still set in memory.
        for (const char* name : {"Debug", "UserCode", "UseScreensaverInViewerFolder", "DebugDisableScreenSaverInterval"})
            registry.DeleteValue(key, name);
    }
    if (!written) Message(Texts().txtRegistryWriteError, kMessageError, kMessageButtonOk);
}

void TfrmLumivista::ToggleDebugSwitch(std::uint8_t flag) {
    if (CheckContextHelp(nullptr)) return;
    // Exclusive or flips this one bit and leaves the others, so a second click restores the first
    // state.
    DebugFlags ^= flag;
    SaveDebugToRegistry();
}

void TfrmLumivista::mnuViewerDebugEnabledClick() { ToggleDebugSwitch(kDebugViewer); }
void TfrmLumivista::mnuScreenSaverDebugEnabledClick() { ToggleDebugSwitch(kDebugScreenSaver); }
void TfrmLumivista::mnuLmvInfoDebugEnabledClick() { ToggleDebugSwitch(kDebugUpdater); }
void TfrmLumivista::mnuDisplaySpeedBufferClick() { ToggleDebugSwitch(kDebugDisplaySpeedBuffer); }

void TfrmLumivista::mnuCancelDebugClick() {
    if (CheckContextHelp(nullptr)) return;
    if (Message(Texts().txtCancelDebugQuestion, kMessageWarning, kMessageButtonOk | kMessageButtonCancel) !=
        kMessageResultOk)
        return;
    // Replaces DebugFlags first, because the save encodes those flags and takes no code from its
    // caller.
    ApplyDebugCode(0);
    SaveDebugToRegistry();
}

void TfrmLumivista::mnuWebmasterModeClick() {
    if (CheckContextHelp(nullptr)) return;
    const std::string webmaster = WebmasterCode();
    // Toggles between the webmaster code and an empty code; any other user code counts as off and
    // is replaced.
    UserCode = UserCode != webmaster ? webmaster : std::string();
    SetMenuChecked("mnuWebmasterMode", UserCode == webmaster);
    SaveDebugToRegistry();
}

void TfrmLumivista::mnuUseScreensaverInViewerFolderClick() {
    if (CheckContextHelp(nullptr)) return;
    // Any value but the marker counts as off, so an unexpected stored number is switched on by the
    // first click.
    const bool on = UseScreensaverInViewerFolder != kScreenSaverInViewerFolderMarker;
    UseScreensaverInViewerFolder = on ? kScreenSaverInViewerFolderMarker : 0;
    SetMenuChecked("mnuUseScreensaverInViewerFolder", on);
    SaveDebugToRegistry();
}

}  // namespace lmv
