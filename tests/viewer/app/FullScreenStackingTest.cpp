// The real viewer on a desktop with a window manager: every window that full
// screen opens shows above the full-screen window and takes real keys and
// clicks, which reach only a window on top. The window manager keeps the
// full-screen window above ordinary windows, so a window that is not its
// transient would open under it, out of sight, with the keyboard.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "../WebTestHelpers.h"
#include "ChildProgram.h"
#include "Fixtures.h"
#include "LocalHttpServer.h"
#include "ManagedDesktop.h"
#include "TestEnvironment.h"
#include "platform/Registry.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

std::string Titles(const std::vector<ManagedWindow>& windows) {
    std::string titles;
    for (const ManagedWindow& window : windows) titles += "\n  \"" + window.title + "\"" + (window.fullScreen ? " (full screen)" : "");
    return titles;
}

class FullScreenUnderWindowManager : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(desktop.Running()) << desktop.Failure();
        const fs::path product = DocumentsDir() / "Lumivista";
        fs::create_directories(product);
        // A first start shows this picture with the coordinates of its built-in
        // description, so that M has a map to show.
        WriteJpegFile(product / "Schilthorn.jpg", MakePatternBitmap(2400, 300));
        const std::string key = ProductKey("Lumivista");
        ASSERT_TRUE(Registry().WriteInteger(key, "SignalNewVersion", 1));
        ASSERT_TRUE(Registry().WriteInteger(key, "SplashDisplay", 0));
        ASSERT_TRUE(Registry().WriteInteger(key, "InternetConnection", 1));
        UseProductSite(site.Address());
    }

    void StartViewer() {
        viewer = std::make_unique<ChildProgram>("Lumivista", QStringList{}, TestFolder(), QStringLiteral("xcb"));
    }

    // Waits until the window has the keyboard.
    bool Focused(const std::function<ManagedWindow()>& window) {
        return WaitUntil([&] {
            const std::uint32_t id = window().id;
            return id != 0 && desktop.ActiveWindow() == id;
        });
    }

    // Starts the viewer and enters full screen with a real Enter.
    void StartInFullScreen() {
        StartViewer();
        ASSERT_TRUE(Focused([&] { return MainWindow(); })) << viewer->Output() << Titles(desktop.Stacking());
        desktop.Key(XK_Return);
        ASSERT_TRUE(Focused([&] { return FullScreenWindow(); })) << Titles(desktop.Stacking());
    }

    ManagedWindow MainWindow() const {
        for (const ManagedWindow& window : desktop.Stacking())
            if (!window.fullScreen && window.title.rfind("Lumivista  Schilthorn.jpg", 0) == 0) return window;
        return {};
    }

    ManagedWindow FullScreenWindow() const {
        for (const ManagedWindow& window : desktop.Stacking())
            if (window.fullScreen && window.geometry == kScreen) return window;
        return {};
    }

    // Runs open, waits for one new window whose title holds titlePart, and
    // checks that it stands above the full-screen window where a person sees
    // it, with the keyboard.
    ManagedWindow OpensAbove(const std::function<void()>& open, const std::string& titlePart) {
        std::set<std::uint32_t> before;
        for (const ManagedWindow& window : desktop.Stacking()) before.insert(window.id);
        open();
        ManagedWindow opened;
        WaitUntil([&] {
            for (const ManagedWindow& window : desktop.Stacking())
                if (!before.count(window.id) && window.title.find(titlePart) != std::string::npos &&
                    !window.geometry.isEmpty())
                    opened = window;
            return opened.id != 0;
        });
        EXPECT_NE(opened.id, 0u) << "no window \"" << titlePart << "\" opened" << Titles(desktop.Stacking());
        if (opened.id == 0) return opened;
        // The window manager may still place it: what counts is where it comes to rest.
        bool above = false, seen = false, focused = false;
        WaitUntil([&] {
            const std::vector<ManagedWindow> stacking = desktop.Stacking();
            auto at = [&](std::uint32_t id) {
                return std::find_if(stacking.begin(), stacking.end(), [id](const ManagedWindow& w) { return w.id == id; });
            };
            const auto window = at(opened.id);
            if (window == stacking.end()) return false;
            opened = *window;
            above = window > at(FullScreenWindow().id);
            seen = desktop.WindowAt(opened.geometry.center()) == opened.id;
            focused = desktop.ActiveWindow() == opened.id;
            return above && seen && focused;
        });
        EXPECT_TRUE(above) << titlePart << " is under the full-screen window" << Titles(desktop.Stacking());
        EXPECT_TRUE(seen) << titlePart << " is covered";
        EXPECT_TRUE(focused) << titlePart << " has no keyboard";
        return opened;
    }

    // Runs answer and waits for the window to go and for the keyboard to come
    // back to the window below (the full-screen window unless named).
    void Closes(const ManagedWindow& window, const std::function<void()>& answer, std::uint32_t backTo = 0) {
        if (window.id == 0) return;
        answer();
        EXPECT_TRUE(WaitUntil([&] {
            const auto windows = desktop.Stacking();
            return std::none_of(windows.begin(), windows.end(), [&](const ManagedWindow& w) { return w.id == window.id; });
        })) << "\"" << window.title << "\" did not take its answer" << Titles(desktop.Stacking());
        if (backTo == 0) backTo = FullScreenWindow().id;
        EXPECT_NE(backTo, 0u) << "full screen ended" << Titles(desktop.Stacking());
        EXPECT_TRUE(WaitUntil([&] { return desktop.ActiveWindow() == backTo; }))
            << "the keyboard did not come back after \"" << window.title << "\"";
    }

    std::function<void()> Keys(std::vector<std::uint32_t> keysyms) {
        return [this, keysyms] {
            for (const std::uint32_t keysym : keysyms) desktop.Key(keysym);
        };
    }

    static inline const QRect kScreen{0, 0, 1280, 800};
    ManagedDesktop desktop{kScreen.width(), kScreen.height()};
    ScopedEnvironment display{"DISPLAY", desktop.DisplayName()};
    ScopedEnvironment webEngine{"QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu"};
    // The product site: the map page and the versions that let the own map
    // window show it; every search fails, so that the search asks its question.
    LocalHttpServer site{[](const RecordedRequest& request) {
        if (request.target.rfind("/gmap.php?", 0) == 0)
            return HttpReply(200, "<html><head><title>Map</title></head><body>map</body></html>");
        if (request.target.find("getcurrentversions") != std::string::npos)
            return HttpReply(200, CurrentVersionsReply(0, 0, 0, 0, 1));
        return HttpReply(500, "");
    }};
    std::unique_ptr<ChildProgram> viewer;
};

