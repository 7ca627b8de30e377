// The XRandR display modes on an X server of the test's own, to which the
// test adds modes as an administrator would.
#include <algorithm>
#include <tuple>

#include <QGuiApplication>
#include <gtest/gtest.h>

#include "PrivateXServer.h"
#include "TestInChild.h"
#include "platform/DisplayModes.h"

// Last: the X headers define None, Bool and Status as macros.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace lmv {
namespace {

// A refresh rate of 0 means that no listed mode matched the CRTC's current one.
struct Screen {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
};

// The output's CRTC as a fresh client sees it.
Screen ScreenNow(const std::string& name) {
    // Xlib takes the screen size from the data sent when a connection opens, so one opened before
    // a switch could still report the old size.
    Display* display = XOpenDisplay(name.c_str());
    Screen screen{DisplayWidth(display, 0), DisplayHeight(display, 0), 0};
    XRRScreenResources* resources = XRRGetScreenResources(display, DefaultRootWindow(display));
    XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, resources->crtcs[0]);
    for (int i = 0; i < resources->nmode; ++i) {
        const XRRModeInfo& mode = resources->modes[i];
        // The totals are tested first because they are the divisor. The rate is the dot clock over
        // the pixels of a whole frame, blanking included, and adding 0.5 rounds it to the nearest
        // whole number.
        if (mode.id == crtc->mode && mode.hTotal && mode.vTotal)
            screen.refreshRate = int(double(mode.dotClock) / (mode.hTotal * mode.vTotal) + 0.5);
    }
    XRRFreeCrtcInfo(crtc);
    XRRFreeScreenResources(resources);
    XCloseDisplay(display);
    return screen;
}

// Creates a mode of that size and rate and offers it on the first output.
// The server drops a client's modes when it disconnects, so the connection
// stays open for the test.
bool AddMode(Display* display, int width, int height, int rate) {
    XRRModeInfo mode{};
    mode.width = unsigned(width);
    mode.height = unsigned(height);
    // Some blanking is added to the visible size, and the clock is worked out from the totals so
    // that the rate comes back exactly. For 1024 x 768 at 75 Hz that is 1344 * 808 * 75 =
    // 81446400, which ScreenNow divides back to 75.
    mode.hTotal = unsigned(width + 320);
    mode.vTotal = unsigned(height + 40);
    mode.dotClock = static_cast<unsigned long>(mode.hTotal) * mode.vTotal * unsigned(rate);
    std::string modeName = std::to_string(width) + "x" + std::to_string(height) + "_" + std::to_string(rate);
    // The structure only points at the text, so modeName has to live until XRRCreateMode has
    // returned; the length leaves out the terminating NUL.
    mode.name = modeName.data();
    mode.nameLength = unsigned(modeName.size());
    const RRMode id = XRRCreateMode(display, DefaultRootWindow(display), &mode);
    XRRScreenResources* resources = XRRGetScreenResources(display, DefaultRootWindow(display));
    const bool made = id != None && resources->noutput > 0;
    if (made) XRRAddOutputMode(display, resources->outputs[0], id);
    XRRFreeScreenResources(resources);
    // Waits until the server has handled the requests, so that another connection asking
    // afterwards finds the mode in place.
    XSync(display, False);
    return made;
}

// Text for failure messages, each mode in the form 1024x768x32@60.
std::string Describe(const std::vector<DisplayMode>& modes) {
    std::string text;
    for (const DisplayMode& m : modes)
        text += std::to_string(m.width) + "x" + std::to_string(m.height) + "x" + std::to_string(m.bitsPerPixel) + "@" +
                std::to_string(m.refreshRate) + " ";
    return text;
}

// Two clients share one private server: administrator owns the added modes and has to stay
// connected while a test runs, and modes is the object under test. The server is declared first
// and so destroyed last, after both connections are gone.
class XRandrDisplayModesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!server.Running()) GTEST_SKIP() << server.Failure();
        administrator = XOpenDisplay(server.DisplayName().c_str());
        if (!administrator) GTEST_SKIP() << "the test's X server takes no clients";
        for (const auto& [width, height, rate] : {std::tuple{1024, 768, 60}, {1024, 768, 75}, {800, 600, 60}})
            if (!AddMode(administrator, width, height, rate))
                GTEST_SKIP() << "this Xvfb takes no RandR modes from its clients";
        // Comes after the modes were added, so it cannot have read a list without them.
        modes = MakeXRandrDisplayModes(server.DisplayName());
    }
    // Runs after a skipped SetUp too, when administrator may still be null and modes empty. The
    // object under test goes first, while the added modes still exist.
    void TearDown() override {
        modes.reset();
        if (administrator) XCloseDisplay(administrator);
    }

    test::PrivateXServer server{1280, 1024};
    Display* administrator = nullptr;
    std::unique_ptr<DisplayModes> modes;
};

