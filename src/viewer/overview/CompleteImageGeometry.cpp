/*
 * Computes sizes, places and positions from plain numbers and keeps no state, so its functions can
 * be called in any order. Fitting and click conversion multiply in 64 bits before they divide,
 * because the product of two pixel lengths can exceed an int. The place functions all go through
 * DisplayLocationTopLeft and compare its results exactly, so another rounding there also changes
 * what counts as standing at a place.
 */
#include "viewer/overview/CompleteImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lmv {
namespace {

// round(p / q) as the window computes it: (p + q div 2) div q.
int RoundedQuotient(std::int64_t p, std::int64_t q) { return int((p + q / 2) / q); }

// Place 5 is column 2 of row 1: the right edge at middle height.
int Column(int location) { return location % 3; }
int Row(int location) { return location / 3; }

}  // namespace

QSize CompleteImageShownSize(int pictureWidth, int pictureHeight, int clientWidth, int clientHeight) {
    // Zero or negative sizes count as 1, which keeps the divisors below above zero. A 4000 x 1000
    // picture in 800 x 600 compares 1000 * 800 with 4000 * 600, so the width limits: 800 wide and
    // 1000 * 800 / 4000 = 200 high.
    const std::int64_t w = std::max(pictureWidth, 1), h = std::max(pictureHeight, 1);
    const std::int64_t cw = std::max(clientWidth, 1), ch = std::max(clientHeight, 1);
    int shownWidth = int(w), shownHeight = int(h);
    // h / ch > w / cw, without rounding errors: the height is what limits.
    if (h * cw > w * ch) {
        if (ch < h) {
            shownHeight = int(ch);
            shownWidth = RoundedQuotient(w * ch, h);
        }
    } else if (cw < w) {
        shownWidth = int(cw);
        shownHeight = RoundedQuotient(h * cw, w);
    }
    return {std::max(shownWidth, 1), std::max(shownHeight, 1)};
}

QString CompleteImageCaption(const QString& fileName, QSize shown, int pictureWidth, int pictureHeight) {
    // The height test keeps the division below from dividing by zero. 200 rows shown of 1000 give
    // a zoom of 20.
    if (shown.width() >= pictureWidth || pictureHeight <= 0) return fileName;
    const int zoom = RoundedQuotient(std::int64_t{shown.height()} * 100, pictureHeight);
    return fileName + QStringLiteral("  (Zoom: ") + QString::number(zoom) + QStringLiteral("%)");
}

QPoint DisplayLocationTopLeft(int location, const QRect& area, QSize window) {
    location = std::clamp(location, 0, kDisplayLocationCount - 1);
    // The + 1 rounds an odd gap up: a window of 301 in an area of 1000 is centred at 350. The far
    // edges use left + width, since QRect::right() is one pixel less.
    const int lefts[] = {area.left(), area.left() + (area.width() - window.width() + 1) / 2,
                         area.left() + area.width() - window.width()};
    const int tops[] = {area.top(), area.top() + (area.height() - window.height() + 1) / 2,
                        area.top() + area.height() - window.height()};
    return {lefts[Column(location)], tops[Row(location)]};
}

bool IsAtDisplayLocation(const QRect& area, QSize window, QPoint topLeft) {
    for (int location = 0; location < kDisplayLocationCount; ++location)
        if (DisplayLocationTopLeft(location, area, window) == topLeft) return true;
    return false;
}

int NearestDisplayLocation(const QRect& area, QSize window, QPoint topLeft) {
    int nearest = 0;
    // -1 marks that no place has been measured yet. Squared distances order the places as the real
    // ones would, so no root is needed.
    std::int64_t best = -1;
    for (int location = 0; location < kDisplayLocationCount; ++location) {
        const QPoint d = DisplayLocationTopLeft(location, area, window) - topLeft;
        const std::int64_t distance = std::int64_t{d.x()} * d.x() + std::int64_t{d.y()} * d.y();
        if (best < 0 || distance < best) {
            best = distance;
            nearest = location;
        }
    }
    return nearest;
}

