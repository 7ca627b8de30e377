// The glyphs of the direction buttons, drawn as the program's own bitmap
// resources: "GAUCHE", "DROITE", "DEBUT_GAUCHE" for a horizontal scroll,
// "HAUT", "BAS", "DEBUT_HAUT" for a vertical one.
#pragma once

#include <functional>

#include <QPixmap>
#include <QSize>
#include <QString>

class QPainter;

namespace lmv {

// A 16 x 16 glyph; a null pixmap for an unknown name.
QPixmap DirectionGlyph(const QString& resourceName);

// A transparent picture of that size, drawn (antialiased) by draw.
QPixmap DrawnPicture(QSize size, const std::function<void(QPainter&)>& draw);
// A broad arrow pointing right in a square of that size, turned by quarter
// turns (1 down, 2 left, 3 up).
QPixmap ArrowPicture(int size, int quarterTurns);
// The capture dialogs' 40 x 40 pictures: a film strip for a video, a camera for bitmaps.
QPixmap CaptureTitlePicture(bool video);

}  // namespace lmv
