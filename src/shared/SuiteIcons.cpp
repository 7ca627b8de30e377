/*
 * Draws the suite's program and file type icons with vector shapes, so that they can be made at
 * whatever pixel size is asked for. DrawSuiteIcon sets up a transparent image and a painter scaled
 * to a 256-unit grid, then calls the drawing function of the icon; the tile, the sheet and the
 * mountain scene are shared between several of them. Shapes are painted back to front, so the
 * order of the calls decides what covers what. SuiteIcon and SuiteIconPng only wrap the finished
 * image as a Qt icon or as PNG bytes.
 */
#include "shared/SuiteIcons.h"

#include <algorithm>
#include <cmath>

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace lmv {
namespace {

// Every icon is drawn on a 256 x 256 grid and scaled to its size.
constexpr double kGrid = 256;

// The about windows' strip: a blue sky, snow over grey rock, a green meadow.
const QColor kSkyTop(60, 110, 195);
const QColor kSkyLow(195, 220, 245);
const QColor kSnow(235, 240, 248);
const QColor kRock(110, 125, 140);
const QColor kMeadow(60, 105, 60);
const QColor kOutline(40, 62, 104);

// Turns fractions of the area into grid points, so one scene fits the square tile, the wide screen
// and the sheet's band. In the tile (16, 16, 224 x 224) the peak {0.47, 0.2} lands at about
// (121.3, 60.8).
QPolygonF Outline(const QRectF& area, std::initializer_list<QPointF> fractions) {
    QPolygonF polygon;
    for (const QPointF& f : fractions)
        polygon << QPointF(area.left() + f.x() * area.width(), area.top() + f.y() * area.height());
    return polygon;
}

// The mountain scene filling the area, cut to the clip path.
void DrawScene(QPainter& painter, const QRectF& area, const QPainterPath& clip) {
    // The scene changes the clip, pen and brush; the matching restore() gives the caller's back,
    // without which the outline drawn next would be clipped too.
    painter.save();
    painter.setClipPath(clip, Qt::IntersectClip);
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, kSkyTop);
    // The low colour is reached at 70% of the height and continues unchanged to the bottom.
    sky.setColorAt(0.7, kSkyLow);
    painter.fillRect(area, sky);
    painter.setPen(Qt::NoPen);
    QPainterPath rock;
    rock.addPolygon(Outline(area, {{0, 0.66}, {0.17, 0.42}, {0.29, 0.53}, {0.47, 0.2}, {0.63, 0.47}, {0.76, 0.35},
                                   {1, 0.6}, {1, 1}, {0, 1}}));
    painter.setBrush(kRock);
    painter.drawPath(rock);
    // The snow line zigzags under the peaks.
    QPainterPath snowLine;
    snowLine.addPolygon(Outline(area, {{0, 0}, {1, 0}, {1, 0.46}, {0.86, 0.43}, {0.78, 0.48}, {0.68, 0.4},
                                       {0.58, 0.45}, {0.5, 0.36}, {0.42, 0.42}, {0.3, 0.38}, {0.2, 0.5},
                                       {0.1, 0.46}, {0, 0.52}}));
    painter.setBrush(kSnow);
    // The snow polygon covers everything above its zigzag, sky included. Intersecting it with the
    // rock leaves only the peaks white.
    painter.drawPath(rock.intersected(snowLine));
    QPainterPath meadow;
    meadow.moveTo(area.left(), area.top() + 0.8 * area.height());
    meadow.cubicTo(area.left() + 0.3 * area.width(), area.top() + 0.64 * area.height(),
                   area.left() + 0.6 * area.width(), area.top() + 0.84 * area.height(), area.right(),
                   area.top() + 0.7 * area.height());
    meadow.lineTo(area.bottomRight());
    meadow.lineTo(area.bottomLeft());
    meadow.closeSubpath();
    painter.setBrush(kMeadow);
    painter.drawPath(meadow);
    painter.restore();
}

// A line width that stays at least one pixel at the smallest sizes.
QPen OutlinePen(const QColor& colour, double gridWidth, double scale) {
    // At 16 pixels the scale is 0.0625, so a 6-unit line would be 0.375 pixel wide; 1 / scale
    // raises it to 16 units, one whole pixel. At 256 pixels the 6 units stand.
    QPen pen(colour, std::max(gridWidth, 1.0 / scale));
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// The program tile: the scene in a rounded square.
void DrawTile(QPainter& painter, double scale) {
    const QRectF tile(16, 16, 224, 224);
    QPainterPath shape;
    shape.addRoundedRect(tile, 44, 44);
    DrawScene(painter, tile, shape);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(OutlinePen(kOutline, 6, scale));
    painter.drawPath(shape);
}

// The viewer: the tile with a turn around the mountain, its arrow at the end.
void DrawViewer(QPainter& painter, double scale) {
    DrawTile(painter, scale);
    const QRectF orbit(36, 150, 184, 70);
    // Qt counts arc angles in degrees counter-clockwise from three o'clock. From 160 the turn runs
    // down the left, through the bottom at 270 and up to 380, that is 20, leaving the top of the
    // ellipse open.
    constexpr double kStart = 160, kSweep = 220;
    QPainterPath turn;
    turn.arcMoveTo(orbit, kStart);
    turn.arcTo(orbit, kStart, kSweep);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(OutlinePen(Qt::white, 12, scale));
    painter.drawPath(turn);
    // The arrow points along the turn, counter-clockwise.
    const double end = qDegreesToRadians(kStart + kSweep);
    const QPointF tip = turn.currentPosition();
    // The derivative of the ellipse point (a cos t, -b sin t), with y growing downwards, is (-a
    // sin t, -b cos t). At 20 degrees it is about (-31, -33): up and to the left.
    QPointF along(-orbit.width() / 2 * std::sin(end), -orbit.height() / 2 * std::cos(end));
    // Brought to length 1, so that the arrow's measures below are plain grid units and do not
    // depend on the ellipse.
    along /= std::hypot(along.x(), along.y());
    const QPointF across(-along.y(), along.x());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The point lies 24 units beyond the end of the arc and the base, 34 units wide, sits across
    // that end, hiding the round cap of the line.
    painter.drawPolygon(QPolygonF({tip + along * 24, tip + across * 17, tip - across * 17}));
}

// The screen saver: the scene on a screen on its stand.
void DrawScreenSaver(QPainter& painter, double scale) {
    const QColor frame(44, 50, 62);
    painter.setPen(Qt::NoPen);
    painter.setBrush(frame.lighter(130));
    // The stand comes before the frame, which reaches down to 190 and covers the stand's top edge
    // at 184.
    painter.drawPolygon(QPolygonF({QPointF(108, 184), QPointF(148, 184), QPointF(162, 218), QPointF(94, 218)}));
    painter.drawRoundedRect(QRectF(68, 212, 120, 18), 9, 9);
    painter.setBrush(frame);
    painter.drawRoundedRect(QRectF(16, 34, 224, 156), 16, 16);
    // Leaves a border of 14 units inside the frame on all four sides.
    const QRectF screen(30, 48, 196, 128);
    QPainterPath shape;
    shape.addRoundedRect(screen, 6, 6);
    DrawScene(painter, screen, shape);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(OutlinePen(frame.darker(150), 4, scale));
    // Same rectangle and radius as the filled frame above; the two must change together.
    painter.drawRoundedRect(QRectF(16, 34, 224, 156), 16, 16);
}

// The information updater: the tile with an information badge.
void DrawUpdater(QPainter& painter, double scale) {
    DrawTile(painter, scale);
    const QPointF centre(178, 178);
    painter.setPen(OutlinePen(Qt::white, 10, scale));
    painter.setBrush(QColor(30, 110, 200));
    // Centre and radius put the badge's edge at 232, inside the tile's right and bottom edges at
    // 240. The dot and the bar below are centred on the same x of 178.
    painter.drawEllipse(centre, 54, 54);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(178, 150), 10, 10);
    painter.drawRoundedRect(QRectF(169, 168, 18, 42), 6, 6);
}

// A file type: a sheet with a folded corner, the scene and the type's sign.
void DrawSheet(QPainter& painter, double scale) {
    QPainterPath sheet;
    sheet.moveTo(44, 12);
    sheet.lineTo(166, 12);
    sheet.lineTo(214, 60);
    sheet.lineTo(214, 244);
    sheet.lineTo(44, 244);
    sheet.closeSubpath();
    painter.setPen(OutlinePen(QColor(112, 122, 138), 6, scale));
    painter.setBrush(Qt::white);
    painter.drawPath(sheet);
    painter.setBrush(QColor(214, 220, 230));
    // Uses the two ends of the sheet's slanted corner and the point (166, 60), so the fold fits
    // the cut exactly. The sheet's outline pen is still in force here.
    painter.drawPolygon(QPolygonF({QPointF(166, 12), QPointF(166, 60), QPointF(214, 60)}));
    // The band ends at y = 140, which leaves the lower part of the sheet free for the sign that is
    // drawn afterwards.
    const QRectF band(62, 70, 134, 70);
    QPainterPath bandShape;
    bandShape.addRoundedRect(band, 8, 8);
    DrawScene(painter, band, bandShape);
}

void DrawParameterSign(QPainter& painter, const QColor& colour, double scale) {
    painter.setPen(OutlinePen(QColor(150, 160, 176), 8, scale));
    for (const double y : {162.0, 190.0, 218.0}) painter.drawLine(QPointF(70, y), QPointF(188, y));
    painter.setPen(OutlinePen(colour.darker(140), 3, scale));
    painter.setBrush(colour);
    // Each knob's y is that of one of the three lines, so moving a line means moving its knob.
    // Drawn last, the knobs cover the lines.
    for (const QPointF& knob : {QPointF(100, 162), QPointF(160, 190), QPointF(122, 218)}) painter.drawEllipse(knob, 11, 11);
}

void DrawListSign(QPainter& painter, const QColor& colour, double scale) {
    for (const double y : {162.0, 190.0, 218.0}) {
        // Set again in every pass, because the line at the end of the previous one left its grey
        // pen and the square must have no outline.
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRoundedRect(QRectF(68, y - 9, 18, 18), 3, 3);
        painter.setPen(OutlinePen(QColor(150, 160, 176), 9, scale));
        painter.drawLine(QPointF(100, y), QPointF(190, y));
    }
}

void DrawExportSign(QPainter& painter, const QColor& colour) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // An arrow to the right, symmetrical about y = 190: the shaft runs from 176 to 204 and the
    // head from 152 to 228. It is only filled, so it needs no scale for a pen width.
    painter.drawPolygon(QPolygonF({QPointF(70, 176), QPointF(138, 176), QPointF(138, 152), QPointF(192, 190),
                                   QPointF(138, 228), QPointF(138, 204), QPointF(70, 204)}));
}

