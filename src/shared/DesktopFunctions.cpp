#include "shared/DesktopFunctions.h"

#include <QGuiApplication>
#include <QScreen>

#include "shared/VirtualScreen_fm.h"

namespace lmv {

QRect GetWorkArea() {
    const TfrmVirtualScreen* virtualScreen = frmVirtualScreen();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    QRect area = virtualScreen ? QRect(virtualScreen->GetVirtualLeft(), virtualScreen->GetVirtualTop(),
                                       virtualScreen->GetVirtualWidth(), virtualScreen->GetVirtualHeight())
                               : screenRect;
    if (virtualScreen && virtualScreen->IsVirtualScreenActive() && virtualScreen->IgnoreTaskbar()) return area;
    if (!screen) return area;
    // The desktop's panels are what the screen's available area leaves out;
    // each one takes its edge off the work area.
    const QRect available = screen->availableGeometry();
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

}  // namespace lmv
