// The main window in each mode, in this process: what it asks of the
// system screen saver, its geometry, its running flag and its captions.
#include <QTimer>

#include <gtest/gtest.h>

#include "EventPump.h"
#include "Fixtures.h"
#include "RecordingScreenSaverControl.h"
#include "TestEnvironment.h"
#include "TestInChild.h"
#include "platform/Registry.h"
#include "screensaver/app/Panorama_fm.h"
#include "screensaver/app/SystemSaverHold.h"

namespace lmv::test {
namespace {

// Builds screen saver windows in the test process and checks what they do through a recording
// control, the registry flags and their geometry. MakeWindow chooses the mode from the first
// argument, hands on the further ones and returns a window that is made but not shown, so the
// checks see what construction alone does. Registry values that a test needs are written before
// MakeWindow. The recording control is set up before the window and outlives it, so it sees both
// the first request and the release.
std::unique_ptr<TfrmScreenSaver> MakeWindow(const std::string& argument, std::vector<std::string> more = {}) {
    TScreenSaverStartup startup;
    startup.programName = "Lumivista";
    startup.start = ChooseSaverMode(startup.programName, argument);
    startup.arguments = {argument};
    startup.arguments.insert(startup.arguments.end(), more.begin(), more.end());
    return std::make_unique<TfrmScreenSaver>(std::move(startup));
}

// The viewer's virtual screen on for the screen saver only, with that layout.
void EnableVirtualScreenForScreenSaver(int layout) {
    Registry registry;
    const std::string viewer = ProductKey("Lumivista");
    // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test goes
    // on.
    ASSERT_TRUE(registry.WriteBool(viewer, "VirtualDisplayEnabled", true));
    ASSERT_TRUE(registry.WriteBool(viewer, "VDScreensaver", true));
    ASSERT_TRUE(registry.WriteInteger(viewer, "VirtualScreenLayout", layout));
}

TEST(ScreenSaverWindow, EveryModeWithAWindowHoldsTheSystemScreenSaverOffUntilItIsDestroyed) {
    for (const char* argument : {"/s", "/c"}) {
        ScopedRecordingScreenSaverControl control;
        auto window = MakeWindow(argument);
        // The single false is asked for during construction, before the event loop runs or the
        // window is shown.
        EXPECT_EQ(control.Calls(), std::vector<bool>{false}) << argument;
        EXPECT_TRUE(window->SystemSaver().tmrDisableScreenSaver->isActive());
        EXPECT_EQ(window->SystemSaver().tmrDisableScreenSaver->interval(), 30000);

        // Shortened from 30 seconds to 5 ms so that two ticks soon follow the constructor's own
        // request, which makes the three calls waited for.
        window->SystemSaver().tmrDisableScreenSaver->setInterval(5);
        PumpUntil([&] { return control.Calls().size() >= 3; });
        EXPECT_EQ(control.Calls().back(), false) << "each tick holds it off again";

        window->EndNow();
        window.reset();
        EXPECT_EQ(control.Calls().back(), true) << argument << ": released at the end";
    }
}

TEST(ScreenSaverWindow, ThePasswordModeClearsItsFlagAndReleasesTheScreenSaver) {
    ScopedRecordingScreenSaverControl control;
    auto window = MakeWindow("/a", {"77"});
    EXPECT_TRUE(window->EndsAtOnce());
    EXPECT_FALSE(IsRunningFlagSet("Lumivista", TRunningFlag::PasswordMode));
    EXPECT_FALSE(Registry().ValueExists(ScreenSaverKey("Lumivista"), "PasswordMode"));
    window.reset();
    // Exactly two calls: held off at construction and released at destruction, although this mode
    // ends at once.
    EXPECT_EQ(control.Calls(), (std::vector<bool>{false, true}));
}

TEST(ScreenSaverWindow, ARunCoversTheVirtualScreenFramelessAndOnTop) {
    // When OnMonitors returns false, nothing below runs here.
    if (!OnMonitors({{0, 0, 1024, 768}, {-1024, 0, 1024, 768}})) return;
    ScopedRecordingScreenSaverControl control;
    EnableVirtualScreenForScreenSaver(2110);  // two screens side by side, the primary one on the right
    auto window = MakeWindow("/s");
    const QSize primary = PrimaryScreenSize();
    // The primary screen starts at x 0, so the one to its left starts at minus its width: 1024 by
    // 768 gives x -1024, width 2048, height 768.
    EXPECT_EQ(window->geometry(), QRect(-primary.width(), 0, 2 * primary.width(), primary.height()));
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(IsRunningFlagSet("Lumivista", TRunningFlag::ExecutionMode));

    window->close();
    EXPECT_TRUE(IsRunningFlagSet("Lumivista", TRunningFlag::ExecutionMode)) << "a run closes only on an exit request";
    window->RequestExit();
    EXPECT_FALSE(IsRunningFlagSet("Lumivista", TRunningFlag::ExecutionMode));
}

TEST(ScreenSaverWindow, AShowUsesTheVirtualScreenOfTheShow) {
    ScopedRecordingScreenSaverControl control;
    EnableVirtualScreenForScreenSaver(2100);
    const auto picture = TestFolder() / "Alps.jpg";
    WriteJpegFile(picture, MakePatternBitmap(64, 16));
    const auto list = TestFolder() / "Show.lmz";
    WriteBytes(list, picture.string() + "\n");
    ASSERT_TRUE(Registry().WriteString(ProductKey("Lumivista"), "CurrentImageListFilename", list.string()));
    auto window = MakeWindow("/SL");
    ASSERT_FALSE(window->EndsAtOnce());
    EXPECT_TRUE(window->Run().PanoramaShowMode());
    // The helper switched the virtual screen on for the screen saver, yet the show covers the
    // primary screen alone: VDScreensaver must not carry over to a show.
    EXPECT_EQ(window->geometry(), QRect(QPoint(0, 0), PrimaryScreenSize())) << "the show's use flag is off";
}

}  // namespace
}  // namespace lmv::test
