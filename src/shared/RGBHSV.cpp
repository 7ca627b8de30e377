/*
 * Converts colours between RGB and HSV and derives interface shades from them. RGBToHSV and
 * HSVToRGB calculate in doubles from 0 to 1, and the Bytes versions scale integers into and out of
 * them. ScaleColorValue and RotateHue convert to HSV, change one component and convert back,
 * exchanging red and blue at both ends; the two exchanges belong together.
 */
#include "shared/RGBHSV.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <QPalette>
#include <QWidget>

namespace lmv {
namespace {

struct TChannel {
    double value;
    char letter;
};

// NaN is tested by itself because it compares false with everything and std::min would hand it
// through.
double Clamped01(double x) { return std::isnan(x) || x < 0 ? 0.0 : std::min(x, 1.0); }

}  // namespace

// Sorts the channels with their letters attached: the largest and the middle one choose the sixth
// of the colour circle, and q is the place within it. For (1, 0.5, 0) the order is B, G, R and q
// is 0.5, so the hue is 1/12.
THSV RGBToHSV(double r, double g, double b) {
    std::array<TChannel, 3> c{{{r, 'R'}, {g, 'G'}, {b, 'B'}}};
    // One pass over neighbours, then the first two again: equal values keep R, G, B order.
    if (c[0].value > c[1].value) std::swap(c[0], c[1]);
    if (c[1].value > c[2].value) std::swap(c[1], c[2]);
    if (c[0].value > c[1].value) std::swap(c[0], c[1]);
    const TChannel &min = c[0], &mid = c[1], &max = c[2];
    const double q = max.value == min.value ? 0.0 : (mid.value - min.value) / (max.value - min.value);
    double h = 0;
    switch (max.letter) {
        case 'R': h = mid.letter == 'G' ? q / 6 : 1 - q / 6; break;
        case 'G': h = mid.letter == 'B' ? (2 + q) / 6 : (2 - q) / 6; break;
        default: h = mid.letter == 'R' ? (4 + q) / 6 : (4 - q) / 6; break;
    }
    // Black has no largest channel to divide by, so its saturation is set to 0.
    return {h, max.value == 0 ? 0.0 : (max.value - min.value) / max.value, max.value};
}

THSV RGBBytesToHSV(int r, int g, int b, int scale) {
    if (scale == 0 || r > scale || g > scale || b > scale) return {};
    return RGBToHSV(double(r) / scale, double(g) / scale, double(b) / scale);
}

TRGB HSVToRGB(double h, double s, double v) {
    h = std::min(h, 1.0);
    s = std::min(s, 1.0);
    v = std::min(v, 1.0);
    int k = int(std::trunc(6 * h));
    double f = 6 * h - k;
    // Hue 1 is the same point of the circle as hue 0, so it joins the first sixth.
    if (k == 6) {
        k = 0;
        f = 0;
    }
    // p is the lowest channel, q falls from v to p across the sixth and t rises from p to v. Hue
    // 1/12 at full saturation and value gives k 0, f 0.5 and t 0.5, thus (1, 0.5, 0).
    const double c = s * v, p = v - c, q = c * (1 - f) + p, t = p + c * f;
    TRGB rgb;
    switch (k) {
        case 0: rgb = {v, t, p}; break;
        case 1: rgb = {q, v, p}; break;
        case 2: rgb = {p, v, t}; break;
        case 3: rgb = {p, q, v}; break;
        case 4: rgb = {t, p, v}; break;
        default: rgb = {v, p, q}; break;
    }
    return {Clamped01(rgb.r), Clamped01(rgb.g), Clamped01(rgb.b)};
}

TRGBBytes HSVToRGBBytes(double h, double s, double v, int scale) {
    const TRGB rgb = HSVToRGB(h, s, v);
    // Rounds to the nearest integer, by default with halves to even: 127.5 becomes 128.
    return {int(std::nearbyint(scale * rgb.r)), int(std::nearbyint(scale * rgb.g)), int(std::nearbyint(scale * rgb.b))};
}

QColor ScaleColorValue(const QColor& colour, double factor) {
    // Blue in the part of red and red in that of blue, both ways, as the
    // stored colours read.
    const QColor rgb = colour.toRgb();
    THSV hsv = RGBBytesToHSV(rgb.blue(), rgb.green(), rgb.red(), 255);
    // May exceed 1 here; HSVToRGB cuts it back, so 0.8 times 1.5 counts as 1.
    hsv.v *= factor;
    const TRGBBytes scaled = HSVToRGBBytes(hsv.h, hsv.s, hsv.v, 255);
    return QColor(scaled.b, scaled.g, scaled.r, rgb.alpha());
}

QColor TitleShadowColor(const QColor& background) {
    const int r = background.red(), g = background.green(), b = background.blue();
    return r > 190 || g > 170 || r + g + b > 381 ? QColor(Qt::black) : QColor(Qt::white);
}

void PaintWithBackground(QWidget& surface, const QColor& background) {
    QPalette palette = surface.palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, TitleShadowColor(background));
    surface.setPalette(palette);
    // Without this a child widget would not fill itself with the Window colour. Starting from the
    // surface's own palette keeps its other colours.
    surface.setAutoFillBackground(true);
}

std::uint32_t RotateHue(std::uint32_t colour, double fraction) {
    const int red = colour & 0xFF;
    const int green = (colour >> 8) & 0xFF;
    const int blue = (colour >> 16) & 0xFF;
    THSV hsv = RGBBytesToHSV(blue, green, red, 255);
    // May leave the range: hue 0.2 less 0.3 is -0.1, which the loops below bring to 0.9.
    hsv.h -= fraction;
    while (hsv.h < 0) hsv.h += 1;
    while (hsv.h >= 1) hsv.h -= 1;
    const TRGBBytes turned = HSVToRGBBytes(hsv.h, hsv.s, hsv.v, 255);
    return std::uint32_t(turned.b) | std::uint32_t(turned.g) << 8 | std::uint32_t(turned.r) << 16;
}

std::uint32_t HSVToStoredColour(double h, double s, double v) {
    const TRGBBytes rgb = HSVToRGBBytes(h, s, v, 255);
    return std::uint32_t(rgb.r) | (std::uint32_t(rgb.g) << 8) | (std::uint32_t(rgb.b) << 16);
}

}  // namespace lmv
