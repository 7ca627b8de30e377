// The real screen saver program: which copy may start while another runs,
// what a killed copy leaves behind, the password mode, and the preview inside
// a window of the test (on a real X display).
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <X11/keysym.h>

#include "ChildProgram.h"
#include "Fixtures.h"
#include "ManagedDesktop.h"
#include "PrivateXServer.h"
#include "TestEnvironment.h"
#include "XWindows.h"
#include "platform/Registry.h"
#include "screensaver/show/PreviewStrip.h"
#include "shared/ImageSubKeys.h"

// Last: the X headers define None, Bool and Status as macros.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace lmv::test {
namespace {

// The flags and settings the tests read sit directly under this key; the picture list sits in its
// numbered Image subkeys.
const std::string kKey = ScreenSaverKey("Lumivista");
const QString kSaver = QStringLiteral("Lumivista.scr");

// Polls every 25 ms and looks once more after the deadline, so a condition that came true during
// the last sleep still counts. The condition runs many times, and some callers use it to keep the
// last value they saw.
bool WaitFor(const std::function<bool()>& done, int timeoutMs = 20000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return done();
}

// A flag that is not in the store reads as false, so the tests accept a flag set to false and a
// flag removed alike.
bool Stored(const char* flag) { return Registry().ReadBool(kKey, flag).value_or(false); }

// SIGTERM leaves the program the chance to clean up, unlike the SIGKILL that comes with destroying
// a ChildProgram.
void Terminate(ChildProgram& child) { ::kill(pid_t(child.Pid()), SIGTERM); }

// Without waiting for it: gone, or a zombie that nobody has reaped yet.
bool Ended(const ChildProgram& child) {
    std::ifstream stat("/proc/" + std::to_string(child.Pid()) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    // The line reads like "123 (name) Z 1 ...", and the name may itself hold spaces and brackets.
    // Only numbers follow the state, so the last ") " is certain to be the one that closes the
    // name.
    const std::size_t state = line.rfind(") ");
    return state == std::string::npos || line.compare(state + 2, 1, "Z") == 0;
}

TEST(ScreenSaverProcess, ARunWaitsForTheConfigurationAndStartsOnceItsCopyWasKilled) {
    // Held by pointer so that the test can kill this copy halfway through by resetting it.
    auto configuration = std::make_unique<ChildProgram>(kSaver, QStringList{"/c"}, TestFolder());
    // Its settings are read once it has written the list editor's fade speed.
    ASSERT_TRUE(WaitFor([] { return Stored("ParametersMode") && Registry().ValueExists(kKey, "ExtNameFadeSpeed"); }))
        << configuration->Output();
    // Taken while the configuration is up and its settings are written, so that any later
    // difference comes from the blocked run.
    const std::string before = Dump(kKey);

    ChildProgram blocked(kSaver, {"/s"}, TestFolder());
    ASSERT_TRUE(blocked.WaitForExit()) << "a run over the configuration ends at once";
    EXPECT_EQ(blocked.ExitCode(), 0);
    EXPECT_EQ(Dump(kKey), before) << "and leaves the store alone";

    configuration.reset();  // killed: SIGKILL, nothing of its own runs
    EXPECT_TRUE(Stored("ParametersMode")) << "the killed copy's value is still there";

    ChildProgram run(kSaver, {"/s"}, TestFolder());
    ASSERT_TRUE(WaitFor([] { return Stored("ExecutionMode"); })) << run.Output();
    // Checked without waiting: the program has to clear the stale flags before it publishes its
    // own, or this read could still find the old one.
    EXPECT_FALSE(Stored("ParametersMode")) << "the first copy clears the flags of copies that died";
    ChildProgram second(kSaver, {"/s"}, TestFolder());
    ASSERT_TRUE(second.WaitForExit());
    EXPECT_TRUE(run.Running()) << "a second run ends at once, the first goes on";

    Terminate(run);
    ASSERT_TRUE(run.WaitForExit());
    EXPECT_EQ(run.EndingSignal(), SIGTERM) << "it ends as the signal ends a program, once it has cleaned up";
    EXPECT_FALSE(Stored("ExecutionMode")) << "a copy asked to end clears its flag";
}

TEST(ScreenSaverProcess, AnEndRequestAsSoonAsTheRunHasBegunStillClearsTheFlag) {
    ChildProgram run(kSaver, {"/s"}, TestFolder());
    ASSERT_TRUE(WaitFor([] { return Stored("ExecutionMode"); })) << run.Output();
    // The flag is the first sign of life the test can see. The program must therefore be ready for
    // the signal by the time it sets the flag; otherwise the signal's default action would end it
    // with the flag still stored.
    Terminate(run);  // before its window may exist
    ASSERT_TRUE(run.WaitForExit());
    EXPECT_EQ(run.EndingSignal(), SIGTERM);
    EXPECT_FALSE(Stored("ExecutionMode"));
}

TEST(ScreenSaverProcess, AnEndRequestBeforeTheMissingPicturesAreAnsweredKeepsTheStoredList) {
    Registry registry;
    const auto picture = TestFolder() / "there.bmp";
    WriteSmallPicture(picture);
    // Only the first file is written to disk; the second is the missing picture that makes the run
    // ask its question.
    const std::string files[] = {picture.string(), (TestFolder() / "gone.jpg").string()};
    // The subkeys count from 1 and the array from 0, so Image2 names the missing file.
    for (int n = 1; n <= 2; ++n)
        ASSERT_TRUE(registry.WriteString(kKey + "\\Image" + std::to_string(n), "Filename", files[n - 1]));
    ASSERT_TRUE(registry.WriteInteger(kKey, "NumberOfImagesInList", 2));
    for (const int waitMs : {0, 1500}) {  // before the question shows, and while it shows
        ChildProgram run(kSaver, {"/s"}, TestFolder());
        ASSERT_TRUE(WaitFor([] { return Stored("ExecutionMode"); })) << run.Output();
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        const auto asked = std::chrono::steady_clock::now();
        Terminate(run);
        ASSERT_TRUE(run.WaitForExit()) << waitMs;
        // The limit tells an end caused by the signal from one that came only when the question's
        // own time ran out.
        EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(5)) << "without waiting for the clock";
        EXPECT_EQ(run.EndingSignal(), SIGTERM);
        // Had the run taken the missing picture out, the count would be 1 and Image2 changed or
        // gone. The second round also needs the list whole, since it is stored only once, before
        // the loop.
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
    // Not a single value under the key: these runs end before they write anything at all.
    EXPECT_EQ(Registry().ValueNames(kKey), std::vector<std::string>{});
}

TEST(ScreenSaverProcess, ThePasswordModeSetsItsFlagOnlyWhileItRuns) {
    ChildProgram password(kSaver, {"/a", "4242"}, TestFolder());
    ASSERT_TRUE(password.WaitForExit());
    EXPECT_EQ(password.ExitCode(), 0) << password.Output();
    EXPECT_FALSE(Stored("PasswordMode"));
}

TEST(ScreenSaverProcess, APreviewWithoutAHostWindowFailsAndLeavesNoFlag) {
    // The four ways to have no host: no id, a zero id, a word that is no number, and a number that
    // names no window.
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
    // A null display name makes xcb use DISPLAY, so a test with a server of its own must set that
    // variable before it creates a host. If the connection fails, window_ stays 0 and Ok() says
    // so.
    HostWindow() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_) != 0) return;
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        const std::uint32_t values[] = {screen->white_pixel};
        // Placed at 50, 50 without a border, so on a server without a window manager its content
        // starts at exactly that point. The tests that read the screen count on this.
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 50, 50, 400, 300, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
        xcb_map_window(connection_, window_);
        // xcb only queues requests. Without the flush the server might not know the window yet
        // when its id is handed to another process.
        xcb_flush(connection_);
    }
    // The server destroys a client's windows when its connection closes, and their child windows
    // with them. Destroying the object is thus how a test closes the host under a running program.
    // A failed connection must be disconnected too.
    ~HostWindow() { xcb_disconnect(connection_); }
    bool Ok() const { return window_ != 0; }
    std::uint32_t Id() const { return window_; }

    // Sizes of the viewable children.
    std::vector<QSize> ShownChildren() const { return ViewableChildSizes(connection_, window_); }

