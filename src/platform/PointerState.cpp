/*
 * Asks the X server for the state of the pointer and keyboard over the connection Qt already
 * holds. Each question is a request followed by a blocking wait for its reply, so the answer does
 * not depend on events delivered to a window. Without an X11 connection or a reply, the answer is
 * false.
 */
#include "platform/PointerState.h"

#include <cstdlib>
#include <memory>

#include <QGuiApplication>
#include <xcb/xcb.h>

namespace lmv {
namespace {

constexpr xcb_keysym_t kEscapeKeysym = 0xff1b;

// xcb allocates replies with malloc and leaves freeing them to the caller.
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// Null before the application object exists and on platforms other than X11, such as Wayland. The
// connection belongs to Qt and must not be closed here.
xcb_connection_t* ServerConnection() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The key codes that carry Esc in the server's keyboard map.
bool IsEscapeKeycode(xcb_connection_t* connection, xcb_keycode_t code) {
    const ReplyPtr<xcb_get_keyboard_mapping_reply_t> mapping(
        xcb_get_keyboard_mapping_reply(connection, xcb_get_keyboard_mapping(connection, code, 1), nullptr),
        &std::free);
    if (!mapping) return false;
    // One key code carries several symbols, for instance with and without Shift, so each is
    // compared.
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int count = xcb_get_keyboard_mapping_keysyms_length(mapping.get());
    for (int i = 0; i < count; ++i)
        if (symbols[i] == kEscapeKeysym) return true;
    return false;
}

}  // namespace

bool PrimaryMouseButtonDown() {
    xcb_connection_t* connection = ServerConnection();
    if (!connection) return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) return false;
    const ReplyPtr<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr), &std::free);
    // The mask also holds modifier keys and other buttons, so only the one bit is tested.
    return reply && (reply->mask & XCB_BUTTON_MASK_1) != 0;
}

// Only the keys down now are looked up in the map: usually none or one.
bool EscapeKeyDown() {
    xcb_connection_t* connection = ServerConnection();
    if (!connection) return false;
    const ReplyPtr<xcb_query_keymap_reply_t> keys(
        xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr), &std::free);
    if (!keys) return false;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    // The reply holds one bit per key code: code 9 is bit 1 of byte 1. The bit is tested first,
    // which saves a round trip for each key that is up. The counter is an int because an 8-bit key
    // code would wrap at 255 and never end the loop.
    for (int code = setup->min_keycode; code <= setup->max_keycode; ++code)
        if ((keys->keys[code / 8] & (1 << (code % 8))) != 0 && IsEscapeKeycode(connection, xcb_keycode_t(code)))
            return true;
    return false;
}

}  // namespace lmv