TEST_F(FullScreenUnderWindowManager, EveryWindowItOpensShowsAboveItAndTakesRealKeysAndClicks) {
    StartInFullScreen();
    // The overview of the complete image closes with a click on its picture.
    const ManagedWindow overview = OpensAbove(Keys({'c'}), "Schilthorn.jpg");
    Closes(overview, [&] { desktop.Click(overview.geometry.center()); });
    Closes(OpensAbove(Keys({'n'}), "Image info"), Keys({XK_Escape}));
    Closes(OpensAbove(Keys({'a'}), "About"), Keys({XK_Return}));
    Closes(OpensAbove(Keys({'l'}), "Open"), Keys({XK_Escape}));
    Closes(OpensAbove(Keys({XK_F3}), "Search"), Keys({XK_Escape}));
    // A failed search asks whether to open the network settings: a message over the search window.
    const ManagedWindow search = OpensAbove(Keys({'s'}), "Search");
    const auto failingSearch = [&] {
        desktop.Type("lake");
        desktop.Key(XK_Return);
    };
    Closes(OpensAbove(failingSearch, ""), Keys({XK_Escape}), search.id);
    Closes(search, Keys({XK_Escape}));
    Closes(OpensAbove(Keys({'m'}), "on the map"), Keys({XK_Return}));
    EXPECT_TRUE(viewer->Running()) << viewer->Output();
}

TEST_F(FullScreenUnderWindowManager, WithFullScreenLoadingTheViewerStartsInFullScreenWithTheKeyboard) {
    // As a person starts it, with the splash.
    ASSERT_TRUE(Registry().WriteInteger(ProductKey("Lumivista"), "FullScreenLoading", 1));
    ASSERT_TRUE(Registry().WriteInteger(ProductKey("Lumivista"), "SplashDisplay", 1));
    StartViewer();
    ASSERT_TRUE(Focused([&] { return FullScreenWindow(); })) << viewer->Output() << Titles(desktop.Stacking());
    // The main window waits unmapped for the way back, and takes no key meanwhile.
    EXPECT_EQ(MainWindow().id, 0u) << Titles(desktop.Stacking());
    Closes(OpensAbove(Keys({'c'}), "Schilthorn.jpg"), Keys({XK_Escape}));
    desktop.Key(XK_Escape);
    EXPECT_TRUE(Focused([&] { return MainWindow(); })) << Titles(desktop.Stacking());
    EXPECT_TRUE(WaitUntil([&] { return FullScreenWindow().id == 0; })) << Titles(desktop.Stacking());
}

}  // namespace
}  // namespace lmv::test
