/*
 * Turns a key pressed in one of three windows into a command by searching a table. Key codes and
 * typed characters have separate tables, and both go through Find, which takes the first row whose
 * key, window and condition fit. Nothing is carried out here: the action is returned to the
 * caller, a default one when no row fits.
 */
#include "viewer/display/KeyTable.h"

#include <Qt>

namespace lmv {
namespace {

using C = TKeyCommand;

// Windows a row serves.
constexpr int kMain = 1;
constexpr int kFull = 2;
constexpr int kOverview = 4;
constexpr int kAll = kMain | kFull | kOverview;

// A further test against the caller's context. A row whose condition fails is passed over, and the
// search goes on.
enum class Condition { Always, InternetFull, ContextHelpAllowed, VirtualScreen, NotDraggingWhileOverview };

struct Row {
    int key;  // a key code for key-downs, a character for key-presses
    int windows;
    TKeyCommand command;
    int direction = 0;
    Condition condition = Condition::Always;
};

const Row kKeyDownRows[] = {
    {Qt::Key_Home, kAll, C::GoToStart},
    {Qt::Key_End, kAll, C::GoToEnd},
    {Qt::Key_PageUp, kAll, C::PageStep, 0},
    {Qt::Key_PageDown, kAll, C::PageStep, 1},
    {Qt::Key_Control, kAll, C::ToggleScrollDirection},
    {Qt::Key_F1, kMain, C::Help},
    {Qt::Key_F3, kMain | kFull, C::PictureSearch, 0, Condition::InternetFull},
    {Qt::Key_F5, kOverview, C::NextDisplayLocation},
};

// Letters must stand in upper case, as KeyPressAction converts the key before the search. One key
// may have a row per window: Return enters full screen, shows the panel there, or closes the
// overview.
const Row kKeyPressRows[] = {
    {'*', kAll, C::IncrementKey},
    {'+', kAll, C::IncrementKey},
    {'-', kAll, C::IncrementKey},
    {'/', kAll, C::IncrementKey},
    {'I', kFull, C::IncrementKey},
    {'R', kAll, C::GoToStart},
    {' ', kAll, C::ToggleAutoScroll},
    {'\r', kMain, C::EnterFullScreen},
    {'\r', kFull, C::ShowFullScreenPanel},
    {'\r', kOverview, C::CloseOk},
    {'\x1b', kFull, C::HidePanelOrLeave},
    {'\x1b', kOverview, C::CloseCancel},
    {'C', kMain, C::CompleteImage},
    {'C', kFull, C::CompleteImage, 0, Condition::NotDraggingWhileOverview},
    {'C', kOverview, C::CloseCancel},
    {'P', kOverview, C::TogglePositionFrames},
    {'N', kAll, C::PictureInformation},
    {'A', kAll, C::About},
    {'L', kMain | kFull, C::LoadPicture},
    {'M', kAll, C::PictureMap},
    {'S', kMain | kFull, C::PictureSearch, 0, Condition::InternetFull},
    {'?', kMain, C::ContextHelpOn, 0, Condition::ContextHelpAllowed},
    {'\b', kMain | kFull, C::MoveToOrigin, 0, Condition::VirtualScreen},
};

int WindowBit(TKeyWindow window) {
    switch (window) {
        case TKeyWindow::Main: return kMain;
        case TKeyWindow::FullScreen: return kFull;
        case TKeyWindow::CompleteImage: return kOverview;
    }
    // No bit, so no row can match.
    return 0;
}

bool Holds(Condition condition, const TKeyContext& context) {
    switch (condition) {
        case Condition::Always: return true;
        case Condition::InternetFull: return context.internetFull;
        case Condition::ContextHelpAllowed: return context.contextHelpAllowed;
        case Condition::VirtualScreen: return context.virtualScreenActive;
        case Condition::NotDraggingWhileOverview: return !context.draggingWhileCompleteImage;
    }
    return false;
}

template <std::size_t N>
TKeyAction Find(const Row (&rows)[N], TKeyWindow window, int key, const TKeyContext& context) {
    for (const Row& row : rows)
        if (row.key == key && (row.windows & WindowBit(window)) && Holds(row.condition, context))
            return {row.command, row.direction, true};
    return {};
}

}  // namespace

TKeyAction KeyDownAction(TKeyWindow window, int key, const TKeyContext& context) {
    return Find(kKeyDownRows, window, key, context);
}

// For example, 'c' in the full-screen window becomes 'C' and reaches the row with
// NotDraggingWhileOverview. If draggingWhileCompleteImage is set, that row is skipped, no other
// 'C' row serves this window, and the default action comes back.
TKeyAction KeyPressAction(TKeyWindow window, QChar key, const TKeyContext& context) {
    return Find(kKeyPressRows, window, key.toUpper().unicode(), context);
}

}  // namespace lmv
