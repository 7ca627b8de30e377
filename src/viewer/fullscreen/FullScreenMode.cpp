/*
 * Moves the viewer into full screen and back, and runs the hidden cursor there. MakeWindow comes
 * first, since the other methods use the window it creates. Entering lends the picture control and
 * scroll panel to that window, switches the display and hides the main window. Leaving happens in
 * two halves: LeaveFullScreen sets a flag and closes the window, and its close handler,
 * FullScreenClosed, returns the picture control and the display, or ends the viewer if the flag is
 * not set. CursorHidden_, CursorRestPoint and tmrCursor together decide when the cursor hides and
 * what movement brings it back.
 */
#include "viewer/fullscreen/FullScreenMode.h"
#include "viewer/picture/PicturePreparation.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include <QApplication>
#include <QCursor>

#include "shared/VirtualScreen_fm.h"
#include "viewer/display/Scrolling.h"
#include "viewer/fullscreen/FullScreen_fm.h"
#include "viewer/menus/ViewerMenus.h"
#include "viewer/overview/CompleteImageOverview.h"
#include "viewer/overview/CompleteImage_fm.h"
#include "viewer/picture/FileOpening.h"
#include "viewer/settings/ViewerServices.h"
#include "viewer/settings/ViewerSettings.h"
#include "viewer/texts/ViewerTexts.h"
#include "viewer/web/PictureInformation.h"
#include "viewer/web/VersionCheck.h"
#include "viewer/web/WebServices.h"
#include "viewer/window/ControlPanelLayout.h"

