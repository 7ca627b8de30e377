// The arithmetic of the virtual-screen dialog: which whole-monitor layout the
// four numbers describe, the limits of each number, and the grid's arrows.
// Sizes are counted in screens of the primary monitor's size.
#pragma once

#include <optional>

#include <QRect>
#include <QSize>
#include <QString>

namespace lmv {

struct TVirtualScreenNumbers {
    int width = 0;
    int height = 0;
    int left = 0;  // the primary monitor's offsets inside the virtual screen
    int top = 0;
    bool operator==(const TVirtualScreenNumbers&) const = default;
};

// The monitors the numbers cover: columns and rows are 0 unless the sizes are
// whole multiples of one to four screens and the primary monitor sits on a
// whole cell inside; the layout code is then columns x 1000 + rows x 100 +
// primary column x 10 + primary row, else 0.
struct TMonitorGrid {
    int columns = 0;
    int rows = 0;
    int primaryColumn = 0;
    int primaryRow = 0;
    int layoutCode = 0;
    bool Inside(int column, int row) const { return column < columns && row < rows; }
};
TMonitorGrid MonitorGridOf(const TVirtualScreenNumbers& numbers, QSize screen);

// A stored layout code brought into the grid's range: one to four screens each
// way, the primary monitor on one of them; 0 and below stay "no layout".
int ClampedLayoutCode(int code);

enum class TVirtualScreenField { Width, Height, Left, Top };

// A typed number within its field's limits, or nothing when the text is not a
// whole number.
std::optional<int> VirtualScreenFieldValue(TVirtualScreenField field, const QString& text);
int ClampVirtualScreenField(TVirtualScreenField field, long long value);

// The grid's arrows: one screen narrower, wider, lower or higher, then the
// other size rounded to whole screens and the primary monitor put back on a
// whole cell inside.
enum class TGridArrow { Left, Right, Up, Down };
TVirtualScreenNumbers AfterGridArrow(TVirtualScreenNumbers numbers, TGridArrow arrow, QSize screen);

// The numbers after a click on grid cell 1..16 (row by row) made it the primary monitor.
TVirtualScreenNumbers WithPrimaryCell(TVirtualScreenNumbers numbers, int cell, QSize screen);

// The virtual screen a desktop of several monitors stands for: its bounding
// rectangle, with the primary monitor where it lies in it. Nothing for a
// desktop that is the primary monitor alone.
std::optional<TVirtualScreenNumbers> DesktopVirtualScreen(const QRect& desktop, const QRect& primary);
// The virtual screen's part on the desktop: beyond it nothing shows. An empty
// desktop (none known) leaves it as it is.
QRect WithinDesktop(const QRect& virtualScreen, const QRect& desktop);

}  // namespace lmv
