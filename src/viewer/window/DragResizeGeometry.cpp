/*
 * Turns the outer size proposed by a border drag into the one to apply, in the order aspect, width
 * limits, height limits, locked sides. The caller keeps one TDragResize for the whole drag,
 * because the leading side and last applied size carry over.
 */
#include "viewer/window/DragResizeGeometry.h"

#include <algorithm>

namespace lmv {

int RoundedQuotient(long long p, long long q) { return q > 0 ? int((p + q / 2) / q) : 0; }

QSize ConstrainedDragSize(TDragResize& d) {
    int w = d.proposed.width(), h = d.proposed.height();
    const int fw = d.frameWidth, a = d.otherHeight;
    const long long refW = std::max(d.reference.width(), 1), refH = std::max(d.reference.height(), 1);
    const auto heightFor = [&](int pictureWidth) { return a + RoundedQuotient(pictureWidth * refH, refW); };
    const auto widthFor = [&](int pictureHeight) { return fw + RoundedQuotient(refW * pictureHeight, refH); };
    if (d.keepAspect) {
        // The first side that differs from the last applied size leads until the drag ends. With
        // an 800 x 600 reference and a leading picture width of 1000, the height becomes 750.
        if (d.leading == TLeadingSide::Undecided) {
            if (w - fw != d.lastApplied.width())
                d.leading = TLeadingSide::Width;
            else if (h - a != d.lastApplied.height())
                d.leading = TLeadingSide::Height;
        }
        if (d.leading == TLeadingSide::Width) h = heightFor(w - fw);
        if (d.leading == TLeadingSide::Height) w = widthFor(h - a);
    }
    if (w < fw + 400) {
        w = fw + 400;
        if (d.keepAspect) h = heightFor(400);
    } else if (w > d.workArea.width()) {
        w = d.workArea.width();
        if (d.keepAspect) h = heightFor(w - fw);
    }
    if (h < a + 25) {
        h = a + 25;
        if (d.keepAspect) w = widthFor(25);
    } else if (h > d.workArea.height()) {
        h = d.workArea.height();
        if (d.keepAspect) w = widthFor(h - a);
    }
    // Recorded before the locks, which replace only the returned size.
    if (d.keepAspect) d.lastApplied = QSize(w - fw, h - a);
    if (d.lockWidth) w = d.current.width();
    if (d.lockHeight) h = d.current.height();
    return {w, h};
}

}  // namespace lmv
