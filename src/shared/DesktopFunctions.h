// The work area: the virtual screen less the desktop's panels.
#pragma once

#include <vector>

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace lmv {

QRect GetWorkArea();
// The display rectangle less the desktop's panels of the primary screen,
// or the rectangle itself with ignoreTaskbar.
QRect WorkAreaFor(const QRect& display, bool ignoreTaskbar);
int WorkAreaLeft();
int WorkAreaTop();
int WorkAreaWidth();
int WorkAreaHeight();

// The desktop's panels of a screen: the strips along its edges that its
// available area (the window manager's work area) leaves out.
std::vector<QRect> DesktopPanels(const QRect& screen, const QRect& available);
// The area less one panel: a panel reduces it only at the area's edge it
// stands on (within 5 pixels); a panel 6 pixels thick or less is ignored.
// Whether it is upright is judged against the screen's proportions.
QRect AreaLessPanel(const QRect& area, QSize screen, const QRect& panel);

// Where a window frame of that size placed at topLeft goes to lie on the
// area: in from the right and bottom edges, then from the left and top, so
// that a frame larger than the area starts at its corner. Takes any numbers.
QPoint KeptOnWorkArea(QPoint topLeft, QSize frame, const QRect& area);

// What the window manager adds around a window; for a window not shown yet,
// what it adds around `reference` (a shown window of the same program).
QMargins WindowFrameMargins(const QWidget& window, const QWidget& reference);

// Centres a window on the primary screen's usable area (the desktop).
void CentreOnScreen(QWidget& window);

}  // namespace lmv
