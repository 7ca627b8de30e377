// The mouse as the display server sees it now. A window manager that drags a
// window's border holds the pointer, so the window itself sees no button
// events; this asks the server directly.
#pragma once

namespace lmv {

// The primary button is down; false where the server cannot be asked.
bool PrimaryMouseButtonDown();

}  // namespace lmv