private:
    xcb_connection_t* connection_;
    // 0 is no valid window id in X, so it can stand for a window that was not created.
    xcb_window_t window_ = 0;
};

TEST(ScreenSaverProcess, APreviewShowsInsideItsHostAndKeepsItsPositionForTheNextOne) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display";
    HostWindow host;
    ASSERT_TRUE(host.Ok());
    // Stored before the preview starts, because the program takes up its position from here.
    ASSERT_TRUE(Registry().WriteInteger(kKey, "PositionInImageForPreview", 500));
    ChildProgram preview(kSaver, {"/p", QString::number(host.Id())}, TestFolder(), QStringLiteral("xcb"));
    // Exactly one viewable child of this size: the comparison also fails if there is a second
    // child or one that fills the host.
    ASSERT_TRUE(WaitFor([&] { return host.ShownChildren() == std::vector<QSize>{QSize(152, 112)}; }))
        << preview.Output();
    EXPECT_TRUE(Stored("PreviewMode"));
    ChildProgram second(kSaver, {"/p", QString::number(host.Id())}, TestFolder(), QStringLiteral("xcb"));
    ASSERT_TRUE(second.WaitForExit());
    EXPECT_EQ(second.ExitCode(), 0) << "a second preview ends at once";

    // At 30 ms a tick, 200 ms allow about six steps, enough for the position to pass 500.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // a few ticks of the strip
    Terminate(preview);
    ASSERT_TRUE(preview.WaitForExit());
    EXPECT_EQ(preview.EndingSignal(), SIGTERM);
    EXPECT_FALSE(Stored("PreviewMode"));
    // A missing value counts as 0 and so fails the comparison.
    EXPECT_GT(Registry().ReadInteger(kKey, "PositionInImageForPreview").value_or(0), 500)
        << "the strip went on from the stored position";
    EXPECT_TRUE(Registry().ReadString(kKey + "\\Version", "ProgramFileName").has_value());
}

