// The mouse and the keyboard as the display server sees them now. A window
// manager that drags a window's border holds the pointer and the keyboard, so
// the window itself sees no button or key events; this asks the server directly.
#pragma once

namespace lmv {

// The primary button is down; false where the server cannot be asked.
bool PrimaryMouseButtonDown();
// The Esc key is down; false where the server cannot be asked.
bool EscapeKeyDown();

}  // namespace lmv
