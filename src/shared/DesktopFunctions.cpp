#include "shared/DesktopFunctions.h"

#include <algorithm>
#include <cstdint>

#include <QGuiApplication>
#include <QScreen>

#include "shared/VirtualScreen_fm.h"

namespace lmv {

QRect GetWorkArea() {
    const TfrmVirtualScreen* virtualScreen = frmVirtualScreen();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QRect display = virtualScreen ? QRect(virtualScreen->GetVirtualLeft(), virtualScreen->GetVirtualTop(),
                                                virtualScreen->GetVirtualWidth(), virtualScreen->GetVirtualHeight())
                                        : screenRect;
    return WorkAreaFor(display,
                       virtualScreen && virtualScreen->IsVirtualScreenActive() && virtualScreen->IgnoreTaskbar());
}

QRect WorkAreaFor(const QRect& display, bool ignoreTaskbar) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (ignoreTaskbar || !screen) return display;
    // The desktop's panels are what the screen's available area leaves out;
    // each one takes its edge off the work area.
    const QRect screenRect = screen->geometry();
    const QRect available = screen->availableGeometry();
    QRect area = display;
    area.setLeft(area.left() + (available.left() - screenRect.left()));
    area.setTop(area.top() + (available.top() - screenRect.top()));
    area.setRight(area.right() - (screenRect.right() - available.right()));
    area.setBottom(area.bottom() - (screenRect.bottom() - available.bottom()));
    return area;
}

int WorkAreaLeft() { return GetWorkArea().left(); }
int WorkAreaTop() { return GetWorkArea().top(); }
int WorkAreaWidth() { return GetWorkArea().width(); }
int WorkAreaHeight() { return GetWorkArea().height(); }

QPoint KeptOnWorkArea(QPoint topLeft, QSize frame, const QRect& area) {
    const auto kept = [](std::int64_t at, std::int64_t size, std::int64_t start, std::int64_t length) {
        if (at + size > start + length) at = start + length - size;
        return int(std::max(at, start));
    };
    return {kept(topLeft.x(), frame.width(), area.left(), area.width()),
            kept(topLeft.y(), frame.height(), area.top(), area.height())};
}

}  // namespace lmv
