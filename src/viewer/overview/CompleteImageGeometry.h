// The arithmetic of the complete-image window, apart from the window: the
// size the whole picture is shown at, its caption, the nine places of the
// window on the screen, the frames that mark the visible part, and the
// position a click in it leads the view to.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace lmv {

// The picture w x h fitted into a client area of clientWidth x clientHeight:
// reduced with its aspect kept, never enlarged, never below 1 x 1.
QSize CompleteImageShownSize(int pictureWidth, int pictureHeight, int clientWidth, int clientHeight);

// The window's caption: the file's name, with the zoom when the picture is reduced.
QString CompleteImageCaption(const QString& fileName, QSize shown, int pictureWidth, int pictureHeight);

// The nine places, row by row: 0 top left ... 4 centre ... 8 bottom right.
constexpr int kDisplayLocationCount = 9;

// Top-left corner of a window of this outer size at a place of the area.
QPoint DisplayLocationTopLeft(int location, const QRect& area, QSize window);
// Whether topLeft is one of the nine places.
bool IsAtDisplayLocation(const QRect& area, QSize window, QPoint topLeft);
// The place nearest to topLeft; on equal distances the lower number.
int NearestDisplayLocation(const QRect& area, QSize window, QPoint topLeft);
// The place F5 moves to: the nearest one for a window moved by hand, the next
// row for a window as wide as the area or wider (its outer size), the next
// column for one as high, else the next number.
int NextDisplayLocation(int location, const QRect& area, QSize window, QPoint topLeft);

struct CompleteImageMarkerInput {
    int axis = 1;             // ScrollAxis
    int scaledLength = 0;     // ScaledWidth or ScaledHeight
    int viewWidth = 0;        // the picture control
    int viewHeight = 0;
    bool addMirror = false;
    bool showPosition = false;       // ShowPositionInCompleteImage
    bool autoReverseInForce = false;
    int shownWidth = 0;       // the complete image
    int shownHeight = 0;
};

struct CompleteImageMarker {
    bool longerThanView = false;  // the frames mean something; frameSize is valid
    int frameSize = 2;
    bool frame = false;       // bvlVisiblePart1
    bool wrapFrame = false;   // bvlVisiblePart2
    bool mirrorFrames = false;
};

// Which frames show and how long they are along the axis.
CompleteImageMarker CompleteImageMarkerFor(const CompleteImageMarkerInput& in);

// Left (or top) of the dark mirror rectangle for a frame at framePosition;
// the light one is one pixel further.
int MirrorRectangleStart(int framePosition, int shownLength, int frameSize);

struct CompleteImageClickInput {
    int along = 0;         // the clicked point along the axis, in complete-image pixels
    int shownLength = 0;   // the complete image's length along the axis
    int scaledLength = 0;  // L
    int visibleLength = 0;
    bool addMirror = false;
    bool slideMode = false;
    int slideLength = 0;   // the picture control's length along the axis
    bool autoReverseInForce = false;
};

// The position that brings the clicked point into the middle of the view, or
// in slide mode the slide that holds it, inside the range the scroll allows.
int PositionForCompleteImageClick(const CompleteImageClickInput& in);

}  // namespace lmv
