// The screen saver run by the real xscreensaver, as a Linux desktop runs
// it: chosen in xscreensaver's settings by the viewer's selection (also
// before the user has a settings file), shown in xscreensaver's window when
// it activates, ended when it deactivates or cycles as xscreensaver expects,
// and nothing of it left running. xscreensaver runs no program for root, so a
// test run as root makes an unprivileged user of its own for it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "ChildProgram.h"
#include "EventPump.h"
#include "Fixtures.h"
#include "PrivateXServer.h"
#include "TestEnvironment.h"
#include "XWindows.h"
#include "platform/ForeignWindow.h"
#include "platform/ScreenSaverControl.h"
#include "platform/XScreenSaverSettings.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

// Runs a copy of the screen saver under a real xscreensaver daemon on a private X server and
// judges it from outside, by processes, windows, screen pixels, the daemon's log and stored flags.
// SetUp builds a folder with the programs, a picture and a registry, and every program started for
// the user gets its environment from that folder. What the test process itself writes there must
// be followed by GiveToUser before the user's programs need it. Each test then starts the daemon,
// has the screen saver selected and activates it; TearDown ends the processes before it removes
// the folder.
constexpr Color32 kPictureColour = MakeColor32(200, 40, 160);
const QString kSaverKey = QStringLiteral("Software\\Corvane\\LumivistaScreenSaver");

// The upper limit in milliseconds for steps that wait on the daemon or the screen saver.
constexpr int kWaitMs = 20000;

// The user xscreensaver runs as: this one, or one made for the test when it
// runs as root, removed with everything it runs when the test ends.
class SaverUser {
public:
    // Does not throw: a failure is kept as text in failure_, and SetUp skips the test when Ok() is
    // false.
    SaverUser() {
        if (::geteuid() != 0) {
            uid_ = ::getuid();
            gid_ = ::getgid();
            return;
        }
        // The process id keeps test programs that run at the same time from asking for the same
        // user name.
        name_ = "lmvxss" + std::to_string(::getpid());
        QProcess add;
        add.setProcessChannelMode(QProcess::MergedChannels);
        add.start(QStringLiteral("useradd"), {"--system", "--no-create-home", "--home-dir", "/nonexistent", "--shell",
                                              "/usr/sbin/nologin", "--user-group", QString::fromStdString(name_)});
        if (!add.waitForFinished(20000) || add.exitStatus() != QProcess::NormalExit || add.exitCode() != 0) {
            failure_ = "useradd failed: " + add.readAll().toStdString();
            // With the name empty, the destructor does not try to remove a user that was not made,
            // and MadeForTheTest() is false.
            name_.clear();
            return;
        }
        const passwd* made = ::getpwnam(name_.c_str());
        if (made == nullptr) {
            failure_ = "the user made is not found";
            return;
        }
        // getpwnam returns static storage that a later call may overwrite, so the ids are copied
        // out here.
        uid_ = made->pw_uid;
        gid_ = made->pw_gid;
    }
    ~SaverUser() {
        if (name_.empty()) return;
        // Comes before userdel, which refuses to remove a user who still has running processes.
        EndEveryProcess();
        QProcess remove;
        remove.start(QStringLiteral("userdel"), {QString::fromStdString(name_)});
        remove.waitForFinished(20000);
    }
    // A copy would end the same user's processes and remove the user a second time.
    SaverUser(const SaverUser&) = delete;
    SaverUser& operator=(const SaverUser&) = delete;

    bool Ok() const { return failure_.empty(); }
    const std::string& Failure() const { return failure_; }
    // Also decides whether files change owner and programs change user: both happen only for a
    // user made here.
    bool MadeForTheTest() const { return !name_.empty(); }
    uid_t Uid() const { return uid_; }
    gid_t Gid() const { return gid_; }

    // The processes of the user made for the test.
    std::vector<pid_t> Processes() const {
        std::vector<pid_t> pids;
        // The test's own user gets an empty list, so EndEveryProcess can never kill that user's
        // other programs.
        if (!MadeForTheTest()) return pids;
        for (const auto& entry : fs::directory_iterator("/proc")) {
            const std::string name = entry.path().filename().string();
            struct stat info {};
            // /proc also holds entries that are no processes; only names made of digits are
            // process ids. A process that ended since the listing fails the stat and is passed
            // over.
            if (name.find_first_not_of("0123456789") != std::string::npos || ::stat(entry.path().c_str(), &info) != 0)
                continue;
            if (info.st_uid == uid_) pids.push_back(pid_t(std::stol(name)));
        }
        return pids;
    }

private:
    void EndEveryProcess() const {
        for (const pid_t pid : Processes()) ::kill(pid, SIGKILL);
        // A killed process stays listed in /proc until its parent has collected it, hence the wait
        // of up to 5 seconds.
        PumpUntil([&] { return Processes().empty(); }, 5000);
    }

