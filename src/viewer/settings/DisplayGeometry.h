// What the last preparation found in the picture and worked out for its
// display: the one value that the scrolling, the drawing, the overview, the
// slide show, the capture and the windows read, and only the preparation writes.
#pragma once

#include <cstdint>

#include <QSize>

namespace lmv {

struct TDisplayGeometry {
    int ScrollAxis = 1;  // 1 horizontal, 2 vertical
    // The picture file, and its height with the mirror appended on a vertical axis.
    int SourceWidth = 0;
    int SourceHeight = 0;
    int SourceBufferHeight = 0;
    std::int64_t PictureFileSize = 0;
    // One scaled copy of the picture in the display buffer.
    int ScaledWidth = 0;
    int ScaledHeight = 0;
    // One view: the slide, the screen or the picture control.
    int VisibleWidth = 0;
    int VisibleHeight = 0;
    // The slide and its place on the full screen, and its hidden edges.
    int SlideWidth = 0;
    int SlideHeight = 0;
    int SlideOffsetX = 0;
    int SlideOffsetY = 0;
    int SlideEdgeWidth = 0;
    // -1 while no picture is scaled.
    int ZoomPercentValue = -1;
    // The buffer's thickness is the picture's own.
    bool NoResample = false;
    bool PictureIs360 = false;
    // The picture has the display's aspect ratio: it need not scroll.
    bool WholeImageFits = false;

    // Along the scroll axis.
    int ScaledLength() const { return ScrollAxis == 2 ? ScaledHeight : ScaledWidth; }
    int VisibleAlongAxis() const { return ScrollAxis == 2 ? VisibleHeight : VisibleWidth; }
    int LengthOf(QSize control) const { return ScrollAxis == 2 ? control.height() : control.width(); }
    // One view for a capture: the visible length along the axis, the picture control across it.
    QSize ViewIn(QSize control) const {
        return ScrollAxis == 2 ? QSize(control.width(), VisibleHeight) : QSize(VisibleWidth, control.height());
    }
};

}  // namespace lmv
