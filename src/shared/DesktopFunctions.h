// The work area: the virtual screen less the desktop's panels.
#pragma once

#include <QRect>

namespace lmv {

QRect GetWorkArea();
int WorkAreaLeft();
int WorkAreaTop();
int WorkAreaWidth();
int WorkAreaHeight();

}  // namespace lmv