    std::string name_;
    std::string failure_;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
};

// The processes running that executable.
std::vector<pid_t> ProcessesOf(const fs::path& executable) {
    std::vector<pid_t> pids;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::error_code error;
        // The link names the running file itself, whatever the process calls itself. It is a
        // resolved path, so the executable asked for must be given without symbolic links. Entries
        // without a readable link, such as kernel threads or other users' processes, set the error
        // instead of throwing.
        const fs::path exe = fs::read_symlink(entry.path() / "exe", error);
        if (!error && exe == executable) pids.push_back(pid_t(std::stol(entry.path().filename().string())));
    }
    return pids;
}

// A variable of the process's environment.
std::string EnvironmentOf(pid_t pid, const std::string& name) {
    // Holds the environment as the program was started with it, its entries separated by zero
    // bytes rather than line ends.
    std::ifstream in("/proc/" + std::to_string(pid) + "/environ");
    // The equals sign belongs to the prefix, so asking for HOME finds HOME=/x and returns /x but
    // does not match HOMEDIR=/y. A missing variable, an empty one and an unreadable file all give
    // an empty string.
    for (std::string entry; std::getline(in, entry, '\0');)
        if (entry.rfind(name + "=", 0) == 0) return entry.substr(name.size() + 1);
    return {};
}

bool Near(Color32 a, Color32 b) {
    // Each channel may differ by at most 11: for the picture's red of 200, values from 189 to 211
    // pass.
    return std::abs(RedOf(a) - RedOf(b)) < 12 && std::abs(GreenOf(a) - GreenOf(b)) < 12 &&
           std::abs(BlueOf(a) - BlueOf(b)) < 12;
}

class XScreenSaverTest : public ::testing::Test {
protected:
    // A skip or a failed ASSERT leaves SetUp early and the test body does not run, but TearDown
    // still does, so it has to cope with an empty folder and no daemon.
    void SetUp() override {
        if (QStandardPaths::findExecutable("xscreensaver").isEmpty() ||
            QStandardPaths::findExecutable("xscreensaver-command").isEmpty())
            GTEST_SKIP() << "xscreensaver is not installed (Debian package xscreensaver): not tried under it";
        if (!server.Running()) GTEST_SKIP() << "no X server of the test's own: " << server.Failure();
        if (!user.Ok()) GTEST_SKIP() << "no unprivileged user to run xscreensaver as: " << user.Failure();
        std::string pattern = (fs::temp_directory_path() / "lmvxss-XXXXXX").string();
        // mkdtemp replaces the six X in place, so pattern holds the real path afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        for (const char* sub : {"home", "config", "data", "runtime", "bin", "Documents"})
            fs::create_directories(folder / sub);
        // mkdtemp makes the folder for its owner alone; this lets others pass through it, but not
        // list it.
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        // The runtime folder has to be open to its user alone, as the XDG rules demand.
        fs::permissions(folder / "runtime", fs::perms::owner_all);
        // The user may not reach the build folder: the programs run from copies of its own.
        saver = folder / "bin" / "Lumivista.scr";
        // A path of its own also keeps ProcessesOf(saver) from counting a screen saver that was
        // started from elsewhere.
        fs::copy_file((BinFolder() + "Lumivista.scr").toStdString(), saver);
        fs::copy_file((BinFolder() + "lmvreg").toStdString(), folder / "bin" / "lmvreg");
        picture = folder / "Documents" / "magenta.bmp";
        // One colour throughout, so a pixel check does not depend on which part of the panorama is
        // on screen.
        WriteBmp24(picture, MakeUniformBitmap(640, 100, kPictureColour));
        // Has to come before lmvreg runs, which as the user stores its registry file under config.
        GiveToUser();
        ASSERT_EQ(RunAsUser(Lmvreg(), {"set", "--string", kSaverKey, "ImageFileName",
                                       QString::fromStdString(picture.string())}),
                  0);
    }
    // The daemon goes first because it could start another screen saver; then leftover runs are
    // killed, and only then is the folder removed.
    void TearDown() override {
        if (daemon) {
            RunAsUser("xscreensaver-command", {"-exit"});
            // Killed only if it ignores the request for 10 seconds; the wait after it collects the
            // killed process.
            if (!daemon->waitForFinished(10000)) daemon->kill();
            daemon->waitForFinished(5000);
        }
        // Done while the file still exists: once it is removed, Linux adds a mark to the link's
        // path and the comparison would fail.
        for (const pid_t pid : ProcessesOf(saver)) ::kill(pid, SIGKILL);
        std::error_code ignored;
        if (!folder.empty()) fs::remove_all(folder, ignored);
    }

