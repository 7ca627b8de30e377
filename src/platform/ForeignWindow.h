// Windows of other programs on the X server, named by their X11 window id.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lmv {

// The id written as the screen saver's hosts pass it: decimal, or "0x" hex.
std::optional<std::uint32_t> ParseWindowId(const std::string& text);

// True when the X server of $DISPLAY has a window of that id; false without
// an X server.
bool ForeignWindowExists(std::uint32_t windowId);

}  // namespace lmv
