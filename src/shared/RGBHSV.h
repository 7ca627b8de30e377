// Colour shades for the interface.
#pragma once

#include <QColor>

namespace lmv {

// The colour with its HSV value multiplied by factor (at most 1); hue and
// saturation are kept.
QColor ScaleColorValue(const QColor& colour, double factor);

}  // namespace lmv
