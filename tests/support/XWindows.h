// Looking at windows on an X display as a person would see them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QSize>
#include <xcb/xcb.h>

#include "platform/Bitmap32.h"

namespace lmv::test {

// The sizes of the window's children that are mapped and viewable.
std::vector<QSize> ViewableChildSizes(xcb_connection_t* connection, xcb_window_t window);
// The same on the display of that name (empty: $DISPLAY).
std::vector<QSize> ViewableChildSizes(const std::string& display, xcb_window_t window);
// The window's own size; nothing when it does not exist.
std::optional<QSize> WindowSize(const std::string& display, xcb_window_t window);
// The colour of one pixel of the screen as it shows.
std::optional<Color32> ScreenPixel(const std::string& display, int x, int y);

}  // namespace lmv::test
