// The size a border drag may give the main window: the picture kept at its
// aspect on request, within 400 x 25 pixels and the work area, and a side
// held where the picture's size comes from the screen or the picture.
#pragma once

#include <QSize>

namespace lmv {

enum class TLeadingSide { Undecided, Width, Height };

struct TDragResize {
    // In: the window's outer size proposed by the drag, and its size now.
    QSize proposed;
    QSize current;
    int frameWidth = 0;    // outer width less the picture's width
    int otherHeight = 0;   // outer height less the picture's height
    QSize workArea;
    bool keepAspect = false;
    QSize reference;       // the picture's size when the drag began
    bool lockWidth = false;
    bool lockHeight = false;
    // Kept from one event of the drag to the next.
    QSize lastApplied;
    TLeadingSide leading = TLeadingSide::Undecided;
};

// The outer size to apply; updates the drag's leading side and last applied picture size.
QSize ConstrainedDragSize(TDragResize& drag);

// (p + q div 2) div q, for positive q.
int RoundedQuotient(long long p, long long q);

}  // namespace lmv
