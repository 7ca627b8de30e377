/*
 * Draws the tool bar's pictures in code on small transparent pixmaps, so that no image files are
 * needed. MakeToolIcon prepares the pixmap and its painter, and DrawGlyph selects the drawing for
 * the requested icon, using shared helpers for the motifs that recur in several icons. The helpers
 * change the painter's pen and brush and do not put them back, so code that draws after one of
 * them must set what it needs.
 */
#include "viewer/menus/ToolBarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace lmv {
namespace {

// The glyph coordinates below are written for a square of 20 units and are not scaled by this
// constant: a larger value would leave the drawings in the top left corner. Many coordinates end
// in .5 so that a line one pixel wide covers one pixel row instead of blurring over two.
constexpr int kSize = 20;
const QColor kInk(32, 48, 96);
const QColor kSky(120, 170, 230);
const QColor kLand(80, 140, 70);

// A small landscape: the picture the window shows.
void DrawLandscape(QPainter& p, const QRectF& r) {
    p.fillRect(r, kSky);
    QPainterPath hills;
    hills.moveTo(r.left(), r.bottom());
    // The heights are fractions measured from the top, so a larger fraction lies lower. In a box
    // with top 6.5 and height 7, 0.65 gives y = 11.05.
    hills.lineTo(r.left(), r.top() + r.height() * 0.65);
    hills.lineTo(r.left() + r.width() * 0.35, r.top() + r.height() * 0.35);
    hills.lineTo(r.left() + r.width() * 0.6, r.top() + r.height() * 0.6);
    hills.lineTo(r.left() + r.width() * 0.8, r.top() + r.height() * 0.45);
    hills.lineTo(r.right(), r.top() + r.height() * 0.7);
    hills.lineTo(r.right(), r.bottom());
    p.fillPath(hills, kLand);
    p.setPen(kInk);
    // Without this, drawRect would fill the frame with whatever brush the caller had set and cover
    // the picture.
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

// The desktop with the window at one place.
void DrawPlacement(QPainter& p, Qt::Alignment where) {
    const QRectF desk(2.5, 3.5, 15, 12);
    p.setPen(kInk);
    p.setBrush(Qt::white);
    p.drawRect(desk);
    QRectF window(0, 0, 7, 5);
    // The offsets leave a margin of 1.5 at the chosen edge: on the right, 17.5 - 8.5 = 9, and the
    // window's width of 7 takes it to 16. Qt::AlignCenter contains neither the left nor the right
    // bit, so it falls through to the middle, 10 - 3.5 = 6.5. The vertical choice works the same
    // way.
    const qreal x = (where & Qt::AlignLeft) ? desk.left() + 1.5 : (where & Qt::AlignRight) ? desk.right() - 8.5 : desk.center().x() - 3.5;
    const qreal y = (where & Qt::AlignTop) ? desk.top() + 1.5 : (where & Qt::AlignBottom) ? desk.bottom() - 6.5 : desk.center().y() - 2.5;
    window.moveTo(x, y);
    p.fillRect(window, kSky);
    p.drawRect(window);
}

// A question mark filling the box, drawn rather than typeset: a font of its
// own would be loaded for it at every start.
void DrawQuestionMark(QPainter& p, const QRectF& box) {
    const qreal w = box.width(), h = box.height();
    QPainterPath hook;
    const QRectF bow(box.left() + w * 0.2, box.top(), w * 0.6, h * 0.5);
    // Angles run counter-clockwise from three o'clock, so the hook starts at the upper left and
    // sweeps 250 degrees clockwise to -90, the bottom of the bow. arcMoveTo is needed because
    // arcTo would otherwise join the arc to the path's origin with a line.
    hook.arcMoveTo(bow, 160);
    hook.arcTo(bow, 160, -250);
    hook.lineTo(box.left() + w * 0.5, box.top() + h * 0.68);
    p.setBrush(Qt::NoBrush);
    // The flat cap ends the stem exactly at 68% of the height, which keeps the gap above the dot.
    // In a box 9 high with top 5.5 and width 6, the stem ends at 11.62 and the dot starts at
    // 12.94.
    p.setPen(QPen(kInk, w * 0.22, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPath(hook);
    // The pen is switched off because the thick outline of the hook would enlarge the dot.
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    const qreal dot = w * 0.26;
    p.drawEllipse(QRectF(box.left() + (w - dot) / 2, box.bottom() - dot, dot, dot));
}

// There is no default case: a new ToolIcon value without a case of its own gives an empty,
// transparent icon.
void DrawGlyph(QPainter& p, ToolIcon icon) {
    p.setRenderHint(QPainter::Antialiasing);
    switch (icon) {
        case ToolIcon::Open: {
            QPainterPath folder;
            folder.moveTo(2.5, 6.5); folder.lineTo(7.5, 6.5); folder.lineTo(9, 4.5); folder.lineTo(17.5, 4.5);
            folder.lineTo(17.5, 15.5); folder.lineTo(2.5, 15.5); folder.closeSubpath();
            p.setPen(kInk); p.setBrush(QColor(240, 200, 90)); p.drawPath(folder);
            break;
        }
        case ToolIcon::CompleteImage:
            DrawLandscape(p, QRectF(1.5, 6.5, 17, 7));
            p.setPen(QPen(Qt::red, 1.5)); p.setBrush(Qt::NoBrush); p.drawRect(QRectF(6.5, 6.5, 5, 7));
            break;
        case ToolIcon::Center: DrawPlacement(p, Qt::AlignCenter); break;
        case ToolIcon::TopLeft: DrawPlacement(p, Qt::AlignTop | Qt::AlignLeft); break;
        case ToolIcon::TopRight: DrawPlacement(p, Qt::AlignTop | Qt::AlignRight); break;
        case ToolIcon::BottomLeft: DrawPlacement(p, Qt::AlignBottom | Qt::AlignLeft); break;
        case ToolIcon::BottomRight: DrawPlacement(p, Qt::AlignBottom | Qt::AlignRight); break;
        case ToolIcon::FitToScreen:
            p.setPen(kInk); p.setBrush(kSky); p.drawRect(QRectF(2.5, 3.5, 15, 12));
            break;
        case ToolIcon::FullScreen:
            DrawLandscape(p, QRectF(1.5, 2.5, 17, 13));
            p.fillRect(QRectF(8, 16, 4, 2), kInk);
            break;
        case ToolIcon::Dimensions:
            DrawLandscape(p, QRectF(4.5, 4.5, 12, 8));
            p.setPen(kInk);
            p.drawLine(QPointF(4.5, 16), QPointF(16.5, 16));
            p.drawLine(QPointF(2, 4.5), QPointF(2, 12.5));
            break;
        case ToolIcon::Mirror:
            DrawLandscape(p, QRectF(1.5, 5.5, 8, 9));
            // The transform maps x to 20 - x, so the picture at 1.5 to 9.5 reappears reversed at
            // 10.5 to 18.5, one unit beside the first. save and restore keep the flip from
            // reaching later drawing.
            p.save(); p.translate(20, 0); p.scale(-1, 1); DrawLandscape(p, QRectF(1.5, 5.5, 8, 9)); p.restore();
            break;
        case ToolIcon::Sound:
        case ToolIcon::GlobalSound: {
            QPainterPath speaker;
            speaker.moveTo(3, 8); speaker.lineTo(6, 8); speaker.lineTo(10, 4); speaker.lineTo(10, 16);
            speaker.lineTo(6, 12); speaker.lineTo(3, 12); speaker.closeSubpath();
            p.setPen(kInk); p.setBrush(kInk); p.drawPath(speaker);
            p.setBrush(Qt::NoBrush);
            if (icon == ToolIcon::Sound) {
                // drawArc counts in sixteenths of a degree, hence the factor 16. Both arcs run
                // from -50 to 50 degrees and so open towards the speaker.
                p.drawArc(QRectF(8, 6, 6, 8), -50 * 16, 100 * 16);
                p.drawArc(QRectF(8, 3, 10, 14), -50 * 16, 100 * 16);
            } else {
                // The same sound for every picture: a small globe.
                p.setBrush(kSky); p.drawEllipse(QRectF(11.5, 7.5, 7, 7));
                p.drawLine(QPointF(11.5, 11), QPointF(18.5, 11));
                p.drawEllipse(QRectF(13.5, 7.5, 3, 7));
            }
            break;
        }
        case ToolIcon::Show:
            // Later pictures overlap earlier ones, each 3 units further right and down. The last
            // one ends at 18.5 by 16.5, still inside the icon.
            for (int i = 0; i < 3; ++i) DrawLandscape(p, QRectF(1.5 + 3 * i, 2.5 + 3 * i, 11, 8));
            break;
        case ToolIcon::ImageInfo:
            p.setPen(kInk); p.setBrush(QColor(255, 255, 220)); p.drawEllipse(QRectF(2.5, 2.5, 15, 15));
            // Drawn rather than typeset, as the question mark.
            p.setPen(Qt::NoPen); p.setBrush(kInk);
            p.drawEllipse(QRectF(8.6, 4.8, 2.8, 2.8));
            p.drawRect(QRectF(8.8, 8.5, 2.4, 5.5));
            p.drawRect(QRectF(7.8, 13.2, 4.4, 1.3));
            break;
        case ToolIcon::Help:
            p.setPen(kInk); p.setBrush(QColor(220, 235, 255)); p.drawEllipse(QRectF(2.5, 2.5, 15, 15));
            DrawQuestionMark(p, QRectF(7, 5.5, 6, 9));
            break;
        case ToolIcon::ContextHelp: {
            QPainterPath pointer;
            pointer.moveTo(3, 3); pointer.lineTo(3, 15); pointer.lineTo(6, 12); pointer.lineTo(8.5, 17);
            pointer.lineTo(10, 16); pointer.lineTo(7.5, 11.5); pointer.lineTo(11, 11.5); pointer.closeSubpath();
            p.setPen(kInk); p.setBrush(Qt::white); p.drawPath(pointer);
            DrawQuestionMark(p, QRectF(12, 1.5, 6.5, 8.5));
            break;
        }
    }
}

}  // namespace

// A QPixmap can be made only once the application object exists. A new one has undefined contents,
// so it is cleared before drawing, and the painter is ended before the pixmap is handed to the
// icon.
QIcon MakeToolIcon(ToolIcon icon) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    DrawGlyph(painter, icon);
    painter.end();
    return QIcon(pixmap);
}

}  // namespace lmv
