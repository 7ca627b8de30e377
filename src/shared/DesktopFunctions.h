// The work area: the virtual screen less the desktop's panels.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace lmv {

QRect GetWorkArea();
// The display rectangle less the desktop's panels of the primary screen,
// or the rectangle itself with ignoreTaskbar.
QRect WorkAreaFor(const QRect& display, bool ignoreTaskbar);
int WorkAreaLeft();
int WorkAreaTop();
int WorkAreaWidth();
int WorkAreaHeight();
// Where a window frame of that size placed at topLeft goes to lie on the
// area: in from the right and bottom edges, then from the left and top, so
// that a frame larger than the area starts at its corner. Takes any numbers.
QPoint KeptOnWorkArea(QPoint topLeft, QSize frame, const QRect& area);

}  // namespace lmv
