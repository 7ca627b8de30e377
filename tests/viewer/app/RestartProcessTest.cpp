// The real viewer restarted from its menu ("No borders") on a desktop with a
// window manager: the copy it starts becomes the one running viewer, which a
// later start hands its picture to, and the closing copy writes nothing over
// the new one's settings, whether it closes at once or is held up meanwhile.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fstream>

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include "ChildProgram.h"
#include "Fixtures.h"
#include "ManagedDesktop.h"
#include "TestEnvironment.h"
#include "platform/Registry.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> Stored(const std::string& name) { return Registry().ReadString(ProductKey("Lumivista"), name); }

bool StoredTitleNames(const std::string& picture) { return Stored("ApplicationTitle").value_or("").find(picture) != std::string::npos; }

// The parent of a process, from /proc; 0 when it is gone.
pid_t ParentOf(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(file, stat);
    const auto end = stat.rfind(')');
    if (end == std::string::npos) return 0;
    char state = 0;
    pid_t parent = 0;
    std::istringstream(stat.substr(end + 1)) >> state >> parent;
    return parent;
}

// The viewer processes other than the one given whose parent is this test.
std::optional<pid_t> OtherViewerChild(pid_t known) {
    const fs::path viewer = fs::canonical(BinFolder().toStdString() + "Lumivista");
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = pid_t(std::stol(name));
        std::error_code error;
        if (pid == known || ParentOf(pid) != ::getpid() || fs::read_symlink(entry.path() / "exe", error) != viewer)
            continue;
        return pid;
    }
    return std::nullopt;
}

class RestartedViewer : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ASSERT_TRUE(desktop.Running()) << desktop.Failure();
        // The copy the viewer starts for its restart becomes this test's child when its starter lets it go.
        ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        fs::create_directories(folder);
        WriteJpegFile(folder / "a.jpg", MakePatternBitmap(1200, 300));
        WriteJpegFile(folder / "b.jpg", MakePatternBitmap(1300, 300));
        for (const auto& [name, value] : {std::pair{"SignalNewVersion", 1}, {"SplashDisplay", 0}, {"AutoScroll", 0},
                                          {"NoLmvAssociation", 1}, {"NoLmqAssociation", 1}, {"NoLmxAssociation", 1},
                                          {"NoLmzAssociation", 1}})
            ASSERT_TRUE(Registry().WriteInteger(ProductKey("Lumivista"), name, value));
    }
    void TearDown() override {
        if (restarted == 0) return;
        ::kill(restarted, SIGKILL);
        ::waitpid(restarted, nullptr, 0);
    }

    // Waits for the restarted copy to end; its exit status, nothing when it does not end in time.
    std::optional<int> WaitForRestartedCopy(int timeoutMs) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            int status = 0;
            if (::waitpid(restarted, &status, WNOHANG) == restarted) {
                restarted = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            if (std::chrono::steady_clock::now() >= end) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    ManagedDesktop desktop{1280, 800};
    ScopedEnvironment display{"DISPLAY", desktop.DisplayName()};
    const fs::path folder = TestFolder() / "pictures";
    pid_t restarted = 0;
};

TEST_P(RestartedViewer, BecomesTheOneRunningViewerAndKeepsItsSettings) {
    const bool oldCopyHeld = GetParam();
    ChildProgram old("Lumivista", {"a.jpg"}, folder, QStringLiteral("xcb"));
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (const ManagedWindow& window : desktop.Stacking())
                if (window.title.rfind("Lumivista  a.jpg", 0) == 0) return desktop.ActiveWindow() == window.id;
            return false;
        },
        30000))
        << old.Output();

    // Config. > Advanced options > No borders, with the keys a person would press.
    desktop.KeyDown(XK_Alt_L);
    desktop.Key('s');
    desktop.KeyUp(XK_Alt_L);
    for (const std::uint32_t key : std::vector<std::uint32_t>{XK_Right, XK_Right, XK_Right, 'o', 'o', XK_Return}) {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        desktop.Key(key);
    }
    // Looked for without a pause, so that the old copy is held before it closes.
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         restarted == 0 && std::chrono::steady_clock::now() < end;)
        restarted = OtherViewerChild(pid_t(old.Pid())).value_or(0);
    ASSERT_NE(restarted, 0) << "no restart" << old.Output();
    if (oldCopyHeld) {
        // Until the new copy could have shown its picture, within the time it waits for the old one.
        ::kill(pid_t(old.Pid()), SIGSTOP);
        WaitUntil([] { return StoredTitleNames("a.jpg"); }, 3000);
        ::kill(pid_t(old.Pid()), SIGCONT);
    }
    ASSERT_TRUE(old.WaitForExit()) << "the old copy does not close";
    EXPECT_EQ(old.ExitCode(), 0) << old.Output();

    // The restarted copy shows the picture, and its caption stays in the store.
    ASSERT_TRUE(WaitUntil([] { return StoredTitleNames("a.jpg"); }, 30000)) << Stored("ApplicationTitle").value_or("");
    EXPECT_EQ(Registry().ReadBool(ProductKey("Lumivista"), "NoBorders"), true);

    // A later start hands its picture to the restarted copy and ends.
    {
        ChildProgram next("Lumivista", {"b.jpg"}, folder);
        ASSERT_TRUE(next.WaitForExit(20000)) << "a second viewer runs";
        EXPECT_EQ(next.ExitCode(), 0) << next.Output();
    }
    EXPECT_TRUE(WaitUntil([] { return StoredTitleNames("b.jpg"); }, 30000)) << Stored("ApplicationTitle").value_or("");
    EXPECT_FALSE(WaitForRestartedCopy(0)) << "the restarted copy ended";

    ChildProgram shutdown("Lumivista", {"SHUTDOWN"}, folder);
    ASSERT_TRUE(shutdown.WaitForExit());
    EXPECT_EQ(shutdown.ExitCode(), 0) << shutdown.Output();
    EXPECT_EQ(WaitForRestartedCopy(30000), 0) << "the restarted copy does not end on SHUTDOWN";
    EXPECT_EQ(Stored("ImageFileName"), (folder / "b.jpg").string());
    EXPECT_EQ(Registry().ReadString(ProductKey("Lumivista") + "\\OldFile1", "Name"), (folder / "a.jpg").string());
    EXPECT_EQ(Registry().ReadBool(ProductKey("Lumivista"), "NoBorders"), true);
    EXPECT_FALSE(Stored("ApplicationTitle")) << "the caption outlives the viewer";
}

INSTANTIATE_TEST_SUITE_P(OldCopy, RestartedViewer, ::testing::Values(false, true),
                         [](const auto& param) { return std::string(param.param ? "HeldForAMoment" : "Unhindered"); });

}  // namespace
}  // namespace lmv::test
