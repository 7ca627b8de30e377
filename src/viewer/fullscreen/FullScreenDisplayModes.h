// The display mode full screen runs in: the "Display mode for full screen"
// menu built from the modes the screen offers, the switch of the display when
// full screen starts and ends with its record for the screen saver, and the
// display-modes dialog with its test window. It reaches the rest of the
// viewer only through its services.
#pragma once

#include <vector>

#include "platform/MadeOnUse.h"
#include "shared/DisplayModeRecord.h"
#include "viewer/fullscreen/DisplayModeTables.h"
#include "viewer/settings/ViewerServices.h"

class QWidget;

namespace lmv {

class TPicturePreparation;

class TViewerMenus;

class TfrmFrequency;
class TfrmFullScreenTest;
class TFullScreenDisplayModes final : public TDisplayModeServices {
public:
    TFullScreenDisplayModes(TViewerServices& services, TViewerMenus& menus, TPicturePreparation& preparation);
    ~TFullScreenDisplayModes();
    TFullScreenDisplayModes(const TFullScreenDisplayModes&) = delete;
    TFullScreenDisplayModes& operator=(const TFullScreenDisplayModes&) = delete;

    // The resolution and depth items, hidden until the settings are read;
    // a record left by a viewer that is gone is cleared.
    void BuildDisplayModeMenu();
    // The dialog and its test window, children of the main window made on use.
    void MakeWindowsOnUse();
    // After the settings are read: the menu from the screen's modes, the
    // "Global" check, and the rate table checked against the offered modes.
    void ApplyDisplayModeSettings();
    void CaptionDisplayModeItems();
    void UpdateDisplayModeMenus(bool reorient);
    void mnuGlobalClick();
    void mnuDisplayFrequencySettingsClick();
    void SwitchFullScreenDisplayMode(bool enter) override;

    bool InDefaultMode() const override { return DefaultModeActive; }
    // The height of the mode the menus accepted: 0 for the default mode or a mode not offered.
    int AcceptedHeight() const { return DisplayHeight; }
    int SwitchedModeHeight() const override { return DefaultModeActive ? 0 : DisplayHeight; }
    bool DialogVisible() const override;
    // Whether some offered mode has two rates, so that the dialog offers the rule (makes the dialog).
    bool SomeModeHasTwoRates() const;
    // Closed before a second viewer's command runs; none before they are made.
    QWidget* FrequencyWindow() const;
    QWidget* TestWindow() const;

private:
    void EnumerateDisplayModes();
    void EnumerateDisplayModes(const std::vector<DisplayMode>& modes);
    void CheckDisplayResolutionMenu(int height);
    void CheckDisplayDepthMenu(int depth);
    void mnuFullScreenModeClick(int tag);
    void RecordDisplayMode(bool on, int width, int frequency, int depth, int height);
    void ConnectFrequencyDialog(TfrmFrequency& dialog);

    TViewerServices& services_;
    TViewerMenus& menus_;
    TPicturePreparation& preparation_;
    TMadeOnUse<TfrmFullScreenTest> frmFullScreenTest{"frmFullScreenTest"};
    TMadeOnUse<TfrmFrequency> frmFrequency{"frmFrequency"};
    TModeFlags DisplayModeOffered_{};
    // The screen offers one of the 36 modes, whatever their rates.
    bool ScreenOffersDisplayModes_ = false;
    TResolutionRates MaxRefreshRates{};
    TResolutionRates MinRefreshRates{};
    DisplayModeRecord ModeRecord_;
    bool DefaultModeActive = true;
    // The full-screen mode the menus accepted: its height (0 the default
    // mode) and depth (0 the resolution's default).
    int DisplayHeight = 0;
    int DisplayDepth = 0;
};

}  // namespace lmv
