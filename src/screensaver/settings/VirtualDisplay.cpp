/*
 * Reads the virtual-screen settings from the viewer's key and turns them into display rectangles.
 * OpenVirtualDisplaySettings must come first, as it sets the key name that reading uses. The
 * rectangles are worked out on each call from the settings and the context, so a new context
 * counts at once without another read.
 */
#include "screensaver/settings/VirtualDisplay.h"

#include "platform/Registry.h"
#include "shared/DesktopFunctions.h"

namespace lmv {

TVirtualScreenSettings TVirtualDisplay::UseFlagsOff() {
    TVirtualScreenSettings settings;
    settings.VDViewerWindowed = settings.VDViewerFullScreen = settings.VDPanoramaShow = settings.VDScreensaver = false;
    return settings;
}

void TVirtualDisplay::OpenVirtualDisplaySettings(const std::string& programName) {
    keyName_ = ProductKey(programName);
    ReadVirtualDisplaySettings();
}

void TVirtualDisplay::ReadVirtualDisplaySettings() {
    // The use flags stay as they were; everything else starts again.
    TVirtualScreenSettings fresh = UseFlagsOff();
    fresh.VDViewerWindowed = settings_.VDViewerWindowed;
    fresh.VDViewerFullScreen = settings_.VDViewerFullScreen;
    fresh.VDPanoramaShow = settings_.VDPanoramaShow;
    fresh.VDScreensaver = settings_.VDScreensaver;
    settings_ = fresh;
    // The desktop's values go in before the key is read; afterwards they would overwrite what was
    // read. The layout comes last because it works on the finished settings.
    TakeDesktopAsDefault(settings_);

    Registry registry;
    ReadVirtualScreenValues(registry, keyName_, settings_);
    ApplyVirtualScreenLayout(settings_, PrimaryScreenSize());
}

bool TVirtualDisplay::IsVirtualDisplayActive() const { return IsVirtualScreenActiveFor(settings_, context_); }

int TVirtualDisplay::VirtualDisplayWidth() const { return DisplayRect().width(); }
int TVirtualDisplay::VirtualDisplayHeight() const { return DisplayRect().height(); }
int TVirtualDisplay::VirtualDisplayLeft() const { return DisplayRect().left(); }
int TVirtualDisplay::VirtualDisplayTop() const { return DisplayRect().top(); }
QRect TVirtualDisplay::DisplayRect() const { return VirtualScreenRectFor(settings_, context_); }

QRect TVirtualDisplay::WorkArea() const {
    // The taskbar is ignored only while the virtual display is active; the setting alone has no
    // effect.
    return WorkAreaFor(DisplayRect(), IsVirtualDisplayActive() && settings_.IgnoreTaskbarForVirtualDisplay);
}

}  // namespace lmv
