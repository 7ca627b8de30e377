#include "XWindows.h"

#include <cstdlib>

namespace lmv::test {
namespace {

// One connection for one question.
class Connection {
public:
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

}  // namespace

std::vector<QSize> ViewableChildSizes(xcb_connection_t* connection, xcb_window_t window) {
    std::vector<QSize> sizes;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    if (tree == nullptr) return sizes;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        auto* attributes =
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, children[i]), nullptr);
        auto* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, children[i]), nullptr);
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

std::optional<Color32> ScreenPixel(const std::string& display, int x, int y) {
    const Connection connection(display);
    if (!connection.Ok()) return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        connection.get(),
        xcb_get_image(connection.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, root, std::int16_t(x), std::int16_t(y), 1, 1, ~0u),
        nullptr);
    std::optional<Color32> colour;
    if (image != nullptr && xcb_get_image_data_length(image) >= 4) {
        const std::uint8_t* bytes = xcb_get_image_data(image);
        colour = MakeColor32(bytes[2], bytes[1], bytes[0]);
    }
    std::free(image);
    return colour;
}

}  // namespace lmv::test
