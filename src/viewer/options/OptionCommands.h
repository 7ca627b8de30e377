// The option commands: the control panel's hand on the scroll (direction,
// increment and timer buttons with their press-and-hold repeat, the read-outs
// that open the value strips, the auto-scroll switch), the small scroll,
// position and direct-display commands of the menus, the plain options of the
// advanced-options menu, the internet mode, the new-version signalling, the
// reset and the restart, what viewer debug changes, the openers of the small
// option dialogs, the about and version-history windows, the splash's place,
// and the orientation, mirror and stretch-filter commands.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/MadeOnUse.h"
#include "viewer/settings/ViewerServices.h"

class QPoint;
class QDialog;
class QString;
class QWidget;

namespace lmv {

class Image32View;
class TCompleteImageOverview;
class TDisplayEngine;
class TFileOpening;
class TPicturePreparation;
class TControlPanel;
class TScreenSaverLink;
class TScrolling;
class TToolBarPanel;
class TViewerDialogs;
class TViewerHelp;
class TViewerMenus;
class TVersionCheck;
class TPictureInformation;
class TWindowLayout;
class TWindowPlacement;
class TGlobalValueDialog;
class TValueDialog;
class TfrmAbout;
class TfrmAutoReverseOptions;
class TfrmDefaultValues;
class TfrmDisableScreenSaverDebugOptions;
class TfrmExifParameters;
class TfrmGlobalIncrementOptions;
class TfrmGlobalMapParameters;
class TfrmGlobalTimerOptions;
class TfrmHistory;
class TfrmIncrement;
class TfrmLogoRatioOptions;
class TfrmStillImageDisplayOptions;
class TfrmTimer;
class TfrmTitleOptions;
struct TDefaultPictureValues;
struct ViewerSettings;

// The controls it works; the window made them and keeps them.
struct TOptionControls {
    Image32View* ImageAffichee = nullptr;
    TControlPanel* panel = nullptr;
    TToolBarPanel* ToolBar = nullptr;
};

// The about and version-history windows the window holds; the about window is the splash first.
struct TOptionInfoWindows {
    TMadeOnUse<TfrmAbout>& frmAbout;
    TMadeOnUse<TfrmHistory>& frmHistory;
};

// What it asks of the window.
struct TOptionWindow {
    // The viewer closes and the store is reset as it ends.
    std::function<void()> exitAndReset;
    std::function<void()> writeSettingsForRestart;
    // Where the pointer rests after the about dialog.
    std::function<void(QPoint)> cursorRests;
    // The splash is over (or never showed): the about window is the about dialog.
    std::function<bool()> startedAfterSplash;
};

class TOptionCommands final : public TOptionServices, public TScrollSettingServices, public TScrollIndicatorServices {
public:
    TOptionCommands(QWidget& window, TViewerServices& services, TViewerMenus& menus, TScrolling& scrolling,
                    TWindowLayout& layout, TWindowPlacement& placement, TPicturePreparation& preparation,
                    TDisplayEngine& engine, TFileOpening& fileOpening, TPictureInformation& pictureInformation,
                    TVersionCheck& versionCheck, TViewerHelp& help, TScreenSaverLink& screenSaverLink,
                    TCompleteImageOverview& overview, TViewerDialogs& dialogs, TOptionInfoWindows infoWindows);
    TOptionCommands(const TOptionCommands&) = delete;
    TOptionCommands& operator=(const TOptionCommands&) = delete;

    // Its option dialogs are made at their first use.
    void MakeWindowsOnUse();
    // The option dialogs, for the hand-over's closing of secondary windows and the interface texts.
    TMadeOnUse<TfrmAutoReverseOptions>& AutoReverseOptionsWindow() { return frmAutoReverseOptions; }
    TMadeOnUse<TfrmIncrement>& IncrementWindow() { return frmIncrement; }
    TMadeOnUse<TfrmTimer>& TimerWindow() { return frmTimer; }
    TMadeOnUse<TfrmGlobalTimerOptions>& GlobalTimerOptionsWindow() { return frmGlobalTimerOptions; }
    TMadeOnUse<TfrmGlobalIncrementOptions>& GlobalIncrementOptionsWindow() { return frmGlobalIncrementOptions; }
    TMadeOnUse<TfrmStillImageDisplayOptions>& StillImageDisplayOptionsWindow() { return frmStillImageDisplayOptions; }
    TMadeOnUse<TfrmDisableScreenSaverDebugOptions>& DisableScreenSaverDebugOptionsWindow() {
        return frmDisableScreenSaverDebugOptions;
    }
    TMadeOnUse<TfrmTitleOptions>& TitleOptionsWindow() { return frmTitleOptions; }
    TMadeOnUse<TfrmLogoRatioOptions>& LogoRatioOptionsWindow() { return frmLogoRatioOptions; }
    TMadeOnUse<TfrmExifParameters>& ExifParametersWindow() { return frmExifParameters; }
    TMadeOnUse<TfrmGlobalMapParameters>& GlobalMapParametersWindow() { return frmGlobalMapParameters; }
    TMadeOnUse<TfrmDefaultValues>& DefaultValuesWindow() { return frmDefaultValues; }

