// Keeping the updater's windows on the screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace lmv {

// A negative coordinate becomes 0; a window that would cross the right or
// bottom edge moves back to touch it.
QPoint ClampedIntoScreen(QPoint position, QSize window, QSize screen);

// ((screen - window + 1) div 2) on each axis.
QPoint CentredOnScreen(QSize window, QSize screen);

}  // namespace lmv
