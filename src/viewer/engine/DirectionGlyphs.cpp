/*
 * Draws the direction arrows at run time from two left-pointing shapes, one plain and one with a
 * bar at its tip, and turns them for the other directions.
 */
#include "viewer/engine/DirectionGlyphs.h"

#include <QPainter>
#include <QPolygonF>
#include <QTransform>

namespace lmv {
namespace {

constexpr int kGlyphSize = 16;

// The left-pointing forms; the others are turns of them.
QPixmap DrawLeftGlyph(bool toStart) {
    QPixmap pixmap(kGlyphSize, kGlyphSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 128));
    const QPolygonF arrow{QPointF(toStart ? 5.0 : 3.0, 8.0), QPointF(toStart ? 13.0 : 12.0, 2.5),
                          QPointF(toStart ? 13.0 : 12.0, 13.5)};
    painter.drawPolygon(arrow);
    // The bar spans x 2 to 4 and the arrow's tip starts at 5, which leaves a gap of one pixel.
    if (toStart) painter.drawRect(QRectF(2.0, 2.5, 2.0, 11.0));
    return pixmap;
}

QPixmap Rotated(const QPixmap& pixmap, int degrees) {
    return pixmap.transformed(QTransform().rotate(degrees), Qt::SmoothTransformation);
}

}  // namespace

QPixmap DirectionGlyph(const QString& resourceName) {
    if (resourceName == QLatin1String("GAUCHE")) return DrawLeftGlyph(false);
    if (resourceName == QLatin1String("DROITE")) return Rotated(DrawLeftGlyph(false), 180);
    if (resourceName == QLatin1String("DEBUT_GAUCHE")) return DrawLeftGlyph(true);
    // Qt turns clockwise on screen because y grows downwards, so 90 degrees points the left arrow
    // up and 270 points it down.
    if (resourceName == QLatin1String("HAUT")) return Rotated(DrawLeftGlyph(false), 90);
    if (resourceName == QLatin1String("BAS")) return Rotated(DrawLeftGlyph(false), 270);
    if (resourceName == QLatin1String("DEBUT_HAUT")) return Rotated(DrawLeftGlyph(true), 90);
    return QPixmap();
}

}  // namespace lmv
