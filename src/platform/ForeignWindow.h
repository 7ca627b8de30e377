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

struct ForeignWindowSize {
    int width = 0;
    int height = 0;
};
// Its inner size; nothing when it does not exist.
std::optional<ForeignWindowSize> ForeignWindowSizeOf(std::uint32_t windowId);

}  // namespace lmv