    // Once the window has made its controls: the scroll controls get their handlers.
    void Connect(const TOptionControls& controls, TOptionWindow window);

    // ---- option menus, internet mode and restart
    void ToggleOption(const char* helpLabel, bool& option, const char* item) override;
    void mnuImagepreviewwhenloadingClick();
    void mnuSplashDisplayClick();
    void mnuStartWithNoPanoramaClick();
    void mnuShowWaitMessageClick();
    void SetInternetConnectionMode(int mode);
    void ChooseInternetConnectionMode(int mode);
    void SetSignalNewVersionChecks();
    void mnuSignalNewVersionClick(int mode);
    void mnuRegistryClick();
    // False when the new copy could not be started: this one then goes on.
    bool RestartApplication() override;
    static constexpr int kRestartNoticeMs = 2000;
    void ViewerDebugApplied(bool speedBuffer) override;

    // ---- option dialogs
    void mnuGlobalTimerClick();
    void mnuGlobalIncrementClick();
    void mnuStillimagedisplaydurationClick();
    void mnuDebugScreenSaverDisableIntervalClick();
    void mnuTitleClick();
    void mnuLogoClick();
    void mnuExifCoordinatesClick();
    void mnuGlobalMapParametersClick();
    void mnuDefaultValuesClick();

    // ---- about, version history and splash
    void MnuAboutClick();
    void mnuVersionHistoryClick();
    void PlaceSplash();
    void StoreSplashPosition();

    // ---- orientation, mirror and stretch filter
    void ApplyOrientationCommand(int orientation) override;
    void mnuOrientationAutoClick();
    void mnuOrientationHorizontalClick();
    void mnuOrientationVerticalClick();
    void SetMirrorAdded(bool value) override;
    // The mirror's tool button is down: the picture has its mirror image added.
    bool MirrorButtonDown() const { return MirrorButtonDown_; }
    void mnuAddmirrorimageClick();
    void mnuRemoveMirrorImageClick();
    void tlbMirrorClick();
    void UpdateStretchFilterMenu();
    void mnuStretchFilterNearestClick();
    void mnuStretchFilterDraftClick();
    void mnuStretchFilterLinearClick();
    void mnuStretchFilterCosineClick();
    void mnuStretchFilterSplineClick();
    void mnuStretchFilterLanczosClick();
    void mnuStretchFilterMitchellClick();
    void mnuStretchFilterGlobalClick();

    // ---- the scroll settings as slide mode and the settings set them
    void EnableIncrementButtons(bool enabled) override;
    void ShowScrollIncrement() override;
    void SetScrollTimer(int milliseconds) override;
    void SetDirectionButtonsGrouped(bool grouped) override;
    void SetAutoReverseCommand(TAutoReverseMode mode) override;
    void SetPositionDisplayMode(TPositionDisplay mode) override;
    // Sets the auto-scroll box, which runs its handler when the state changes.
    void SetAutoScrollChecked(bool checked) override;
    void HoldAutoScroll(bool hold) override;

    // ---- what shows the scroll beside the picture
    void SwapDirectionButtons() override;
    void ShowReversalStops(bool shown) override;
    bool MarkersShowWholePicture() const override;
    void RepaintPositionBar() override;

    // ---- the auto-scroll switch and the direct-display command
    void chbAutoScrollClick();
    void SetDirectDisplayCommand(int mode);
    void mnuDirectDisplayAutoClick();
    void mnuDirectDisplayOffClick();
    void MnuDirectDisplayOnClick();

