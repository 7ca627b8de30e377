// Full screen: the picture control and the scroll controls move into the
// full-screen window and back, the display mode switches, the main window
// hides and comes back where it was; and the cursor, which full screen hides.
// It owns the full-screen window and reaches the rest of the viewer only
// through its services.
#pragma once

#include <functional>
#include <optional>

#include <QPoint>
#include <QRect>
#include <QTimer>

#include "viewer/settings/ViewerServices.h"

namespace lmv {

class TCompleteImageOverview;
class TFileOpening;
class TPicturePreparation;
class TScrolling;
class TViewerMenus;
class TPictureInformation;
class TVersionCheck;
class TWebServices;

class TfrmFullScreen;

// What stays the main window's: its about window, over which the cursor stays.
struct TFullScreenWindowHooks {
    std::function<const QWidget*()> aboutWindowIfMade;
};

class TFullScreenMode final : public TFullScreenServices {
public:
    TFullScreenMode(TViewerServices& services, TViewerMenus& menus, TPicturePreparation& preparation,
                    TScrolling& scrolling, TCompleteImageOverview& overview, TWebServices& web,
                    TVersionCheck& versionCheck, TPictureInformation& pictureInformation,
                    TFileOpening& fileOpening);
    TFullScreenMode(const TFullScreenMode&) = delete;
    TFullScreenMode& operator=(const TFullScreenMode&) = delete;

    // Made with the main window, which routes its keys and mouse: the start
    // and every preparation use it. Here it gets its close, its click and its cursor.
    TfrmFullScreen& MakeWindow(TFullScreenWindowHooks hooks);
    // None before it is made.
    TfrmFullScreen* Window() const { return frmFullScreen; }

    void mnuFullScreenClick() override;
    // A click on the picture, sbtWindow or Esc with the panel hidden.
    void LeaveFullScreen();
    void mnuFullScreenLoadingClick();
    // Over the virtual screen when it is in use, else over the whole screen.
    void ShowFullScreenWindow();
    // The full-screen window and its panels laid out again for the desktop as it now is.
    void DesktopChanged();
    void CenterLoadingLabel() override;
    void ClearForChosenPicture() override;

    bool IsCursorVisible() const override { return !CursorHidden_; }
    void HideCursor() override;
    void ShowCursorAgain() override;
    void RestoreFullScreenCursor() override;
    // The pointer kept 3 pixels inside the virtual screen.
    QPoint ClampCursorToVirtualScreen();
    // While the picture can be dragged on the full screen, the cursor hides a
    // while after the last move; a real move, not a nudge, brings it back.
    void FullScreenCursorMove();
    // A drag of the picture ended: the while starts again.
    void PictureDragEnded();
    // The panel hid: the while stops and the cursor rests where it is.
    void ResetCursorTracking();
    // Where the pointer rests, from which a move is told from a nudge.
    void CursorRestsAt(QPoint point) { CursorRestPoint = point; }

    // The settings were read: the loader's previous full screen is the stored one.
    void ApplySettingsRead();
    // Full screen before the last entry, for the loader.
    bool WasFullScreen() const { return WasFullScreen_; }
    // A picture's parameters placed the window: centred (they keep no
    // position), and then again at the end of full screen, or where they say.
    void WindowPlacedForPicture(bool centred) { CentreAfterFullScreen = centred; }
    // True once after a centred placement: the caller centres the window.
    bool TakeCentring();
    // Full screen ended and rebuilt the picture for the window: the end of
    // the resize that follows rebuilds nothing.
    bool JustLeft() const override { return FullScreenJustLeft; }
    // The window was resized since: the next end of a resize rebuilds again.
    void WindowResized() override { FullScreenJustLeft = false; }

private:
    // The window's close: after LeaveFullScreen the window comes back; otherwise the viewer ends.
    void FullScreenClosed();
    void tmrCursorTimer();

    TViewerServices& services_;
    TViewerMenus& menus_;
    TPicturePreparation& preparation_;
    TScrolling& scrolling_;
    TCompleteImageOverview& overview_;
    TWebServices& web_;
    TVersionCheck& versionCheck_;
    TPictureInformation& pictureInformation_;
    TFileOpening& fileOpening_;
    TFullScreenWindowHooks windowHooks_;
    // A child of the main window, gone with it.
    TfrmFullScreen* frmFullScreen = nullptr;
    bool LeavingFullScreen = false;
    bool CentreAfterFullScreen = false;
    bool FullScreenJustLeft = false;
    bool WasFullScreen_ = false;
    // What the window had at the first entry: the help window's place when it showed.
    std::optional<QPoint> HelpPositionAtEntry_;
    QPoint WindowPositionAtEntry_;
    QRect SavedControlGeometry_;
    bool CursorHidden_ = false;
    // A child of the main window, found by its name.
    QTimer tmrCursor;
    QPoint CursorRestPoint;
};

}  // namespace lmv
