// Times a program from its launch to the moment its picture stands on the
// screen, as a user would see it: a small X client that reads columns of the
// root window through shared memory about every millisecond and waits for
// enough pixels of the marker colour that bench pictures carry (a band kept
// when the picture is scaled).
//   lmv_screen_watch [--colour RRGGBB] [--tolerance N] [--pixels N]
//                    [--step PX] [--timeout MS] [--hold MS] -- COMMAND [ARG...]
//   lmv_screen_watch --window-manager   waits (up to 10 s) until a window
//                    manager has announced itself on the root window.
// Prints one line: `screen_ms <ms> peak_kib <KiB> libraries <N> cpu_ms <ms>`:
// the time from the launch to the picture, and at that moment the program's
// peak memory, the number of shared libraries it had mapped and the processor
// time it had used. Then it ends the program
// (SIGTERM, SIGKILL after 5 s). Exit status 1 when the picture did not show
// within the time-out, the program ended before, or the colour was already
// on the screen before the launch.
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

// Last: the X headers define names such as None and Bool as macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    unsigned colour = 0xE628AA;
    int tolerance = 24;
    int pixels = 150;
    int step = 48;
    int timeoutMs = 20000;
    int holdMs = 0;
    char** command = nullptr;
};

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "lmv_screen_watch: %s\n", what.c_str());
    std::exit(1);
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            if (i + 1 >= argc) break;
            options.command = argv + i + 1;
            return options;
        }
        if (i + 1 >= argc) Fail("no value after " + arg);
        const char* value = argv[++i];
        if (arg == "--colour")
            options.colour = unsigned(std::strtoul(value, nullptr, 16));
        else if (arg == "--tolerance")
            options.tolerance = std::atoi(value);
        else if (arg == "--pixels")
            options.pixels = std::atoi(value);
        else if (arg == "--step")
            options.step = std::max(1, std::atoi(value));
        else if (arg == "--timeout")
            options.timeoutMs = std::atoi(value);
        else if (arg == "--hold")
            options.holdMs = std::atoi(value);
        else
            Fail("unknown option " + arg);
    }
    Fail("usage: lmv_screen_watch [options] -- COMMAND [ARG...]");
}

// Columns of the root window, every `step` pixels, read into one
// shared-memory image a column at a time.
class RootColumns {
public:
    RootColumns(int step) : step_(step) {
        display_ = XOpenDisplay(nullptr);
        if (display_ == nullptr) Fail("no X display");
        if (!XShmQueryExtension(display_)) Fail("the X server has no shared-memory images");
        const int screen = DefaultScreen(display_);
        root_ = RootWindow(display_, screen);
        width_ = DisplayWidth(display_, screen);
        height_ = DisplayHeight(display_, screen);
        if (DefaultDepth(display_, screen) < 24) Fail("the screen's depth is below 24");
        image_ = XShmCreateImage(display_, DefaultVisual(display_, screen), DefaultDepth(display_, screen), ZPixmap,
                                 nullptr, &shm_, 1, height_);
        if (image_ == nullptr) Fail("no shared-memory image");
        if (image_->bits_per_pixel != 32) Fail("the screen's pixels are not 32 bits wide");
        shm_.shmid = shmget(IPC_PRIVATE, std::size_t(image_->bytes_per_line) * height_, IPC_CREAT | 0600);
        if (shm_.shmid < 0) Fail("no shared-memory segment");
        shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
        shm_.readOnly = False;
        XShmAttach(display_, &shm_);
        XSync(display_, False);
        shmctl(shm_.shmid, IPC_RMID, nullptr);  // freed once both sides let go
    }
    ~RootColumns() {
        XShmDetach(display_, &shm_);
        image_->data = nullptr;  // the segment is not Xlib's to free
        XDestroyImage(image_);
        shmdt(shm_.shmaddr);
        XCloseDisplay(display_);
    }

    // Pixels of the sampled columns within `tolerance` of `colour` on each channel.
    int CountColour(unsigned colour, int tolerance) {
        const int r = int(colour >> 16 & 0xFF), g = int(colour >> 8 & 0xFF), b = int(colour & 0xFF);
        int count = 0;
        for (int x = step_ / 2; x < width_; x += step_) {
            if (!XShmGetImage(display_, root_, image_, x, 0, AllPlanes)) Fail("the root window cannot be read");
            for (int y = 0; y < height_; ++y) {
                std::uint32_t p;
                std::memcpy(&p, image_->data + std::ptrdiff_t(y) * image_->bytes_per_line, sizeof p);
                if (std::abs(int(p >> 16 & 0xFF) - r) <= tolerance && std::abs(int(p >> 8 & 0xFF) - g) <= tolerance &&
                    std::abs(int(p & 0xFF) - b) <= tolerance)
                    ++count;
            }
        }
        return count;
    }

private:
    int step_;
    Display* display_ = nullptr;
    Window root_ = 0;
    int width_ = 0, height_ = 0;
    XImage* image_ = nullptr;
    XShmSegmentInfo shm_{};
};

// VmHWM of /proc/PID/status, in KiB.
long PeakKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// User and system time of the process so far (all its threads), in ms.
double CpuMs(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command's name, which may hold blanks, from the state on.
    const auto end = text.rfind(')');
    if (end == std::string::npos) return -1;
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) ticks += std::atof(field.c_str());
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// Distinct shared libraries in /proc/PID/maps.
int LibraryCount(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> libraries;
    for (std::string line; std::getline(maps, line);) {
        const auto slash = line.find('/');
        if (slash == std::string::npos) continue;
        const std::string path = line.substr(slash);
        if (path.find(".so") != std::string::npos) libraries.insert(path);
    }
    return int(libraries.size());
}

void EndProgram(pid_t pid) {
    kill(pid, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// A window manager of the desktop standards names its check window on the root.
int WaitForWindowManager() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) Fail("no X display");
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    for (;;) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType, &type, &format,
                           &count, &after, &data);
        if (data != nullptr) XFree(data);
        if (count > 0) break;
        if (Clock::now() > deadline) Fail("no window manager on the display");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    XCloseDisplay(display);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--window-manager") == 0) return WaitForWindowManager();
    const Options options = ParseOptions(argc, argv);
    RootColumns screen(options.step);
    if (screen.CountColour(options.colour, options.tolerance) >= options.pixels)
        Fail("the marker colour is on the screen before the launch");

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) Fail("cannot start the program");
    if (pid == 0) {
        execvp(options.command[0], options.command);
        std::fprintf(stderr, "lmv_screen_watch: cannot run %s\n", options.command[0]);
        _exit(127);
    }
    const auto deadline = start + std::chrono::milliseconds(options.timeoutMs);
    for (;;) {
        if (screen.CountColour(options.colour, options.tolerance) >= options.pixels) break;
        if (waitpid(pid, nullptr, WNOHANG) == pid) Fail(std::string(options.command[0]) + " ended before its picture showed");
        if (Clock::now() > deadline) {
            EndProgram(pid);
            Fail(std::string(options.command[0]) + " showed no picture within the time-out");
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const double cpu = CpuMs(pid);
    const long peak = PeakKib(pid);
    const int libraries = LibraryCount(pid);
    std::printf("screen_ms %.1f peak_kib %ld libraries %d cpu_ms %.0f\n", ms, peak, libraries, cpu);
    std::fflush(stdout);
    if (options.holdMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(options.holdMs));
    EndProgram(pid);
    return 0;
}
