// The real screen saver program: which copy may start while another runs,
// what a killed copy leaves behind, the password mode, and the preview inside
// a window of the test (on a real X display).
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include "ChildProgram.h"
#include "Fixtures.h"
#include "TestEnvironment.h"
#include "platform/Registry.h"

namespace lmv::test {
namespace {

const std::string kKey = ScreenSaverKey("Lumivista");
const QString kSaver = QStringLiteral("Lumivista.scr");

// Tries the condition every 25 ms and once more after the deadline, so a change during the last
// sleep still counts. The steady clock keeps the wait right when the system time is changed.
bool WaitFor(const std::function<bool()>& done, int timeoutMs = 20000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return done();
}

// Opens the registry anew for each reading, as the flags are written by another process. A flag
// that was never stored counts as false.
bool Stored(const char* flag) { return Registry().ReadBool(kKey, flag).value_or(false); }

// SIGTERM lets the child end in its own way and clear its flag, unlike the SIGKILL used when a
// ChildProgram is destroyed.
void Terminate(ChildProgram& child) { ::kill(pid_t(child.Pid()), SIGTERM); }

TEST(ScreenSaverProcess, ARunWaitsForTheConfigurationAndStartsOnceItsCopyWasKilled) {
    // Held by a pointer so that the test can kill this copy in the middle, by destroying it, while
    // the others follow.
    auto configuration = std::make_unique<ChildProgram>(kSaver, QStringList{"/c"}, TestFolder());
    // Its settings are read once it has written the list editor's fade speed.
    ASSERT_TRUE(WaitFor([] { return Stored("ParametersMode") && Registry().ValueExists(kKey, "ExtNameFadeSpeed"); }))
        << configuration->Output();
    // Taken only after the configuration has finished its first writes. Any later difference would
    // then come from the blocked run.
    const std::string before = Dump(kKey);

    ChildProgram blocked(kSaver, {"/s"}, TestFolder());
    ASSERT_TRUE(blocked.WaitForExit()) << "a run over the configuration ends at once";
    EXPECT_EQ(blocked.ExitCode(), 0);
    EXPECT_EQ(Dump(kKey), before) << "and leaves the store alone";

    configuration.reset();  // killed: SIGKILL, nothing of its own runs
    // The flag outlives its process, so a flag in the store does not prove that a copy is running.
    // The run below has to start in spite of it.
    EXPECT_TRUE(Stored("ParametersMode")) << "the killed copy's value is still there";

    ChildProgram run(kSaver, {"/s"}, TestFolder());
    ASSERT_TRUE(WaitFor([] { return Stored("ExecutionMode"); })) << run.Output();
    EXPECT_FALSE(Stored("ParametersMode")) << "the first copy clears the flags of copies that died";
    ChildProgram second(kSaver, {"/s"}, TestFolder());
    ASSERT_TRUE(second.WaitForExit());
    EXPECT_TRUE(run.Running()) << "a second run ends at once, the first goes on";

    Terminate(run);
    ASSERT_TRUE(run.WaitForExit());
    EXPECT_EQ(run.ExitCode(), 0);
    EXPECT_FALSE(Stored("ExecutionMode")) << "a copy asked to end clears its flag";
}

TEST(ScreenSaverProcess, AnEndRequestAsSoonAsTheRunHasBegunStillClearsTheFlag) {
    ChildProgram run(kSaver, {"/s"}, TestFolder());
    ASSERT_TRUE(WaitFor([] { return Stored("ExecutionMode"); })) << run.Output();
    // The flag is set early in the run, so the signal can arrive while the program is still
    // starting. It has to be honoured then too, with a normal exit code.
    Terminate(run);  // before its window may exist
    ASSERT_TRUE(run.WaitForExit());
    EXPECT_EQ(run.ExitCode(), 0);
    EXPECT_FALSE(Stored("ExecutionMode"));
}

TEST(ScreenSaverProcess, AnEndRequestBeforeTheMissingPicturesAreAnsweredKeepsTheStoredList) {
    Registry registry;
    const auto picture = TestFolder() / "there.bmp";
    WriteSmallPicture(picture);
    // Only the first file is created; the second is missing, which is what makes the run ask
    // whether to remove it.
    const std::string files[] = {picture.string(), (TestFolder() / "gone.jpg").string()};
    for (int n = 1; n <= 2; ++n)
        ASSERT_TRUE(registry.WriteString(kKey + "\\Image" + std::to_string(n), "Filename", files[n - 1]));
    ASSERT_TRUE(registry.WriteInteger(kKey, "NumberOfImagesInList", 2));
    for (const int waitMs : {0, 1500}) {  // before the question shows, and while it shows
        ChildProgram run(kSaver, {"/s"}, TestFolder());
        ASSERT_TRUE(WaitFor([] { return Stored("ExecutionMode"); })) << run.Output();
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        // Taken just before the signal, so the limit of five seconds covers the ending alone and
        // not the wait before it.
        const auto asked = std::chrono::steady_clock::now();
        Terminate(run);
        ASSERT_TRUE(run.WaitForExit()) << waitMs;
        EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(5)) << "without waiting for the clock";
        EXPECT_EQ(run.ExitCode(), 0);
        // An end request is not an answer to the question. Had it been taken as consent, the count
        // would be 1 and the second entry would no longer name the missing file.
        EXPECT_EQ(registry.ReadInteger(kKey, "NumberOfImagesInList"), 2) << waitMs;
        EXPECT_EQ(registry.ReadString(kKey + "\\Image2", "Filename"), files[1]) << waitMs;
    }
}

TEST(ScreenSaverProcess, ArgumentsWithoutAModeEndAtOnce) {
    for (const QStringList& arguments : {QStringList{}, QStringList{"/x"}, QStringList{"-l"}}) {
        ChildProgram saver(kSaver, arguments, TestFolder());
        ASSERT_TRUE(saver.WaitForExit(10000)) << arguments.join(' ').toStdString();
        EXPECT_EQ(saver.ExitCode(), 0);
    }
    // Not a single value may be stored: without a mode the program has to end before it sets a
    // flag or writes a default.
    EXPECT_EQ(Registry().ValueNames(kKey), std::vector<std::string>{});
}

TEST(ScreenSaverProcess, ThePasswordModeSetsItsFlagOnlyWhileItRuns) {
    ChildProgram password(kSaver, {"/a", "4242"}, TestFolder());
    ASSERT_TRUE(password.WaitForExit());
    EXPECT_EQ(password.ExitCode(), 0) << password.Output();
    // Read after the process has ended, so a flag left set on the way out would show here.
    EXPECT_FALSE(Stored("PasswordMode"));
}

TEST(ScreenSaverProcess, APreviewWithoutAHostWindowFailsAndLeavesNoFlag) {
    // No window number, zero, a word instead of a number, and a number that belongs to no window.
    // Each must give a failing exit code and leave no flag that looks like a running preview.
    for (const QStringList& arguments : {QStringList{"/p"}, QStringList{"/p", "0"}, QStringList{"/p", "window"},
                                         QStringList{"/p", "0x7fffffff"}}) {
        ChildProgram preview(kSaver, arguments, TestFolder());
        ASSERT_TRUE(preview.WaitForExit()) << arguments.join(' ').toStdString();
        EXPECT_NE(preview.ExitCode(), 0) << arguments.join(' ').toStdString() << preview.Output();
        EXPECT_FALSE(Stored("PreviewMode"));
    }
}

// A plain top-level window of the test on the X display, as a host shows it.
class HostWindow {
public:
    // xcb_connect returns an object even when it fails, so the error has to be asked for. After a
    // failure window_ stays 0, which is what Ok tests, and the destructor still releases the
    // connection.
    HostWindow() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_) != 0) return;
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        const std::uint32_t values[] = {screen->white_pixel};
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 50, 50, 400, 300, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
        xcb_map_window(connection_, window_);
        // Requests wait in a buffer until they are sent; without this the child program could be
        // given the number of a window the server does not know yet.
        xcb_flush(connection_);
    }
    // Closing the connection also makes the server destroy the window, so it needs no request of
    // its own.
    ~HostWindow() { xcb_disconnect(connection_); }
    bool Ok() const { return window_ != 0; }
    std::uint32_t Id() const { return window_; }

    // Sizes of the viewable children.
    std::vector<QSize> ShownChildren() const {
        std::vector<QSize> sizes;
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window_), nullptr);
        if (tree == nullptr) return sizes;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            // A child window can vanish between the list and these two questions. Its replies are
            // then null and it is skipped; free accepts null, so both can be released either way.
            auto* attributes = xcb_get_window_attributes_reply(
                connection_, xcb_get_window_attributes(connection_, children[i]), nullptr);
            auto* geometry = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, children[i]), nullptr);
            if (attributes && geometry && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
                sizes.emplace_back(geometry->width, geometry->height);
            std::free(attributes);
            std::free(geometry);
        }
        std::free(tree);
        return sizes;
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t window_ = 0;
};

