#include "shared/RGBHSV.h"

#include <algorithm>

namespace lmv {

QColor ScaleColorValue(const QColor& colour, double factor) {
    float hue = 0, saturation = 0, value = 0, alpha = 0;
    colour.toHsv().getHsvF(&hue, &saturation, &value, &alpha);
    return QColor::fromHsvF(hue, saturation, std::clamp(float(value * factor), 0.0f, 1.0f), alpha);
}

QColor TitleShadowColor(const QColor& background) {
    const int r = background.red(), g = background.green(), b = background.blue();
    return r > 190 || g > 170 || r + g + b > 381 ? QColor(Qt::black) : QColor(Qt::white);
}

}  // namespace lmv