int NextDisplayLocation(int location, const QRect& area, QSize window, QPoint topLeft) {
    if (!IsAtDisplayLocation(area, window, topLeft)) return NearestDisplayLocation(area, window, topLeft);
    // From place 4 a window as wide as the area goes to 3 * 2 = 6, one as high to column 2, any
    // other to 5. Place 8 leads back to 0 in all three cases.
    location = std::clamp(location, 0, kDisplayLocationCount - 1);
    // A window as wide as the area, frame included, has one column: only the
    // rows differ. A frame the window manager made wider than guessed counts.
    if (window.width() >= area.width()) return Row(location) == 2 ? 0 : 3 * (Row(location) + 1);
    if (window.height() >= area.height()) return Column(location) == 2 ? 0 : Column(location) + 1;
    return (location + 1) % kDisplayLocationCount;
}

CompleteImageMarker CompleteImageMarkerFor(const CompleteImageMarkerInput& in) {
    CompleteImageMarker marker;
    const int m = in.addMirror ? 2 : 1;
    const bool vertical = in.axis == 2;
    const int viewLength = vertical ? in.viewHeight : in.viewWidth;
    const int viewThickness = vertical ? in.viewWidth : in.viewHeight;
    // The picture, one mirror half, is at least as long as the view.
    marker.longerThanView = in.scaledLength > 0 && viewLength > 0 && in.scaledLength / m >= viewLength;
    if (!marker.longerThanView) return marker;
    // The frame takes the view's proportions at the overview's thickness: 100 high for a view of
    // 1000 x 500 gives 100 * 1000 / 500 = 200.
    const int shownThickness = vertical ? in.shownWidth : in.shownHeight;
    if (viewThickness > 0)
        marker.frameSize = int(std::nearbyint(double(shownThickness) * viewLength / viewThickness));
    marker.frameSize = std::max(marker.frameSize, 2);
    if (!in.showPosition) return marker;
    marker.frame = true;
    // The second frame is for a part that runs over the picture's end and on at its start, which
    // neither a mirrored picture nor reversing at the ends needs.
    marker.wrapFrame = !in.addMirror && !in.autoReverseInForce;
    marker.mirrorFrames = in.addMirror;
    return marker;
}

int MirrorRectangleStart(int framePosition, int shownLength, int frameSize) {
    // A frame of 100 at 900, over a picture shown 600 long, covers 900 to 1000. Reflected at 600
    // that is 200 to 300, so the start is 2 * 600 - 900 - 100 = 200.
    const int mirrored = framePosition <= 0 ? -framePosition : 2 * shownLength - framePosition;
    return mirrored - frameSize;
}

int PositionForCompleteImageClick(const CompleteImageClickInput& in) {
    const std::int64_t L = in.scaledLength;
    if (L <= 0 || in.shownLength <= 0) return 0;
    // The inverse of the frame's position: the complete image shows the
    // picture once, the buffer holds it twice when mirrored.
    const std::int64_t along = std::clamp(in.along, 0, in.shownLength - 1);
    // Point 150 of 600 with L = 6000 is 1500, or 750 when mirrored. In slide mode with slides of
    // 400, 1500 becomes 1200; otherwise a visible length of 1000 gives 1500 - 500 = 1000.
    const std::int64_t point = along * L / ((in.addMirror ? 2 : 1) * std::int64_t{in.shownLength});
    std::int64_t position = in.slideMode && in.slideLength > 0 ? point / in.slideLength * in.slideLength
                                                               : point - in.visibleLength / 2;
    // With auto reverse the view must not pass the ends, and the inner max keeps the upper bound
    // from falling below 0. Otherwise a position before the start wraps round: -400 with L = 6000
    // becomes 5600.
    if (in.autoReverseInForce)
        position = std::clamp<std::int64_t>(position, 0, std::max<std::int64_t>(0, L - in.visibleLength));
    else
        position = (position % L + L) % L;
    return int(position);
}

}  // namespace lmv
