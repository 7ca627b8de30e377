// A Wayland session runs the programs on its X server (XWayland): the choice
// in each environment, and the updater started with a real Wayland
// compositor (weston's headless back end) beside the test run's X server
// showing its window on the X server. And the tests' own X servers keep
// serving while their clients come and go.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "ChildProgram.h"
#include "EventPump.h"
#include "PrivateXServer.h"
#include "TestEnvironment.h"
#include "platform/Application.h"

// Last: the X headers define None, Bool and Status as macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace lmv {
namespace {

using namespace lmv::test;

TEST(PlatformForSession, XWaylandFirstInAWaylandSessionAndTheUsersChoiceAlways) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> variables;
        const char* platform;
    };
    const Case cases[] = {
        {{}, ""},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, "xcb;wayland"},
        {{{"XDG_SESSION_TYPE", "wayland"}}, "xcb;wayland"},
        {{{"XDG_SESSION_TYPE", "Wayland"}, {"DISPLAY", ":0"}}, "xcb;wayland"},
        {{{"XDG_SESSION_TYPE", "x11"}, {"DISPLAY", ":0"}}, ""},
        {{{"WAYLAND_DISPLAY", ""}, {"XDG_SESSION_TYPE", "tty"}}, ""},
        // The user's own choice stands; an empty one is none.
        {{{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "wayland"}}, ""},
        {{{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", ""}}, "xcb;wayland"},
    };
    for (const Case& c : cases) {
        QProcessEnvironment environment;
        std::string what;
        for (const auto& [name, value] : c.variables) {
            environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
            what += std::string(name) + "=" + value + " ";
        }
        EXPECT_EQ(PlatformForSession(environment).toStdString(), c.platform) << what;
    }
}

// Whether a window of that process, or below it, is shown (a window manager
// puts the program's windows into frames of its own).
bool ShowsWindowBelow(Display* display, Window window, Atom pidAtom, qint64 pid) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    bool shown = XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                                    &after, &data) == Success &&
                 data && items == 1 && qint64(*reinterpret_cast<unsigned long*>(data)) == pid;
    if (data) XFree(data);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!shown && XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !shown; ++i) shown = ShowsWindowBelow(display, children[i], pidAtom, pid);
        if (children) XFree(children);
    }
    return shown;
}

bool ShowsWindowOn(Display* display, qint64 pid) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    return pidAtom != 0 && ShowsWindowBelow(display, DefaultRootWindow(display), pidAtom, pid);
}

TEST(WindowSystem, AProgramStartedInAWaylandSessionShowsItsWindowOnTheXServer) {
    const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
    if (weston.isEmpty()) GTEST_SKIP() << "no Wayland compositor (weston) on this machine";
    // The test run's X server: the updater's window is told apart by its process.
    const char* const x = std::getenv("DISPLAY");
    if (!x || !*x) GTEST_SKIP() << "no X server (DISPLAY)";
    // One connection for the whole test: a probe that connected anew each time
    // would leave the server without clients between two looks, and a server
    // that resets then drops the updater's connection made meanwhile.
    const std::unique_ptr<Display, decltype(&XCloseDisplay)> display(XOpenDisplay(x), &XCloseDisplay);
    ASSERT_TRUE(display) << "no connection to " << x;
    // The compositor keeps its socket in a runtime folder of its own.
    const std::filesystem::path runtime = TestFolder() / "wayland";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    QProcess compositor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
    compositor.setProcessEnvironment(environment);
    compositor.setProcessChannelMode(QProcess::MergedChannels);
    compositor.start(weston, {"--backend=headless-backend.so", "--socket=lmv-session", "--width=800", "--height=600"});
    const std::filesystem::path socket = runtime / "lmv-session";
    ASSERT_TRUE(PumpUntil([&] { return std::filesystem::exists(socket); }, 10000)) << compositor.readAll().toStdString();

    const ScopedEnvironment wayland("WAYLAND_DISPLAY", socket.string());
    const ScopedEnvironment session("XDG_SESSION_TYPE", "wayland");
    ChildProgram updater(QStringLiteral("LmvInfo"), {QStringLiteral("en")}, TestFolder(), QString());
    ASSERT_TRUE(updater.Running()) << updater.Output();
    EXPECT_TRUE(PumpUntil([&] { return ShowsWindowOn(display.get(), updater.Pid()); }, 60000))
        << updater.Output();
    compositor.terminate();
    compositor.waitForFinished(5000);
}

// The first byte of the server's answer to the setup of a connection (1:
// accepted), or -1 when the server closed it or gave no answer.
int SetUpConnection(int fd) {
    const char setup[12] = {'l', 0, 11};  // byte order, protocol 11.0, no authorization
    if (::send(fd, setup, sizeof setup, MSG_NOSIGNAL) != ssize_t(sizeof setup)) return -1;
    pollfd answer{fd, POLLIN, 0};
    char status = 0;
    return ::poll(&answer, 1, 20000) == 1 && ::recv(fd, &status, 1, 0) == 1 ? status : -1;
}

// A test's own X server goes on serving while its clients come and go: a
// client that connects as the last one leaves is not dropped by a reset.
TEST(WindowSystem, APrivateXServerServesAClientThatConnectsAsTheLastOneLeaves) {
    const PrivateXServer server(320, 240);
    ASSERT_TRUE(server.Running()) << server.Failure();
    Display* const leaving = XOpenDisplay(server.DisplayName().c_str());
    ASSERT_TRUE(leaving);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = "/tmp/.X11-unix/X" + server.DisplayName().substr(1);
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int arriving = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(::connect(arriving, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
    // After a round trip the server holds the new connection, not yet set up.
    XSync(leaving, False);
    XCloseDisplay(leaving);
    EXPECT_EQ(SetUpConnection(arriving), 1);
    ::close(arriving);
}

}  // namespace
}  // namespace lmv
