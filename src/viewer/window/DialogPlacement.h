// Where the viewer puts its dialogs: over the visible part of the picture,
// inside the area the dialog may use, with the mouse pointer brought near
// the dialog's OK button.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include "shared/DesktopFunctions.h"  // WindowFrameMargins

namespace lmv {

// The top-left corner of a dialog of outer size `form` centred over the part
// of `picture` (screen coordinates) inside `area`, and kept inside `area`.
QPoint DialogOverPictureTopLeft(const QRect& area, const QRect& picture, QSize form);

// The pointer near the lower right corner of a button (given in the dialog's
// client coordinates), for a dialog whose outer top-left is formTopLeft.
QPoint PointerNearButton(QPoint formTopLeft, QSize form, QSize client, const QRect& button);

// The full-screen window's "loading" label of that size: at the centre of the
// primary monitor's part of the virtual screen when dialogs go to the primary
// monitor, else at the virtual screen's centre; in full-screen coordinates.
// The virtual rectangle is given in the primary monitor's coordinates.
QPoint LoadingLabelTopLeft(const QRect& virtualScreen, QSize primaryScreen, QSize label, bool onPrimaryMonitor);

}  // namespace lmv
