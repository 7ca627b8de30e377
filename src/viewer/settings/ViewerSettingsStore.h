// Reading, writing and clearing the viewer's settings key
// ("Software\Corvane\" + program name) with its history and version sub-keys.
// Nothing here touches a window: the main window applies what was read and
// shows the failure messages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shared/VersionSubKey.h"
#include "viewer/settings/ViewerSettings.h"
#include "viewer/settings/ViewerSettingsTable.h"

namespace lmv {

class Registry;

// Every default into its field: the built-in values, the demo picture with
// its information, history entry 1 with the demo list picture, the other ten
// entries free.
void SetDefaultParameters(ViewerSettings& settings, const TDefaultContext& context);

// Defaults first, then every value that exists (out-of-range values clamped
// or ignored as the table says), then the eleven history entries. Also
// deletes what the key should no longer hold (a Debug code that decodes to no
// flag, DisableMainFormAllowed, an old value name shadowed by its new one) and
// stores a password found in the clear in the protected form. Never creates a
// key. False when the store could not be read: the settings are then the
// defaults (with what was read before the failure) and no internet use, and
// "Impossible to read parameters from registry" is due.
bool ReadParametersFromRegistry(ViewerSettings& settings, Registry& registry, const std::string& programName,
                                const TDefaultContext& context);

enum class TSettingsWrite { ShowSubset, FullSet };

struct TFullWriteOptions {
    TProgramVersion version;
    // ApplicationTitle is deleted first when it still holds this caption, so
    // that a viewer that restarted keeps the title its new copy wrote.
    std::optional<std::string> applicationTitleToDelete;
};

// The show subset, or the full set with the Version sub-key and the eleven
// history sub-keys, in one transaction. False when anything failed to be
// written ("Impossible to write parameters to registry"); the store then
// holds what it held before.
bool WriteParametersToRegistry(const ViewerSettings& settings, Registry& registry, const std::string& programName,
                               TSettingsWrite which, const TFullWriteOptions& full = {});

// The programs whose settings the reset clears: the viewer, its screen saver
// and, under the shipped program name, the information updater.
std::vector<std::string> ProgramsClearedByReset(const std::string& programName);
// The key trees the reset deletes, in order.
std::vector<std::string> KeysClearedByReset(const std::string& programName);

struct TResetResult {
    bool deleted = false;  // the keys are gone
    std::vector<std::string> wouldClear;  // viewer debug: the programs listed instead
};

// The reset of "Exit and reset parameters", after the file associations were
// removed: deletes the viewer's key tree, the screen saver's key tree and,
// under the shipped name, the updater's key tree. With viewer debug on it
// deletes nothing and lists the programs.
TResetResult ClearParametersFromRegistry(Registry& registry, const std::string& programName, bool viewerDebug);

// Start-up clean-up of the settings just read: a list or logo file that
// vanished is forgotten, and history entries whose file is missing are
// dropped (each entry tested after the ones before it have closed up).
void ForgetVanishedFiles(ViewerSettings& settings);

}  // namespace lmv
