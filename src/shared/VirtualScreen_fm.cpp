#include "shared/VirtualScreen_fm.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/Registry.h"

namespace lmv {
namespace {

TfrmVirtualScreen* g_instance = nullptr;

QSize PrimaryScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

}  // namespace

TfrmVirtualScreen* frmVirtualScreen() { return g_instance; }

TfrmVirtualScreen::TfrmVirtualScreen(QWidget* owner) : QDialog(owner) {
    setObjectName("frmVirtualScreen");
    g_instance = this;
    connect(this, &QObject::destroyed, [] { g_instance = nullptr; });
}

void TfrmVirtualScreen::SetRegistryKeyName(const std::string& programName) {
    keyName_ = ProductKey(programName);
    LoadVirtualScreenSettings();
}

void TfrmVirtualScreen::LoadVirtualScreenSettings() {
    settings_ = TVirtualScreenSettings{};
    Registry registry;
    if (registry.ValueExists(keyName_, "VirtualScreenAdvancedSettings")) {
        auto readBool = [&](const char* name, bool& field) {
            if (auto v = registry.ReadBool(keyName_, name)) field = *v;
        };
        auto readInt = [&](const char* name, int& field) {
            if (auto v = registry.ReadInteger(keyName_, name)) field = *v;
        };
        readBool("VirtualScreenAdvancedSettings", settings_.VirtualScreenAdvancedSettings);
        readBool("VirtualDisplayEnabled", settings_.VirtualDisplayEnabled);
        readBool("VDViewerWindowed", settings_.VDViewerWindowed);
        readBool("VDViewerFullScreen", settings_.VDViewerFullScreen);
        readBool("VDPanoramaShow", settings_.VDPanoramaShow);
        readBool("VDScreensaver", settings_.VDScreensaver);
        readInt("VirtualScreenWidth", settings_.VirtualScreenWidth);
        readInt("VirtualScreenHeight", settings_.VirtualScreenHeight);
        readInt("PrimaryMonitorLeft", settings_.PrimaryMonitorLeft);
        readInt("PrimaryMonitorTop", settings_.PrimaryMonitorTop);
        readInt("VirtualScreenLayout", settings_.VirtualScreenLayout);
        readBool("OpenPopupsInFirstScreen", settings_.OpenPopupsInFirstScreen);
        readBool("IgnoreTaskbarForVirtualDisplay", settings_.IgnoreTaskbarForVirtualDisplay);
    }
    const int layout = settings_.VirtualScreenLayout;
    if (layout > 0) {
        const QSize screen = PrimaryScreenSize();
        settings_.VirtualScreenWidth = screen.width() * (layout / 1000);
        settings_.VirtualScreenHeight = screen.height() * ((layout / 100) % 10);
        settings_.PrimaryMonitorLeft = screen.width() * ((layout / 10) % 10);
        settings_.PrimaryMonitorTop = screen.height() * (layout % 10);
    }
}

bool TfrmVirtualScreen::IsVirtualScreenUsed() const {
    return settings_.VirtualDisplayEnabled && (settings_.VDViewerWindowed || settings_.VDViewerFullScreen ||
                                               settings_.VDPanoramaShow || settings_.VDScreensaver);
}

bool TfrmVirtualScreen::IsVirtualScreenActive() const {
    if (!settings_.VirtualDisplayEnabled) return false;
    switch (displayContext_) {
        case TDisplayContext::WindowedViewer: return settings_.VDViewerWindowed;
        case TDisplayContext::FullScreenViewer: return settings_.VDViewerFullScreen;
        case TDisplayContext::PanoramaShow: return settings_.VDPanoramaShow;
        case TDisplayContext::ScreenSaver: return settings_.VDScreensaver;
    }
    return true;
}

int TfrmVirtualScreen::GetVirtualWidth() const {
    return IsVirtualScreenActive() ? settings_.VirtualScreenWidth : PrimaryScreenSize().width();
}
int TfrmVirtualScreen::GetVirtualHeight() const {
    return IsVirtualScreenActive() ? settings_.VirtualScreenHeight : PrimaryScreenSize().height();
}
int TfrmVirtualScreen::GetVirtualLeft() const { return IsVirtualScreenActive() ? -settings_.PrimaryMonitorLeft : 0; }
int TfrmVirtualScreen::GetVirtualTop() const { return IsVirtualScreenActive() ? -settings_.PrimaryMonitorTop : 0; }

}  // namespace lmv
