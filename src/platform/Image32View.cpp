#include "platform/Image32View.h"

#include <cstdlib>

#include <QPaintEvent>
#include <QPainter>

namespace lmv {

Image32View::Image32View(QWidget* parent) : QWidget(parent) {
    // Every pixel is painted here, so Qt need not clear first, and a scroll
    // can move the pixels already shown.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void Image32View::SetOffset(int horz, int vert) {
    const int dx = horz - offsetHorz_;
    const int dy = vert - offsetVert_;
    if (dx == 0 && dy == 0) return;
    offsetHorz_ = horz;
    offsetVert_ = vert;
    // The whole picture moves, background included, so moving what is shown
    // and painting the uncovered strip gives the same pixels as a full paint.
    // The rectangle form leaves child widgets in place.
    if (std::abs(dx) < width() && std::abs(dy) < height())
        scroll(dx, dy, rect());
    else
        update();
}

void Image32View::SetBackgroundColor(Color32 colour) {
    if (colour == background_) return;
    background_ = colour;
    update();
}

void Image32View::BitmapChanged() { update(); }

void Image32View::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect bitmapArea(offsetHorz_, offsetVert_, bitmap_.Width(), bitmap_.Height());
    const QRegion& exposed = event->region();
    if (!bitmap_.Empty()) {
        const QImage pixels = bitmap_.View();
        for (const QRect& area : exposed) {
            const QRect inside = area & bitmapArea;
            if (!inside.isEmpty()) painter.drawImage(inside.topLeft(), pixels, inside.translated(-offsetHorz_, -offsetVert_));
        }
    }
    const QColor background = QColor::fromRgb(background_);
    for (const QRect& area : exposed.subtracted(bitmapArea)) painter.fillRect(area, background);
}

}  // namespace lmv
