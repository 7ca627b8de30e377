// A Wayland session runs the programs on its X server (XWayland): the choice
// in each environment, and the updater started with a real Wayland
// compositor (weston's headless back end) beside the test run's X server
// showing its window on the X server.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "ChildProgram.h"
#include "EventPump.h"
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

bool ShowsWindowOn(const std::string& displayName, qint64 pid) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display) return false;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    const bool shown = pidAtom != 0 && ShowsWindowBelow(display, DefaultRootWindow(display), pidAtom, pid);
    XCloseDisplay(display);
    return shown;
}

TEST(WindowSystem, AProgramStartedInAWaylandSessionShowsItsWindowOnTheXServer) {
    const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
    if (weston.isEmpty()) GTEST_SKIP() << "no Wayland compositor (weston) on this machine";
    // The test run's X server: the updater's window is told apart by its process.
    const char* const x = std::getenv("DISPLAY");
    if (!x || !*x) GTEST_SKIP() << "no X server (DISPLAY)";
    const std::string xDisplay = x;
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
    EXPECT_TRUE(PumpUntil([&] { return ShowsWindowOn(xDisplay, updater.Pid()); }, 15000))
        << updater.Output();
    compositor.terminate();
    compositor.waitForFinished(5000);
}

}  // namespace
}  // namespace lmv
