/*
 * Works out the usable part of the desktop and places windows on it. GetWorkArea takes the display
 * rectangle from the virtual screen, or from the primary screen when there is none, and
 * WorkAreaFor cuts the panels off it one after another, each from what the previous one left.
 * Nothing is cached, so each of the single-value functions computes the whole area again.
 */
#include "shared/DesktopFunctions.h"

#include <algorithm>
#include <cstdint>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "shared/VirtualScreen_fm.h"

namespace lmv {
namespace {

// QRect's right and bottom are the last pixels inside, but both rectangles count that way, so the
// differences are the exact margins.
QMargins FrameMarginsOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

}  // namespace

QRect GetWorkArea() {
    const TfrmVirtualScreen* virtualScreen = frmVirtualScreen();
    if (!virtualScreen) return WorkAreaFor(PrimaryScreenGeometry(), false);
    const QRect display(virtualScreen->GetVirtualLeft(), virtualScreen->GetVirtualTop(),
                        virtualScreen->GetVirtualWidth(), virtualScreen->GetVirtualHeight());
    // The taskbar setting counts only while the virtual screen is active.
    return WorkAreaFor(display, virtualScreen->IsVirtualScreenActive() && virtualScreen->IgnoreTaskbar());
}

QRect WorkAreaFor(const QRect& display, bool ignoreTaskbar) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (ignoreTaskbar || !screen) return display;
    QRect area = display;
    for (const QRect& panel : DesktopPanels(screen->geometry(), screen->availableGeometry()))
        area = AreaLessPanel(area, screen->size(), panel);
    return area;
}

int WorkAreaLeft() { return GetWorkArea().left(); }
int WorkAreaTop() { return GetWorkArea().top(); }
int WorkAreaWidth() { return GetWorkArea().width(); }
int WorkAreaHeight() { return GetWorkArea().height(); }

std::vector<QRect> DesktopPanels(const QRect& screen, const QRect& available) {
    std::vector<QRect> panels;
    const int left = available.left() - screen.left();
    const int top = available.top() - screen.top();
    const int right = screen.right() - available.right();
    const int bottom = screen.bottom() - available.bottom();
    if (left > 0) panels.emplace_back(screen.left(), screen.top(), left, screen.height());
    if (top > 0) panels.emplace_back(screen.left(), screen.top(), screen.width(), top);
    // The strip starts one pixel after the last available one: with 1920 columns of which 0 to
    // 1859 are available, it starts at 1860 and is 60 wide.
    if (right > 0) panels.emplace_back(available.right() + 1, screen.top(), right, screen.height());
    if (bottom > 0) panels.emplace_back(screen.left(), available.bottom() + 1, screen.width(), bottom);
    return panels;
}

QRect AreaLessPanel(const QRect& area, QSize screen, const QRect& panel) {
    if (panel.height() <= 0 || screen.height() <= 0) return area;
    // Edges as start and end (one past the last pixel).
    int left = area.left(), top = area.top(), right = area.left() + area.width(), bottom = area.top() + area.height();
    // Compares the two width to height ratios without division, in 64 bits so that the products
    // cannot overflow.
    const bool upright = std::int64_t(panel.width()) * screen.height() < std::int64_t(screen.width()) * panel.height();
    const auto reduce = [](int& start, int& end, int panelStart, int panelEnd) {
        // A panel starting more than 5 pixels inside the area can only cut its far end, and only
        // if it reaches to within 5 pixels of it. With an area from 0 to 1080, a panel from 1040
        // to 1080 moves the end to 1040, while one from 500 to 540 changes nothing.
        if (panelStart - start > 5) {
            if (end - panelEnd < 6) end = panelStart;
        } else {
            start = panelEnd;
        }
    };
    if (upright) {
        if (panel.width() <= 6) return area;
        reduce(left, right, panel.left(), panel.left() + panel.width());
    } else {
        if (panel.height() <= 6) return area;
        reduce(top, bottom, panel.top(), panel.top() + panel.height());
    }
    return {left, top, right - left, bottom - top};
}

QPoint KeptOnWorkArea(QPoint topLeft, QSize frame, const QRect& area) {
    const auto kept = [](std::int64_t at, std::int64_t size, std::int64_t start, std::int64_t length) {
        // The far edge comes first so that the near edge wins when both cannot hold: in a length
        // of 1920 from 0, a frame of 400 at 1800 goes to 1520, and one of 2000 goes to 0.
        if (at + size > start + length) at = start + length - size;
        return int(std::max(at, start));
    };
    return {kept(topLeft.x(), frame.width(), area.left(), area.width()),
            kept(topLeft.y(), frame.height(), area.top(), area.height())};
}

QMargins WindowFrameMargins(const QWidget& window, const QWidget& reference) {
    const QMargins own = FrameMarginsOf(window);
    // Zero margins on a hidden window may only mean that it has no frame yet; on a visible one
    // they are taken as they are.
    if (window.isVisible() || !own.isNull()) return own;
    return FrameMarginsOf(reference);
}

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    window.move(area.left() + (area.width() - window.frameGeometry().width()) / 2,
                area.top() + (area.height() - window.frameGeometry().height()) / 2);
}

}  // namespace lmv
