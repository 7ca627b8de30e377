// The virtual screen: a group of equal monitors treated as one large screen,
// and the geometry every window placement asks for. The settings dialog of
// this window comes with the multi-monitor options; here is the geometry
// service with its stored settings.
#pragma once

#include <string>

#include <QDialog>
#include <QRect>

namespace lmv {

// The use for which a window asks the geometry.
enum class TDisplayContext : int { WindowedViewer = 1, FullScreenViewer = 2, PanoramaShow = 3, ScreenSaver = 4 };

struct TVirtualScreenSettings {
    bool VirtualScreenAdvancedSettings = false;
    bool VirtualDisplayEnabled = false;
    bool VDViewerWindowed = true;
    bool VDViewerFullScreen = true;
    bool VDPanoramaShow = true;
    bool VDScreensaver = true;
    int VirtualScreenWidth = 0;
    int VirtualScreenHeight = 0;
    int PrimaryMonitorLeft = 0;
    int PrimaryMonitorTop = 0;
    int VirtualScreenLayout = 2100;
    bool OpenPopupsInFirstScreen = true;
    bool IgnoreTaskbarForVirtualDisplay = false;
};

// Width, height and primary-monitor offsets from a layout code above 0:
// L div 1000 screens across, (L div 100) mod 10 down, the primary one
// (L div 10) mod 10 screens from the left and L mod 10 from the top.
void ApplyVirtualScreenLayout(TVirtualScreenSettings& settings, const QSize& primaryScreen);

// The primary screen's size (1024 x 768 when there is none).
QSize PrimaryScreenSize();

class Registry;
// Every virtual-screen value that exists under the key, each into its field.
void ReadVirtualScreenValues(const Registry& registry, const std::string& key, TVirtualScreenSettings& settings);

// Enabled, and enabled for that use.
bool IsVirtualScreenActiveFor(const TVirtualScreenSettings& settings, TDisplayContext context);
// Where that use's windows go: the virtual screen when it is active for the
// use (its left and top minus the primary monitor's offsets), else the
// primary screen at 0, 0.
QRect VirtualScreenRectFor(const TVirtualScreenSettings& settings, TDisplayContext context);

class TfrmVirtualScreen : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVirtualScreen(QWidget* owner);

    // Stores the settings key name (the viewer's program name) and loads the settings.
    void SetRegistryKeyName(const std::string& programName);
    void SetDisplayContext(TDisplayContext context) { displayContext_ = context; }
    TDisplayContext DisplayContext() const { return displayContext_; }

    bool IsVirtualScreenUsed() const;
    bool IsVirtualScreenActive() const;
    int GetVirtualWidth() const;
    int GetVirtualHeight() const;
    int GetVirtualLeft() const;
    int GetVirtualTop() const;

    bool OpenPopupsInFirstScreen() const { return settings_.OpenPopupsInFirstScreen; }
    bool IgnoreTaskbar() const { return settings_.IgnoreTaskbarForVirtualDisplay; }
    void SetIgnoreTaskbar(bool ignore) { settings_.IgnoreTaskbarForVirtualDisplay = ignore; }

    const TVirtualScreenSettings& Settings() const { return settings_; }

private:
    void LoadVirtualScreenSettings();

    std::string keyName_;
    TVirtualScreenSettings settings_;
    TDisplayContext displayContext_ = TDisplayContext::WindowedViewer;
};

// The one instance, created by the main window (nullptr before).
TfrmVirtualScreen* frmVirtualScreen();

}  // namespace lmv
