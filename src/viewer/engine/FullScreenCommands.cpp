// Entering and leaving full screen, and the hidden cursor there. The
// full-screen window with its own panel and keys arrives with the
// full-screen feature; until then the command shows the picture in the window.
#include <QApplication>
#include <QCursor>

#include "platform/Image32View.h"
#include "shared/VirtualScreen_fm.h"
#include "viewer/engine/FullScreen_fm.h"
#include "viewer/shell/Lumivista_fm.h"

namespace lmv {

void TfrmLumivista::mnuFullScreenClick() {
    FullScreen = false;
    LoadAndDisplayImage(ImageFileName, AddMirror, false, PositionInImage, EffectiveStretchFilter());
}

void TfrmLumivista::LeaveFullScreen() {
    frmFullScreen->hide();
    FullScreen = false;
    ShowCursorAgain();
    LoadAndDisplayImage(ImageFileName, AddMirror, false, PositionInImage, EffectiveStretchFilter());
}

void TfrmLumivista::HideCursor() {
    if (!CursorHidden) QApplication::setOverrideCursor(Qt::BlankCursor);
    CursorHidden = true;
}

void TfrmLumivista::ShowCursorAgain() {
    if (CursorHidden) QApplication::restoreOverrideCursor();
    CursorHidden = false;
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
