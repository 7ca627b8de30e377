// The window a host gives the screen saver to draw in: the preview's parent
// in the second argument, or, as X11 screen savers hand it to the programs
// they run, "-window-id <id>" among the arguments or XSCREENSAVER_WINDOW.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screensaver/settings/SaverMode.h"

namespace lmv {

struct THostWindowArgument {
    std::uint32_t id = 0;  // 0: named but not a window id
    // Given the way the system's screen saver gives its window, not as the
    // preview's second argument.
    bool fromSystemScreenSaver = false;

    bool operator==(const THostWindowArgument&) const = default;
};

// For the preview, its second argument when there is one (0 when it is no
// number), else the system screen saver's window; for a run (not a show),
// the system screen saver's window. Nothing when no window is given: a run
// then covers the screen itself.
std::optional<THostWindowArgument> HostWindowArgument(TSaverMode mode, bool panoramaShow,
                                                      const std::vector<std::string>& arguments,
                                                      const char* screenSaverWindowVariable);

}  // namespace lmv
