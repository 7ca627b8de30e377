/*
 * Lists the main screen's modes over XRandR, switches to one and puts the old one back. Listing
 * and switching take a Connection, read the screen resources and let MainOutput pick the output.
 * SwitchMode and RestoreMode both hand a CrtcState to ApplyState, which resizes the screen and
 * sets the CRTC while the server is grabbed. The state from before the first successful switch
 * stays in original_ until a restore has used it or finds its screen gone. X errors are counted
 * process-wide through ErrorTrap.
 */
#include "platform/DisplayModes.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>

#include "platform/ToolkitXDisplay.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace lmv {
namespace {

// X errors on our own connection are counted instead of ending the process
// (the default handler exits).
int g_xErrors = 0;

// Xlib ignores the returned value; what matters is that the handler returns at all.
int CountXError(Display*, XErrorEvent*) {
    ++g_xErrors;
    return 0;
}

// Xlib has one error handler per process, so a trap counts the errors of every connection while it
// lives. A nested trap sets the shared count back to zero, so the outer one has to be asked before
// the inner one is made, as RestoreMode does before it calls ApplyState.
class ErrorTrap {
public:
    ErrorTrap() : previous_(XSetErrorHandler(&CountXError)) { g_xErrors = 0; }
    ~ErrorTrap() { XSetErrorHandler(previous_); }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;
    bool Failed(Display* display) const {
        // Requests are buffered and their errors come back later. Without the sync the count could
        // still be zero for a request the server is about to refuse, and the error would then
        // reach the handler that the destructor puts back.
        XSync(display, False);
        return g_xErrors > 0;
    }

private:
    XErrorHandler previous_;
};

// A connection of its own, or the toolkit's where it is borrowed and there is one.
class Connection {
public:
    // The name is ignored when the toolkit's connection is used. A display without RandR is
    // treated like no display, so callers have a single null to test.
    Connection(const std::string& name, bool borrowToolkits) {
        Display* toolkit = borrowToolkits ? ToolkitXDisplay() : nullptr;
        own_ = toolkit == nullptr;
        display_ = own_ ? XOpenDisplay(name.empty() ? nullptr : name.c_str()) : toolkit;
        int eventBase = 0, errorBase = 0;
        if (display_ && !XRRQueryExtension(display_, &eventBase, &errorBase)) {
            if (own_) XCloseDisplay(display_);
            // Null also keeps the destructor from closing the connection a second time.
            display_ = nullptr;
        }
    }
    ~Connection() {
        if (display_ && own_) XCloseDisplay(display_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Display* get() const { return display_; }
    // Needs a display: callers test get() first, since the macro reads through the pointer.
    Window Root() const { return DefaultRootWindow(display_); }

private:
    Display* display_ = nullptr;
    bool own_ = true;
};

// Owns one structure allocated by Xlib and frees it with the function given as template argument.
// Null is allowed, as a failed query yields it, and a move empties its source so that the
// structure is freed once.
template <class T, void (*Free)(T*)>
struct XPtr {
    T* p = nullptr;
    XPtr() = default;
    explicit XPtr(T* value) : p(value) {}
    ~XPtr() {
        if (p) Free(p);
    }
    XPtr(const XPtr&) = delete;
    XPtr& operator=(const XPtr&) = delete;
    XPtr(XPtr&& other) noexcept : p(std::exchange(other.p, nullptr)) {}
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};
using Resources = XPtr<XRRScreenResources, XRRFreeScreenResources>;
using OutputInfo = XPtr<XRROutputInfo, XRRFreeOutputInfo>;
using CrtcInfo = XPtr<XRRCrtcInfo, XRRFreeCrtcInfo>;

// The result points into resources and must not outlive it.
const XRRModeInfo* FindModeInfo(const XRRScreenResources* resources, RRMode id) {
    for (int i = 0; i < resources->nmode; ++i)
        if (resources->modes[i].id == id) return &resources->modes[i];
    return nullptr;
}

// The pixel clock divided by the pixels of a whole scan, blanking included: 148500000 / (2200 *
// 1125) is 60. Rounding turns 59.94 into 60 as well, so a listed rate can stand for several modes.
int RefreshRateOf(const XRRModeInfo& mode) {
    double lines = mode.vTotal;
    if (mode.modeFlags & RR_DoubleScan) lines *= 2;
    // An interlaced pass sends half the lines: a clock of 74250000 with 2200 by 1125 gives 562.5
    // lines a pass and a rate of 60, not 30.
    if (mode.modeFlags & RR_Interlace) lines /= 2;
    if (mode.hTotal == 0 || lines == 0 || mode.dotClock == 0) return 0;
    return int(std::lround(double(mode.dotClock) / (double(mode.hTotal) * lines)));
}

// Depth counts the bits that carry colour, while storage may take more, as when depth 24 sits in
// 32-bit pixels. The depth itself is the answer when the server lists no format for it.
int RootBitsPerPixel(Display* display) {
    const int depth = DefaultDepth(display, DefaultScreen(display));
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    int bits = depth;
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == depth) bits = formats[i].bits_per_pixel;
    if (formats) XFree(formats);
    return bits;
}

// A quarter turn swaps width and height; the reflection bits that a Rotation may also hold do not.
bool Sideways(Rotation rotation) { return (rotation & (RR_Rotate_90 | RR_Rotate_270)) != 0; }

// The primary output when it shows something, else the first that does.
RROutput MainOutput(Display* display, Window root, XRRScreenResources* resources) {
    // The primary may be None, which the loop skips. It usually turns up again among the outputs,
    // which costs a repeated query and changes nothing.
    std::vector<RROutput> candidates{XRRGetOutputPrimary(display, root)};
    candidates.insert(candidates.end(), resources->outputs, resources->outputs + resources->noutput);
    for (RROutput output : candidates) {
        if (output == None) continue;
        OutputInfo info(XRRGetOutputInfo(display, resources, output));
        // A connected output can still be dark. SwitchMode relies on info->crtc being set for the
        // output returned here.
        if (info && info->connection != RR_Disconnected && info->crtc != None) return output;
    }
    return None;
}

// Where one CRTC stands and the screen around it.
struct CrtcState {
    RROutput output = None;
    RRCrtc crtc = None;
    RRMode mode = None;
    int x = 0;
    int y = 0;
    Rotation rotation = RR_Rotate_0;
    // Pixels and millimetres together let ApplyState recognise the earlier screen size and give it
    // back its exact measurements.
    int screenWidth = 0;
    int screenHeight = 0;
    int screenMmWidth = 0;
    int screenMmHeight = 0;
};

// The initialisers follow the field order of CrtcState. The screen measurements come from what
// Xlib recorded when the connection opened, which SwitchMode does just before.
CrtcState CurrentState(Display* display, RROutput output, const XRRCrtcInfo& crtc, RRCrtc crtcId) {
    const int screen = DefaultScreen(display);
    return {output,
            crtcId,
            crtc.mode,
            crtc.x,
            crtc.y,
            crtc.rotation,
            DisplayWidth(display, screen),
            DisplayHeight(display, screen),
            DisplayWidthMM(display, screen),
            DisplayHeightMM(display, screen)};
}

// The screen that holds every lit CRTC once `target` shows `mode`.
void ScreenSizeFor(Display* display, XRRScreenResources* resources, const CrtcState& target,
                   const XRRModeInfo& mode, int& width, int& height) {
    // Modes are described unrotated: 1920 x 1080 turned by 90 degrees takes 1080 x 1920 of the
    // screen. The other CRTCs below report their size with the rotation already applied.
    const bool sideways = Sideways(target.rotation);
    width = target.x + int(sideways ? mode.height : mode.width);
    height = target.y + int(sideways ? mode.width : mode.height);
    for (int i = 0; i < resources->ncrtc; ++i) {
        // The target's present size must not count, or the screen could not shrink along with it.
        if (resources->crtcs[i] == target.crtc) continue;
        CrtcInfo other(XRRGetCrtcInfo(display, resources, resources->crtcs[i]));
        if (!other || other->mode == None) continue;
        // With the target at 0,0 in 1280 x 720 and another CRTC of 1920 x 1080 at 1920,0 the
        // screen becomes 3840 x 1080.
        width = std::max(width, other->x + int(other->width));
        height = std::max(height, other->y + int(other->height));
    }
}

// Keeps the dots per inch steady: 1280 pixels on a screen that had 1920 over 508 mm give 339 mm.
// Without reference pixels the old millimetres stay.
int ScaledMm(int pixels, int referencePixels, int referenceMm) {
    return referencePixels > 0 ? int(std::lround(double(pixels) * referenceMm / referencePixels)) : referenceMm;
}

// Puts `target.mode` on the CRTC at its place and sizes the screen around
// it: grown first when the CRTC would not fit, shrunk after.
bool ApplyState(Display* display, Window root, XRRScreenResources* resources, const CrtcState& target,
                QSize& screenSize, std::string& error) {
    const XRRModeInfo* mode = FindModeInfo(resources, target.mode);
    // Read for the outputs the CRTC drives now, which XRRSetCrtcConfig wants named again; leaving
    // one out would turn it off.
    CrtcInfo crtc(XRRGetCrtcInfo(display, resources, target.crtc));
    if (!mode || !crtc) {
        error = "the screen no longer offers that mode";
        return false;
    }
    int width = 0, height = 0;
    ScreenSizeFor(display, resources, target, *mode, width, height);
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    XRRGetScreenSizeRange(display, root, &minWidth, &minHeight, &maxWidth, &maxHeight);
    if (width > maxWidth || height > maxHeight) {
        error = "the screen cannot be made " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    // The server's minimum can exceed what the CRTCs need, so it is applied after the check
    // against the maximum.
    width = std::max(width, minWidth);
    height = std::max(height, minHeight);
    const int screen = DefaultScreen(display);
    const int nowWidth = DisplayWidth(display, screen), nowHeight = DisplayHeight(display, screen);
    const int nowMmWidth = DisplayWidthMM(display, screen), nowMmHeight = DisplayHeightMM(display, screen);
    auto setScreen = [&](int w, int h) {
        // Scaling there and back could be off by a rounding, so a return to the recorded size
        // takes the recorded millimetres.
        const bool original = w == target.screenWidth && h == target.screenHeight && target.screenMmWidth > 0;
        XRRSetScreenSize(display, root, w, h, original ? target.screenMmWidth : ScaledMm(w, nowWidth, nowMmWidth),
                         original ? target.screenMmHeight : ScaledMm(h, nowHeight, nowMmHeight));
    };
    // XRRSetScreenSize returns nothing, so the trap is the only way to learn that it failed.
    const ErrorTrap trap;
    // Other clients are held back until CRTC and screen agree again. No path may return before the
    // ungrab.
    XGrabServer(display);
    // The server refuses a CRTC reaching beyond the screen and a screen too small for its CRTCs.
    // From 1920 x 1080 to 1280 x 1440 the screen therefore goes through 1920 x 1440 and loses its
    // extra width after the CRTC has changed.
    const int grownWidth = std::max(width, nowWidth), grownHeight = std::max(height, nowHeight);
    if (grownWidth != nowWidth || grownHeight != nowHeight) setScreen(grownWidth, grownHeight);
    const Status status = XRRSetCrtcConfig(display, resources, target.crtc, CurrentTime, target.x, target.y,
                                           target.mode, target.rotation, crtc->outputs, crtc->noutput);
    // Left out when the CRTC kept its old mode, which still needs the room.
    if (status == RRSetConfigSuccess && (width != grownWidth || height != grownHeight)) setScreen(width, height);
    XUngrabServer(display);
    if (trap.Failed(display) || status != RRSetConfigSuccess) {
        error = "the display refused the mode";
        return false;
    }
    // Written on success alone; WaitForToolkitScreen compares the toolkit's screen with it.
    screenSize = QSize(width, height);
    return true;
}

// The toolkit learns of the new screen size from the server's events; the
// windows placed after a switch need it.
void WaitForToolkitScreen(QSize screenSize) {
    // After three seconds the wait ends without a report, and the switch still counts as done.
    const QDeadlineTimer deadline(3000);
    while (!deadline.hasExpired()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen && screen->virtualSize() == screenSize) return;
        // User input stays queued, so no click or key can start another action in the middle of a
        // switch.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
}

// On the toolkit's display (`onToolkits`) the queries go on the toolkit's
// connection, and a switch returns once the toolkit knows the new screen; a
// switch has a connection of its own, as it grabs the server.
class XRandrDisplayModes final : public DisplayModes {
public:
    XRandrDisplayModes(std::string displayName, bool onToolkits)
        : displayName_(std::move(displayName)), onToolkits_(onToolkits) {}

    std::vector<DisplayMode> ListModes() override {
        std::vector<DisplayMode> modes;
        const Connection connection(displayName_, onToolkits_);
        Display* display = connection.get();
        if (!display) return modes;
        const ErrorTrap trap;
        Resources resources(XRRGetScreenResources(display, connection.Root()));
        if (!resources) return modes;
        const RROutput output = MainOutput(display, connection.Root(), resources.p);
        // A missing output becomes a null info, so the test below covers both failures.
        OutputInfo info(output == None ? nullptr : XRRGetOutputInfo(display, resources.p, output));
        if (!info) return modes;
        const int bits = RootBitsPerPixel(display);
        for (int i = 0; i < info->nmode; ++i) {
            const XRRModeInfo* mode = FindModeInfo(resources.p, info->modes[i]);
            if (!mode) continue;
            const DisplayMode entry{int(mode->width), int(mode->height), bits, RefreshRateOf(*mode)};
            // Modes that differ only in timing details or by a fraction of a hertz look alike here
            // and are listed once.
            if (std::find(modes.begin(), modes.end(), entry) == modes.end()) modes.push_back(entry);
        }
        // A failed query may have left the list incomplete, so an error empties it.
        if (trap.Failed(display)) modes.clear();
        return modes;
    }

    int DesktopBitsPerPixel() override {
        const Connection connection(displayName_, onToolkits_);
        return connection.get() ? RootBitsPerPixel(connection.get()) : 0;
    }

    bool SwitchMode(const DisplayMode& wanted, std::string& error) override {
        const Connection connection(displayName_, false);
        Display* display = connection.get();
        if (!display) {
            error = "no X display with the RandR extension";
            return false;
        }
        const int bits = RootBitsPerPixel(display);
        // RandR changes size and rate but not the depth of the desktop, so another pixel size can
        // only be refused.
        if (wanted.bitsPerPixel != 0 && wanted.bitsPerPixel != bits) {
            error = "the desktop shows only " + std::to_string(bits) + " bits per pixel";
            return false;
        }
        Resources resources(XRRGetScreenResources(display, connection.Root()));
        const RROutput output = resources ? MainOutput(display, connection.Root(), resources.p) : None;
        OutputInfo info(output == None ? nullptr : XRRGetOutputInfo(display, resources.p, output));
        // Each failed query hands a null to the next step, so this one test covers missing
        // resources, output and CRTC.
        CrtcInfo crtc(info ? XRRGetCrtcInfo(display, resources.p, info->crtc) : nullptr);
        if (!crtc) {
            error = "no screen to switch";
            return false;
        }
        // The preferred modes come first, so a free rate takes the display's own choice.
        RRMode chosen = None;
        for (int i = 0; i < info->nmode && chosen == None; ++i) {
            const XRRModeInfo* mode = FindModeInfo(resources.p, info->modes[i]);
            if (mode && int(mode->width) == wanted.width && int(mode->height) == wanted.height &&
                (wanted.refreshRate == 0 || RefreshRateOf(*mode) == wanted.refreshRate))
                chosen = mode->id;
        }
        if (chosen == None) {
            error = "the screen offers no mode " + std::to_string(wanted.width) + " x " +
                    std::to_string(wanted.height) +
                    (wanted.refreshRate ? " at " + std::to_string(wanted.refreshRate) + " Hz" : std::string());
            return false;
        }
        // Taken before any change, as it may become the state to restore. The target differs from
        // it in the mode alone, which keeps position and rotation.
        const CrtcState before = CurrentState(display, output, *crtc.p, info->crtc);
        CrtcState target = before;
        target.mode = chosen;
        QSize screenSize;
        if (ApplyState(display, connection.Root(), resources.p, target, screenSize, error)) {
            // Later switches leave it alone: after 1920 x 1080, 1280 x 720 and 800 x 600, a
            // restore goes back to 1920 x 1080.
            if (!original_) original_ = before;
            if (onToolkits_) WaitForToolkitScreen(screenSize);
            return true;
        }
        // Back to where it stood; a refusal leaves no half-made change.
        std::string ignored;
        Resources fresh(XRRGetScreenResources(display, connection.Root()));
        if (fresh) ApplyState(display, connection.Root(), fresh.p, before, screenSize, ignored);
        return false;
    }

    bool RestoreMode(std::string& error) override {
        if (!original_) return true;
        const CrtcState original = *original_;
        const Connection connection(displayName_, false);
        Display* display = connection.get();
        if (!display) {
            error = "no X display with the RandR extension";
            return false;
        }
        Resources resources(XRRGetScreenResources(display, connection.Root()));
        if (!resources) {
            error = "the screen's modes cannot be read";
            return false;
        }
        // A screen unplugged meanwhile has nothing to restore.
        const ErrorTrap trap;
        // The server answers an output it no longer knows with an error, which would end the
        // process without the trap.
        OutputInfo info(XRRGetOutputInfo(display, resources.p, original.output));
        const bool gone = trap.Failed(display) || !info || info->connection == RR_Disconnected || info->crtc == None;
        if (gone) {
            // Forgetting the state lets the next successful switch record a new one.
            original_.reset();
            return true;
        }
        QSize screenSize;
        // On failure original_ is kept, so the restore can be tried again.
        if (!ApplyState(display, connection.Root(), resources.p, original, screenSize, error)) return false;
        original_.reset();
        if (onToolkits_) WaitForToolkitScreen(screenSize);
        return true;
    }

private:
    std::string displayName_;
    bool onToolkits_;
    std::optional<CrtcState> original_;
};

// A platform without switchable modes.
class NoDisplayModes final : public DisplayModes {
public:
    std::vector<DisplayMode> ListModes() override { return {}; }
    int DesktopBitsPerPixel() override { return 0; }
    bool SwitchMode(const DisplayMode&, std::string& error) override {
        error = "this display has no modes to switch";
        return false;
    }
    // Succeeds because no switch can have taken place.
    bool RestoreMode(std::string&) override { return true; }
};

// The one slot shared by the two functions below, created at first use. Null means that nothing is
// installed.
std::shared_ptr<DisplayModes>& Installed() {
    static std::shared_ptr<DisplayModes> modes;
    return modes;
}

}  // namespace

std::unique_ptr<DisplayModes> MakeXRandrDisplayModes(const std::string& displayName) {
    return std::make_unique<XRandrDisplayModes>(displayName, false);
}

// The platform is asked only while the slot is empty, so the choice holds until
// SetSystemDisplayModes replaces it.
DisplayModes& SystemDisplayModes() {
    auto& modes = Installed();
    if (!modes) {
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            modes = std::make_shared<XRandrDisplayModes>(std::string(), true);
        else
            modes = std::make_shared<NoDisplayModes>();
    }
    return *modes;
}

// A reference obtained from SystemDisplayModes earlier stays valid only while someone holds the
// returned pointer. After nullptr the next request builds a new object, which knows nothing of a
// mode switched by the old one.
std::shared_ptr<DisplayModes> SetSystemDisplayModes(std::shared_ptr<DisplayModes> modes) {
    auto previous = std::move(Installed());
    Installed() = std::move(modes);
    return previous;
}

}  // namespace lmv
