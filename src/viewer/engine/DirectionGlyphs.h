// The glyphs of the direction buttons, drawn as the program's own bitmap
// resources: "GAUCHE", "DROITE", "DEBUT_GAUCHE" for a horizontal scroll,
// "HAUT", "BAS", "DEBUT_HAUT" for a vertical one.
#pragma once

#include <QPixmap>
#include <QString>

namespace lmv {

// A 16 x 16 glyph; a null pixmap for an unknown name.
QPixmap DirectionGlyph(const QString& resourceName);

}  // namespace lmv
