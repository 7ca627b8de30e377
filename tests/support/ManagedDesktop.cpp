/*
 * Starts a window manager on a private X server and talks to that server over a single xcb
 * connection. Queries read the properties that the window manager keeps on the root and on its
 * clients, then ask the server for positions and parents; input goes out as XTest events, each
 * followed by a round trip. A set connection_ means that startup succeeded: the constructor leaves
 * it null on every failure, and the public queries and input calls then return empty results or do
 * nothing.
 */
#include "ManagedDesktop.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include <QProcessEnvironment>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include "ScreenResize.h"

namespace lmv::test {
namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// XCB allocates replies with malloc, so they must go back through free, not delete. A null reply
// gives an empty pointer, which callers test.
template <class T>
Reply<T> Owned(T* reply) {
    return Reply<T>(reply, &std::free);
}

}  // namespace

// The condition is tested before the clock, so it runs at least once, and a change during the last
// sleep still counts. The wait can exceed timeoutMs by about one 50 ms sleep plus the condition's
// own time.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

ManagedDesktop::ManagedDesktop(int width, int height, const std::vector<QRect>& monitors) : server_(width, height) {
    if (!server_.Running()) {
        failure_ = server_.Failure();
        return;
    }
    // Before the window manager starts, so that it places windows on these monitors.
    if (!monitors.empty() && !SplitIntoMonitors(server_.DisplayName(), monitors)) {
        failure_ = "the screen of " + server_.DisplayName() + " could not be split into monitors";
        return;
    }
    xcb_connection_t* connection = xcb_connect(server_.DisplayName().c_str(), nullptr);
    // xcb_connect reports failure through the connection's error state, not by null, and even a
    // failed connection must be released with xcb_disconnect.
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        failure_ = "no connection to " + server_.DisplayName();
        return;
    }
    connection_ = connection;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only DISPLAY differs from the test's own environment; without it the window manager would
    // look for the display of whoever runs the tests.
    environment.insert("DISPLAY", QString::fromStdString(server_.DisplayName()));
    windowManager_.setProcessEnvironment(environment);
    windowManager_.setStandardOutputFile(QProcess::nullDevice());
    windowManager_.setStandardErrorFile(QProcess::nullDevice());
    windowManager_.start(QStringLiteral("openbox"), {});
    // The window manager is there once it names its check window on the root.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    const std::uint32_t check = Atom("_NET_SUPPORTING_WM_CHECK");
    while (std::chrono::steady_clock::now() < end && windowManager_.state() != QProcess::NotRunning) {
        auto property = Owned(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, root_, check, XCB_ATOM_WINDOW, 0, 1), nullptr));
        // The only successful way out: connection_ stays set and failure_ stays empty.
        if (property && xcb_get_property_value_length(property.get()) > 0) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    failure_ = "openbox did not start on " + server_.DisplayName() + " (scripts/setup.sh installs it)";
    // Running() must now be false, and the null keeps the destructor from disconnecting twice.
    xcb_disconnect(connection_);
    connection_ = nullptr;
}

// Asks the window manager to end, and kills it if it is still there after five seconds. server_ is
// declared before windowManager_ and so destroyed after it: the X server outlives its client.
ManagedDesktop::~ManagedDesktop() {
    if (connection_) xcb_disconnect(connection_);
    if (windowManager_.state() != QProcess::NotRunning) {
        windowManager_.terminate();
        if (!windowManager_.waitForFinished(5000)) windowManager_.kill();
        windowManager_.waitForFinished(5000);
    }
}

// Creates the atom if the server does not know it yet, so a name can be looked up before the
// window manager has used it. Each call is a round trip; connection_ must be set.
std::uint32_t ManagedDesktop::Atom(const char* name) const {
    auto reply = Owned(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : std::uint32_t(XCB_ATOM_NONE);
}

std::vector<ManagedWindow> ManagedDesktop::Stacking() const {
    std::vector<ManagedWindow> windows;
    if (!connection_) return windows;
    // Lengths in xcb_get_property count units of four bytes: 1024 allows 1024 window ids here, and
    // 4096 bytes of title below.
    auto list = Owned(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, root_, Atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW, 0, 1024),
        nullptr));
    if (!list) return windows;
    const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(list.get()));
    const int count = xcb_get_property_value_length(list.get()) / int(sizeof(xcb_window_t));
    const std::uint32_t utf8 = Atom("UTF8_STRING"), netName = Atom("_NET_WM_NAME");
    const std::uint32_t state = Atom("_NET_WM_STATE"), fullScreen = Atom("_NET_WM_STATE_FULLSCREEN");
    for (int i = 0; i < count; ++i) {
        ManagedWindow window;
        window.id = ids[i];
        // The UTF-8 name comes first, the older WM_NAME only when that is missing or empty. A
        // property of another type than the one asked for comes back with no value, so it counts
        // as missing too.
        for (const auto& [name, type] : {std::pair{netName, utf8}, std::pair{std::uint32_t(XCB_ATOM_WM_NAME),
                                                                              std::uint32_t(XCB_ATOM_STRING)}}) {
            auto title = Owned(xcb_get_property_reply(
                connection_, xcb_get_property(connection_, 0, window.id, name, type, 0, 1024), nullptr));
            if (!title || xcb_get_property_value_length(title.get()) == 0) continue;
            window.title.assign(static_cast<const char*>(xcb_get_property_value(title.get())),
                                std::size_t(xcb_get_property_value_length(title.get())));
            break;
        }
        // A window may close while the list is being read. Its replies are then null, and it stays
        // in the result with the default values for whatever could not be read.
        auto states = Owned(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window.id, state, XCB_ATOM_ATOM, 0, 64), nullptr));
        if (states) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(states.get()));
            for (int s = 0; s < xcb_get_property_value_length(states.get()) / int(sizeof(xcb_atom_t)); ++s)
                window.fullScreen = window.fullScreen || atoms[s] == fullScreen;
        }
        auto geometry = Owned(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window.id), nullptr));
        // xcb_get_geometry places a window relative to its parent, here usually the frame, so the
        // position comes from translating the client's own corner to the root. A client at (1, 20)
        // in a borderless frame at (100, 50) gives (101, 70).
        auto origin = Owned(xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, window.id, root_, 0, 0), nullptr));
        if (geometry && origin)
            window.geometry = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
        windows.push_back(window);
    }
    return windows;
}

