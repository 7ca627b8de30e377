// Looking at windows on an X display as a person would see them, and asking
// the window manager what a taskbar asks it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QRect>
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
// That part of the screen as it shows; nothing without the display.
std::optional<QImage> ScreenArea(const std::string& display, QRect area);
// The colour of one pixel of the screen as it shows.
std::optional<Color32> ScreenPixel(const std::string& display, int x, int y);

// The display's X resources (the RESOURCE_MANAGER text xrdb sets), such as "Xft.dpi:\t192\n".
void SetXResources(const std::string& display, const std::string& resources);

// The window manager asked to iconify the top-level window, as its button does.
void IconifyWindow(const std::string& display, xcb_window_t window);
// The window manager asked to bring it back and give it the keyboard, as a taskbar does.
void ActivateWindow(const std::string& display, xcb_window_t window);

}  // namespace lmv::test
