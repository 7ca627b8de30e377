/*
 * Paints the preview's landscape column by column and steps the scroll position through it. For
 * each column the two ridges and the snow line are computed first, then each pixel takes its
 * colour from the band it falls in. All waves make whole cycles per period, which keeps the loop
 * seamless.
 */
#include "screensaver/PreviewStrip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lmv {
namespace {

// Height of a ridge at column x: a sum of waves whose periods divide the
// strip's period, so column x and column x + 1308 are the same.
double Ridge(int x, double base, std::initializer_list<std::pair<int, double>> waves, double phase) {
    double height = base;
    for (const auto& [cycles, amplitude] : waves)
        height += amplitude * std::sin(2 * std::numbers::pi * cycles * x / kPreviewPeriod + phase * cycles);
    return height;
}

// Clamping t lets callers pass ratios beyond 1: rock 60 rows below the far ridge gives 1.5 and
// simply stays nearRock.
QRgb Mix(QRgb from, QRgb to, double t) {
    t = std::clamp(t, 0.0, 1.0);
    const auto channel = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return qRgb(channel(qRed(from), qRed(to)), channel(qGreen(from), qGreen(to)), channel(qBlue(from), qBlue(to)));
}

}  // namespace

QImage MakePreviewStrip() {
    QImage strip(kPreviewStripWidth, kPreviewHeight, QImage::Format_RGB32);
    const QRgb skyTop = qRgb(40, 92, 168), skyLow = qRgb(170, 205, 235);
    const QRgb farRock = qRgb(120, 132, 150), snow = qRgb(245, 248, 252);
    const QRgb nearRock = qRgb(70, 78, 66), meadow = qRgb(68, 120, 52);
    for (int x = 0; x < kPreviewStripWidth; ++x) {
        const double far = Ridge(x, 46, {{3, 9}, {7, 6}, {13, 3}}, 0.7);
        const double snowLine = far + 9 + 2 * std::sin(2 * std::numbers::pi * 17 * x / kPreviewPeriod);
        const double near = Ridge(x, 76, {{2, 6}, {5, 5}, {11, 2}}, 1.9);
        for (int y = 0; y < kPreviewHeight; ++y) {
            QRgb colour;
            // Rows count downwards, so a smaller value is a higher ridge. The order of the tests
            // puts the near ridge in front: it can rise to row 63 while snow can reach row 75,
            // hence the second condition for snow.
            if (y < far) colour = Mix(skyTop, skyLow, double(y) / kPreviewHeight * 1.6);
            else if (y < snowLine && y < near) colour = snow;
            else if (y < near) colour = Mix(farRock, nearRock, (y - far) / 40.0);
            else colour = Mix(meadow, nearRock, (y - near) / 60.0);
            strip.setPixel(x, y, colour);
        }
    }
    return strip;
}

int NextPreviewPosition(int position) { return (position + 1) % kPreviewPeriod; }

}  // namespace lmv
