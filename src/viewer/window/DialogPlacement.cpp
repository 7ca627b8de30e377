#include "viewer/window/DialogPlacement.h"

#include <algorithm>

namespace lmv {
namespace {

// Centres a length over the part of [start, start + length) inside [areaStart, areaEnd).
int CentredStart(int areaStart, int areaEnd, int start, int length, int formLength) {
    const int visibleStart = std::max(start, areaStart);
    const int visibleEnd = std::min(start + length, areaEnd);
    int at = (visibleStart + visibleEnd - formLength + 1) / 2;
    if (at < areaStart) at = areaStart;
    if (at > areaEnd - formLength) at = areaEnd - formLength;
    return at;
}

}  // namespace

QPoint DialogOverPictureTopLeft(const QRect& area, const QRect& picture, QSize form) {
    return {CentredStart(area.left(), area.left() + area.width(), picture.left(), picture.width(), form.width()),
            CentredStart(area.top(), area.top() + area.height(), picture.top(), picture.height(), form.height())};
}

QPoint PointerNearButton(QPoint formTopLeft, QSize form, QSize client, const QRect& button) {
    return {formTopLeft.x() + button.left() + button.width() + (form.width() - client.width()) - 15,
            formTopLeft.y() + button.top() + button.height() + (form.height() - client.height()) - 15};
}

QPoint LoadingLabelTopLeft(const QRect& v, QSize primary, QSize label, bool onPrimaryMonitor) {
    if (!onPrimaryMonitor)
        return {(v.width() - label.width() + 1) / 2, (v.height() - label.height() + 1) / 2};
    // One axis: the primary monitor's part of the virtual screen, less the
    // virtual screen's origin when it starts before the monitor, kept inside.
    const auto along = [](int origin, int length, int screen, int size) {
        const int start = std::max(origin, 0);
        const int end = screen < origin + length ? screen : origin + length;
        int at = (end - start - size + 1) / 2;
        if (origin < 0) at -= origin;
        if (at < 0) at = 0;
        if (at + size > length) at = length - size;
        return at;
    };
    return {along(v.left(), v.width(), primary.width(), label.width()),
            along(v.top(), v.height(), primary.height(), label.height())};
}

}  // namespace lmv
