/*
 * Computes where a dialog and the pointer go: the dialog is centred on the part of the picture
 * inside the allowed area, then moved to fit that area, each axis on its own.
 */
#include "viewer/engine/DialogPlacement.h"

#include <algorithm>

#include <QWidget>

namespace lmv {
namespace {

QMargins FrameMarginsOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// Centres a length over the part of [start, start + length) inside [areaStart, areaEnd).
int CentredStart(int areaStart, int areaEnd, int start, int length, int formLength) {
    const int visibleStart = std::max(start, areaStart);
    const int visibleEnd = std::min(start + length, areaEnd);
    // Picture from 1000 to 2500 in an area ending at 1920, form 400: (1000 + 1920 - 400 + 1) / 2 =
    // 1260.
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

// The frame's extra size is added because the button is measured from the client area, the form
// from its frame.
QPoint PointerNearButton(QPoint formTopLeft, QSize form, QSize client, const QRect& button) {
    return {formTopLeft.x() + button.left() + button.width() + (form.width() - client.width()) - 15,
            formTopLeft.y() + button.top() + button.height() + (form.height() - client.height()) - 15};
}

QMargins WindowFrameMargins(const QWidget& window, const QWidget& reference) {
    const QMargins own = FrameMarginsOf(window);
    // A window not shown yet may report no frame; the reference window's margins then stand in.
    if (window.isVisible() || !own.isNull()) return own;
    return FrameMarginsOf(reference);
}

}  // namespace lmv
