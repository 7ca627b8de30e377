/*
 * Computes monitor grids from four plain numbers and back, without touching widgets or settings. A
 * grid exists only when sizes and offsets fall on whole screens; its layout code packs four
 * decimal digits, which ClampedLayoutCode unpacks again. The arrow functions snap free numbers
 * onto that grid, and the last two functions relate a virtual screen to the real desktop.
 */
#include "shared/VirtualScreenLayout.h"

#include <algorithm>

namespace lmv {
namespace {

// Whole screens of that length covering it, or 0.
int WholeScreens(int length, int screen) {
    if (screen <= 0 || length % screen != 0) return 0;
    const int count = length / screen;
    // A length of 0 divides evenly too, but its count of 0 is refused here, as are more than four
    // screens.
    return count >= 1 && count <= 4 ? count : 0;
}

int RoundedToScreens(int length, int screen) {
    // Half a screen rounds up: with screens of 1080, 1600 becomes 1080 and 1620 becomes 2160; the
    // result stays within one to four screens.
    return std::clamp((length + screen / 2) / screen * screen, screen, 4 * screen);
}

// The primary monitor's offset moved to the nearest whole cell inside.
int SnappedOffset(int offset, int length, int screen) {
    const int cell = (offset + screen / 2) / screen;
    // A shrunken screen pulls the monitor back in: offset 1920 in a width now 1920 becomes 0.
    if (cell * screen > length - screen) return length - screen;
    return std::max(cell * screen, 0);
}

}  // namespace

TMonitorGrid MonitorGridOf(const TVirtualScreenNumbers& n, QSize screen) {
    TMonitorGrid grid;
    const int sw = screen.width(), sh = screen.height();
    if (sw <= 0 || sh <= 0) return grid;
    // The upper limits guarantee that the primary cell lies inside the columns and rows computed
    // below.
    const bool primaryOnACell = n.left >= 0 && n.top >= 0 && n.left % sw == 0 && n.top % sh == 0 &&
                                n.left <= n.width - sw && n.top <= n.height - sh;
    if (!primaryOnACell) return grid;
    grid.columns = WholeScreens(n.width, sw);
    grid.rows = WholeScreens(n.height, sh);
    grid.primaryColumn = n.left / sw;
    grid.primaryRow = n.top / sh;
    // 3840 x 1080 on 1920 x 1080 screens with the primary at left 1920 gives 2110.
    if (grid.columns > 0 && grid.rows > 0)
        grid.layoutCode = grid.columns * 1000 + grid.rows * 100 + grid.primaryColumn * 10 + grid.primaryRow;
    return grid;
}

int ClampedLayoutCode(int code) {
    if (code <= 0) return 0;
    const int columns = std::clamp(code / 1000, 1, 4);
    const int rows = std::clamp(code / 100 % 10, 1, 4);
    // The primary's digits are limited by the clamped counts, not the stored ones: 9999 becomes
    // 4433, and 5 becomes 1100.
    return columns * 1000 + rows * 100 + std::min(code / 10 % 10, columns - 1) * 10 + std::min(code % 10, rows - 1);
}

int ClampVirtualScreenField(TVirtualScreenField field, long long value) {
    long long lowest = -9999;
    if (field == TVirtualScreenField::Width) lowest = 640;
    if (field == TVirtualScreenField::Height) lowest = 480;
    // Clamping happens in long long, so a value too large for int is limited before it is
    // narrowed.
    return int(std::clamp(value, lowest, 99999LL));
}

std::optional<int> VirtualScreenFieldValue(TVirtualScreenField field, const QString& text) {
    bool ok = false;
    const long long value = text.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return ClampVirtualScreenField(field, value);
}

TVirtualScreenNumbers AfterGridArrow(TVirtualScreenNumbers n, TGridArrow arrow, QSize screen) {
    const int sw = screen.width(), sh = screen.height();
    if (sw <= 0 || sh <= 0) return n;
    switch (arrow) {
        case TGridArrow::Left:
            // Subtracting 1 first makes a whole multiple step down: 3840 goes to 1920, and so does
            // 3000.
            if (n.width > sw + 1) n.width = (n.width - 1) / sw * sw;
            break;
        case TGridArrow::Right:
            if (n.width < 4 * sw) n.width = (n.width + sw) / sw * sw;
            break;
        case TGridArrow::Up:
            if (n.height > sh + 1) n.height = (n.height - 1) / sh * sh;
            break;
        case TGridArrow::Down:
            if (n.height < 4 * sh) n.height = (n.height + sh) / sh * sh;
            break;
    }
    if (arrow == TGridArrow::Left || arrow == TGridArrow::Right) {
        n.width = std::clamp(n.width, sw, 4 * sw);
        n.height = RoundedToScreens(n.height, sh);
    } else {
        n.height = std::clamp(n.height, sh, 4 * sh);
        n.width = RoundedToScreens(n.width, sw);
    }
    // Offsets come last because they must fit the new width and height.
    n.left = SnappedOffset(n.left, n.width, sw);
    n.top = SnappedOffset(n.top, n.height, sh);
    return n;
}

TVirtualScreenNumbers WithPrimaryCell(TVirtualScreenNumbers n, int cell, QSize screen) {
    // Cell 6 is column 1, row 1. The cell is not checked here; the caller must pass 1 to 16 and a
    // cell inside the grid.
    n.left = screen.width() * ((cell - 1) % 4);
    n.top = screen.height() * ((cell - 1) / 4);
    return n;
}

std::optional<TVirtualScreenNumbers> DesktopVirtualScreen(const QRect& desktop, const QRect& primary) {
    if (desktop.isEmpty() || !desktop.contains(primary) || desktop == primary) return std::nullopt;
    // Offsets count from the desktop's corner: a desktop starting at -1920 with the primary at 0
    // gives left 1920.
    return TVirtualScreenNumbers{desktop.width(), desktop.height(), primary.left() - desktop.left(),
                                 primary.top() - desktop.top()};
}

QRect WithinDesktop(const QRect& virtualScreen, const QRect& desktop) {
    if (desktop.isEmpty()) return virtualScreen;
    const QRect shown = virtualScreen & desktop;
    // Without any overlap the rectangle is returned uncut instead of empty.
    return shown.isEmpty() ? virtualScreen : shown;
}

}  // namespace lmv
