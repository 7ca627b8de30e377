#include "ScreenResize.h"

#include <memory>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace lmv::test {
namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

RRMode ModeOfSize(Display* display, Window root, XRRScreenResources* resources, RROutput output, int width,
                  int height) {
    for (int i = 0; i < resources->nmode; ++i)
        if (int(resources->modes[i].width) == width && int(resources->modes[i].height) == height)
            return resources->modes[i].id;
    const std::string name = std::to_string(width) + "x" + std::to_string(height) + "-test";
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
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(name.empty() ? nullptr : name.c_str()));
    if (!display) return false;
    const Window root = DefaultRootWindow(display.get());
    XRRScreenResources* resources = XRRGetScreenResources(display.get(), root);
    if (!resources || resources->noutput < 1) return false;
    const RROutput output = resources->outputs[0];
    XRROutputInfo* outputInfo = XRRGetOutputInfo(display.get(), resources, output);
    const RRCrtc crtc = outputInfo && outputInfo->crtc ? outputInfo->crtc
                                                     : (resources->ncrtc > 0 ? resources->crtcs[0] : RRCrtc(0));
    const RRMode mode = ModeOfSize(display.get(), root, resources, output, width, height);
    const int millimetresWidth = width * 254 / 960, millimetresHeight = height * 254 / 960;  // 96 dpi
    // The screen is never smaller than what an output shows on it.
    XRRSetCrtcConfig(display.get(), resources, crtc, CurrentTime, 0, 0, None, RR_Rotate_0, nullptr, 0);
    XRRSetScreenSize(display.get(), root, width, height, millimetresWidth, millimetresHeight);
    RROutput outputs[] = {output};
    const Status status =
        XRRSetCrtcConfig(display.get(), resources, crtc, CurrentTime, 0, 0, mode, RR_Rotate_0, outputs, 1);
    XSync(display.get(), False);
    XRRFreeOutputInfo(outputInfo);
    XRRFreeScreenResources(resources);
    return status == RRSetConfigSuccess;
}

}  // namespace lmv::test
