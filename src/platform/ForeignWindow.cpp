/*
 * ParseWindowId turns text into an id, and the other two functions ask the X server about one. The
 * size query opens a connection of its own for a single question and closes it again; the
 * existence test is that same query with the size thrown away.
 */
#include "platform/ForeignWindow.h"

#include <charconv>
#include <cstdlib>

#include <xcb/xcb.h>

namespace lmv {

std::optional<std::uint32_t> ParseWindowId(const std::string& text) {
    std::string_view digits = text;
    int base = 10;
    // "0x1a" gives 26. A bare "0x" stays decimal, where parsing stops at the x and the text is
    // refused.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.remove_prefix(2);
        base = 16;
    }
    std::uint32_t id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id, base);
    // The whole text must be used up: "12a" is refused, and so is 4294967296, which does not fit
    // 32 bits.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    return id;
}

bool ForeignWindowExists(std::uint32_t windowId) { return ForeignWindowSizeOf(windowId).has_value(); }

std::optional<ForeignWindowSize> ForeignWindowSizeOf(std::uint32_t windowId) {
    if (windowId == 0 || std::getenv("DISPLAY") == nullptr) return std::nullopt;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    std::optional<ForeignWindowSize> size;
    // xcb_connect returns an object even when it fails, so the error is asked for here and the
    // disconnect below runs in both cases.
    if (xcb_connection_has_error(connection) == 0) {
        xcb_generic_error_t* error = nullptr;
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, windowId), &error);
        // A pixmap has a geometry too: only a window has attributes.
        xcb_get_window_attributes_reply_t* attributes =
            geometry != nullptr
                ? xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, windowId), nullptr)
                : nullptr;
        if (attributes != nullptr) size = ForeignWindowSize{geometry->width, geometry->height};
        std::free(attributes);
        std::free(geometry);
        std::free(error);
    }
    xcb_disconnect(connection);
    return size;
}

}  // namespace lmv
