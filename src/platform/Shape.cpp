/*
 * Paints a bordered rectangle from stored colours and a pen width, whose setters ask for a repaint
 * only on a real change.
 */
#include "platform/Shape.h"

#include <QPainter>

namespace lmv {

TShape::TShape(QWidget* parent, const char* objectName) : QWidget(parent) {
    setObjectName(QString::fromLatin1(objectName));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TShape::SetBrushColor(const QColor& colour) {
    if (brush_ == colour) return;
    brush_ = colour;
    update();
}

void TShape::SetPenColor(const QColor& colour) {
    if (pen_ == colour) return;
    pen_ = colour;
    update();
}

void TShape::SetPenWidth(int width) {
    if (penWidth_ == width) return;
    penWidth_ = width;
    update();
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A wide pen stays inside the shape, as the border of a filled rectangle.
    painter.setPen(QPen(pen_, penWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(brush_);
    // The pen is centred on the outline: at width 5 a 20 by 10 widget draws from (2,2) at size 15
    // by 5, so the border just reaches the edges.
    const int inset = penWidth_ / 2;
    painter.drawRect(rect().adjusted(inset, inset, -1 - inset, -1 - inset));
}

}  // namespace lmv