    // Needed after each write by the test process, since files made as root would stay root's.
    // Does nothing when the test runs as an ordinary user.
    void GiveToUser() {
        if (!user.MadeForTheTest()) return;
        // The iterator below yields what is in the folder but not the folder itself.
        ASSERT_EQ(::chown(folder.c_str(), user.Uid(), user.Gid()), 0);
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            ASSERT_EQ(::lchown(entry.path().c_str(), user.Uid(), user.Gid()), 0) << entry.path();
    }

    QProcessEnvironment UserEnvironment() const {
        // Starts empty, so nothing of the test's own environment, such as its display or registry,
        // reaches the user's programs.
        QProcessEnvironment environment;
        const auto set = [&](const char* name, const fs::path& value) {
            environment.insert(name, QString::fromStdString(value.string()));
        };
        environment.insert("PATH", QString::fromStdString((folder / "bin").string()) + ":/usr/bin:/bin");
        environment.insert("DISPLAY", QString::fromStdString(server.DisplayName()));
        set("HOME", folder / "home");
        set("XDG_CONFIG_HOME", folder / "config");
        set("XDG_DATA_HOME", folder / "data");
        set("XDG_RUNTIME_DIR", folder / "runtime");
        set("XDG_DOCUMENTS_DIR", folder / "Documents");
        set("LMV_REGISTRY", folder / "config" / "registry.sqlite3");
        for (const char* install : {"LMV_SYSTEM_DIR", "LMV_WINDOWS_DIR", "LMV_PROGRAM_FILES_DIR"})
            set(install, folder / "bin");
        environment.insert("QT_QPA_PLATFORM", "xcb");
        // SDL's dummy driver needs no sound device.
        environment.insert("SDL_AUDIODRIVER", "dummy");
        // No session bus: nothing may start one that outlives the test.
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        return environment;
    }

    // Must be called before the process is started. For the test's own user it sets only the
    // environment and the working folder.
    void PrepareAsUser(QProcess& process) const {
        process.setProcessEnvironment(UserEnvironment());
        process.setWorkingDirectory(QString::fromStdString(folder.string()));
        if (!user.MadeForTheTest()) return;
        const uid_t uid = user.Uid();
        const gid_t gid = user.Gid();
        // Runs in the child between fork and exec. The order matters: groups, then group id, then
        // user id, because after setuid the process may no longer change its groups. If a step
        // fails, the child exits with 126 rather than run the program as root.
        process.setChildProcessModifier([uid, gid] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(126);
        });
    }

    // Returns the exit code, or -1 if the program did not start, crashed or took longer than 20
    // seconds. The output is filled only when the program finished in time, and holds both of its
    // streams.
    int RunAsUser(const QString& program, const QStringList& arguments, std::string* output = nullptr) const {
        QProcess process;
        PrepareAsUser(process);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        if (!process.waitForFinished(20000)) {
            process.kill();
            process.waitForFinished(5000);
            return -1;
        }
        if (output) *output = process.readAll().toStdString();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QString Lmvreg() const { return QString::fromStdString((folder / "bin" / "lmvreg").string()); }

    // Judges by lmvreg's exit code, not by a printed value, so a failed run of lmvreg also counts
    // as not stored. It runs as the user and thus reads the registry in the test's folder.
    bool FlagStored(const char* flag) const {
        return RunAsUser(Lmvreg(), {"get", kSaverKey, QString::fromLatin1(flag)}) == 0;
    }

    void StartDaemon() {
        daemon = std::make_unique<QProcess>();
        PrepareAsUser(*daemon);
        daemon->setProcessChannelMode(QProcess::MergedChannels);
        // The verbose log is what the cycle test reads the end of a run from.
        daemon->start(QStringLiteral("xscreensaver"), {"-no-splash", "-verbose"});
        ASSERT_TRUE(daemon->waitForStarted(10000));
        // A started process does not yet answer commands, so -time is repeated until it succeeds.
        ASSERT_TRUE(PumpUntil([&] { return RunAsUser("xscreensaver-command", {"-time"}) == 0; }, kWaitMs))
            << "xscreensaver did not come up: " << daemon->readAll().toStdString();
    }

    // Reading empties the buffer: each call returns only what came since the last one, so a caller
    // that needs the whole log must collect the pieces.
    std::string DaemonLog() { return daemon ? daemon->readAll().toStdString() : std::string(); }

    // Declared first and so destroyed last: the daemon object goes first, then the user with its
    // processes, and the X server they draw on after them.
    PrivateXServer server{800, 600};
    SaverUser user;
    fs::path folder;
    fs::path saver;
    fs::path picture;
    std::unique_ptr<QProcess> daemon;
};

