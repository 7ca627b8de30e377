/*
 * Paints a mountain panorama column by column and steps the position from which the preview shows
 * it. Each wave makes a whole number of turns within the period, so columns x and x + period get
 * the same colours.
 */
#include "screensaver/show/PreviewStrip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lmv {
namespace {

// Height of a ridge at column x, as a fraction of the strip's height: a sum
// of waves whose periods divide the strip's period.
double Ridge(int x, int period, double base, std::initializer_list<std::pair<int, double>> waves, double phase) {
    // Multiplying the phase by cycles shifts all waves by the same distance, which moves the ridge
    // sideways and keeps its shape.
    double height = base;
    for (const auto& [cycles, amplitude] : waves)
        height += amplitude * std::sin(2 * std::numbers::pi * cycles * x / period + phase * cycles);
    return height;
}

QRgb Mix(QRgb from, QRgb to, double t) {
    // Callers may pass a t above 1; unclamped, the channels would overshoot the target colour.
    t = std::clamp(t, 0.0, 1.0);
    const auto channel = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return qRgb(channel(qRed(from), qRed(to)), channel(qGreen(from), qGreen(to)), channel(qBlue(from), qBlue(to)));
}

}  // namespace

QImage MakeMountainStrip(int width, int height, int period) {
    QImage strip(width, height, QImage::Format_RGB32);
    const QRgb skyTop = qRgb(40, 92, 168), skyLow = qRgb(170, 205, 235);
    const QRgb farRock = qRgb(120, 132, 150), snow = qRgb(245, 248, 252);
    const QRgb nearRock = qRgb(70, 78, 66), meadow = qRgb(68, 120, 52);
    for (int x = 0; x < width; ++x) {
        const double far = height * Ridge(x, period, 0.41, {{3, 0.08}, {7, 0.054}, {13, 0.027}}, 0.7);
        // The snow is 0.062 to 0.098 of the height thick, about 7 to 11 rows of 112.
        const double snowLine = far + height * (0.08 + 0.018 * std::sin(2 * std::numbers::pi * 17 * x / period));
        const double near = height * Ridge(x, period, 0.68, {{2, 0.054}, {5, 0.045}, {11, 0.018}}, 1.9);
        for (int y = 0; y < height; ++y) {
            QRgb colour;
            // The tests run from the sky downwards, and the near ridge hides snow that would reach
            // below its edge. The factor 1.6 completes the sky's blend at 62.5 % of the height,
            // row 70 of 112.
            if (y < far) colour = Mix(skyTop, skyLow, double(y) / height * 1.6);
            else if (y < snowLine && y < near) colour = snow;
            else if (y < near) colour = Mix(farRock, nearRock, (y - far) / (0.36 * height));
            else colour = Mix(meadow, nearRock, (y - near) / (0.54 * height));
            strip.setPixel(x, y, colour);
        }
    }
    return strip;
}

QImage MakePreviewStrip() { return MakeMountainStrip(kPreviewStripWidth, kPreviewHeight, kPreviewPeriod); }

int NextPreviewPosition(int position) { return (position + 1) % kPreviewPeriod; }

}  // namespace lmv
