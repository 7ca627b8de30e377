// The screen of an X display given another size, as a resolution change
// (or a monitor unplugged) gives it, through the server's RandR extension.
#pragma once

#include <string>
#include <vector>

#include <QRect>

namespace lmv::test {

// The display's first output shown at width x height from its top left
// corner, the screen as large; the mode is made when the server lacks it.
// False when the server refused.
bool ResizeScreen(const std::string& display, int width, int height);

// The display's screen split into these monitors, the first the primary one,
// as a desktop of several monitors on one screen shows it. False when the
// server refused.
bool SplitIntoMonitors(const std::string& display, const std::vector<QRect>& monitors);

}  // namespace lmv::test