// As xscreensaver's own settings dialog leaves the file, with another choice.
const std::string kSettings =
    "# XScreenSaver Preferences File\n"
    "timeout:\t0:10:00\n"
    "lock:\t\tFalse\n"
    "splash:\t\tFalse\n"
    "fade:\t\tFalse\n"
    "unfade:\t\tFalse\n"
    "mode:\t\trandom\n"
    "selected:\t1\n"
    "\n"
    "programs:\t\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
    "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
    "\t\t\t\tattraction --root\t\t\t    \\n\\\n"
    "\n"
    "\n"
    "pointerHysteresis:  10\n";

TEST_F(XScreenSaverTest, ChosenByTheViewerItShowsOurPanoramaOnActivationAndEndsOnDeactivation) {
    const fs::path settings = folder / "home" / ".xscreensaver";
    WriteBytes(settings, kSettings);
    GiveToUser();
    StartDaemon();

    // The viewer's automatic selection, as the user it runs for.
    {
        // The selection runs inside the test process, so for this block its home and display are
        // pointed at the user's.
        const ScopedEnvironment home("HOME", (folder / "home").string());
        const ScopedEnvironment display("DISPLAY", server.DisplayName());
        ASSERT_EQ(SelectSystemScreenSaver(saver.string()).choice, TSystemScreenSaverChoice::Chosen);
    }
    // The selection may have written the settings as root; the daemon's user must own them again.
    GiveToUser();
    const std::vector<TXScreenSaverProgram> programs = XScreenSaverPrograms(ReadBytes(settings));
    // The three programs of kSettings and ours.
    ASSERT_EQ(programs.size(), 4u);

    // The second activation shows that the first left nothing behind that keeps the screen saver
    // from running again.
    for (int activation = 1; activation <= 2; ++activation) {
        SCOPED_TRACE("activation " + std::to_string(activation));
        ASSERT_EQ(RunAsUser("xscreensaver-command", {"-activate"}), 0);
        // The process exists before it has stored its flag, so both are waited for.
        const auto running = [&] { return ProcessesOf(saver).size() == 1 && FlagStored("ExecutionMode"); };
        ASSERT_TRUE(PumpUntil(running, kWaitMs)) << "xscreensaver did not run the screen saver: " << DaemonLog();
        // Drawn into the window xscreensaver covers the screen with, over all of it.
        const std::vector<pid_t> saverProcesses = ProcessesOf(saver);
        ASSERT_EQ(saverProcesses.size(), 1u);
        const auto host = ParseWindowId(EnvironmentOf(saverProcesses[0], "XSCREENSAVER_WINDOW"));
        ASSERT_TRUE(host) << "xscreensaver gave no window";
        const auto hostSize = WindowSize(server.DisplayName(), *host);
        // The full size of the private X server's screen.
        ASSERT_EQ(hostSize, QSize(800, 600));
        // True only when the host window has exactly one viewable child and that child is as large
        // as the host.
        const auto drawsInHost = [&] { return ViewableChildSizes(server.DisplayName(), *host) == std::vector{*hostSize}; };
        EXPECT_TRUE(PumpUntil(drawsInHost, kWaitMs)) << "the screen saver does not draw in xscreensaver's window";
        EXPECT_TRUE(PumpUntil([&] {
            const auto centre = ScreenPixel(server.DisplayName(), 400, 300);
            // 20 pixels from the left and from the bottom edge of the 600 high screen: a picture
            // that fills only the middle fails here.
            const auto corner = ScreenPixel(server.DisplayName(), 20, 580);
            return centre && corner && Near(*centre, kPictureColour) && Near(*corner, kPictureColour);
        }, kWaitMs)) << "the panorama does not show over the screen";

        ASSERT_EQ(RunAsUser("xscreensaver-command", {"-deactivate"}), 0);
        EXPECT_TRUE(PumpUntil([&] { return ProcessesOf(saver).empty(); }, kWaitMs)) << "the screen saver runs on";
        // Asked only after the process is gone, since an ending run may still be clearing it.
        EXPECT_FALSE(FlagStored("ExecutionMode")) << "its running flag is left";
    }

    RunAsUser("xscreensaver-command", {"-exit"});
    ASSERT_TRUE(daemon->waitForFinished(10000));
    // With no daemon held, TearDown does not ask it to exit a second time.
    daemon.reset();
    // Only a user made for the test has no other programs; for the test's own user the list is
    // empty anyway and would prove nothing.
    if (user.MadeForTheTest()) {
        EXPECT_TRUE(PumpUntil([&] { return user.Processes().empty(); }, 5000)) << "a process of the run is left";
    }
}