void DrawShowSign(QPainter& painter, const QColor& colour) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(129, 190), 40, 40);
    painter.setBrush(Qt::white);
    // The triangle's centre of gravity is at x = 128, one unit from the circle's centre, so it
    // looks centred although its box, 116 to 152, lies further right.
    painter.drawPolygon(QPolygonF({QPointF(116, 168), QPointF(116, 212), QPointF(152, 190)}));
}

}  // namespace

QImage DrawSuiteIcon(TSuiteIcon icon, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the background must be cleared before anything is
    // drawn on it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Passed on as well as set on the painter, since OutlinePen needs it to work out how wide one
    // pixel is in grid units. A size of 48 gives 0.1875.
    const double scale = size / kGrid;
    painter.scale(scale, scale);
    switch (icon) {
        case TSuiteIcon::Viewer: DrawViewer(painter, scale); break;
        case TSuiteIcon::ScreenSaver: DrawScreenSaver(painter, scale); break;
        case TSuiteIcon::Updater: DrawUpdater(painter, scale); break;
        case TSuiteIcon::ParameterFile:
            // For the file types the sheet comes first and the sign after it; in the other order
            // the white sheet would hide the sign.
            DrawSheet(painter, scale);
            DrawParameterSign(painter, QColor(30, 110, 200), scale);
            break;
        case TSuiteIcon::ListFile:
            DrawSheet(painter, scale);
            DrawListSign(painter, QColor(46, 140, 70), scale);
            break;
        case TSuiteIcon::ExportFile:
            DrawSheet(painter, scale);
            DrawExportSign(painter, QColor(222, 122, 30));
            break;
        case TSuiteIcon::SimplifiedListFile:
            DrawSheet(painter, scale);
            DrawShowSign(painter, QColor(140, 70, 170));
            break;
    }
    return image;
}

QIcon SuiteIcon(TSuiteIcon icon, std::span<const int> sizes) {
    QIcon drawn;
    // Every size is drawn afresh instead of scaled from one image, so the minimum line width
    // applies to each. QPixmap needs a running QGuiApplication; with no sizes the icon is null.
    for (const int size : sizes) drawn.addPixmap(QPixmap::fromImage(DrawSuiteIcon(icon, size)));
    return drawn;
}

// Works on a QImage alone, without the pixmap that SuiteIcon needs. The string holds binary data
// and may contain zero bytes, so its length must be used, not a terminator.
std::string SuiteIconPng(TSuiteIcon icon, int size) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    DrawSuiteIcon(icon, size).save(&buffer, "PNG");
    return bytes.toStdString();
}

}  // namespace lmv
