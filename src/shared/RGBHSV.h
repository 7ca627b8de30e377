// Conversions between red-green-blue and hue-saturation-value, and colour
// shades for the interface.
#pragma once

#include <cstdint>

#include <QColor>

class QWidget;

namespace lmv {

struct THSV {
    double h = 0, s = 0, v = 0;  // each 0..1
};
struct TRGB {
    double r = 0, g = 0, b = 0;  // each 0..1
};
struct TRGBBytes {
    int r = 0, g = 0, b = 0;
    bool operator==(const TRGBBytes&) const = default;
};

// Equal channels count in the order red, green, blue: grey has hue 4/6 and
// pure red hue 1.
THSV RGBToHSV(double r, double g, double b);
// The bytes divided by scale; all 0 when scale is 0 or a channel exceeds it.
THSV RGBBytesToHSV(int r, int g, int b, int scale);
// Inputs above 1 count as 1; results are kept within 0..1.
TRGB HSVToRGB(double h, double s, double v);
TRGBBytes HSVToRGBBytes(double h, double s, double v, int scale);
// The colour at scale 255 as a stored colour ($00BBGGRR).
std::uint32_t HSVToStoredColour(double h, double s, double v);

// The colour with its HSV value multiplied by factor (at most 1); hue and
// saturation are kept.
QColor ScaleColorValue(const QColor& colour, double factor);

// The colour that stands out on a background: black on a light one (red
// above 190, green above 170 or a sum above 381), else white.
QColor TitleShadowColor(const QColor& background);

// A surface that shows the background colour, its texts in the colour that stands out on it.
void PaintWithBackground(QWidget& surface, const QColor& background);

// The stored colour with its hue lowered by fraction, wrapping within 0..1;
// saturation and value are kept. The blue byte takes the part of red in the
// conversion (and red that of blue), as the animation of the information
// window expects.
std::uint32_t RotateHue(std::uint32_t colour, double fraction);

}  // namespace lmv
