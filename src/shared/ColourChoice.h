// The colour dialog, asked through the modal responder first (kind "colour",
// the current colour as "#rrggbb"), and the stored form of colours
// ($00BBGGRR).
#pragma once

#include <QColor>

class QWidget;

namespace lmv {

// The chosen colour, or an invalid one when cancelled.
QColor ChooseColour(QWidget* parent, const QColor& current);
QColor ColourFromStored(int stored);
int StoredFromColour(const QColor& colour);

}  // namespace lmv
