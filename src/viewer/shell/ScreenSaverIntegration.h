// Finding and starting the screen saver that belongs to this viewer.
#pragma once

#include <string>

namespace lmv {

// The screen saver's full path (program name + ".scr" in the viewer's own
// folder when the debug marker asks for it, else in the system folders),
// empty when there is none.
std::string LocateScreenSaver(const std::string& programName);

// "SSCONFIG" starts its configuration, "SSPREVIEW" its full-screen preview.
// False when no screen saver was found or it could not be started.
bool RunScreenSaverCommand(const std::string& programName, const std::string& command);

}  // namespace lmv
