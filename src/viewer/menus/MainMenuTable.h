// The viewer's main menu: every item with its parent, English caption and
// radio group (items of one group exclude each other), and the separators
// that set items apart. The picture-history items, the question items and
// the display-mode resolution items are added by the code that owns them.
#pragma once

#include <span>

namespace lmv {

struct TMainMenuRow {
    const char* name;
    const char* parent;  // empty for a menu of the menu bar
    const char* caption;
    const char* radioGroup;  // empty when the item is not a radio item
};

std::span<const TMainMenuRow> MainMenuRows();

// A separator just above an item; the code that owns the item shows or hides it.
struct TMenuSeparator {
    const char* name;
    const char* before;
};
inline constexpr TMenuSeparator kMenuSeparators[] = {
    {"mnuDebugSeparator", "mnuDebug"},                       // shown with the debug menu
    {"mnuCancelDebugSeparator", "mnuCancelDebug"},           // always
    {"mnuKeyboardControlsSeparator", "mnuKeyboardControls"},  // with full internet use, below the web items
};

// The control panel's three places (left, centre, right), in order.
inline constexpr const char* kControlPanelLocationItems[] = {
    "mnuControlPanelLocationLeft", "mnuControlPanelLocationCenter", "mnuControlPanelLocationRight"};

}  // namespace lmv