namespace lmv {

TFullScreenMode::TFullScreenMode(TViewerServices& services, TViewerMenus& menus, TPicturePreparation& preparation,
                                 TScrolling& scrolling, TCompleteImageOverview& overview, TWebServices& web,
                                 TVersionCheck& versionCheck, TPictureInformation& pictureInformation,
                                 TFileOpening& fileOpening)
    : services_(services),
      menus_(menus),
      preparation_(preparation),
      scrolling_(scrolling),
      overview_(overview),
      web_(web),
      versionCheck_(versionCheck),
      pictureInformation_(pictureInformation),
      fileOpening_(fileOpening) {}

// Creates the window as a child of the main window and wires its events to this class. The hooks
// are stored first and must contain a callable aboutWindowIfMade, because tmrCursorTimer calls it
// without a check.
TfrmFullScreen& TFullScreenMode::MakeWindow(TFullScreenWindowHooks hooks) {
    windowHooks_ = std::move(hooks);
    QWidget& mainWindow = services_.Windows().MainWindow();
    frmFullScreen = new TfrmFullScreen(&mainWindow, services_.Windows().VirtualScreen());
    frmFullScreen->SetFullScreenCloseHandler([this] { FullScreenClosed(); });
    frmFullScreen->SetFullScreenClickHandler([this] { LeaveFullScreen(); });
    frmFullScreen->SetCursorHandlers([this] { HideCursor(); }, [this] { ShowCursorAgain(); });
    frmFullScreen->SetPanelHiddenHandler([this] { ResetCursorTracking(); });
    tmrCursor.setParent(&mainWindow);
    tmrCursor.setObjectName("tmrCursor");
    // Five seconds without a restart and the cursor may hide. The timer repeats by default, so
    // tmrCursorTimer stops it itself.
    tmrCursor.setInterval(5000);
    QObject::connect(&tmrCursor, &QTimer::timeout, &mainWindow, [this] { tmrCursorTimer(); });
    return *frmFullScreen;
}

// Enters full screen, or refreshes it when it is already showing. The order matters: the old
// geometry is saved before the picture control moves, the display switches before the window takes
// its size, and the picture is loaded last for the final layout.
void TFullScreenMode::mnuFullScreenClick() {
    if (services_.Menus().CheckContextHelp("lblHelp570")) return;
    ViewerSettings& settings = services_.Settings();
    TfrmVirtualScreen& screen = services_.Windows().VirtualScreen();
    TPicturePreparation& preparation = preparation_;
    // Set before anything else is decided, so each early return below has to put the windowed
    // context back.
    screen.SetDisplayContext(TDisplayContext::FullScreenViewer);
    const bool starting = services_.Windows().ReadingSettingsAtStart();
    std::error_code error;
    // At the start a picture that no longer exists is dropped without a message; later the file
    // dialogs report it. The error_code overload keeps an unreadable path from throwing.
    if (starting && !settings.ImageFileName.empty() && !std::filesystem::is_regular_file(settings.ImageFileName, error))
        settings.ImageFileName.clear();
    if (!starting && services_.FileDialogs().ReportGonePicture()) {
        screen.SetDisplayContext(TDisplayContext::WindowedViewer);
        return;
    }
    // Without a picture there is no full screen. At the start the preparation still runs, as no
    // other step of this command would do it.
    if (settings.ImageFileName.empty()) {
        screen.SetDisplayContext(TDisplayContext::WindowedViewer);
        if (starting)
            preparation.LoadAndDisplayImage(
                TPictureRequest::CurrentPicture(settings, settings.PositionInImage, settings.StretchFilter));
        return;
    }
    TLayoutServices& layout = services_.WindowLayout();
    QWidget& mainWindow = services_.Windows().MainWindow();
    // The command also runs in full screen (a picture loaded with full-screen
    // loading on): what the window had is kept from the first entry only.
    if (!frmFullScreen->isVisible()) {
        SavedControlGeometry_ = layout.ImageControl().geometry();
        WindowPositionAtEntry_ = mainWindow.pos();
        // Stays empty when there is no help window place to keep; FullScreenClosed then moves
        // nothing.
        HelpPositionAtEntry_ = services_.Help().HelpWindowPlace();
    }
    frmFullScreen->TakeImageControl(&layout.ImageControl());
    frmFullScreen->DisableScreenSaverMode = settings.DisableScreenSaver;
    frmFullScreen->CompleteImageKeyBlocked = settings.ImageDraggingWhileCompleteImageVisible;
    const TViewerTexts& texts = services_.Texts();
    frmFullScreen->SetColourWords(texts.txtColourWords, texts.txtColourWords24, texts.txtTrueColourWords);
    TDisplayModeServices& modes = services_.DisplayModeSwitch();
    // Comes before the loading text and the window's geometry, which both depend on the mode now
    // in force. If the switch is refused, the rest goes on in the desktop's mode.
    modes.SwitchFullScreenDisplayMode(true);
    // A switched mode under 480 lines leaves no room for the loading text.
    const int modeHeight = modes.SwitchedModeHeight();
    // Height 0 means the display was not switched, so the text is shown. A switched height of 480
    // also shows it, while 400 gives an empty text.
    frmFullScreen->SetLoadingText(modeHeight == 0 || modeHeight >= 480 ? preparation_.WaitText() : QString());
    CenterLoadingLabel();
    frmFullScreen->PlaceButtonPanel();
    ShowFullScreenWindow();
    services_.ScreenSaver().SetScreenSaverSuppression(
        !(settings.DisableScreenSaver == dsShowAndFullScreen || settings.DisableScreenSaver == dsAlways));
    // The scroll controls in the full-screen panel; a narrow screen gets the narrow layout.
    layout.LayOutScrollPanel(screen.GetVirtualWidth() < kWideFullScreenFrom);
    frmFullScreen->SetFullScreenPanelLocation(settings.ControlPanelLocation);
    QWidget& scrollPanel = services_.Windows().ScrollPanel();
    // The width is read after LayOutScrollPanel has chosen the wide or narrow layout, so the
    // panel's holder fits the layout in use.
    frmFullScreen->TakeScrollPanel(&scrollPanel, scrollPanel.width() + kFullScreenPanelMargin);
    // Hidden only once the full-screen window is up, so the viewer has a window showing
    // throughout.
    mainWindow.hide();
    // Must be read before the next line overwrites it: the loader wants the state before this
    // entry. A repeat of the command within full screen thus records true.
    WasFullScreen_ = settings.FullScreen;
    settings.FullScreen = true;
    preparation.LoadAndDisplayImage(
        TPictureRequest::CurrentPicture(settings, settings.PositionInImage, preparation.EffectiveStretchFilter()));
    if (settings.IncrementFromWidth) services_.Scrolling().ShowSlideIncrement();
}

void TFullScreenMode::ShowFullScreenWindow() {
    const TfrmVirtualScreen& screen = services_.Windows().VirtualScreen();
    frmFullScreen->setGeometry(screen.GetVirtualLeft(), screen.GetVirtualTop(), screen.GetVirtualWidth(),
                               screen.GetVirtualHeight());
    // An active virtual screen has its own rectangle, which the geometry set above must keep;
    // showFullScreen would let the window system fit the window to one monitor.
    if (screen.IsVirtualScreenActive())
        frmFullScreen->show();
    else
        frmFullScreen->showFullScreen();
    frmFullScreen->raise();
    frmFullScreen->activateWindow();
    frmFullScreen->setFocus();
}

// Lays everything out again without saving positions or switching the display, since full screen
// goes on. The window is sized first because the panels and the label are placed within it, and
// the picture is then prepared for the new size.
void TFullScreenMode::DesktopChanged() {
    const ViewerSettings& settings = services_.Settings();
    const TfrmVirtualScreen& screen = services_.Windows().VirtualScreen();
    ShowFullScreenWindow();
    services_.WindowLayout().LayOutScrollPanel(screen.GetVirtualWidth() < kWideFullScreenFrom);
    frmFullScreen->PlaceFullScreenPanel(true);
    frmFullScreen->SetFullScreenPanelLocation(settings.ControlPanelLocation);
    frmFullScreen->PlaceButtonPanel();
    CenterLoadingLabel();
    TPicturePreparation& preparation = preparation_;
    preparation.LoadAndDisplayImage(
        TPictureRequest::CurrentPicture(settings, settings.PositionInImage, preparation.EffectiveStretchFilter()));
}

void TFullScreenMode::CenterLoadingLabel() {
    frmFullScreen->CenterLoadingLabel(services_.Windows().VirtualScreen().OpenPopupsInFirstScreen());
}

// Without the check a picture chosen in the windowed viewer would clear a window that is not
// showing.
void TFullScreenMode::ClearForChosenPicture() {
    if (frmFullScreen->isVisible()) frmFullScreen->ClearForNextPicture();
}

// A click while the cursor shows is the start of a drag, not a request to leave.
void TFullScreenMode::LeaveFullScreen() {
    if (IsCursorVisible() || !frmFullScreen->isVisible()) return;
    ViewerSettings& settings = services_.Settings();
    TLayoutServices& layout = services_.WindowLayout();
    TPicturePreparation& preparation = preparation_;
    QWidget& mainWindow = services_.Windows().MainWindow();
    // Has to be set before close(), whose handler otherwise takes the close for the user ending
    // the viewer.
    LeavingFullScreen = true;
    // Shown before the full-screen window closes, so the viewer is not left without a window in
    // between.
    mainWindow.show();
    frmFullScreen->HidePanels();
    frmFullScreen->close();
    frmFullScreen->HideControlPanel();
    layout.ReturnScrollPanel();
    layout.FitWindowToDimensions();
    mainWindow.repaint();
    // Set after the window has been shown and fitted, because a WindowResized call during those
    // steps would clear it again.
    FullScreenJustLeft = true;
    preparation.LoadAndDisplayImage(
        TPictureRequest::CurrentPicture(settings, settings.PositionInImage, preparation.EffectiveStretchFilter()));
}

void TFullScreenMode::FullScreenClosed() {
    QWidget& mainWindow = services_.Windows().MainWindow();
    // Closed by its exit button or Alt+F4: the viewer ends.
    if (!LeavingFullScreen) {
        mainWindow.close();
        return;
    }
    // Cleared at once, so that a later close by the exit button ends the viewer again.
    LeavingFullScreen = false;
    TLayoutServices& layout = services_.WindowLayout();
    layout.ReturnImageControl();
    layout.LayOutScrollPanel(false);
    TDisplayModeServices& modes = services_.DisplayModeSwitch();
    // Asked before switching back, since the switch sets the default mode again and the answer
    // would then be true in every case.
    const bool modeWasSwitched = !modes.InDefaultMode();
    modes.SwitchFullScreenDisplayMode(false);
    services_.Windows().VirtualScreen().SetDisplayContext(TDisplayContext::WindowedViewer);
    if (HelpPositionAtEntry_) services_.Help().MoveHelpWindow(*HelpPositionAtEntry_);
    services_.Settings().FullScreen = false;
    // A switched screen was smaller: the window manager may have moved the
    // window into it meanwhile. Otherwise the window stays where the pictures
    // opened in full screen put it.
    if (TakeCentring())
        layout.CentreWindow();
    else if (modeWasSwitched)
        mainWindow.move(WindowPositionAtEntry_);
    // The control goes back to the geometry saved at the first entry, after the window itself has
    // been placed.
    layout.PlaceImageControl(SavedControlGeometry_);
    ShowCursorAgain();
}

void TFullScreenMode::mnuFullScreenLoadingClick() {
    if (services_.Menus().CheckContextHelp("lblHelp653")) return;
    ViewerSettings& settings = services_.Settings();
    settings.FullScreenLoading = !settings.FullScreenLoading;
    menus_.SetMenuChecked("mnuFullScreenLoading", settings.FullScreenLoading);
    // Turning the option on enters full screen at once; turning it off leaves the present display
    // as it is.
    if (settings.FullScreenLoading) mnuFullScreenClick();
}

void TFullScreenMode::ApplySettingsRead() { WasFullScreen_ = services_.Settings().FullScreen; }

bool TFullScreenMode::TakeCentring() { return std::exchange(CentreAfterFullScreen, false); }

void TFullScreenMode::HideCursor() {
    // Qt keeps override cursors on a stack. The flag allows a single push however often this is
    // called, so the one restore in ShowCursorAgain is enough to bring the cursor back.
    if (!CursorHidden_) QApplication::setOverrideCursor(Qt::BlankCursor);
    CursorHidden_ = true;
    // The hidden cursor rests where it is: only a real move brings it back.
    CursorRestPoint = QCursor::pos();
}

void TFullScreenMode::ShowCursorAgain() {
    // Restores only what HideCursor pushed, so an override cursor set elsewhere is not popped by
    // mistake.
    if (CursorHidden_) QApplication::restoreOverrideCursor();
    CursorHidden_ = false;
}

// With the control panel open the user needs the pointer, so it is put there; otherwise it hides.
void TFullScreenMode::RestoreFullScreenCursor() {
    if (!frmFullScreen->isVisible()) return;
    if (frmFullScreen->ControlPanelVisible())
        frmFullScreen->PutCursorOnControlPanel();
    else
        HideCursor();
}

QPoint TFullScreenMode::ClampCursorToVirtualScreen() {
    const TfrmVirtualScreen& screen = services_.Windows().VirtualScreen();
    const int left = screen.GetVirtualLeft();
    const int top = screen.GetVirtualTop();
    QPoint point = QCursor::pos();
    // For a screen starting at 0 and 1920 wide, x is kept between 3 and 1916, three pixels from
    // the edge pixels 0 and 1919. Adding left makes the same rule hold for a screen that does not
    // start at 0.
    point.setX(std::max(left + 3, std::min(point.x(), left + screen.GetVirtualWidth() - 4)));
    point.setY(std::max(top + 3, std::min(point.y(), top + screen.GetVirtualHeight() - 4)));
    // The pointer is moved only when it lay outside the limits, which avoids needless mouse moves.
    if (point != QCursor::pos()) QCursor::setPos(point);
    return point;
}

// ---- the hidden cursor of the full-screen window

void TFullScreenMode::FullScreenCursorMove() {
    if (!services_.Settings().ImageDraggingInFullScreen || !frmFullScreen->isVisible() || !frmFullScreen->PanelHidden) return;
    const QPoint pointer = QCursor::pos();
    if (IsCursorVisible()) {
        // A move while the cursor shows starts the five seconds again, but only if they are
        // already running; a stopped timer stays stopped.
        if (pointer != CursorRestPoint && tmrCursor.isActive()) tmrCursor.start();
        return;
    }
    // A nudge of the desk does not bring the cursor back.
    if (std::abs(pointer.x() - CursorRestPoint.x()) <= 2 && std::abs(pointer.y() - CursorRestPoint.y()) <= 2) return;
    const TfrmVirtualScreen& screen = services_.Windows().VirtualScreen();
    // The cursor reappears in the middle, at (960, 540) on a 1920 by 1080 screen at the origin.
    // The rest point is set before the pointer moves, so the mouse move caused by setPos is not
    // taken for one by the user.
    CursorRestPoint = QPoint(screen.GetVirtualLeft() + screen.GetVirtualWidth() / 2,
                             screen.GetVirtualTop() + screen.GetVirtualHeight() / 2);
    QCursor::setPos(CursorRestPoint);
    ShowCursorAgain();
    tmrCursor.start();
}

void TFullScreenMode::PictureDragEnded() {
    // The check means a drag's end prolongs a running wait but does not begin one.
    if (services_.Settings().ImageDraggingInFullScreen && tmrCursor.isActive()) tmrCursor.start();
}

void TFullScreenMode::tmrCursorTimer() {
    tmrCursor.stop();
    // During a drag the cursor must stay, so another five seconds are waited instead of hiding it.
    if (scrolling_.IsDragging()) {
        tmrCursor.start();
        return;
    }
    // This and the returns below leave the timer stopped, with the cursor showing, because an open
    // panel, window or file dialog needs the pointer.
    if (!frmFullScreen->isVisible() || !frmFullScreen->PanelHidden) return;
    // Either entry may be null when its window has not been made, so the loop tests the pointer
    // first.
    const QWidget* windows[] = {overview_.WindowIfMade(), windowHooks_.aboutWindowIfMade()};
    for (const QWidget* window : windows)
        if (window && window->isVisible()) return;
    if (web_.AnyWindowVisible() || versionCheck_.AnyWindowVisible() || pictureInformation_.AnyWindowVisible()) return;
    if (fileOpening_.IsFileDialogOpen()) return;
    HideCursor();
    // Replaces the rest point HideCursor has just stored, because clamping may have moved the
    // pointer; a stale point would make the next small nudge look like a real move.
    CursorRestPoint = ClampCursorToVirtualScreen();
}

void TFullScreenMode::ResetCursorTracking() {
    tmrCursor.stop();
    // Only picture dragging uses the rest point to wake the cursor, so without that setting the
    // pointer is not touched.
    if (services_.Settings().ImageDraggingInFullScreen) CursorRestPoint = ClampCursorToVirtualScreen();
}

}  // namespace lmv
