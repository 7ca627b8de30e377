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
#include <turbojpeg.h>
#include <xcb/xcb.h>

#include "ChildProgram.h"
#include "Fixtures.h"
#include "ManagedDesktop.h"
#include "PictureTestHelpers.h"
#include "TestEnvironment.h"
#include "XWindows.h"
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

// Not black: painted (the window system leaves a new window black until then).
bool Painted(const std::string& display, QPoint at) {
    const std::optional<Color32> colour = ScreenPixel(display, at.x(), at.y());
    return colour && RedOf(*colour) + GreenOf(*colour) + BlueOf(*colour) > 90;
}

// A progressive JPEG in the marker colour: its decoder reads every scan before its first row.
void WriteProgressiveMarker(const fs::path& path, int width, int height) {
    std::vector<unsigned char> pixels(std::size_t(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = BlueOf(kMarker);
        pixels[i + 1] = GreenOf(kMarker);
        pixels[i + 2] = RedOf(kMarker);
    }
    WriteBytes(path, TurboEncode(pixels, width, height, TJPF_BGRX, TJSAMP_420, TJFLAG_PROGRESSIVE));
}

// True when a band of the screen holds light pixels (a text in white).
bool BandShowsLightText(const std::string& display, QRect band) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, std::int16_t(band.x()), std::int16_t(band.y()),
                      std::uint16_t(band.width()), std::uint16_t(band.height()), ~0u),
        nullptr);
    int light = 0;
    if (image != nullptr) {
        const std::uint8_t* bytes = xcb_get_image_data(image);
        for (int i = 0; i + 3 < xcb_get_image_data_length(image); i += 4)
            if (bytes[i] > 200 && bytes[i + 1] > 200 && bytes[i + 2] > 200) ++light;
    }
    std::free(image);
    xcb_disconnect(connection);
    return light >= 20;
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

    // The managed window whose title begins so; none when there is none.
    ManagedWindow Window(const std::string& titleStart) const {
        for (const ManagedWindow& window : desktop.Stacking())
            if (window.title.rfind(titleStart, 0) == 0 && !window.geometry.isEmpty() &&
                window.geometry.size() != QSize(380, 20))
                return window;
        return {};
    }
    // The waiting window: a strip of 380 x 20.
    ManagedWindow WaitingWindow() const {
        for (const ManagedWindow& window : desktop.Stacking())
            if (window.geometry.size() == QSize(380, 20)) return window;
        return {};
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

// A picture that takes long to decode: the waiting window shows over the
// painted window (menu, tool bar and panel) before the decoding, not once it
// is nearly done.
TEST_F(ViewerStartOnTheScreen, AProgressivePictureShowsTheWaitingWindowOverThePaintedWindowBeforeItIsDecoded) {
    const fs::path picture = folder / "Progressive.jpg";
    WriteProgressiveMarker(picture, 20480, 4096);
    using Clock = std::chrono::steady_clock;
    ChildProgram viewer("Lumivista", {QString::fromStdString(picture.string())}, TestFolder(), QStringLiteral("xcb"));
    const Clock::time_point launch = Clock::now();
    ManagedWindow main;
    ASSERT_TRUE(WaitUntil([&] { return (main = Window("Lumivista")).id != 0 || !viewer.Running(); }, 30000));
    const Clock::time_point mainShown = Clock::now();
    ManagedWindow waiting;
    ASSERT_TRUE(WaitUntil([&] { return (waiting = WaitingWindow()).id != 0 || !viewer.Running(); }, 30000))
        << viewer.Output();
    const Clock::time_point waitingShown = Clock::now();
    ASSERT_TRUE(viewer.Running()) << viewer.Output();
    main = Window("Lumivista");
    const QRect area = main.geometry;
    const std::string& display = desktop.DisplayName();
    EXPECT_TRUE(Painted(display, QPoint(area.right() - 8, area.top() + 6))) << "menu bar";
    EXPECT_TRUE(Painted(display, QPoint(area.right() - 8, area.top() + 34))) << "tool bar";
    EXPECT_TRUE(Painted(display, QPoint(area.right() - 8, area.bottom() - 6))) << "control panel";
    ASSERT_TRUE(WaitForPictureOnScreen("Lumivista  Progressive.jpg", viewer)) << viewer.Output();
    const Clock::time_point pictureShown = Clock::now();
    // Before the decoding: early in the wait for the picture, not at its end.
    EXPECT_LT(waitingShown - mainShown, (pictureShown - mainShown) / 2)
        << "main window after " << std::chrono::duration_cast<std::chrono::milliseconds>(mainShown - launch).count()
        << " ms, waiting window "
        << std::chrono::duration_cast<std::chrono::milliseconds>(waitingShown - mainShown).count()
        << " ms later, picture "
        << std::chrono::duration_cast<std::chrono::milliseconds>(pictureShown - mainShown).count() << " ms later";
}

// The same in full screen: its loading label shows before the decoding.
TEST_F(ViewerStartOnTheScreen, AProgressivePictureInFullScreenShowsTheLoadingLabelBeforeItIsDecoded) {
    const fs::path picture = folder / "Progressive.jpg";
    WriteProgressiveMarker(picture, 20480, 4096);
    ASSERT_TRUE(Registry().WriteInteger(key, "FullScreenLoading", 1));
    using Clock = std::chrono::steady_clock;
    ChildProgram viewer("Lumivista", {QString::fromStdString(picture.string())}, TestFolder(), QStringLiteral("xcb"));
    const Clock::time_point launch = Clock::now();
    // The label stands across the middle of the screen.
    const QRect middle(0, 800 / 2 - 40, 1280, 80);
    ASSERT_TRUE(WaitUntil([&] { return BandShowsLightText(desktop.DisplayName(), middle) || !viewer.Running(); },
                          30000));
    const Clock::time_point labelShown = Clock::now();
    ASSERT_TRUE(viewer.Running()) << viewer.Output();
    xcb_connection_t* connection = xcb_connect(desktop.DisplayName().c_str(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const bool pictureShown = WaitUntil([&] { return ColumnShowsMarker(connection, root, 640, 0, 800); }, 30000);
    xcb_disconnect(connection);
    ASSERT_TRUE(pictureShown) << viewer.Output();
    const Clock::time_point pictureAt = Clock::now();
    EXPECT_LT(labelShown - launch, (pictureAt - launch) / 2)
        << "label after " << std::chrono::duration_cast<std::chrono::milliseconds>(labelShown - launch).count()
        << " ms, picture after " << std::chrono::duration_cast<std::chrono::milliseconds>(pictureAt - launch).count()
        << " ms";
}

}  // namespace
}  // namespace lmv::test
