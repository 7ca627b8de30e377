// The system screen saver's activity, in place of switching it on and off
// through the system parameters: off keeps the desktop's screen saver (and
// the X server's blanking) from starting until it is switched on again.
#pragma once

#include <memory>
#include <string>

namespace lmv {

class ScreenSaverControl {
public:
    virtual ~ScreenSaverControl() = default;
    // Off holds the system screen saver back; off again re-asserts the hold
    // (a desktop service that restarted is asked again); on lets it go.
    virtual void SetSystemScreenSaverActive(bool active) = 0;
};

// The freedesktop screen-saver service's inhibit call over the session bus
// when the bus has that service, else the X server's screen-saver suspension
// on a connection of its own; nothing when neither exists.
std::unique_ptr<ScreenSaverControl> MakeDesktopScreenSaverControl();

// The process's control: the desktop one unless another was installed.
ScreenSaverControl& SystemScreenSaverControl();
// Installs a control for the whole process (nullptr goes back to the
// desktop one) and returns the one it replaces.
std::shared_ptr<ScreenSaverControl> SetSystemScreenSaverControl(std::shared_ptr<ScreenSaverControl> control);

// The screen saver the system starts: kept in the settings store, under the
// user's desktop key, as the Windows programs keep it. False when it could
// not be written.
bool SelectSystemScreenSaver(const std::string& path);
// The one selected; empty when none is.
std::string SelectedSystemScreenSaver();

}  // namespace lmv