// The child of the root that holds the window: the window manager's frame.
std::uint32_t ManagedDesktop::TopLevelOf(std::uint32_t window) const {
    // Climbs one parent at a time until the parent is the root; a window without a frame is its
    // own top level. The root has no parent, so starting from it ends with none.
    while (window != XCB_WINDOW_NONE) {
        auto tree = Owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
        if (!tree) return XCB_WINDOW_NONE;
        if (tree->parent == root_) return window;
        window = tree->parent;
    }
    return XCB_WINDOW_NONE;
}

// A frame 400 wide with a border of 1 gives 402, as the border counts on both sides. X already
// places x and y at the border's outer corner, so they need no shift.
QRect ManagedDesktop::FrameGeometry(std::uint32_t window) const {
    const std::uint32_t frame = connection_ ? TopLevelOf(window) : 0;
    if (frame == XCB_WINDOW_NONE) return {};
    auto geometry = Owned(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, frame), nullptr));
    if (!geometry) return {};
    // The frame's border lies outside its geometry.
    return QRect(geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
                 geometry->height + 2 * geometry->border_width);
}

std::uint32_t ManagedDesktop::WindowAt(QPoint at) const {
    if (!connection_) return 0;
    // Translating from the root to itself leaves the point as it is; the call is made for the
    // reply's child, the root's child at that point.
    auto reply = Owned(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, root_, root_, std::int16_t(at.x()), std::int16_t(at.y())),
        nullptr));
    if (!reply || reply->child == XCB_WINDOW_NONE) return 0;
    // That child is usually a frame, so each managed window is traced up to its own top level to
    // find the match. Something unmanaged on top, such as a popup menu, matches none and gives 0.
    for (const ManagedWindow& window : Stacking())
        if (TopLevelOf(window.id) == reply->child) return window.id;
    return 0;
}

std::uint32_t ManagedDesktop::ActiveWindow() const {
    if (!connection_) return 0;
    auto active = Owned(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, root_, Atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!active || xcb_get_property_value_length(active.get()) < int(sizeof(xcb_window_t))) return 0;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(active.get()));
}

// The server handles a connection's requests in order, so this reply means it has processed those
// sent before. It does not mean that other programs have reacted yet; use WaitUntil for that.
void ManagedDesktop::Sync() const { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

std::uint8_t ManagedDesktop::KeyCode(std::uint32_t keysym) const {
    if (!connection_) return 0;
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const int first = setup->min_keycode, count = setup->max_keycode - setup->min_keycode + 1;
    auto mapping = Owned(xcb_get_keyboard_mapping_reply(
        connection_, xcb_get_keyboard_mapping(connection_, xcb_keycode_t(first), std::uint8_t(count)), nullptr));
    if (!mapping) return 0;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perCode = mapping->keysyms_per_keycode;
    // The table holds perCode keysyms for each key code, the unshifted one first. With first 8 and
    // perCode 7, code 30 reads entry 210 and gives key code 38.
    for (int code = 0; code < count; ++code)
        if (keysyms[code * perCode] == keysym) return std::uint8_t(first + code);
    return 0;
}

void ManagedDesktop::Fake(std::uint8_t type, std::uint8_t detail) {
    // KeyCode gives 0 for a keysym that no key yields unshifted, such as 'A' on a usual layout, so
    // that key is silently left out.
    if (!connection_ || detail == 0) return;
    xcb_test_fake_input(connection_, type, detail, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    Sync();
}

void ManagedDesktop::Key(std::uint32_t keysym) {
    KeyDown(keysym);
    KeyUp(keysym);
}

void ManagedDesktop::KeyDown(std::uint32_t keysym) { Fake(XCB_KEY_PRESS, KeyCode(keysym)); }
void ManagedDesktop::KeyUp(std::uint32_t keysym) { Fake(XCB_KEY_RELEASE, KeyCode(keysym)); }

void ManagedDesktop::Type(const std::string& text) {
    // Latin-1 keysyms equal their character codes. The cast through unsigned char keeps a byte
    // above 127 from turning into a huge value.
    for (const char c : text) Key(std::uint32_t(static_cast<unsigned char>(c)));
}

void ManagedDesktop::Click(QPoint at) {
    ButtonDown(at);
    ButtonUp();
}

void ManagedDesktop::ButtonDown(QPoint at) {
    MoveTo(at);
    // The toolkit sees the pointer arrive before the button goes down.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Fake(XCB_BUTTON_PRESS, 1);
}

void ManagedDesktop::MoveTo(QPoint at) {
    if (!connection_) return;
    // Sent directly because Fake drops a detail of 0, which for motion means absolute coordinates
    // on the root.
    xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, std::int16_t(at.x()),
                        std::int16_t(at.y()), 0);
    Sync();
}

// Releases wherever the pointer stands, so a drag ends at the last MoveTo.
void ManagedDesktop::ButtonUp() { Fake(XCB_BUTTON_RELEASE, 1); }

}  // namespace lmv::test
