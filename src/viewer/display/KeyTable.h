// The viewer's keys: one table for the main window, the full-screen window
// and the complete-image window. A key-down names a key (Home, F1 ...), a
// key-press a character ("+", "R", Enter, Esc ...); each gives the command
// the window runs.
#pragma once

#include <QChar>

namespace lmv {

enum class TKeyWindow { Main, FullScreen, CompleteImage };

enum class TKeyCommand {
    None,
    GoToStart,
    GoToEnd,
    PageStep,               // direction in TKeyAction::direction
    ToggleScrollDirection,
    Help,
    PictureSearch,
    NextDisplayLocation,
    IncrementKey,           // the character is the key
    ToggleAutoScroll,
    EnterFullScreen,
    ShowFullScreenPanel,
    HidePanelOrLeave,
    CloseOk,
    CloseCancel,
    CompleteImage,
    TogglePositionFrames,
    PictureInformation,
    About,
    LoadPicture,
    PictureMap,
    ContextHelpOn,
    MoveToOrigin,           // window to left 0, top 0 of the virtual screen
};

struct TKeyAction {
    TKeyCommand command = TKeyCommand::None;
    int direction = 0;
    // The key-down is consumed (it goes no further to the controls).
    bool consumed = false;
};

// What the state of the viewer decides about some keys.
struct TKeyContext {
    bool internetFull = false;          // InternetConnection is 1
    bool contextHelpAllowed = false;    // ContextHelp
    bool virtualScreenActive = false;
    bool draggingWhileCompleteImage = false;  // ImageDraggingWhileCompleteImageVisible
};

// Keys by name: the toolkit's key codes of Home, End, PgUp, PgDn, Ctrl, F1, F3, F5.
TKeyAction KeyDownAction(TKeyWindow window, int key, const TKeyContext& context);
// Characters, letters in either case; Enter is "\r", Esc "\x1b", Backspace "\b".
TKeyAction KeyPressAction(TKeyWindow window, QChar key, const TKeyContext& context);

}  // namespace lmv
