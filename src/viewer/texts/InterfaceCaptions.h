// Captions and hints of the viewer's menus, controls and dialogs, one table
// per interface language. The English menu captions are those of the main
// menu's own table; the French ones are here, item by item.
#pragma once

#include <span>

#include <QString>

class QObject;
class QWidget;

namespace lmv {

struct TMenuCaption {
    const char* name;
    const char* caption;
};

// What a row sets on its control.
enum class TCaptionRole {
    Text,   // caption of a label, button, check box, group box or menu item
    Hint,   // tool tip
    Items,  // the items of a radio group or list, separated by "|"
};

struct TControlCaption {
    const char* window;   // objectName of the window, "frmLumivista" for the main window
    const char* control;  // objectName of the control inside it
    TCaptionRole role;
    const char* text;     // "\r" breaks lines
};

std::span<const TMenuCaption> FrenchMenuCaptions();

// The rows of one language: French for 1, English for every other code.
std::span<const TControlCaption> ControlCaptions(int languageCode);

// The logo dialog's remove button: "Remove" while a logo is set or nothing
// can be restored, "Restore" while a removed logo can be put back.
struct TLogoButtonCaptions {
    const char* remove;
    const char* restore;
};
TLogoButtonCaptions LogoButtonCaptions(int languageCode);

// Sets the text a row names on the control: a label's or button's text, a
// group box's title, a menu item's caption, a tool tip, or the radio buttons
// (in their order) or list items of a group. False when the control has no
// such text.
bool ApplyControlCaption(QObject& control, TCaptionRole role, const QString& text);

}  // namespace lmv
