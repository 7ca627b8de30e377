// Where a picture goes on the screen saver's window: the picture area, the
// scroll axis, whether it turns back at its ends and the slide bands.
#pragma once

#include <QRect>
#include <QSize>

namespace lmv {

// The whole window, or in slide mode the largest centred rectangle of the
// slide's aspect ratio.
QRect PictureAreaFor(QSize window, bool slideMode, int numerator, int denominator);

// Orientation 1 is horizontal, 2 vertical; 0 compares the picture's shape
// with the slide's (slide mode) or the window's.
bool IsVerticalPicture(int orientation, bool slideMode, QSize picture, int numerator, int denominator, QSize window);

// Auto reverse 1 always turns back; 2 (auto) only a picture without mirror
// that is not a 360-degree picture; 0 never.
bool ReverseAtEndsFor(bool addMirror, int autoReverse, bool is360);

// The black bands over the slide's edges along the scroll axis: none when
// the picture keeps its size across the axis, 1 when it was reduced, else
// the enlargement rounded up, at most 4.
int BandThicknessFor(bool slideMode, int bufferThickness, int sourceThickness);

}  // namespace lmv
