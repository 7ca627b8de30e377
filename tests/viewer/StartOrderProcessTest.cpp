// The real viewer on a desktop of its own, watched on the screen as a person
// sees it: what the start has done by the time its first picture shows.
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include "ChildProgram.h"
#include "Fixtures.h"
#include "ManagedDesktop.h"
#include "TestEnvironment.h"
#include "platform/Registry.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

constexpr Color32 kMarker = MakeColor32(0xE6, 0x28, 0xAA);

bool Near(std::uint8_t a, int b) { return std::abs(int(a) - b) <= 24; }

// True when a column of the screen shows enough pixels of the marker colour.
bool ColumnShowsMarker(xcb_connection_t* connection, xcb_window_t root, int x, int top, int height) {
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, std::int16_t(x), std::int16_t(top), 1,
                      std::uint16_t(height), ~0u),
        nullptr);
    if (image == nullptr) return false;
    const std::uint8_t* bytes = xcb_get_image_data(image);
    const int pixels = xcb_get_image_data_length(image) / 4;
    int marked = 0;
    for (int i = 0; i < pixels; ++i)
        if (Near(bytes[4 * i + 2], 0xE6) && Near(bytes[4 * i + 1], 0x28) && Near(bytes[4 * i], 0xAA)) ++marked;
    std::free(image);
    return marked >= 50;
}

class ViewerStartOnTheScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(desktop.Running()) << desktop.Failure();
        fs::create_directories(folder);
        for (const auto& [name, value] : {std::pair{"SignalNewVersion", 1}, {"SplashDisplay", 0}, {"ImageWidth", 600},
                                          {"ImageHeight", 200}, {"AutoScroll", 0}, {"NoLmvAssociation", 1},
                                          {"NoLmqAssociation", 1}, {"NoLmxAssociation", 1}, {"NoLmzAssociation", 1}})
            ASSERT_TRUE(Registry().WriteInteger(key, name, value));
    }

    // Waits until the picture stands on the screen in the window of that title.
    bool WaitForPictureOnScreen(const std::string& title, ChildProgram& viewer) {
        xcb_connection_t* connection = xcb_connect(desktop.DisplayName().c_str(), nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        bool shown = false;
        QRect area;
        while (!shown && viewer.Running() && std::chrono::steady_clock::now() < end) {
            if (area.isEmpty()) {
                for (const ManagedWindow& window : desktop.Stacking())
                    if (window.title.rfind(title, 0) == 0) area = window.geometry;
            }
            if (!area.isEmpty()) shown = ColumnShowsMarker(connection, root, area.center().x(), area.top(), area.height());
            if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(area.isEmpty() ? 5 : 1));
        }
        xcb_disconnect(connection);
        return shown;
    }

    ManagedDesktop desktop{1280, 800};
    ScopedEnvironment display{"DISPLAY", desktop.DisplayName()};
    const fs::path folder = DocumentsDir() / "Lumivista";
    const std::string key = ProductKey("Lumivista");
};

// A viewer that dies (a crash, a power cut, the session ending) soon after
// its first picture showed has stored that picture, the one before it in the
// history and the window's place: the store holds what the caption names.
TEST_F(ViewerStartOnTheScreen, AViewerKilledJustAfterItsFirstPictureShowsHasStoredItsPictureHistoryAndPlace) {
    const fs::path previous = folder / "Before.jpg";
    const fs::path shown = folder / "Shown.jpg";
    WriteJpegFile(previous, MakePatternBitmap(1200, 300));
    WriteJpegFile(shown, MakeUniformBitmap(1200, 300, kMarker));
    ASSERT_TRUE(Registry().WriteString(key, "ImageFileName", previous.string()));
    ChildProgram viewer("Lumivista", {QString::fromStdString(shown.string())}, TestFolder(), QStringLiteral("xcb"));
    ASSERT_TRUE(WaitForPictureOnScreen("Lumivista  Shown.jpg", viewer)) << viewer.Output();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    ASSERT_EQ(::kill(pid_t(viewer.Pid()), SIGKILL), 0);
    ASSERT_TRUE(viewer.WaitForExit());
    EXPECT_EQ(Registry().ReadString(key, "ImageFileName"), shown.string());
    EXPECT_EQ(Registry().ReadString(key + "\\OldFile1", "Name"), previous.string());
    EXPECT_TRUE(Registry().ReadInteger(key, "XPosition")) << "the window's place";
    EXPECT_TRUE(Registry().ReadInteger(key, "YPosition")) << "the window's place";
    EXPECT_NE(Registry().ReadString(key, "ApplicationTitle").value_or("").find("Shown.jpg"), std::string::npos);
}

}  // namespace
}  // namespace lmv::test
