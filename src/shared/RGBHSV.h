// Colour shades for the interface.
#pragma once

#include <QColor>

namespace lmv {

// The colour with its HSV value multiplied by factor (at most 1); hue and
// saturation are kept.
QColor ScaleColorValue(const QColor& colour, double factor);

// The colour that stands out on a background: black on a light one (red
// above 190, green above 170 or a sum above 381), else white.
QColor TitleShadowColor(const QColor& background);

}  // namespace lmv
