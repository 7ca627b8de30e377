/*
 * Draws the small pictures for buttons and dialogs with QPainter instead of loading image files.
 * DrawnPicture prepares the pixmap and the painter, and the other functions pass it a lambda with
 * the shapes. The direction glyphs come from two left-pointing drawings that are turned as needed,
 * while ArrowPicture turns the painter itself.
 */
#include "viewer/display/DirectionGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

namespace lmv {
namespace {

constexpr int kGlyphSize = 16;

// The left-pointing forms; the others are turns of them.
QPixmap DrawLeftGlyph(bool toStart) {
    return DrawnPicture(QSize(kGlyphSize, kGlyphSize), [toStart](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 128));
        // The plain arrow spans x 3 to 12. The toStart form moves to 5 to 13, which leaves room
        // for the bar at x 2 to 4.
        const QPolygonF arrow{QPointF(toStart ? 5.0 : 3.0, 8.0), QPointF(toStart ? 13.0 : 12.0, 2.5),
                              QPointF(toStart ? 13.0 : 12.0, 13.5)};
        painter.drawPolygon(arrow);
        if (toStart) painter.drawRect(QRectF(2.0, 2.5, 2.0, 11.0));
    });
}

// Positive angles turn clockwise, as y points down in Qt: 90 turns left into up, 270 into down.
QPixmap Rotated(const QPixmap& pixmap, int degrees) {
    return pixmap.transformed(QTransform().rotate(degrees), Qt::SmoothTransformation);
}

}  // namespace

QPixmap DrawnPicture(QSize size, const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap(size);
    // A new QPixmap has undefined content, so it must be filled before drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return pixmap;
}

QPixmap ArrowPicture(int size, int quarterTurns) {
    return DrawnPicture(QSize(size, size), [size, quarterTurns](QPainter& painter) {
        // Drawn in a square of 48, pointing right, then scaled and turned.
        painter.translate(size / 2.0, size / 2.0);
        // The origin is now the centre, so turning keeps the arrow in place. For size 24 the scale
        // is 0.5, which puts the tip at 12 + 19 * 0.5 = 21.5 and thins the outline to 0.75.
        painter.scale(size / 48.0, size / 48.0);
        painter.rotate(90.0 * quarterTurns);
        QPainterPath arrow;
        arrow.moveTo(-18, -5);
        arrow.lineTo(4, -5);
        arrow.lineTo(4, -13);
        arrow.lineTo(19, 0);
        arrow.lineTo(4, 13);
        arrow.lineTo(4, 5);
        arrow.lineTo(-18, 5);
        arrow.closeSubpath();
        painter.setPen(QPen(QColor(0, 0, 96), 1.5));
        painter.setBrush(QColor(64, 112, 208));
        painter.drawPath(arrow);
    });
}

// Names are compared exactly, including case, and the glyph is drawn anew at each call.
QPixmap DirectionGlyph(const QString& resourceName) {
    if (resourceName == QLatin1String("GAUCHE")) return DrawLeftGlyph(false);
    if (resourceName == QLatin1String("DROITE")) return Rotated(DrawLeftGlyph(false), 180);
    if (resourceName == QLatin1String("DEBUT_GAUCHE")) return DrawLeftGlyph(true);
    if (resourceName == QLatin1String("HAUT")) return Rotated(DrawLeftGlyph(false), 90);
    if (resourceName == QLatin1String("BAS")) return Rotated(DrawLeftGlyph(false), 270);
    if (resourceName == QLatin1String("DEBUT_HAUT")) return Rotated(DrawLeftGlyph(true), 90);
    return QPixmap();
}

QPixmap CaptureTitlePicture(bool video) {
    return DrawnPicture(QSize(40, 40), [video](QPainter& p) {
        p.setPen(QPen(QColor(32, 32, 32), 1.5));
        if (video) {
            p.setBrush(QColor(48, 48, 48));
            p.drawRect(QRectF(6, 3, 28, 34));
            p.setBrush(QColor(240, 240, 240));
            // Gives five rows of holes, at y 6, 12, 18, 24 and 30, along both edges of the strip.
            for (int y = 6; y < 36; y += 6) {
                p.drawRect(QRectF(8, y, 3, 3));
                p.drawRect(QRectF(29, y, 3, 3));
            }
            p.setBrush(QColor(112, 168, 232));
            p.drawRect(QRectF(13, 6, 14, 12));
            p.drawRect(QRectF(13, 22, 14, 12));
        } else {
            p.setBrush(QColor(72, 72, 80));
            p.drawRoundedRect(QRectF(3, 11, 34, 23), 3, 3);
            p.drawRect(QRectF(13, 6, 12, 6));
            p.setBrush(QColor(112, 168, 232));
            // The lens is centred on the body: 22.5 is halfway between its top at 11 and its
            // bottom at 34.
            p.drawEllipse(QPointF(20, 22.5), 8, 8);
        }
    });
}

}  // namespace lmv
