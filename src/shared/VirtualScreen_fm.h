// The virtual screen: a group of equal monitors treated as one large screen,
// the geometry every window placement asks for, and the dialog that sets it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <QDialog>
#include <QRect>

#include "shared/SettingsFields.h"
#include "shared/VirtualScreenLayout.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace lmv {

class TShape;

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
    bool operator==(const TVirtualScreenSettings&) const = default;

    TVirtualScreenNumbers Numbers() const {
        return {VirtualScreenWidth, VirtualScreenHeight, PrimaryMonitorLeft, PrimaryMonitorTop};
    }
    void SetNumbers(const TVirtualScreenNumbers& n) {
        VirtualScreenWidth = n.width;
        VirtualScreenHeight = n.height;
        PrimaryMonitorLeft = n.left;
        PrimaryMonitorTop = n.top;
    }
};

// Width, height and primary-monitor offsets from a layout code above 0:
// L div 1000 screens across, (L div 100) mod 10 down, the primary one
// (L div 10) mod 10 screens from the left and L mod 10 from the top.
void ApplyVirtualScreenLayout(TVirtualScreenSettings& settings, const QSize& primaryScreen);

// The primary screen's size (1024 x 768 when there is none), and where it
// stands on the desktop.
QSize PrimaryScreenSize();
QRect PrimaryScreenGeometry();
// The bounding rectangle of all monitors of the desktop.
QRect DesktopGeometry();
// With nothing stored, a desktop of several monitors is the virtual screen
// that stands ready: its size, its primary monitor, its layout code (0 when
// its monitors are no grid of the primary one's size).
void TakeDesktopAsDefault(TVirtualScreenSettings& settings);

class Registry;
// The virtual-screen values as the store keeps them under a program's key, in the order they are written.
const std::vector<TFieldDef<TVirtualScreenSettings>>& VirtualScreenFields();
// Every virtual-screen value that exists under the key, each into its field.
void ReadVirtualScreenValues(Registry& registry, const std::string& key, TVirtualScreenSettings& settings);

// Enabled, and enabled for that use.
bool IsVirtualScreenActiveFor(const TVirtualScreenSettings& settings, TDisplayContext context);
// Where that use's windows go: the virtual screen when it is active for the
// use (the primary monitor's place less its offsets inside), else the
// primary screen.
QRect VirtualScreenRectFor(const TVirtualScreenSettings& settings, TDisplayContext context);

// What saving the dialog's values changed.
enum class TVirtualScreenChange { None, ForOtherUses, ForWindowedViewer };
TVirtualScreenChange VirtualScreenChange(const TVirtualScreenSettings& before, const TVirtualScreenSettings& after);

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

    bool OpenPopupsInFirstScreen() const { return saved_.OpenPopupsInFirstScreen; }
    bool IgnoreTaskbar() const { return saved_.IgnoreTaskbarForVirtualDisplay; }
    void SetIgnoreTaskbar(bool ignore);

    // The stored values, which the geometry follows, and the dialog's own.
    const TVirtualScreenSettings& Settings() const { return saved_; }
    const TVirtualScreenSettings& CurrentSettings() const { return current_; }

    // Texts: French for language 1, English otherwise.
    void ApplyLanguage(int language);
    void SetPrimaryMonitorHint(const QString& hint);
    // Places the dialog over the picture; the main window sets it.
    std::function<void(QWidget& dialog)> PlaceOverPicture;

    // The dialog's commands, as its controls and keys run them.
    void sbtOkClick();
    void sbtCancelClick();
    void GridArrowClick(TGridArrow arrow);
    void ScreenCellClick(int cell);
    void UpdateMonitorGrid();
    // An edit entered and left: leaving takes its number, or gives back the
    // one it had when entered (not a number, or left by Esc).
    void EditEnter(TVirtualScreenField field);
    void EditExit(TVirtualScreenField field);
    // Writes the values when they changed.
    TVirtualScreenChange SaveVirtualScreenSettings();

    QCheckBox* chbEnableVirtualScreen = nullptr;
    QCheckBox* chbVSViewerWindowed = nullptr;
    QCheckBox* chbVSViewerFullScreen = nullptr;
    QCheckBox* chbVSPanoramaShow = nullptr;
    QCheckBox* chbVSScreenSaver = nullptr;
    QGroupBox* gbxVirtualScreen = nullptr;
    QLabel* lblVirtualScreenWidth = nullptr;
    QLineEdit* edtVirtualScreenWidth = nullptr;
    QLabel* lblVirtualScreenHeight = nullptr;
    QLineEdit* edtVirtualScreenHeight = nullptr;
    QGroupBox* gbxPrimaryMonitor = nullptr;
    QLabel* lblPrimaryMonitorLeft = nullptr;
    QLineEdit* edtPrimaryMonitorLeft = nullptr;
    QLabel* lblPrimaryMonitorTop = nullptr;
    QLineEdit* edtPrimaryMonitorTop = nullptr;
    QWidget* pnlMonitors = nullptr;
    std::array<TShape*, 16> shpScreen{};
    QLabel* lblPrimary = nullptr;
    QToolButton* sbtArrowLeft = nullptr;
    QToolButton* sbtArrowRight = nullptr;
    QToolButton* sbtArrowUp = nullptr;
    QToolButton* sbtArrowDown = nullptr;
    QPushButton* sbtEsc = nullptr;
    QPushButton* sbtEnter = nullptr;
    QLabel* lblClickPrimaryMonitor = nullptr;
    QCheckBox* chbOpenPopupsInFirstScreen = nullptr;
    QCheckBox* chbIgnoreTaskbar = nullptr;
    QLabel* lblInfo = nullptr;
    QCheckBox* chbAdvancedSettings = nullptr;
    QPushButton* sbtOk = nullptr;
    QPushButton* sbtCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void BuildControls();
    void FindScreenCells();
    void LoadVirtualScreenSettings();
    void ShowCurrentValues();
    void ShowNumbers();
    void EnableControls();
    void SetAdvancedLayout(bool advanced);
    void TakeChecks();
    bool IsCurrentlyUsed() const;
    QLineEdit* EditOf(TVirtualScreenField field) const;
    void CentreOnPrimaryMonitor();
    bool ConfirmLosingChanges();

    std::string keyName_;
    TVirtualScreenSettings current_;
    TVirtualScreenSettings saved_;
    TVirtualScreenNumbers atEntry_;
    int layoutCode_ = 0;
    QLineEdit* activeEdit_ = nullptr;
    bool restoreOnLeave_ = false;
    bool showing_ = false;
    QString exitQuestion_;
    QString writeError_;
    QString primaryHint_;
    TDisplayContext displayContext_ = TDisplayContext::WindowedViewer;
};

// The one instance, created by the main window (nullptr before).
TfrmVirtualScreen* frmVirtualScreen();

}  // namespace lmv
