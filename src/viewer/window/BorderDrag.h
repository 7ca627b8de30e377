// Resizing the main window by dragging its border: the picture gives way to
// its size read-out while the border moves, the size is kept within the
// limits (and at the picture's aspect on request), and once the button is
// released the new size is stored and the picture rebuilt. Maximising the
// window means full screen. The sizes themselves are the layout's.
#pragma once

#include <QSize>
#include <QTimer>

#include "viewer/window/DragResizeGeometry.h"

class QLabel;
class QWidget;

namespace lmv {

class TPicturePreparation;
class TViewerServices;
class TWindowLayout;

class TBorderDrag final {
public:
    TBorderDrag(TViewerServices& services, TWindowLayout& layout, TPicturePreparation& preparation);
    TBorderDrag(const TBorderDrag&) = delete;
    TBorderDrag& operator=(const TBorderDrag&) = delete;

    // Its size read-out stands in the client area, which the window made.
    void Arrange(QWidget& clientArea);

    // The window's own events: a new size, a new window state, and the
    // maximising that the state change asked for.
    void WindowResized(QSize oldSize, QSize newSize);
    void WindowStateChanged();
    void WMMaximizeToFullScreen();
    bool BorderDragRunning() const { return DragResizing; }
    bool MaximizingToFullScreen() const { return MaximizeGuard; }

private:
    void FormCanResize(QSize current, QSize proposed);
    void BeginDragResize();
    void ShowResizeDimensions(QSize picture);
    void WMResizeDone();

    TViewerServices& services_;
    TWindowLayout& layout_;
    TPicturePreparation& preparation_;
    QWidget* clientArea_ = nullptr;
    QLabel* lblResizeDimensions = nullptr;
    // Re-armed by every event of a border drag; its end ends the drag.
    QTimer tmrResizeDone;
    bool DragResizing = false;
    bool ResizeKeepsAspect = false;
    TDragResize DragResize_;
    bool ApplyingDragSize_ = false;
    bool MaximizeGuard = false;
};

}  // namespace lmv
