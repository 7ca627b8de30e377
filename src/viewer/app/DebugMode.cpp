/*
 * Turns the stored debug code into flags, shows them in the menus and writes them back to the
 * registry. The click handlers first let context help take the click, then change DebugFlags or a
 * setting and end in SaveDebugToRegistry, which encodes the flags, applies the code again and
 * stores it. Settings().Debug holds the encoded form and DebugFlags the decoded one, and
 * ApplyDebugCode brings the two together.
 */
#include "viewer/app/DebugMode.h"

#include <QAction>

#include "platform/Registry.h"
#include "shared/Debug.h"
#include "shared/MessageDialog_fm.h"
#include "shared/ProductSiteSettings.h"
#include "viewer/menus/ViewerMenus.h"
#include "viewer/saverlink/ScreenSaverIntegration.h"
#include "viewer/settings/ViewerSettings.h"
#include "viewer/texts/ViewerTexts.h"

namespace lmv {
namespace {

// Reads the registry at each call, so the result is not held between calls.
std::string WebmasterCode() { return ReadProductSiteSettings(Registry()).WebmasterUserCode; }

}  // namespace

// Sets ViewerDebug only. DebugFlags and the menus wait for ApplyDebugCode, which has to run before
// a switch is toggled, or the toggle would start from flags of 0.
void TDebugMode::SettingsRead() { ViewerDebug = (DecodeDebugCode(services_.Settings().Debug) & kDebugViewer) != 0; }

void TDebugMode::ApplyDebugCode(int code) {
    services_.Settings().Debug = code;
    DebugFlags = DecodeDebugCode(code);
    ViewerDebug = (DebugFlags & kDebugViewer) != 0;
    const bool unlocked = (DebugFlags & kDebugUnlocked) != 0;
    const ViewerSettings& settings = services_.Settings();
    menus_.SetMenuChecked("mnuViewerDebugEnabled", ViewerDebug);
    menus_.SetMenuChecked("mnuScreenSaverDebugEnabled", (DebugFlags & kDebugScreenSaver) != 0);
    menus_.SetMenuChecked("mnuLmvInfoDebugEnabled", (DebugFlags & kDebugUpdater) != 0);
    menus_.Action("mnuDebug")->setVisible(unlocked);
    menus_.Action("mnuDebugSeparator")->setVisible(unlocked);
    menus_.SetMenuChecked("mnuDebug", (DebugFlags & (kDebugViewer | kDebugScreenSaver | kDebugUpdater)) != 0);
    for (const char* name : {"mnuSignalNewVersionUndefined", "mnuDisplaySpeedBuffer",
                             "mnuDebugScreenSaverDisableInterval", "mnuExportToScreenSaver", "mnuRefreshimage",
                             "mnuDirectDisplayOn"})
        menus_.Action(name)->setVisible(ViewerDebug);
    // The speed buffer needs both flags: its own bit may stay set while viewer debug is off, and
    // it counts again when that returns.
    const bool speedBuffer = ViewerDebug && (DebugFlags & kDebugDisplaySpeedBuffer) != 0;
    menus_.SetMenuChecked("mnuDisplaySpeedBuffer", speedBuffer);
    menus_.Action("mnuWebmasterMode")->setVisible(unlocked);
    menus_.SetMenuChecked("mnuWebmasterMode", settings.UserCode == WebmasterCode());
    menus_.Action("mnuUseScreensaverInViewerFolder")->setVisible(unlocked);
    menus_.SetMenuChecked("mnuUseScreensaverInViewerFolder",
                         settings.UseScreensaverInViewerFolder == kScreenSaverInViewerFolderMarker);
    services_.OptionCommands().ViewerDebugApplied(speedBuffer);
}

void TDebugMode::SaveDebugToRegistry() {
    // Comes before the registry work: it puts the encoded flags into Settings().Debug, which is
    // tested and written below.
    ApplyDebugCode(EncodeDebugFlags(DebugFlags));
    const ViewerSettings& settings = services_.Settings();
    Registry registry;
    const std::string key = ProductKey(services_.Program().ProgramName());
    bool written = registry.CreateKey(key);
    if (settings.Debug != 0) {
        // After a failed creation or write, the later writes are skipped by the && while the
        // deletions still run; only creation and writes decide whether the error message appears.
        written = written && registry.WriteInteger(key, "Debug", settings.Debug);
        if (settings.UserCode == WebmasterCode())
            written = written && registry.WriteString(key, "UserCode", settings.UserCode);
        else
            registry.DeleteValue(key, "UserCode");
        if (settings.UseScreensaverInViewerFolder == kScreenSaverInViewerFolderMarker)
            written = written &&
                      registry.WriteInteger(key, "UseScreensaverInViewerFolder", settings.UseScreensaverInViewerFolder);
        else
            registry.DeleteValue(key, "UseScreensaverInViewerFolder");
    } else {
        // With a code of 0 nothing of the debug mode stays stored, not even the interval, which
        // this class does not write itself.
        for (const char* name : {"Debug", "UserCode", "UseScreensaverInViewerFolder", "DebugDisableScreenSaverInterval"})
            registry.DeleteValue(key, name);
    }
    if (!written) services_.Dialogs().Message(services_.Texts().txtRegistryWriteError, kMessageError, kMessageButtonOk);
}

void TDebugMode::ToggleDebugSwitch(std::uint8_t flag) {
    if (services_.Menus().CheckContextHelp(nullptr)) return;
    // Flips this one switch and leaves the other bits, so the unlocked bit survives and the debug
    // menu stays visible.
    DebugFlags ^= flag;
    SaveDebugToRegistry();
}

void TDebugMode::mnuViewerDebugEnabledClick() { ToggleDebugSwitch(kDebugViewer); }
void TDebugMode::mnuScreenSaverDebugEnabledClick() { ToggleDebugSwitch(kDebugScreenSaver); }
void TDebugMode::mnuLmvInfoDebugEnabledClick() { ToggleDebugSwitch(kDebugUpdater); }
void TDebugMode::mnuDisplaySpeedBufferClick() { ToggleDebugSwitch(kDebugDisplaySpeedBuffer); }

void TDebugMode::mnuCancelDebugClick() {
    if (services_.Menus().CheckContextHelp(nullptr)) return;
    if (services_.Dialogs().Message(services_.Texts().txtCancelDebugQuestion, kMessageWarning,
                                    kMessageButtonOk | kMessageButtonCancel) != kMessageResultOk)
        return;
    // Has to come first: SaveDebugToRegistry encodes DebugFlags again and would otherwise store
    // the old switches.
    ApplyDebugCode(0);
    SaveDebugToRegistry();
}

void TDebugMode::mnuWebmasterModeClick() {
    if (services_.Menus().CheckContextHelp(nullptr)) return;
    std::string& userCode = services_.Settings().UserCode;
    // One copy serves the comparison, the assignment and the check mark, so all three use the same
    // value.
    const std::string webmaster = WebmasterCode();
    userCode = userCode != webmaster ? webmaster : std::string();
    menus_.SetMenuChecked("mnuWebmasterMode", userCode == webmaster);
    SaveDebugToRegistry();
}

void TDebugMode::mnuUseScreensaverInViewerFolderClick() {
    if (services_.Menus().CheckContextHelp(nullptr)) return;
    std::int32_t& marker = services_.Settings().UseScreensaverInViewerFolder;
    const bool on = marker != kScreenSaverInViewerFolderMarker;
    // The off value 0 differs from the marker, so with a nonzero code SaveDebugToRegistry deletes
    // the stored value instead of writing 0.
    marker = on ? kScreenSaverInViewerFolderMarker : 0;
    menus_.SetMenuChecked("mnuUseScreensaverInViewerFolder", on);
    SaveDebugToRegistry();
}

}  // namespace lmv
