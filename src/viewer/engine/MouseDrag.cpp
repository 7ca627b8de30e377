// The mouse on the picture and on the position bar: dragging the picture or
// the position marker, and the right-button commands.
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>

#include "platform/Image32View.h"
#include "viewer/engine/CompleteImage_fm.h"
#include "viewer/engine/FullScreen_fm.h"
#include "viewer/engine/PositionBar.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/ToolBarPanel.h"
#include "viewer/texts/InfoWindows_fm.h"

namespace lmv {

bool TfrmLumivista::IsMarker(QWidget* widget) const {
    return widget == pnlPosInImage->shpScope1 || widget == pnlPosInImage->shpScope2;
}

// The picture, its surround, the no-picture label and the two markers send
// their mouse events to the main window's handlers; the full-screen window
// only its left-button releases.
bool TfrmLumivista::RouteMouseEvent(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* sender = static_cast<QWidget*>(watched);
    if (watched == ToolBar) {
        if (type == QEvent::MouseButtonRelease) ToolBarMouseUp(mouse);
        return false;
    }
    if (watched == lblImagesPerSecond || watched == prbAccuracy) {
        if (type == QEvent::MouseButtonPress) Options_.AskForReset();
        return type == QEvent::MouseButtonPress;
    }
    if (watched == lblScrollIncrement || watched == lblScrollTimer) {
        if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
            watched == lblScrollIncrement ? Options_.lblScrollIncrementClick() : Options_.lblScrollTimerClick();
        return false;
    }
    // The full-screen window's own click (leaving full screen) follows.
    if (watched == FullScreenWindow()) {
        if (type == QEvent::MouseButtonPress)
            FormMouseDown(sender, mouse);
        else if (type == QEvent::MouseMove)
            FormMouseMove(sender, mouse);
        else if (mouse->button() == Qt::LeftButton)
            FormMouseUp(sender, mouse);
        return false;
    }
    // The client area takes what falls on itself (the picture in direct
    // display), not what its panels and labels pass up.
    if (watched == ClientArea) {
        const bool ownDrag = Scrolling_.IsDragSurface(ClientArea) && mouse->button() != Qt::RightButton;
        if (!ownDrag && (type == QEvent::MouseMove || ClientArea->childAt(mouse->position().toPoint()))) return false;
    }
    if (watched != ImageAffichee && watched != ClientArea && watched != lblNoPicture && !IsMarker(sender))
        return false;
    if (type == QEvent::MouseButtonPress)
        FormMouseDown(sender, mouse);
    else if (type == QEvent::MouseMove)
        FormMouseMove(sender, mouse);
    else
        FormMouseUp(sender, mouse);
    return true;
}

void TfrmLumivista::FormMouseDown(QWidget* sender, QMouseEvent* event) {
    if (event->button() == Qt::RightButton && FullScreenWindow()->isVisible()) {
        FullScreenWindow()->ToggleFullScreenPanel();
        if (Settings_.DirectDisplay) Engine_.DisplayAtPosition(Settings_.PositionInImage, false);
        return;
    }
    if (event->button() != Qt::LeftButton || !FullScreenMode_.IsCursorVisible() || Help_.ContextHelpActive()) return;
    if (Settings_.DirectDisplay) Engine_.DisplayAtPosition(Settings_.PositionInImage, false);
    using Hold = TScrolling::TDragHold;
    const Hold hold = sender == pnlPosInImage->shpScope1   ? Hold::FirstMarker
                      : sender == pnlPosInImage->shpScope2 ? Hold::SecondMarker
                                                           : Hold::Picture;
    Scrolling_.BeginDrag(*sender, hold, event->position().toPoint());
}

void TfrmLumivista::FormMouseMove(QWidget* /*sender*/, QMouseEvent* event) {
    FullScreenMode_.FullScreenCursorMove();
    Scrolling_.DragTo(event->position().toPoint());
}

void TfrmLumivista::FormMouseUp(QWidget* /*sender*/, QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        if (!FullScreenWindow()->isVisible() && !Settings_.ImageFileName.empty()) Layout_.ToggleControlPanelAndToolbar();
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    if (Scrolling_.EndDrag()) {
        FullScreenMode_.PictureDragEnded();
        Engine_.ResetFrameRate();
    }
    CheckContextHelp("lblHelp210");
}

}  // namespace lmv
