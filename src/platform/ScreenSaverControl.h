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

enum class TSystemScreenSaverChoice {
    Chosen,        // the user's screen saver now shows the program
    NoneToChoose,  // the user's screen saver is none whose choice can be made
    NotWritten,    // it is, but its settings could not be changed
};
struct TSystemScreenSaverSelection {
    TSystemScreenSaverChoice choice = TSystemScreenSaverChoice::NoneToChoose;
    std::string error;  // what failed, for NotWritten
};

// Makes the screen-saver program (started with "/s", as screen savers are)
// the one the user's screen saver shows: where that is xscreensaver, its
// entry in xscreensaver's list is chosen, added when missing.
TSystemScreenSaverSelection SelectSystemScreenSaver(const std::string& path);

}  // namespace lmv
