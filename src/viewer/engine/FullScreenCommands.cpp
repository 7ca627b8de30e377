// Entering and leaving full screen: the picture control and the scroll
// controls move into the full-screen window and back, the display mode
// switches, the main window hides and comes back where it was.
#include <filesystem>

#include <QApplication>
#include <QCursor>
#include <QLabel>

#include "platform/Image32View.h"
#include "shared/DesktopFunctions.h"
#include "shared/VirtualScreen_fm.h"
#include "viewer/engine/FullScreen_fm.h"
#include "viewer/shell/ControlPanelLayout.h"
#include "viewer/help/Help_fm.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/texts/InfoWindows_fm.h"

namespace lmv {

void TfrmLumivista::ConnectFullScreen() {
    frmFullScreen->SetFullScreenCloseHandler([this] { FullScreenClosed(); });
    frmFullScreen->SetFullScreenClickHandler([this] { LeaveFullScreen(); });
    frmFullScreen->SetPanelHiddenHandler([this] { ResetCursorTracking(); });
    frmFullScreen->SetFullScreenToggleScrollHandler([this] { ToggleAutoScroll(); });
    frmFullScreen->SetFullScreenReverseHandler([this] { ToggleScrollDirection(); });
    frmFullScreen->SetFullScreenGoToStartHandler([this] { sbtResetPositionClick(); });
    frmFullScreen->SetFullScreenGoToEndHandler([this] { GoToEnd(); });
    frmFullScreen->SetFullScreenIncrementKeyHandler([this](QChar key) { ApplyIncrementKey(key); });
    frmFullScreen->SetFullScreenPageStepHandler([this](int direction) { PageStep(direction); });
    frmFullScreen->SetLoadImageHandler([this] { MnuLoadimageClick(); });
    frmFullScreen->SetKeyCommandHandler([this] { return KeyContext(); },
                                        [this](const TKeyAction& action, QChar key) {
                                            RunKeyCommand(TKeyWindow::FullScreen, action, key);
                                        });
    frmFullScreen->SetCursorHandlers([this] { HideCursor(); }, [this] { ShowCursorAgain(); });
    frmFullScreen->SetScreenSaverHandler([this](bool enable) { SetScreenSaverSuppression(enable); });
}

void TfrmLumivista::mnuFullScreenClick() {
    if (CheckContextHelp("lblHelp570")) return;
    frmVirtualScreen->SetDisplayContext(TDisplayContext::FullScreenViewer);
    std::error_code error;
    if (!ImageFileName.empty() && !std::filesystem::is_regular_file(ImageFileName, error)) ImageFileName.clear();
    if (ImageFileName.empty()) {
        frmVirtualScreen->SetDisplayContext(TDisplayContext::WindowedViewer);
        if (Initialising) LoadAndDisplayImage(ImageFileName, AddMirror, false, PositionInImage, StretchFilter);
        return;
    }
    // The command also runs in full screen (a picture loaded with full-screen
    // loading on): what the window had is kept from the first entry only.
    if (!frmFullScreen->isVisible()) {
        SavedControlGeometry = ImageAffichee->geometry();
        WindowPositionAtEntry = pos();
        HelpVisibleAtEntry = frmHelp.IsVisible();
        if (HelpVisibleAtEntry) HelpPositionAtEntry = frmHelp->pos();
    }
    frmFullScreen->TakeImageControl(ImageAffichee);
    frmFullScreen->DisableScreenSaverMode = DisableScreenSaver;
    frmFullScreen->CompleteImageKeyBlocked = ImageDraggingWhileCompleteImageVisible;
    frmFullScreen->SetColourWords(Texts().txtColourWords, Texts().txtColourWords24, Texts().txtTrueColourWords);
    DisplayModes_.SwitchFullScreenDisplayMode(true);
    // A switched mode under 480 lines leaves no room for the loading text.
    const int modeHeight = DisplayModes_.SwitchedModeHeight();
    frmFullScreen->SetLoadingText(modeHeight == 0 || modeHeight >= 480 ? frmWaiting->WaitText() : QString());
    CenterLoadingLabel();
    frmFullScreen->PlaceButtonPanel();
    ShowFullScreenWindow();
    SetScreenSaverSuppression(!(DisableScreenSaver == dsShowAndFullScreen || DisableScreenSaver == dsAlways));
    // The scroll controls in the full-screen panel; a narrow screen gets the narrow layout.
    LayOutScrollPanel(frmVirtualScreen->GetVirtualWidth() < kWideFullScreenFrom);
    frmFullScreen->SetFullScreenPanelLocation(ControlPanelLocation);
    frmFullScreen->TakeScrollPanel(pnlScroll, pnlScroll->width() + kFullScreenPanelMargin);
    hide();
    WasFullScreen = FullScreen;
    FullScreen = true;
    LoadAndDisplayImage(ImageFileName, AddMirror, false, PositionInImage, EffectiveStretchFilter());
    if (IncrementFromWidth) lblScrollIncrement->setText(QString::number(VisibleLength()));
}

// Over the virtual screen when it is in use, else over the whole screen.
void TfrmLumivista::ShowFullScreenWindow() {
    frmFullScreen->setGeometry(frmVirtualScreen->GetVirtualLeft(), frmVirtualScreen->GetVirtualTop(),
                               frmVirtualScreen->GetVirtualWidth(), frmVirtualScreen->GetVirtualHeight());
    if (frmVirtualScreen->IsVirtualScreenActive())
        frmFullScreen->show();
    else
        frmFullScreen->showFullScreen();
    frmFullScreen->raise();
    frmFullScreen->activateWindow();
    frmFullScreen->setFocus();
}

void TfrmLumivista::CenterLoadingLabel() { frmFullScreen->CenterLoadingLabel(frmVirtualScreen->OpenPopupsInFirstScreen()); }

// A click while the cursor shows is the start of a drag, not a request to leave.
void TfrmLumivista::LeaveFullScreen() {
    if (IsCursorVisible() || !frmFullScreen->isVisible()) return;
    LeavingFullScreen = true;
    show();
    frmFullScreen->HidePanels();
    frmFullScreen->close();
    frmFullScreen->HideControlPanel();
    pnlScroll->setParent(pnlControl);
    pnlScroll->move(pnlScroll->x(), 1);
    pnlScroll->show();
    PlaceControlPanel();
    FitWindowToDimensions();
    repaint();
    FullScreenJustLeft = true;
    LoadAndDisplayImage(ImageFileName, AddMirror, false, PositionInImage, EffectiveStretchFilter());
}

void TfrmLumivista::FullScreenClosed() {
    // Closed by its exit button or Alt+F4: the viewer ends.
    if (!LeavingFullScreen) {
        close();
        return;
    }
    LeavingFullScreen = false;
    ImageAffichee->setParent(ClientArea);
    ImageAffichee->setVisible(!DirectDisplay);
    LayOutScrollPanel(false);
    DisplayModes_.SwitchFullScreenDisplayMode(false);
    frmVirtualScreen->SetDisplayContext(TDisplayContext::WindowedViewer);
    if (HelpVisibleAtEntry) frmHelp->move(HelpPositionAtEntry);
    FullScreen = false;
    // A switched screen was smaller: the window manager may have moved the window meanwhile.
    if (CentreAfterFullScreen) {
        CentreAfterFullScreen = false;
        move((WorkAreaWidth() - WindowWidth() + 1) / 2 + WorkAreaLeft(),
             (WorkAreaHeight() - WindowHeight() + 1) / 2 + WorkAreaTop());
    } else {
        move(WindowPositionAtEntry);
    }
    ImageAffichee->setGeometry(SavedControlGeometry);
    ImageAffichee->move((ClientWidth() - ImageAffichee->width() + 1) / 2, ImageAffichee->y());
    ShowCursorAgain();
}

void TfrmLumivista::mnuFullScreenLoadingClick() {
    if (CheckContextHelp("lblHelp653")) return;
    FullScreenLoading = !FullScreenLoading;
    SetMenuChecked("mnuFullScreenLoading", FullScreenLoading);
    if (FullScreenLoading) mnuFullScreenClick();
}

void TfrmLumivista::HideCursor() {
    if (!CursorHidden) QApplication::setOverrideCursor(Qt::BlankCursor);
    CursorHidden = true;
}

void TfrmLumivista::ShowCursorAgain() {
    if (CursorHidden) QApplication::restoreOverrideCursor();
    CursorHidden = false;
}

void TfrmLumivista::RestoreFullScreenCursor() {
    if (!frmFullScreen->isVisible()) return;
    if (frmFullScreen->ControlPanelVisible())
        frmFullScreen->PutCursorOnControlPanel();
    else
        HideCursor();
}

// The pointer kept 3 pixels inside the virtual screen.
QPoint TfrmLumivista::ClampCursorToVirtualScreen() {
    const int left = frmVirtualScreen->GetVirtualLeft();
    const int top = frmVirtualScreen->GetVirtualTop();
    QPoint point = QCursor::pos();
    point.setX(std::max(left + 3, std::min(point.x(), left + frmVirtualScreen->GetVirtualWidth() - 4)));
    point.setY(std::max(top + 3, std::min(point.y(), top + frmVirtualScreen->GetVirtualHeight() - 4)));
    if (point != QCursor::pos()) QCursor::setPos(point);
    return point;
}

}  // namespace lmv
