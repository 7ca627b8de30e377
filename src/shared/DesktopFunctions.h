// The work area: the virtual screen less the desktop's panels.
#pragma once

#include <QRect>

namespace lmv {

QRect GetWorkArea();
// The display rectangle less the desktop's panels of the primary screen,
// or the rectangle itself with ignoreTaskbar.
QRect WorkAreaFor(const QRect& display, bool ignoreTaskbar);
int WorkAreaLeft();
int WorkAreaTop();
int WorkAreaWidth();
int WorkAreaHeight();

}  // namespace lmv