// The strip's position whose window the picture shows, when it shows one.
std::optional<int> StripPositionShown(const QImage& shown) {
    // Built once and kept, since the callers poll this function many times.
    static const QImage strip = MakePreviewStrip();
    // The comparison is exact, so a frame that is half painted or covered matches no position. The
    // caller then gets nothing and tries again.
    for (int position = 0; position < kPreviewPeriod; ++position)
        if (strip.copy(position, 0, kPreviewWidth, kPreviewHeight) == shown) return position;
    return std::nullopt;
}

// Read off the screen: the preview shows the strip from the position stored,
// or from its start when the stored one lies outside the strip, moves it on,
// and stores where it stood when it ended.
TEST(ScreenSaverProcess, APreviewShowsTheStripMovingOnFromTheStoredPosition) {
    const PrivateXServer server(640, 480);
    if (!server.Running()) GTEST_SKIP() << "no X server of the test's own: " << server.Failure();
    // Set before the host and the preview are created, as both find their server through this
    // variable.
    const ScopedEnvironment display("DISPLAY", server.DisplayName());
    const QRect previewOnScreen(50, 50, kPreviewWidth, kPreviewHeight);  // the host's window's top left
    // Slack for the ticks until the first frame is read, at 30 ms each.
    constexpr int kTicksBeforeRead = 400;
    // 700 lies within the strip and is taken up as it stands; 5000 lies outside, so the preview
    // begins at 0. With the slack, the first frame read may show 700 to 1099, or 0 to 399.
    const struct {
        int stored, from;
    } cases[] = {{700, 700}, {5000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(Registry().WriteInteger(kKey, "PositionInImageForPreview", c.stored));
        HostWindow host;
        ASSERT_TRUE(host.Ok());
        ChildProgram preview(kSaver, {"/p", QString::number(host.Id())}, TestFolder(), QStringLiteral("xcb"));
        const auto shownPosition = [&] {
            const std::optional<QImage> shown = ScreenArea(server.DisplayName(), previewOnScreen);
            return shown ? StripPositionShown(*shown) : std::nullopt;
        };
        std::optional<int> first;
        // The condition also stores what it saw, so after the wait first holds the position of the
        // frame that ended it.
        ASSERT_TRUE(WaitFor([&] { return (first = shownPosition()).has_value(); })) << preview.Output();
        EXPECT_GE(*first, c.from);
        EXPECT_LT(*first, c.from + kTicksBeforeRead);
        std::optional<int> later;
        EXPECT_TRUE(WaitFor([&] {
            later = shownPosition();
            return later && *later > *first;
        })) << "the strip does not move";

        Terminate(preview);
        ASSERT_TRUE(preview.WaitForExit());
        EXPECT_GE(Registry().ReadInteger(kKey, "PositionInImageForPreview").value_or(-1), later.value_or(kPreviewPeriod));
    }
}

// As X11 screen savers run their programs: the window to draw in named by
// XSCREENSAVER_WINDOW or -window-id, on a display of the test's own.
TEST(ScreenSaverProcess, TheWindowTheSystemScreenSaverGivesGetsTheRunOrThePreviewUntilItCloses) {
    const PrivateXServer server(640, 480);
    if (!server.Running()) GTEST_SKIP() << "no X server of the test's own: " << server.Failure();
    const ScopedEnvironment display("DISPLAY", server.DisplayName());
    const Color32 colour = MakeColor32(30, 180, 90);
    const auto picture = TestFolder() / "green.bmp";
    // One colour throughout, so a single pixel can prove that the picture shows, however far it
    // has scrolled.
    WriteBmp24(picture, MakeUniformBitmap(800, 100, colour));
    ASSERT_TRUE(Registry().WriteString(kKey, "ImageFileName", picture.string()));
    struct Case {
        const char* what;
        QStringList arguments;  // "%1": the window's id
        bool byVariable;
        const char* flag;
        QSize shown;
    };
    const Case cases[] = {
        {"run, variable", {"/s"}, true, "ExecutionMode", QSize(400, 300)},
        {"run, argument", {"/s", "-window-id", "%1"}, false, "ExecutionMode", QSize(400, 300)},
        {"preview, variable", {"/p"}, true, "PreviewMode", QSize(152, 112)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Held by pointer so that the window can be closed while the saver still runs.
        auto host = std::make_unique<HostWindow>();
        ASSERT_TRUE(host->Ok());
        const QString id = QStringLiteral("0x%1").arg(host->Id(), 0, 16);
        // Lives for one case only, so the variable is gone again before a case that names its
        // window by argument.
        std::optional<ScopedEnvironment> variable;
        if (c.byVariable) variable.emplace("XSCREENSAVER_WINDOW", id.toStdString());
        QStringList arguments = c.arguments;
        arguments.replaceInStrings("%1", id);
        ChildProgram saver(kSaver, arguments, TestFolder(), QStringLiteral("xcb"));
        // A run fills the whole 400 by 300 host, while a preview keeps its own 152 by 112.
        ASSERT_TRUE(WaitFor([&] { return host->ShownChildren() == std::vector<QSize>{c.shown}; })) << saver.Output();
        EXPECT_TRUE(Stored(c.flag));
        if (c.shown == QSize(400, 300))
            EXPECT_TRUE(WaitFor([&] {
                // The middle of the host on the screen: 50 + 400 / 2 and 50 + 300 / 2.
                const auto centre = ScreenPixel(server.DisplayName(), 250, 200);
                return centre && *centre == colour;
            })) << "the host's window does not show the panorama";

        host.reset();  // the host closes its window
        ASSERT_TRUE(saver.WaitForExit());
        // Losing the window is a normal end with code 0, unlike SIGTERM, which shows as the ending
        // signal.
        EXPECT_EQ(saver.ExitCode(), 0) << saver.Output();
        EXPECT_FALSE(Stored(c.flag));
    }
    // XSCREENSAVER_WINDOW was only set inside the loop, so here the argument alone names the
    // window.
    ChildProgram missing(kSaver, {"/s", "-window-id", "0x7ffffff"}, TestFolder(), QStringLiteral("xcb"));
    ASSERT_TRUE(missing.WaitForExit());
    EXPECT_NE(missing.ExitCode(), 0) << "a window that does not exist ends the run with a failure";
    EXPECT_FALSE(Stored("ExecutionMode"));
}

// A store whose key reads and takes writes while the list in its later pages
// does not read: the program says it cannot read the store and, answered
// with real keys and run to its end, leaves the file's bytes as they were.
TEST(ScreenSaverProcess, AStoreItCouldNotReadKeepsItsBytesThroughARunAndAConfiguration) {
    ManagedDesktop desktop(800, 600);
    if (!desktop.Running()) GTEST_SKIP() << desktop.Failure();
    const ScopedEnvironment display("DISPLAY", desktop.DisplayName());
    const auto picture = TestFolder() / "there.bmp";
    WriteSmallPicture(picture);
    {
        // The inner block ends this object's life before the file is damaged and its bytes are
        // read.
        Registry registry;
        std::vector<RegistryKeyValues> images;
        // With 300 subkeys the list spreads over many pages of the file, so damage to the last
        // values can spare the key's own values, as the check on the count confirms.
        for (int n = 1; n <= 300; ++n)
            images.push_back({ImageSubKeyName(n),
                              {RegistryValue::String("Filename", picture.string()),
                               RegistryValue::Integer("ScrollIncrement", 2), RegistryValue::Integer("ScrollTimer", 40)}});
        ASSERT_TRUE(registry.ReplaceSubKeys(kKey, images));
        ASSERT_TRUE(registry.WriteInteger(kKey, "NumberOfImagesInList", 300));
        ASSERT_TRUE(registry.WriteInteger(kKey, "UseImageList", 1));
    }
    DamageStoreLastValues(RegistryFile());
    const std::string damaged = ReadBytes(RegistryFile());
    ASSERT_EQ(Registry().ReadInteger(kKey, "NumberOfImagesInList"), 300) << "the key's own values read";

    // Both modes run on the same damaged file, so the second also depends on the first having left
    // it alone.
    for (const char* mode : {"/c", "/s"}) {
        SCOPED_TRACE(mode);
        ChildProgram saver(kSaver, {mode}, TestFolder(), QStringLiteral("xcb"));
        // Each window that takes the keyboard gets Enter: OK to the message,
        // the configuration's OK, any key for a run.
        std::vector<std::string> answered;
        // The window answered last. It may stay active for a moment after its Enter, and without
        // this check it would be answered twice.
        std::uint32_t last = 0;
        // At most four answers, so a program that keeps opening windows cannot hold the test here
        // for ever.
        while (answered.size() < 4) {
            ManagedWindow active;
            // Stops at a new active window or at the program's end, whichever comes first. Ended()
            // looks without waiting, so it can be asked on every round.
            WaitUntil([&] {
                for (const ManagedWindow& window : desktop.Stacking())
                    if (window.id != last && window.id == desktop.ActiveWindow()) active = window;
                return active.id != 0 || Ended(saver);
            });
            // No new window: the program has ended or the wait ran out. The checks after the loop
            // tell which.
            if (active.id == 0) break;
            // A window can be active before its program is ready to take keys, hence the pause
            // before Enter.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            desktop.Key(XK_Return);
            answered.push_back(active.title);
            last = active.id;
        }
        EXPECT_GE(answered.size(), 2u) << "the message, then the mode's window" << saver.Output();
        // A failed EXPECT does not stop the test, so an empty list has to be guarded here before
        // its first element is read.
        EXPECT_EQ(answered.empty() ? "" : answered[0], "Lumivista.scr") << "the plain message first";
        ASSERT_TRUE(saver.WaitForExit());
        EXPECT_EQ(saver.ExitCode(), 0) << saver.Output();
        EXPECT_EQ(ReadBytes(RegistryFile()), damaged);
        // Writes can wait in a log beside the store, so unchanged bytes in the main file alone
        // would not prove that nothing was written.
        const std::filesystem::path log = RegistryFile().string() + "-wal";
        EXPECT_TRUE(!std::filesystem::exists(log) || std::filesystem::file_size(log) == 0)
            << "nothing waits in the log either";
    }
}

// The X server's own screen saver, which starts after two seconds without
// input on this connection's server unless a client holds it off.
class ServerScreenSaver {
public:
    explicit ServerScreenSaver(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
        // 2 is the timeout in seconds, and an interval of 0 turns off the periodic change of
        // pattern. The setting holds for the whole server, so it belongs on one of the test's own.
        if (display_ != nullptr) XSetScreenSaver(display_, 2, 0, DontPreferBlanking, AllowExposures);
    }
    ~ServerScreenSaver() {
        if (display_ != nullptr) XCloseDisplay(display_);
    }
    bool Ok() const { return display_ != nullptr; }
    // As input does: the two seconds start again.
    void Reset() { XResetScreenSaver(display_); XSync(display_, False); }
    bool On() const {
        XScreenSaverInfo info{};
        // The query returns 0 when the server lacks the extension, which reads as off. The wait
        // for On() at the end of the test would then fail rather than pass unnoticed.
        return XScreenSaverQueryInfo(display_, DefaultRootWindow(display_), &info) && info.state == ScreenSaverOn;
    }

private:
    Display* display_;
};

TEST(ScreenSaverProcess, ARunHoldsTheServersScreenSaverOffUntilItEnds) {
    const PrivateXServer server(640, 480);
    if (!server.Running()) GTEST_SKIP() << "no X server of the test's own: " << server.Failure();
    const ScopedEnvironment display("DISPLAY", server.DisplayName());
    ServerScreenSaver serverSaver(server.DisplayName());
    ASSERT_TRUE(serverSaver.Ok());
    const auto picture = TestFolder() / "there.bmp";
    WriteSmallPicture(picture);
    ASSERT_TRUE(Registry().WriteString(kKey, "ImageFileName", picture.string()));

    ChildProgram run(kSaver, {"/s"}, TestFolder(), QStringLiteral("xcb"));
    // Its flag is published once the hold is taken.
    ASSERT_TRUE(WaitFor([] { return Stored("ExecutionMode"); })) << run.Output();
    // Ends a saver that may have started while the program was loading and restarts the two
    // seconds. The 3.5 seconds that follow are then long enough for it to start if nothing held it
    // off.
    serverSaver.Reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(3500));
    EXPECT_FALSE(serverSaver.On()) << "held off for as long as the run goes on";
    // Checked after the wait, so that the reading above is known to come from a time when the run
    // was alive.
    ASSERT_TRUE(run.Running()) << run.Output();

    Terminate(run);
    ASSERT_TRUE(run.WaitForExit());
    // Counting starts again once the hold is gone, so 10 seconds leave ample room for the timeout
    // of two.
    EXPECT_TRUE(WaitFor([&] { return serverSaver.On(); }, 10000)) << "the run let it go as it ended";
}

}  // namespace
}  // namespace lmv::test
