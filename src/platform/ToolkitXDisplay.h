// The toolkit's own X connection, for the few requests the toolkit does not
// make itself: a connection of one's own costs a handshake with the server.
#pragma once

struct _XDisplay;

namespace lmv {

// The toolkit's Xlib display; nullptr when the program runs on no X display.
_XDisplay* ToolkitXDisplay();

}  // namespace lmv
