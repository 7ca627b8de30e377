/*
 * Calculates how a picture fits the window: its area, scroll axis, turning back and band
 * thickness. The results depend on the arguments alone, and sizes or ratios that would divide by
 * zero are caught before the division.
 */
#include "screensaver/show/PictureGeometry.h"

#include <algorithm>
#include <cmath>

namespace lmv {

QRect PictureAreaFor(QSize window, bool slideMode, int numerator, int denominator) {
    if (!slideMode || numerator <= 0 || denominator <= 0 || window.height() <= 0) return {QPoint(0, 0), window};
    QSize area;
    // A slide wider in shape than the window takes its full width: 16:9 in 1024 x 768 gives 1024 x
    // 576 at y = 96.
    if (double(numerator) / denominator >= double(window.width()) / window.height()) {
        area.setWidth(window.width());
        area.setHeight(int(std::lround(double(window.width()) * denominator / numerator)));
    } else {
        area.setHeight(window.height());
        area.setWidth(int(std::lround(double(window.height()) * numerator / denominator)));
    }
    return {QPoint((window.width() - area.width() + 1) / 2, (window.height() - area.height() + 1) / 2), area};
}

bool IsVerticalPicture(int orientation, bool slideMode, QSize picture, int numerator, int denominator, QSize window) {
    if (orientation == 1) return false;
    if (orientation == 2) return true;
    if (picture.width() <= 0) return false;
    const double shape = double(picture.height()) / picture.width();
    // A 1000 x 800 picture has shape 0.8, above the 0.75 of a 4:3 slide, so it is vertical; equal
    // shapes stay horizontal.
    if (slideMode && numerator > 0 && denominator > 0) return shape > double(denominator) / numerator;
    return window.width() > 0 && shape > double(window.height()) / window.width();
}

bool ReverseAtEndsFor(bool addMirror, int autoReverse, bool is360) {
    if (autoReverse == 1) return true;
    return !addMirror && autoReverse == 2 && !is360;
}

int BandThicknessFor(bool slideMode, int bufferThickness, int sourceThickness) {
    if (!slideMode || sourceThickness <= 0 || bufferThickness == sourceThickness) return 0;
    if (bufferThickness < sourceThickness) return 1;
    // Truncating after adding 0.99 rounds up: 300 over 200 gives 2.49, so 2.
    return std::min(4, int(double(bufferThickness) / sourceThickness + 0.99));
}

}  // namespace lmv
