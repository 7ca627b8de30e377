// Finding, starting and ending the screen saver that belongs to this viewer,
// without any window: the main window's commands build on these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QString>

#include "platform/ScreenSaverControl.h"

namespace lmv {

// The debug menu's marker that makes the viewer use the screen saver beside it.
inline constexpr std::int32_t kScreenSaverInViewerFolderMarker = 0x4C4D5653;


// The screen saver's full path (program name + ".scr" in the viewer's own
// folder when the debug marker asks for it and the file is there, else the
// first of the system folders that holds it), empty when there is none.
std::string LocateScreenSaver(const std::string& programName);
// Makes the screen saver found the system screen saver, then switches the
// system screen saver on.
TSystemScreenSaverSelection ActivateScreenSaver(const std::string& screenSaver);

// The switch of a panorama show: random, sequential-random, in a loop or
// once; "M" appended when the screen saver plays the show's sound.
std::string ScreenSaverShowSwitch(int randomShow, bool loopShow, bool withSound);

// The screen saver plays the sound when there is a device and either the
// viewer closes after the start or its own global sound is not playing.
bool ShowPlaysSound(bool soundDevice, bool viewerClosing, bool globalSound, bool globalSoundEnabled);

// Ends the running configuration copy: the process that holds the
// configuration flag, only when it is the user's own and runs exactly the
// located screen saver. True when no such copy remains.
bool EndScreenSaverConfiguration(const std::string& programName, const std::string& screenSaver);

// "SSCONFIG" starts its configuration, "SSPREVIEW" its full-screen preview,
// each after ending a configuration copy that runs. False when no screen
// saver was found or it could not be started.
bool RunScreenSaverCommand(const std::string& programName, const std::string& command);

// Whether the viewer's wait for a preview or show has ended: the copy it
// started has ended (however it ended), or its run flag was seen and is gone.
bool ScreenSaverRunOver(bool childRunning, bool runFlagSet, bool runFlagSeen);

}  // namespace lmv
