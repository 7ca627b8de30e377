// What a concern of the viewer (capture, full screen, ...) needs from the rest
// of it: a few small services, each named after what it offers. The main
// window provides them for now; a service moves to the concern that comes to
// own it (the command lock to command enabling)
// and the window hands that concern out instead, so its users do not change.
// A concern adds what it needs to the service it belongs to, or a new small
// service here; never a way to the window itself.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <QPoint>
#include <QSize>
#include <QString>

#include "platform/MadeOnUse.h"
#include "shared/MessageDialog_fm.h"
#include "viewer/settings/DimensionValues.h"
#include "viewer/settings/DisplayGeometry.h"
#include "viewer/settings/PictureRequest.h"

class QAction;
class QDialog;
class QRect;
class QToolButton;
class QWidget;

namespace lmv {

class Bitmap32;
class TfrmFullScreen;
class TfrmVirtualScreen;
enum class TSettingsWrite;
struct TImageParameters;
enum TAutoReverseMode : std::uint8_t;
enum TPositionDisplay : std::uint8_t;
struct TViewerTexts;
struct ViewerSettings;

// The command lock: the commands are greyed while a modal window or a long
// command runs, and only the outermost pair changes them.
class TCommandServices {
public:
    // Nesting: (false, false) before a modal window or long command, (true, false) after it;
    // (true, true) enables them again whatever the depth.
    virtual void EnableCommands(bool enable, bool reset) = 0;
    virtual bool CommandsEnabled() const = 0;

protected:
    ~TCommandServices() = default;
};

// Context help on a command, the interface texts of the menus and the tool bar
// (the menu bar itself is TViewerMenus, which the concerns are given).
class TMenuServices {
public:
    // True when context-help mode showed the label's help: the command stops there.
    virtual bool CheckContextHelp(const char* helpLabel) = 0;
    // A menu item's caption and a tool button's hint in the interface language.
    virtual QString MenuCaption(const char* item) const = 0;
    virtual QString ToolButtonHint(const char* button) const = 0;
    virtual QToolButton* ToolButton(const QString& name) const = 0;

protected:
    ~TMenuServices() = default;
};

// The windows a concern owns are children of the main window, made at their first use.
class TWindowServices {
public:
    virtual QWidget& MainWindow() = 0;
    // A window just made takes the interface texts and the captions of its controls.
    virtual void WindowMade(QWidget& window) = 0;
    // A window made on use, by its object name, and how to make it.
    virtual void WindowMadeOnUse(const char* name, std::function<QWidget*()> make) = 0;
    // True while the settings are read at start.
    virtual bool ReadingSettingsAtStart() const = 0;
    // The scroll controls' panel: in the control panel, or in the full-screen window's.
    virtual QWidget& ScrollPanel() = 0;
    virtual TfrmFullScreen* FullScreenWindow() const = 0;
    // The virtual screen's settings and geometry.
    virtual TfrmVirtualScreen& VirtualScreen() = 0;
    virtual bool IsCompleteImageVisible() const = 0;
    // The frame of the view in the complete-image window.
    virtual void UpdateCompleteImageMarker(bool withSize) = 0;

protected:
    ~TWindowServices() = default;
};

// Arranges the making of one owned window: maker makes it, setUp gives it its
// handlers and values, then it takes the texts.
template <class T>
void MakeOnUse(TWindowServices& windows, TMadeOnUse<T>& window, std::type_identity_t<std::function<T*()>> maker,
               std::type_identity_t<std::function<void(T&)>> setUp) {
    window.SetMaker(std::move(maker), [&windows, setUp = std::move(setUp)](T& made) {
        if (setUp) setUp(made);
        windows.WindowMade(made);
    });
    windows.WindowMadeOnUse(window.Name(), [&window]() -> QWidget* { return window.Get(); });
}

// Modal windows over the picture, and the message dialog.
class TDialogServices {
public:
    virtual void PlaceDialogOverImage(QWidget& form, QWidget* okButton) = 0;
    virtual int Message(const QString& text, TMessageKind kind, TMessageButtons buttons) = 0;
    // Modal with the commands greyed; the picture drawn again after it in direct display.
    virtual int ShowDialogModal(QDialog& dialog, const char* kind) = 0;

protected:
    ~TDialogServices() = default;
};

// The picture shown: what its preparation worked out, and the control that shows it.
class TDisplayServices {
public:
    virtual const TDisplayGeometry& DisplayGeometry() const = 0;
    // The buffer holds the picture prepared last and may be drawn.
    virtual bool DisplayReady() const = 0;
    virtual QSize PictureControlSize() const = 0;
    virtual const Bitmap32& DisplayBuffer() const = 0;
    virtual void DisplayAtPosition(int position, bool markerOnly) = 0;
    // The length of the picture the view shows along the scroll.
    virtual int VisibleLength() const = 0;

protected:
    ~TDisplayServices() = default;
};

// The display dimensions the window and the picture are fitted to.
class TDimensionServices {
public:
    // The dimensions dialog in a capture's look: 1 bitmaps, 2 video.
    virtual void RunDimensionsDialog(int captureMode) = 0;
    virtual TDimensionValues DimensionValues() const = 0;
    // Earlier values back: stored, the window refitted, the picture rebuilt at its position.
    virtual void RestoreDimensions(const TDimensionValues& values) = 0;
    // The dimensions stored as given; nothing refitted.
    virtual void StoreDimensions(const TDimensionValues& values) = 0;
    // The window refitted to the dimensions and the picture rebuilt from its start;
    // for a new slide size also centred on the work area, the rebuild marked as a dimension command's.
    virtual void RefitForSlides(bool newSlideSize) = 0;

protected:
    ~TDimensionServices() = default;
};

// The scroll and the clocks that drive it.
class TScrollServices {
public:
    virtual bool IsAutoScrollActive() const = 0;
    virtual bool AutoReverseInForce() const = 0;
    // A command that must not race the scrolling pauses it and resumes it after.
    virtual void PauseScrolling() = 0;
    virtual void ResumeScrolling() = 0;
    // The increment read-out shows one view's length, the step in slide mode.
    virtual void ShowSlideIncrement() = 0;
    // The increment shown over the picture is hidden (its clock stopped).
    virtual void HideOnScreenIncrement() = 0;
    // The frame-rate read-out and its accuracy bar empty while the scroll is held.
    virtual void ClearFrameRateReadOut() = 0;

protected:
    ~TScrollServices() = default;
};

// ---- window layout and command enabling

// The window's layout as the other concerns change it.
class TLayoutServices {
public:
    virtual void KeepWindowOnWorkArea() = 0;
    // The window and the picture control sized by the dimension values.
    virtual void FitWindowToDimensions() = 0;
    // The main window centred on the work area.
    virtual void CentreWindow() = 0;
    // The controls full screen borrows from the main window, and their places there.
    virtual QWidget& ImageControl() = 0;
    // The scroll controls in the wide layout, or in the narrow one of a small full screen.
    virtual void LayOutScrollPanel(bool narrow) = 0;
    // Back on the control panel, at its place.
    virtual void ReturnScrollPanel() = 0;
    // Back in the client area, hidden in direct display.
    virtual void ReturnImageControl() = 0;
    // The picture control at its windowed geometry, centred across the client area.
    virtual void PlaceImageControl(const QRect& geometry) = 0;

protected:
    ~TLayoutServices() = default;
};

// The window's place as the other concerns change it.
class TPlacementServices {
public:
    // The "Fit to desktop" button, pressed exactly when both sizes come from the screen.
    virtual void ShowFitToDesktopPressed(bool pressed) = 0;
    // Where a window over the picture may stand.
    virtual QRect DialogArea() const = 0;

protected:
    ~TPlacementServices() = default;
};

class TFullScreenServices {
public:
    virtual void mnuFullScreenClick() = 0;
    // The pointer hidden over full screen, shown for a message and hidden again.
    virtual bool IsCursorVisible() const = 0;
    virtual void ShowCursorAgain() = 0;
    virtual void HideCursor() = 0;
    // After a window over full screen: the pointer back on the panel, or hidden with it.
    virtual void RestoreFullScreenCursor() = 0;
    // The full-screen "loading" label, for a changed virtual screen.
    virtual void CenterLoadingLabel() = 0;
    // A picture chosen while full screen shows: the screen cleared for it.
    virtual void ClearForChosenPicture() = 0;
    // Full screen ended and rebuilt the picture for the window: the end of
    // the resize that follows rebuilds nothing.
    virtual bool JustLeft() const = 0;
    // The window was resized since: the next end of a resize rebuilds again.
    virtual void WindowResized() = 0;

protected:
    ~TFullScreenServices() = default;
};

// The program: its name, its debug switch, its start and restart.
class TProgramServices {
public:
    virtual const std::string& ProgramName() const = 0;
    virtual bool IsViewerDebug() const = 0;
    // The settings are being read at start: the layout changes visibility only.
    virtual bool IsSettingsLoading() const = 0;
    virtual bool IsAfterCreateDone() const = 0;

protected:
    ~TProgramServices() = default;
};

// The option commands other concerns run.
class TOptionServices {
public:
    // A setting's command flips it and its item's check mark; the next full write stores it.
    virtual void ToggleOption(const char* helpLabel, bool& option, const char* item) = 0;
    // The debug code was applied: what shows only in viewer debug (the speed
    // buffer in place of the position bar among them) follows it.
    virtual void ViewerDebugApplied(bool speedBuffer) = 0;
    // False when the new copy could not be started.
    virtual bool RestartApplication() = 0;
    virtual void ApplyOrientationCommand(int orientation) = 0;
    virtual void SetMirrorAdded(bool value) = 0;

protected:
    ~TOptionServices() = default;
};

// The sound the viewer plays.
class TSoundServices {
public:
    virtual bool IsSoundCardPresent() const = 0;
    // A sound file becomes the current sound; false for any other file.
    virtual bool OpenSoundFile(const std::string& file) = 0;

protected:
    ~TSoundServices() = default;
};

// ---- full screen and its display modes

// The settings written to the store: the shared subset at once, or the full set.
class TSettingsStoreServices {
public:
    virtual void WriteSettings(TSettingsWrite which) = 0;

protected:
    ~TSettingsStoreServices() = default;
};

// The display mode full screen runs in.
class TDisplayModeServices {
public:
    // Entering switches to the mode the menus accepted, when there is one;
    // leaving puts the desktop's mode back whenever it was switched.
    virtual void SwitchFullScreenDisplayMode(bool enter) = 0;
    // The height full screen switched the display to; 0 when it kept the desktop's mode.
    virtual int SwitchedModeHeight() const = 0;
    // False while full screen holds a switched mode, whatever the menus say meanwhile.
    virtual bool InDefaultMode() const = 0;
    // The display-modes dialog, under which the window keeps its size.
    virtual bool DialogVisible() const = 0;

protected:
    ~TDisplayModeServices() = default;
};

// The help window keeps its place while full screen lasts.
class THelpServices {
public:
    // Where the help window shows; none while it is hidden.
    virtual std::optional<QPoint> HelpWindowPlace() const = 0;
    virtual void MoveHelpWindow(QPoint place) = 0;
    // The help window a failed load opened comes to the front with the next file opened.
    virtual void RaiseHelpWindow() = 0;

protected:
    ~THelpServices() = default;
};

// ---- opening files and the history, sound

// A file dialog of any command shows: a second viewer's command waits for its end.
class TFileDialogServices {
public:
    virtual void FileDialogShown(bool open) = 0;
    // A picture another window chose is opened as the file command opens it.
    virtual void OpenChosenPicture(const std::string& picture) = 0;
    // When the current picture's file has gone (its disk unmounted, its folder
    // removed): the user is told which file, and the window shows no picture,
    // as after a picture that cannot be read. True then.
    virtual bool ReportGonePicture() = 0;

protected:
    ~TFileDialogServices() = default;
};

// The values a picture opens with: from its parameter file, the defaults or a history entry.
class TPictureParameterServices {
public:
    virtual void ReadImageParameters(bool applyDisplay, bool ignoreFile) = 0;
    virtual void ApplyDisplayState(const TImageParameters& display, bool alwaysSetMirror) = 0;
    // The position a parameter file locked holds no longer.
    virtual void UnlockPosition() = 0;

protected:
    ~TPictureParameterServices() = default;
};

// What a second viewer's command line finds in this one.
class THandOverServices {
public:
    // The start is under way or a picture is being prepared: a hand-over waits for its end.
    virtual bool HandOversWait() const = 0;
    // The capture, full screen, an application message or the import would be cut short.
    virtual bool RefusesHandOver() const = 0;
    // The secondary windows made so far, each with whether it is cancelled as a modal one.
    virtual std::vector<std::pair<QWidget*, bool>> SecondaryWindows() = 0;
    // The window was closed before the message loop ran.
    virtual bool ClosedBeforeRun() const = 0;

protected:
    ~THandOverServices() = default;
};

// The screen saver: the system's, held off while the viewer shows, and ours as the files opened reach it.
class TScreenSaverServices {
public:
    // True lets the system screen saver run again.
    virtual void SetScreenSaverSuppression(bool enable) = 0;
    virtual bool ImageListHasImages() = 0;
    virtual void StartScreenSaver(bool show, bool viewerClosing) = 0;
    // After a question, the export file's settings replace the screen saver's.
    virtual void ImportExportFile(const std::string& path) = 0;
    // "SSCONFIG" or "SSPREVIEW" handed over by a second viewer.
    virtual void RunScreenSaverCommand(const std::string& command) = 0;
    // The desktop's screen-saver settings list the screen saver found.
    virtual void ListScreenSaverOnDesktop() = 0;

protected:
    ~TScreenSaverServices() = default;
};

// ---- file associations

// ---- slide show

// The scroll settings slide mode switches, each set as its own command sets it.
class TScrollSettingServices {
public:
    // The increment buttons, greyed in slide mode.
    virtual void EnableIncrementButtons(bool enabled) = 0;
    // The increment read-out shows the step outside slide mode.
    virtual void ShowScrollIncrement() = 0;
    virtual void SetScrollTimer(int milliseconds) = 0;
    virtual void SetDirectionButtonsGrouped(bool grouped) = 0;
    virtual void SetAutoReverseCommand(TAutoReverseMode mode) = 0;
    virtual void SetPositionDisplayMode(TPositionDisplay mode) = 0;
    // Sets the auto-scroll box, which runs its handler when the state changes.
    virtual void SetAutoScrollChecked(bool checked) = 0;
    // While the whole picture fits: auto scroll held (the next tick skipped), or back as the user chose it.
    virtual void HoldAutoScroll(bool hold) = 0;

protected:
    ~TScrollSettingServices() = default;
};


// ---- scrolling and auto reverse

// What shows the scroll beside the picture.
class TScrollIndicatorServices {
public:
    // The direction button that is down changes at a turn (a radio pair while auto scroll is on).
    virtual void SwapDirectionButtons() = 0;
    // The position bar's stops at the picture's ends, where auto reverse turns.
    virtual void ShowReversalStops(bool shown) = 0;
    // The position bar's markers span the whole bar: the whole picture is in view.
    virtual bool MarkersShowWholePicture() const = 0;
    // The position bar drawn at once, during a drag.
    virtual void RepaintPositionBar() = 0;

protected:
    ~TScrollIndicatorServices() = default;
};

class TViewerServices {
public:
    virtual ViewerSettings& Settings() = 0;
    virtual const TViewerTexts& Texts() const = 0;
    virtual TCommandServices& Commands() = 0;
    virtual TMenuServices& Menus() = 0;
    virtual TWindowServices& Windows() = 0;
    virtual TDialogServices& Dialogs() = 0;
    virtual TDisplayServices& Display() = 0;
    virtual TDimensionServices& ImageDimensions() = 0;
    virtual TScrollServices& Scrolling() = 0;
    virtual TLayoutServices& WindowLayout() = 0;
    virtual TPlacementServices& WindowPlacement() = 0;
    virtual TFullScreenServices& FullScreenMode() = 0;
    virtual TProgramServices& Program() = 0;
    virtual TOptionServices& OptionCommands() = 0;
    virtual TSoundServices& Sound() = 0;
    virtual TSettingsStoreServices& SettingsStore() = 0;
    virtual TDisplayModeServices& DisplayModeSwitch() = 0;
    virtual THelpServices& Help() = 0;
    virtual TPictureParameterServices& PictureParameters() = 0;
    virtual THandOverServices& HandOvers() = 0;
    virtual TScreenSaverServices& ScreenSaver() = 0;
    virtual TFileDialogServices& FileDialogs() = 0;
    virtual TScrollSettingServices& ScrollSettings() = 0;
    virtual TScrollIndicatorServices& ScrollIndicators() = 0;

protected:
    ~TViewerServices() = default;
};

}  // namespace lmv
