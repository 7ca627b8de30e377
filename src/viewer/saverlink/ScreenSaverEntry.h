// The desktop entry that lists the screen saver among the desktop's screen
// savers: a screensaver entry in applications/screensavers/ of the user's
// data folder, as xfce4-screensaver and mate-screensaver read them. They run
// its command with the window to draw in.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/FileAssociations.h"

namespace lmv {

// Where those screen savers take the programs they run from: they run no
// program from elsewhere, so an administrator links the screen saver there.
inline constexpr const char* kScreenSaverProgramsFolder = "/usr/libexec/xscreensaver";

std::filesystem::path ScreenSaverEntryPath(const XdgFolders& folders, const std::string& programName);
// The screen saver's link of the same file name in the programs folder when
// there is one, else the screen saver itself.
std::string ScreenSaverEntryProgram(const std::string& screenSaver, const std::filesystem::path& programsFolder);
std::string ScreenSaverEntryText(const std::string& programName, const std::string& program);

// Writes the entry of the screen saver when it is missing or different (an
// older path), and the screen saver's icon it names when that is missing;
// an error text on failure.
std::optional<std::string> InstallScreenSaverEntry(const XdgFolders& folders, const std::string& programName,
                                                   const std::string& screenSaver,
                                                   const std::filesystem::path& programsFolder =
                                                       kScreenSaverProgramsFolder);

// Removes the entry of the screen saver of that program name and its icon, if any.
void RemoveScreenSaverEntry(const XdgFolders& folders, const std::string& programName);

}  // namespace lmv
