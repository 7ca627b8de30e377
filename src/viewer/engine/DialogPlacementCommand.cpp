// Placing a dialog over the picture, for every option dialog of the viewer.
#include <QCursor>

#include "platform/Image32View.h"
#include "shared/DesktopFunctions.h"
#include "shared/VirtualScreen_fm.h"
#include "viewer/engine/DialogPlacement.h"
#include "viewer/engine/FullScreen_fm.h"
#include "viewer/engine/WindowLayout.h"

namespace lmv {

// The first match wins: the primary screen when an active virtual screen sends popups there, then
// a visible full-screen window, then the work area.
QRect TWindowLayout::DialogArea() const {
    TWindowServices& windows = services_.Windows();
    const TfrmVirtualScreen& virtualScreen = windows.VirtualScreen();
    if (virtualScreen.IsVirtualScreenActive() && virtualScreen.OpenPopupsInFirstScreen())
        return PrimaryScreenGeometry();
    if (const TfrmFullScreen* fullScreen = windows.FullScreenWindow(); fullScreen->isVisible())
        return fullScreen->geometry();
    return GetWorkArea();
}

QPoint TWindowLayout::DialogOverImageTopLeft(QSize outer) const {
    const Image32View& picture = *parts_.ImageAffichee;
    // Brought to screen coordinates, as the dialog area is.
    const QRect shown(picture.mapToGlobal(QPoint(0, 0)), picture.size());
    return DialogOverPictureTopLeft(DialogArea(), shown, outer);
}

// Always returns the place in point; with apply false the form is not moved, yet the pointer still
// goes to a given button.
void TWindowLayout::PlaceDialogOverImage(QWidget& form, QWidget* okButton, QPoint& point, bool apply) {
    // The frame is included so that the whole window fits the area, not only its contents.
    const QSize outer = form.size().grownBy(WindowFrameMargins(form, services_.Windows().MainWindow()));
    point = DialogOverImageTopLeft(outer);
    if (apply) form.move(point);
    if (okButton) {
        // Mapped to the form, because the button may sit inside nested panels.
        const QRect button(okButton->mapTo(&form, QPoint(0, 0)), okButton->size());
        QCursor::setPos(PointerNearButton(point, outer, form.size(), button));
    }
}

}  // namespace lmv
