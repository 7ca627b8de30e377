/*
 * Asks an X server about windows and screen contents over xcb, and sends it the requests a taskbar
 * would send. The functions that take a display name open a connection for that one call and give
 * up quietly, with an empty result or no action, when it fails. Requests without a reply of their
 * own are followed by a query whose answer is thrown away, so that the server has handled them
 * before the connection closes. Replies come from malloc and are released with std::free, which
 * accepts null.
 */
#include "XWindows.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace lmv::test {
namespace {

// One connection for one question.
class Connection {
public:
    // A null name makes xcb read $DISPLAY. xcb_connect returns a connection object even when
    // connecting fails, so the destructor may disconnect in either case and Ok() has to be asked
    // before use.
    explicit Connection(const std::string& display)
        : connection_(xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr)) {}
    ~Connection() { xcb_disconnect(connection_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    bool Ok() const { return xcb_connection_has_error(connection_) == 0; }
    xcb_connection_t* get() const { return connection_; }

private:
    xcb_connection_t* connection_;
};

// The 0 for only_if_exists makes the server create a name it does not know yet, so XCB_ATOM_NONE
// comes back only when there is no reply.
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
    auto* reply = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name),
                                        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return atom;
}

// A client message to the root window, where the window manager listens.
void SendToWindowManager(const std::string& display, xcb_window_t window, const char* type,
                         std::initializer_list<std::uint32_t> data) {
    const Connection connection(display);
    if (!connection.Ok()) return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
    // Zeroed first, because callers fill two or three of the five 32-bit slots at most and the
    // rest must go out as zero. More than five values would overrun data32.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = InternAtom(connection.get(), type);
    std::size_t i = 0;
    for (const std::uint32_t value : data) message.data.data32[i++] = value;
    // The window manager holds substructure redirection on the root window. Sending with these two
    // masks is what makes the server deliver the event to it rather than to the window named in
    // the message.
    xcb_send_event(connection.get(), 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection.get());
    // The focus itself is of no interest. Its reply arrives after the server has worked through
    // the requests before it, so the event is on its way before the connection closes. How soon
    // the window manager acts on it is still open.
    std::free(xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()), nullptr));
}

}  // namespace

void SetXResources(const std::string& display, const std::string& resources) {
    const Connection connection(display);
    if (!connection.Ok()) return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
    // Format 8 makes the length a count of bytes. Replace mode drops the resources that were there
    // before, so the text must hold everything the display should keep.
    xcb_change_property(connection.get(), XCB_PROP_MODE_REPLACE, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 8,
                        std::uint32_t(resources.size()), resources.data());
    std::free(xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()), nullptr));
}

void IconifyWindow(const std::string& display, xcb_window_t window) {
    // The value ICCCM gives for IconicState in a WM_CHANGE_STATE message.
    constexpr std::uint32_t kIconicState = 3;
    SendToWindowManager(display, window, "WM_CHANGE_STATE", {kIconicState});
}

void ActivateWindow(const std::string& display, xcb_window_t window) {
    // EWMH's source indication for a pager or taskbar, acting directly for the user; a window
    // manager may treat a request from an ordinary application more strictly. The last value, 0,
    // names no currently active window of the sender.
    constexpr std::uint32_t kFromPager = 2;
    SendToWindowManager(display, window, "_NET_ACTIVE_WINDOW", {kFromPager, XCB_CURRENT_TIME, 0});
}

std::vector<QSize> ViewableChildSizes(xcb_connection_t* connection, xcb_window_t window) {
    std::vector<QSize> sizes;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    if (tree == nullptr) return sizes;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        // A child may be destroyed after the tree was read. Its replies are then null and it is
        // left out, without ending the loop.
        auto* attributes =
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, children[i]), nullptr);
        auto* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, children[i]), nullptr);
        // Viewable is stricter than mapped: the child's ancestors must be mapped too, so children
        // of a hidden window do not count.
        if (attributes && geometry && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            sizes.emplace_back(geometry->width, geometry->height);
        std::free(attributes);
        std::free(geometry);
    }
    std::free(tree);
    return sizes;
}

std::vector<QSize> ViewableChildSizes(const std::string& display, xcb_window_t window) {
    const Connection connection(display);
    return connection.Ok() ? ViewableChildSizes(connection.get(), window) : std::vector<QSize>{};
}

std::optional<QSize> WindowSize(const std::string& display, xcb_window_t window) {
    const Connection connection(display);
    if (!connection.Ok()) return std::nullopt;
    auto* geometry =
        xcb_get_geometry_reply(connection.get(), xcb_get_geometry(connection.get(), window), nullptr);
    std::optional<QSize> size;
    if (geometry) size = QSize(geometry->width, geometry->height);
    std::free(geometry);
    return size;
}

std::optional<QImage> ScreenArea(const std::string& display, QRect area) {
    const Connection connection(display);
    if (!connection.Ok()) return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
    // The server refuses an area that reaches beyond the root window. The reply is null then, and
    // the caller gets nothing rather than a cut picture.
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        connection.get(),
        xcb_get_image(connection.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, root, std::int16_t(area.x()), std::int16_t(area.y()),
                      std::uint16_t(area.width()), std::uint16_t(area.height()), ~0u),
        nullptr);
    std::optional<QImage> shown;
    // Four bytes a pixel, blue first, as a 24-bit screen holds it.
    if (image != nullptr && xcb_get_image_data_length(image) >= 4 * area.width() * area.height()) {
        const std::uint8_t* bytes = xcb_get_image_data(image);
        shown.emplace(area.size(), QImage::Format_RGB32);
        // Rows of 32-bit pixels have no padding between them, so one pointer can run through the
        // whole area. The bytes are swapped into red, green, blue order for qRgb.
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x, bytes += 4) shown->setPixel(x, y, qRgb(bytes[2], bytes[1], bytes[0]));
    }
    std::free(image);
    return shown;
}

std::optional<Color32> ScreenPixel(const std::string& display, int x, int y) {
    // Reads a 1 by 1 area, so a point outside the screen ends as nothing, just like a display that
    // cannot be opened.
    const std::optional<QImage> shown = ScreenArea(display, QRect(x, y, 1, 1));
    if (!shown) return std::nullopt;
    const QRgb pixel = shown->pixel(0, 0);
    return MakeColor32(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

}  // namespace lmv::test
