/*
 * Changes the layout of a running X server with RandR requests, over a connection that each
 * function opens for itself. One function gives the first output a mode of the wanted size, found
 * or newly made, and resizes the screen around it. The other leaves modes alone and only divides
 * the screen into logical monitors. Both wait for the server to handle their requests before they
 * report success, so a later reader on another connection finds the new layout.
 */
#include "ScreenResize.h"

#include <memory>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace lmv::test {
namespace {

// unique_ptr calls this only for a non-null pointer, so a failed XOpenDisplay never reaches
// XCloseDisplay, and an early return still closes the connection.
struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// Takes the first listed mode whose width and height match exactly, whatever its refresh rate.
// Otherwise it makes one and adds it to the output, because a CRTC can show only a mode that its
// output lists.
RRMode ModeOfSize(Display* display, Window root, XRRScreenResources* resources, RROutput output, int width,
                  int height) {
    for (int i = 0; i < resources->nmode; ++i)
        if (int(resources->modes[i].width) == width && int(resources->modes[i].height) == height)
            return resources->modes[i].id;
    const std::string name = std::to_string(width) + "x" + std::to_string(height) + "-test";
    // Only size and name are filled in; the clock and sync timings stay zero.
    XRRModeInfo info{};
    info.width = unsigned(width);
    info.height = unsigned(height);
    info.name = const_cast<char*>(name.c_str());
    info.nameLength = unsigned(name.size());
    const RRMode mode = XRRCreateMode(display, root, &info);
    XRRAddOutputMode(display, output, mode);
    return mode;
}

}  // namespace

bool ResizeScreen(const std::string& name, int width, int height) {
    // An empty name becomes null, which makes XOpenDisplay use the DISPLAY variable.
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(name.empty() ? nullptr : name.c_str()));
    if (!display) return false;
    const Window root = DefaultRootWindow(display.get());
    XRRScreenResources* resources = XRRGetScreenResources(display.get(), root);
    if (!resources || resources->noutput < 1) return false;
    const RROutput output = resources->outputs[0];
    XRROutputInfo* outputInfo = XRRGetOutputInfo(display.get(), resources, output);
    // An output that is switched off has no CRTC of its own, so the screen's first one is taken.
    const RRCrtc crtc = outputInfo && outputInfo->crtc ? outputInfo->crtc
                                                     : (resources->ncrtc > 0 ? resources->crtcs[0] : RRCrtc(0));
    const RRMode mode = ModeOfSize(display.get(), root, resources, output, width, height);
    // 25.4 mm per inch over 96 dots, in integers: 1920 pixels give 1920 * 254 / 960 = 508 mm.
    const int millimetresWidth = width * 254 / 960, millimetresHeight = height * 254 / 960;  // 96 dpi
    // The screen is never smaller than what an output shows on it.
    XRRSetCrtcConfig(display.get(), resources, crtc, CurrentTime, 0, 0, None, RR_Rotate_0, nullptr, 0);
    // The size changes while the CRTC is off and before it is switched on again: the server
    // refuses a screen too small for an active CRTC, and a mode that reaches outside the screen.
    XRRSetScreenSize(display.get(), root, width, height, millimetresWidth, millimetresHeight);
    RROutput outputs[] = {output};
    const Status status =
        XRRSetCrtcConfig(display.get(), resources, crtc, CurrentTime, 0, 0, mode, RR_Rotate_0, outputs, 1);
    XSync(display.get(), False);
    XRRFreeOutputInfo(outputInfo);
    XRRFreeScreenResources(resources);
    return status == RRSetConfigSuccess;
}

bool SplitIntoMonitors(const std::string& name, const std::vector<QRect>& monitors) {
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(name.empty() ? nullptr : name.c_str()));
    if (!display) return false;
    const Window root = DefaultRootWindow(display.get());
    // The output that the screen's own monitor shows: given to the first
    // monitor, that one gives way.
    int existing = 0;
    XRRMonitorInfo* own = XRRGetMonitors(display.get(), root, False, &existing);
    // The id is copied out here because the next line frees the array.
    const RROutput output = existing > 0 && own[0].noutput > 0 ? own[0].outputs[0] : None;
    XRRFreeMonitors(own);
    if (output == None) return false;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const QRect& m = monitors[i];
        // Only the first monitor has room for an output; the others are plain areas of the screen
        // with none.
        XRRMonitorInfo* monitor = XRRAllocateMonitor(display.get(), i == 0 ? 1 : 0);
        if (!monitor) return false;
        if (i == 0) monitor->outputs[0] = output;
        const std::string monitorName = "test-monitor-" + std::to_string(i);
        // The server tells monitors apart by name, so each index needs its own; a repeated name
        // would replace the earlier monitor.
        monitor->name = XInternAtom(display.get(), monitorName.c_str(), False);
        monitor->primary = i == 0;
        monitor->x = m.x();
        monitor->y = m.y();
        monitor->width = m.width();
        monitor->height = m.height();
        monitor->mwidth = m.width() * 254 / 960;  // 96 dpi
        monitor->mheight = m.height() * 254 / 960;
        XRRSetMonitor(display.get(), root, monitor);
        XRRFreeMonitors(monitor);
    }
    XSync(display.get(), False);
    int count = 0;
    // Asks for active monitors only and compares their number, not their geometry. Had the
    // screen's own monitor stayed, two wanted monitors would count as three.
    XRRMonitorInfo* shown = XRRGetMonitors(display.get(), root, True, &count);
    XRRFreeMonitors(shown);
    return count == int(monitors.size());
}

}  // namespace lmv::test
