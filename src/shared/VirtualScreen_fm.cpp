#include "shared/VirtualScreen_fm.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/Registry.h"

namespace lmv {
namespace {

TfrmVirtualScreen* g_instance = nullptr;

}  // namespace

QSize PrimaryScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

void ReadVirtualScreenValues(const Registry& registry, const std::string& key, TVirtualScreenSettings& settings) {
    const auto readBool = [&](const char* name, bool& field) {
        if (const auto value = registry.ReadBool(key, name)) field = *value;
    };
    const auto readInt = [&](const char* name, int& field) {
        if (const auto value = registry.ReadInteger(key, name)) field = *value;
    };
    readBool("VirtualScreenAdvancedSettings", settings.VirtualScreenAdvancedSettings);
    readBool("VirtualDisplayEnabled", settings.VirtualDisplayEnabled);
    readBool("VDViewerWindowed", settings.VDViewerWindowed);
    readBool("VDViewerFullScreen", settings.VDViewerFullScreen);
    readBool("VDPanoramaShow", settings.VDPanoramaShow);
    readBool("VDScreensaver", settings.VDScreensaver);
    readInt("VirtualScreenWidth", settings.VirtualScreenWidth);
    readInt("VirtualScreenHeight", settings.VirtualScreenHeight);
    readInt("PrimaryMonitorLeft", settings.PrimaryMonitorLeft);
    readInt("PrimaryMonitorTop", settings.PrimaryMonitorTop);
    readInt("VirtualScreenLayout", settings.VirtualScreenLayout);
    readBool("OpenPopupsInFirstScreen", settings.OpenPopupsInFirstScreen);
    readBool("IgnoreTaskbarForVirtualDisplay", settings.IgnoreTaskbarForVirtualDisplay);
}

bool IsVirtualScreenActiveFor(const TVirtualScreenSettings& settings, TDisplayContext context) {
    if (!settings.VirtualDisplayEnabled) return false;
    switch (context) {
        case TDisplayContext::WindowedViewer: return settings.VDViewerWindowed;
        case TDisplayContext::FullScreenViewer: return settings.VDViewerFullScreen;
        case TDisplayContext::PanoramaShow: return settings.VDPanoramaShow;
        case TDisplayContext::ScreenSaver: return settings.VDScreensaver;
    }
    return true;
}

QRect VirtualScreenRectFor(const TVirtualScreenSettings& settings, TDisplayContext context) {
    if (!IsVirtualScreenActiveFor(settings, context)) return QRect(QPoint(0, 0), PrimaryScreenSize());
    return {-settings.PrimaryMonitorLeft, -settings.PrimaryMonitorTop, settings.VirtualScreenWidth,
            settings.VirtualScreenHeight};
}

void ApplyVirtualScreenLayout(TVirtualScreenSettings& settings, const QSize& primaryScreen) {
    const int layout = settings.VirtualScreenLayout;
    if (layout <= 0) return;
    settings.VirtualScreenWidth = primaryScreen.width() * (layout / 1000);
    settings.VirtualScreenHeight = primaryScreen.height() * ((layout / 100) % 10);
    settings.PrimaryMonitorLeft = primaryScreen.width() * ((layout / 10) % 10);
    settings.PrimaryMonitorTop = primaryScreen.height() * (layout % 10);
}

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
    const Registry registry;
    if (registry.ValueExists(keyName_, "VirtualScreenAdvancedSettings"))
        ReadVirtualScreenValues(registry, keyName_, settings_);
    ApplyVirtualScreenLayout(settings_, PrimaryScreenSize());
}

bool TfrmVirtualScreen::IsVirtualScreenUsed() const {
    return settings_.VirtualDisplayEnabled && (settings_.VDViewerWindowed || settings_.VDViewerFullScreen ||
                                               settings_.VDPanoramaShow || settings_.VDScreensaver);
}

bool TfrmVirtualScreen::IsVirtualScreenActive() const { return IsVirtualScreenActiveFor(settings_, displayContext_); }

int TfrmVirtualScreen::GetVirtualWidth() const { return VirtualScreenRectFor(settings_, displayContext_).width(); }
int TfrmVirtualScreen::GetVirtualHeight() const { return VirtualScreenRectFor(settings_, displayContext_).height(); }
int TfrmVirtualScreen::GetVirtualLeft() const { return VirtualScreenRectFor(settings_, displayContext_).left(); }
int TfrmVirtualScreen::GetVirtualTop() const { return VirtualScreenRectFor(settings_, displayContext_).top(); }

}  // namespace lmv
