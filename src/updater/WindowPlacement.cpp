/*
 * Plain integer arithmetic on each axis alone, for keeping a window on the screen or centring it.
 */
#include "updater/WindowPlacement.h"

#include <algorithm>

namespace lmv {

QPoint ClampedIntoScreen(QPoint position, QSize window, QSize screen) {
    const auto clamp = [](int at, int size, int screenSize) {
        if (at + size > screenSize) at = screenSize - size;
        // Comes last, so an oversized window starts at 0: 1200 on 1000 gives -200, then 0.
        return std::max(at, 0);
    };
    return {clamp(position.x(), window.width(), screen.width()), clamp(position.y(), window.height(), screen.height())};
}

QPoint CentredOnScreen(QSize window, QSize screen) {
    return {(screen.width() - window.width() + 1) / 2, (screen.height() - window.height() + 1) / 2};
}

}  // namespace lmv