// A first use of xscreensaver, before its user has a settings file: the
// running daemon is seen, the file made with our choice, and the next
// activation runs our screen saver, whose end by xscreensaver's SIGTERM at
// the next cycle xscreensaver takes as normal.
TEST_F(XScreenSaverTest, WithoutASettingsFileTheRunningDaemonGetsOurScreenSaverChosen) {
    const fs::path settings = folder / "home" / ".xscreensaver";
    StartDaemon();
    ASSERT_FALSE(fs::exists(settings));
    {
        const ScopedEnvironment home("HOME", (folder / "home").string());
        const ScopedEnvironment display("DISPLAY", server.DisplayName());
        ASSERT_EQ(SelectSystemScreenSaver(saver.string()).choice, TSystemScreenSaverChoice::Chosen);
    }
    GiveToUser();
    ASSERT_TRUE(fs::exists(settings));
    ASSERT_EQ(RunAsUser("xscreensaver-command", {"-activate"}), 0);
    const auto running = [&] { return ProcessesOf(saver).size() == 1 && FlagStored("ExecutionMode"); };
    ASSERT_TRUE(PumpUntil(running, kWaitMs)) << "xscreensaver did not run the screen saver: " << DaemonLog();

    // A cycle ends the run with SIGTERM and starts the next: the first ends
    // as a program that signal ends, which xscreensaver takes as normal.
    const pid_t first = ProcessesOf(saver).front();
    // The blank at the end keeps process 123 from matching a line about process 1234.
    const std::string child = "child pid " + std::to_string(first) + " ";
    std::string log = DaemonLog();
    ASSERT_EQ(RunAsUser("xscreensaver-command", {"-cycle"}), 0);
    ASSERT_TRUE(PumpUntil([&] {
        // Appended at each try because DaemonLog returns only new text. The line may arrive in
        // pieces, so the wait also asks for its line end.
        log += DaemonLog();
        const auto at = log.find(child);
        return at != std::string::npos && log.find('\n', at) != std::string::npos;
    }, kWaitMs)) << "xscreensaver did not tell the end of the first run: " << log;
    const std::size_t at = log.find(child);
    const std::string line = log.substr(at, log.find('\n', at) - at);
    EXPECT_EQ(line.find("abnormally"), std::string::npos) << line;
    EXPECT_NE(line.find("SIGTERM"), std::string::npos) << line;
    const auto nextRunning = [&] {
        const std::vector<pid_t> runs = ProcessesOf(saver);
        // The comparison with the first process id keeps the run that is just ending from passing
        // as the next one.
        return runs.size() == 1 && runs[0] != first && FlagStored("ExecutionMode");
    };
    EXPECT_TRUE(PumpUntil(nextRunning, kWaitMs)) << "the next run did not start: " << log << DaemonLog();

    ASSERT_EQ(RunAsUser("xscreensaver-command", {"-deactivate"}), 0);
    EXPECT_TRUE(PumpUntil([&] { return ProcessesOf(saver).empty(); }, kWaitMs)) << "the screen saver runs on";
    EXPECT_FALSE(FlagStored("ExecutionMode")) << "its running flag is left";
}

}  // namespace
}  // namespace lmv::test
