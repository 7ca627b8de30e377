// Placing a dialog over the picture, for every option dialog of the viewer,
// and the full-screen "loading" label.
#include "shared/DesktopFunctions.h"
#include "shared/VirtualScreen_fm.h"
#include "platform/Image32View.h"
#include "viewer/engine/DialogPlacement.h"
#include "viewer/engine/FullScreen_fm.h"
#include "viewer/shell/Lumivista_fm.h"

#include <QCursor>
#include <QLabel>

namespace lmv {

QRect TfrmLumivista::DialogArea() const {
    if (frmVirtualScreen->IsVirtualScreenActive() && frmVirtualScreen->OpenPopupsInFirstScreen())
        return PrimaryScreenGeometry();
    if (FullScreenWindow()->isVisible()) return FullScreenWindow()->geometry();
    return GetWorkArea();
}

void TfrmLumivista::PlaceDialogOverImage(QWidget& form, QWidget* okButton, QPoint& point, bool apply) {
    const QRect area = DialogArea();
    const QRect picture(ImageAffichee->mapToGlobal(QPoint(0, 0)), ImageAffichee->size());
    const QSize outer = form.size().grownBy(WindowFrameMargins(form, *this));
    point = DialogOverPictureTopLeft(area, picture, outer);
    if (apply) form.move(point);
    if (okButton) {
        const QRect button(okButton->mapTo(&form, QPoint(0, 0)), okButton->size());
        QCursor::setPos(PointerNearButton(point, outer, form.size(), button));
    }
}

}  // namespace lmv