// The two 1024 x 768 modes differ only in their rate and must both be listed. The size the server
// started with must appear exactly once, neither lost nor doubled.
TEST_F(XRandrDisplayModesTest, ListsEveryModeOfTheOutputAtTheDesktopDepth) {
    const std::vector<DisplayMode> listed = modes->ListModes();
    EXPECT_EQ(modes->DesktopBitsPerPixel(), 32);
    for (const DisplayMode& expected :
         {DisplayMode{1024, 768, 32, 60}, DisplayMode{1024, 768, 32, 75}, DisplayMode{800, 600, 32, 60}})
        EXPECT_NE(std::find(listed.begin(), listed.end(), expected), listed.end()) << Describe(listed);
    EXPECT_EQ(std::count_if(listed.begin(), listed.end(), [](const DisplayMode& m) { return m.width == 1280; }), 1);
}

TEST_F(XRandrDisplayModesTest, SwitchesTheScreenAndRestoresTheModeItHadFirst) {
    std::string error;
    // This size is offered at 60 and 75 Hz, so reading back 75 proves that the rate was honoured
    // and not just the size.
    ASSERT_TRUE(modes->SwitchMode({1024, 768, 32, 75}, error)) << error;
    Screen now = ScreenNow(server.DisplayName());
    EXPECT_EQ(now.width, 1024);
    EXPECT_EQ(now.height, 768);
    EXPECT_EQ(now.refreshRate, 75);
    // A second switch still restores to the first mode.
    ASSERT_TRUE(modes->SwitchMode({800, 600, 0, 0}, error)) << error;
    EXPECT_EQ(ScreenNow(server.DisplayName()).width, 800);
    // Two switches lie behind this call; going back only one step would give 1024 x 768.
    ASSERT_TRUE(modes->RestoreMode(error)) << error;
    now = ScreenNow(server.DisplayName());
    EXPECT_EQ(now.width, 1280);
    EXPECT_EQ(now.height, 1024);
    // Nothing left to restore.
    EXPECT_TRUE(modes->RestoreMode(error));
    EXPECT_EQ(ScreenNow(server.DisplayName()).width, 1280);
}

TEST_F(XRandrDisplayModesTest, ARefusedSwitchIsReportedAndLeavesTheScreenAsItWas) {
    // A depth or rate of 0 leaves that value open. The first case fails on its size alone, the
    // second on the rate, as only 60 and 75 Hz were added, and the third on a depth other than the
    // desktop's 32 bits.
    const struct {
        DisplayMode wanted;
        const char* reason;
    } cases[] = {
        {{640, 480, 0, 0}, "offers no mode 640 x 480"},
        {{1024, 768, 0, 85}, "offers no mode 1024 x 768 at 85 Hz"},
        {{1024, 768, 16, 60}, "only 32 bits per pixel"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(modes->SwitchMode(c.wanted, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(ScreenNow(server.DisplayName()).width, 1280);
    }
    std::string error;
    // No switch succeeded, so there is nothing to undo, and that counts as success.
    EXPECT_TRUE(modes->RestoreMode(error));
    EXPECT_EQ(ScreenNow(server.DisplayName()).width, 1280);
}

// A connection of its own would cost the viewer's start a handshake with the
// server; the toolkit's is there already. Once the toolkit is connected,
// $DISPLAY points nowhere, so only its connection can list the modes.
TEST(SystemDisplayModes, AreListedOnTheToolkitsOwnConnection) {
    // The test runs twice. The parent starts the server and launches this same test in a child
    // process, whose toolkit connects to that server as it starts; the child skips this block and
    // makes the checks below.
    if (!test::InTestChild()) {
        test::PrivateXServer server{1280, 1024};
        if (!server.Running()) GTEST_SKIP() << server.Failure();
        test::RunCurrentTestInChild(
            {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", QString::fromStdString(server.DisplayName())}});
        return;
    }
    // Under another platform plugin the toolkit would hold no X connection to borrow.
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    qputenv("DISPLAY", ":999999");
    // Passing null takes out the installed modes, so that the calls below reach the real screen;
    // the returned value is put back at the end.
    const auto installed = SetSystemDisplayModes(nullptr);
    const std::vector<DisplayMode> listed = SystemDisplayModes().ListModes();
    EXPECT_NE(std::find_if(listed.begin(), listed.end(),
                           [](const DisplayMode& m) { return m.width == 1280 && m.height == 1024; }),
              listed.end())
        << Describe(listed);
    EXPECT_EQ(SystemDisplayModes().DesktopBitsPerPixel(), 32);
    SetSystemDisplayModes(installed);
}

// Without a server the object can still be made and used: the list is empty, a switch fails with a
// reason, and restoring succeeds because nothing was changed.
TEST(XRandrDisplayModesWithoutServer, AnUnreachableDisplayListsNothingAndRefusesEverySwitch) {
    const auto modes = MakeXRandrDisplayModes(":999999");
    EXPECT_TRUE(modes->ListModes().empty());
    std::string error;
    EXPECT_FALSE(modes->SwitchMode({1024, 768, 0, 0}, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(modes->RestoreMode(error));
}

}  // namespace
}  // namespace lmv
