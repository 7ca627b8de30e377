/*
 * Checks which command a key gives in each of the viewer's three windows: main, full screen and
 * complete image. Key downs and typed characters go through two separate lookups, and both take
 * the window, the key and a context of state flags. Each test is a table of cases run through one
 * loop, so a new binding needs only a new row. Rows that expect None matter as much as the others,
 * since they pin where a key must do nothing.
 */
#include "viewer/display/KeyTable.h"

#include <gtest/gtest.h>

namespace lmv {
namespace {

using C = TKeyCommand;
using W = TKeyWindow;

// Sets the flags that unlock commands, but not draggingWhileCompleteImage, which blocks one. A row
// that expects None with this context therefore shows that the window or the key rules the command
// out, not a missing flag.
TKeyContext Everything() {
    TKeyContext context;
    context.internetFull = true;
    context.contextHelpAllowed = true;
    context.virtualScreenActive = true;
    return context;
}

TEST(KeyTable, KeyDownsByWindow) {
    struct Case {
        W window;
        int key;
        TKeyContext context;
        C command;
        // Tells apart the two keys that share PageStep: 0 for Page Up, 1 for Page Down. The other
        // rows expect 0.
        int direction;
    } const cases[] = {
        {W::Main, Qt::Key_Home, {}, C::GoToStart, 0},
        {W::CompleteImage, Qt::Key_End, {}, C::GoToEnd, 0},
        {W::Main, Qt::Key_PageUp, {}, C::PageStep, 0},
        {W::FullScreen, Qt::Key_PageDown, {}, C::PageStep, 1},
        {W::CompleteImage, Qt::Key_Control, {}, C::ToggleScrollDirection, 0},
        {W::Main, Qt::Key_F1, {}, C::Help, 0},
        {W::FullScreen, Qt::Key_F1, {}, C::None, 0},
        {W::Main, Qt::Key_F3, Everything(), C::PictureSearch, 0},
        {W::Main, Qt::Key_F3, {}, C::None, 0},  // only with full internet access
        {W::CompleteImage, Qt::Key_F3, Everything(), C::None, 0},
        {W::CompleteImage, Qt::Key_F5, {}, C::NextDisplayLocation, 0},
        {W::Main, Qt::Key_F5, {}, C::None, 0},
        {W::Main, Qt::Key_Left, Everything(), C::None, 0},
    };
    for (const Case& c : cases) {
        const TKeyAction action = KeyDownAction(c.window, c.key, c.context);
        EXPECT_EQ(action.command, c.command) << int(c.window) << " " << c.key;
        EXPECT_EQ(action.direction, c.direction) << c.key;
        // A key without a command must be left unconsumed, and one with a command must be
        // consumed, so this is derived from the expected command and needs no column of its own.
        EXPECT_EQ(action.consumed, c.command != C::None) << c.key;
    }
}

TEST(KeyTable, CharactersByWindowAndState) {
    // Only this flag differs between the two full screen rows for 'C': with it unset the key gives
    // CompleteImage, with it set None.
    TKeyContext dragging;
    dragging.draggingWhileCompleteImage = true;
    // Letters appear in both cases, 'c' and 'C' for example, because a typed character arrives as
    // upper or lower case and both must give the same command.
    struct Case {
        W window;
        char key;
        TKeyContext context;
        C command;
    } const cases[] = {
        {W::Main, '+', {}, C::IncrementKey},
        {W::CompleteImage, '/', {}, C::IncrementKey},
        {W::Main, 'i', {}, C::None},
        {W::FullScreen, 'i', {}, C::IncrementKey},
        {W::Main, 'r', {}, C::GoToStart},
        {W::FullScreen, ' ', {}, C::ToggleAutoScroll},
        {W::Main, '\r', {}, C::EnterFullScreen},
        {W::FullScreen, '\r', {}, C::ShowFullScreenPanel},
        {W::CompleteImage, '\r', {}, C::CloseOk},
        {W::Main, '\x1b', {}, C::None},
        {W::FullScreen, '\x1b', {}, C::HidePanelOrLeave},
        {W::CompleteImage, '\x1b', {}, C::CloseCancel},
        {W::Main, 'c', {}, C::CompleteImage},
        {W::FullScreen, 'C', {}, C::CompleteImage},
        {W::FullScreen, 'C', dragging, C::None},
        {W::CompleteImage, 'c', {}, C::CloseCancel},
        {W::CompleteImage, 'p', {}, C::TogglePositionFrames},
        {W::Main, 'p', {}, C::None},
        {W::FullScreen, 'n', {}, C::PictureInformation},
        {W::CompleteImage, 'a', {}, C::About},
        {W::CompleteImage, 'l', {}, C::None},
        {W::FullScreen, 'L', {}, C::LoadPicture},
        {W::CompleteImage, 'm', {}, C::PictureMap},
        {W::Main, 's', Everything(), C::PictureSearch},
        {W::Main, 's', {}, C::None},
        {W::Main, '?', Everything(), C::ContextHelpOn},
        {W::Main, '?', {}, C::None},
        {W::FullScreen, '?', Everything(), C::None},
        {W::Main, '\b', Everything(), C::MoveToOrigin},
        {W::FullScreen, '\b', {}, C::None},  // only with the virtual screen
        {W::CompleteImage, '\b', Everything(), C::None},
    };
    // Only the command is compared here; direction and consumed are covered by the key down test.
    // The window is printed as its number, so a failure names the row by window and character.
    for (const Case& c : cases)
        EXPECT_EQ(KeyPressAction(c.window, QChar(c.key), c.context).command, c.command)
            << int(c.window) << " '" << c.key << "'";
}

}  // namespace
}  // namespace lmv
