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

void TfrmLumivista::KeepCursorInVirtualScreen() {
    const QRect screen(frmVirtualScreen->GetVirtualLeft(), frmVirtualScreen->GetVirtualTop(),
                       frmVirtualScreen->GetVirtualWidth(), frmVirtualScreen->GetVirtualHeight());
    QPoint point = QCursor::pos();
    point.setX(std::clamp(point.x(), screen.left(), screen.right()));
    point.setY(std::clamp(point.y(), screen.top(), screen.bottom()));
    if (point != QCursor::pos()) QCursor::setPos(point);
    CursorRestPoint = point;
}

}  // namespace lmv
