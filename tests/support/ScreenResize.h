// The screen of an X display given another size, as a resolution change
// (or a monitor unplugged) gives it, through the server's RandR extension.
#pragma once

#include <string>

namespace lmv::test {

// The display's first output shown at width x height from its top left
// corner, the screen as large; the mode is made when the server lacks it.
// False when the server refused.
bool ResizeScreen(const std::string& display, int width, int height);

}  // namespace lmv::test
