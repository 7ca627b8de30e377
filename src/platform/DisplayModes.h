// The display modes of the main screen, in place of enumerating and changing
// the display settings: list them, switch to one for this session only, and
// put back the mode the screen had before.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace lmv {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int refreshRate = 0;  // Hz; 0 when the display gives none

    friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

class DisplayModes {
public:
    virtual ~DisplayModes() = default;

    // Every mode the main screen offers, one entry per size, depth and rate.
    virtual std::vector<DisplayMode> ListModes() = 0;
    // Bits per pixel of the desktop now.
    virtual int DesktopBitsPerPixel() = 0;
    // Switches the main screen to a mode it offers; bits per pixel 0 keep the
    // desktop's and a refresh rate 0 lets the display choose. The first switch
    // remembers the mode to restore. False, with the reason, when no such mode
    // is offered or the display refuses it; the screen then keeps a mode it had.
    virtual bool SwitchMode(const DisplayMode& mode, std::string& error) = 0;
    // Puts back the mode from before the first switch; true when nothing was
    // switched or the switched screen is gone.
    virtual bool RestoreMode(std::string& error) = 0;
};

// XRandR on an X display (empty: $DISPLAY). Without a reachable display
// with the RandR extension the list is empty and every switch fails.
std::unique_ptr<DisplayModes> MakeXRandrDisplayModes(const std::string& displayName = {});

// The process's display modes: XRandR on the toolkit's X display, listed on
// the toolkit's own connection, none (an empty list) on other platforms,
// unless others were installed. A switch there returns once the toolkit
// knows the new screen size.
DisplayModes& SystemDisplayModes();
// Installs display modes for the whole process (nullptr goes back to the
// system's) and returns the ones it replaces.
std::shared_ptr<DisplayModes> SetSystemDisplayModes(std::shared_ptr<DisplayModes> modes);

}  // namespace lmv