TEST(ScreenSaverProcess, APreviewShowsInsideItsHostAndKeepsItsPositionForTheNextOne) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display";
    HostWindow host;
    ASSERT_TRUE(host.Ok());
    ASSERT_TRUE(Registry().WriteInteger(kKey, "PositionInImageForPreview", 500));
    // The child is told to use the xcb platform, because it has to put its window inside a real X
    // window, whose number it gets in decimal.
    ChildProgram preview(kSaver, {"/p", QString::number(host.Id())}, TestFolder(), QStringLiteral("xcb"));
    // Waits for exactly one visible child of 152 by 112 pixels in the host of 400 by 300. A window
    // that exists but is not yet mapped does not count.
    ASSERT_TRUE(WaitFor([&] { return host.ShownChildren() == std::vector<QSize>{QSize(152, 112)}; }))
        << preview.Output();
    EXPECT_TRUE(Stored("PreviewMode"));
    ChildProgram second(kSaver, {"/p", QString::number(host.Id())}, TestFolder(), QStringLiteral("xcb"));
    ASSERT_TRUE(second.WaitForExit());
    EXPECT_EQ(second.ExitCode(), 0) << "a second preview ends at once";

    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // a few ticks of the strip
    Terminate(preview);
    ASSERT_TRUE(preview.WaitForExit());
    EXPECT_EQ(preview.ExitCode(), 0);
    EXPECT_FALSE(Stored("PreviewMode"));
    // The run started at 500 and moved on during the pause, so a larger number shows both that the
    // stored position was used and that the new one was saved on ending. A missing value reads as
    // 0 and fails.
    EXPECT_GT(Registry().ReadInteger(kKey, "PositionInImageForPreview").value_or(0), 500)
        << "the strip went on from the stored position";
    EXPECT_TRUE(Registry().ReadString(kKey + "\\Version", "ProgramFileName").has_value());
}

}  // namespace
}  // namespace lmv::test