    // ---- scroll controls, and the keys and read-outs that run them
    void sbtASLeftClick();
    void sbtASRightClick();
    void sbtASLeftMouseDown();
    void sbtASRightMouseDown();
    void sbtMouseUp();
    void sbtMoinsMouseDown();
    void sbtPlusMouseDown();
    void sbtTimerMoinsMouseDown();
    void sbtTimerPlusMouseDown();
    void SetScrollDirectionKeysInverted(bool value);
    void mnuInvertscrolldirectionkeysClick();
    void lblScrollIncrementClick();
    void lblScrollTimerClick();
    void AskForReset();
    void sbtResetPositionClick();
    void GoToEnd();
    void PageStep(int direction);
    // The keys * + - / of every window change the increment; Space and Ctrl the scroll.
    void ApplyIncrementKey(QChar key);
    void ToggleAutoScroll();
    void ToggleScrollDirection();

    // ---- position read-out and the scroll options of the menus
    void mnuDisplayPositionInImageNoneClick();
    void mnuDisplayPositionInImagePixelsClick();
    void mnuDisplayPositionInImageFrameClick();
    void mnuSynchronizeOnFrameClick();
    void mnuAdaptWindowsTimerClick();
    void mnuAllowimagedragginginfullscreenClick();
    void mnuAllowDraggingWhileCompleteImageVisibleClick();
    void mnuLinkMirrorToAutoReverseClick();
    void mnuReverseDelayClick();
    void mnuBackgroundcolorClick();

private:
    void ApplyMirrorCommand(bool add);
    void SetStretchFilterCommand(int filter);
    // Values only viewer debug allows are brought back into range.
    void LeaveViewerDebugValues();
    int RunOptionDialog(QDialog& dialog, const char* kind);
    void PlaceValueDialog(TValueDialog& dialog);
    bool RunGlobalValueDialog(TGlobalValueDialog& dialog, const char* kind, bool& enabled, int& value);
    TDefaultPictureValues CurrentDefaultValues() const;
    void TakeDefaultValues(const TDefaultPictureValues& values);

    // The button's action repeats while it is held.
    void StartRepeat(QWidget* button, void (TOptionCommands::*action)());
    void RepeatStepLeft();
    void RepeatStepRight();
    void RepeatIncrementDown();
    void RepeatIncrementUp();
    void RepeatTimerDown();
    void RepeatTimerUp();
    int MinimumScrollTimer() { return services_.Program().IsViewerDebug() ? 0 : 1; }
    void ApplyScrollTimerChange();
    std::array<QWidget*, 4> TimerControls() const;

    QWidget& window_;
    TViewerServices& services_;
    ViewerSettings& settings_;
    TViewerMenus& menus_;
    TScrolling& scrolling_;
    TWindowLayout& layout_;
    TWindowPlacement& placement_;
    TPicturePreparation& preparation_;
    TDisplayEngine& engine_;
    TFileOpening& fileOpening_;
    TPictureInformation& pictureInformation_;
    TVersionCheck& versionCheck_;
    TViewerHelp& help_;
    TScreenSaverLink& screenSaverLink_;
    TCompleteImageOverview& overview_;
    TViewerDialogs& dialogs_;
    TOptionInfoWindows infoWindows_;
    TOptionControls controls_;
    TOptionWindow windowHooks_;
    bool MirrorButtonDown_ = false;
    // The option dialogs, made at their first use.
    TMadeOnUse<TfrmAutoReverseOptions> frmAutoReverseOptions{"frmAutoReverseOptions"};
    TMadeOnUse<TfrmIncrement> frmIncrement{"frmIncrement"};
    TMadeOnUse<TfrmTimer> frmTimer{"frmTimer"};
    TMadeOnUse<TfrmGlobalTimerOptions> frmGlobalTimerOptions{"frmGlobalTimerOptions"};
    TMadeOnUse<TfrmGlobalIncrementOptions> frmGlobalIncrementOptions{"frmGlobalIncrementOptions"};
    TMadeOnUse<TfrmStillImageDisplayOptions> frmStillImageDisplayOptions{"frmStillImageDisplayOptions"};
    TMadeOnUse<TfrmDisableScreenSaverDebugOptions> frmDisableScreenSaverDebugOptions{
        "frmDisableScreenSaverDebugOptions"};
    TMadeOnUse<TfrmTitleOptions> frmTitleOptions{"frmTitleOptions"};
    TMadeOnUse<TfrmLogoRatioOptions> frmLogoRatioOptions{"frmLogoRatioOptions"};
    TMadeOnUse<TfrmExifParameters> frmExifParameters{"frmExifParameters"};
    TMadeOnUse<TfrmGlobalMapParameters> frmGlobalMapParameters{"frmGlobalMapParameters"};
    TMadeOnUse<TfrmDefaultValues> frmDefaultValues{"frmDefaultValues"};
};

}  // namespace lmv
