// The settings a viewer hands to the copy it restarts when its settings
// store could not be read at start: the session wrote nothing there, so the
// store's older values would come back. They go into a private file of the
// runtime folder (a store of their own, mode 0600), which the restarted copy
// reads once and removes.
#pragma once

#include <filesystem>
#include <string>

#include "viewer/settings/ViewerSettingsStore.h"

namespace lmv {

// The file for that program; empty without a private runtime folder.
std::filesystem::path RestartSettingsPath(const std::string& programName);

// Writes the full set and the show subset into a new file; false when that failed (nothing is then left).
bool HandSettingsToRestart(const ViewerSettings& settings, const std::string& programName,
                           const TFullWriteOptions& full);

// Removes the file, when there is one.
void DiscardRestartSettings(const std::string& programName);

// For a copy started for a restart: the handed settings, read into settings
// (defaults first) when there are, and the file removed. False when none
// were handed or they could not be read; settings are then as they were.
bool TakeRestartSettings(ViewerSettings& settings, const std::string& programName, const TDefaultContext& context);

}  // namespace lmv
