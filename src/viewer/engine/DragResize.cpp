// Resizing the main window by dragging its border: the picture gives way to
// its size read-out while the border moves, the size is kept within the
// limits (and at the picture's aspect on request), and once the button is
// released the new size is stored and the picture rebuilt. Maximising the
// window means full screen.
#include <QApplication>
#include <QLabel>
#include <QResizeEvent>
#include <QWindowStateChangeEvent>

#include "platform/Image32View.h"
#include "platform/PointerState.h"
#include "shared/DesktopFunctions.h"
#include "shared/Gradient.h"
#include "shared/PixelFontLabels.h"
#include "viewer/engine/CompleteImage_fm.h"
#include "viewer/engine/Dimensions_fm.h"
#include "viewer/engine/PositionBar.h"
#include "viewer/engine/ViewerThreads.h"
#include "viewer/shell/Lumivista_fm.h"

namespace lmv {
namespace {

// Long enough to span the gaps between a drag's events, short enough to feel immediate.
constexpr int kResizeDonePollMs = 120;

}  // namespace

void TfrmLumivista::BuildDragResize() {
    lblResizeDimensions = new QLabel(ClientArea);
    lblResizeDimensions->setObjectName("lblResizeDimensions");
    lblResizeDimensions->setTextFormat(Qt::PlainText);
    lblResizeDimensions->setFont(ArialPixels(19));
    lblResizeDimensions->hide();
    tmrResizeDone.setObjectName("tmrResizeDone");
    tmrResizeDone.setSingleShot(true);
    tmrResizeDone.setInterval(kResizeDonePollMs);
    connect(&tmrResizeDone, &QTimer::timeout, this, &TfrmLumivista::WMResizeDone);
}

bool TfrmLumivista::BorderSizeable() const { return WindowSizeable_; }

// The border is chosen once, before the window first shows; the options
// change it through a restart.
void TfrmLumivista::ApplyBorderStyle() {
    WindowFrameless_ = NoBorders;
    WindowSizeable_ = DragToResize && !NoBorders;
    setWindowFlag(Qt::FramelessWindowHint, WindowFrameless_);
    if (!WindowSizeable_) setFixedSize(size());
}

// A window without a sizeable border carries its size as its only size, so
// the window manager offers no resize.
void TfrmLumivista::ResizeWindow(QSize size) {
    if (WindowSizeable_)
        resize(size);
    else
        setFixedSize(size);
}

void TfrmLumivista::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (!ApplyingDragSize_) FormCanResize(event->oldSize(), event->size());
}

void TfrmLumivista::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The window is never maximised: maximising asks for full screen.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized)) {
        setWindowState(windowState() & ~Qt::WindowMaximized);
        QCoreApplication::postEvent(this, new ThreadMessageEvent(kMsgMaximizeToFullScreen));
    }
}

void TfrmLumivista::WMMaximizeToFullScreen() {
    if (MaximizeGuard) return;
    MaximizeGuard = true;
    showNormal();
    mnuFullScreenClick();
    MaximizeGuard = false;
}

// Sizes here are the window's own (without the frame the window manager adds).
void TfrmLumivista::FormCanResize(QSize current, QSize proposed) {
    if (!AfterCreateDone || !isVisible() || LayoutChanging || !current.isValid() || current == proposed) return;
    if (LoadInProgress() || Scrolling_.StepRunning()) return;
    const auto apply = [this](QSize size) {
        ApplyingDragSize_ = true;
        ResizeWindow(size);
        ApplyingDragSize_ = false;
    };
    const bool refused = (ImageDraggingWhileCompleteImageVisible && frmCompleteImage->isVisible()) || FullScreen ||
                         DisplayModes_.DialogVisible() || !BorderSizeable();
    if (refused) {
        apply(current);
        return;
    }
    try {
        if (!DragResizing) BeginDragResize();
        PlaceControlPanel();
        TfrmDimensions& d = *frmDimensions;
        const QSize frame = frameGeometry().size() - size();
        TDragResize& drag = DragResize_;
        drag.proposed = proposed;
        drag.current = current;
        drag.frameWidth = 0;
        drag.otherHeight = MenuBarHeight() + VisiblePanelsHeight();
        drag.workArea = GetWorkArea().size() - frame;
        drag.keepAspect = ResizeKeepsAspect;
        const bool fromAnywhere = d.AutoWidth || d.AutoHeight || d.OriginalWidth || d.OriginalHeight;
        drag.lockWidth = d.AutoWidth || d.OriginalWidth || (ResizeKeepsAspect && fromAnywhere);
        drag.lockHeight = d.AutoHeight || d.OriginalHeight || (ResizeKeepsAspect && fromAnywhere);
        const QSize allowed = ConstrainedDragSize(drag);
        FullScreenMode_.WindowResized();
        if (allowed != proposed) apply(allowed);
        // The read-out of the picture's size, centred over the picture's place.
        const QSize picture(allowed.width() - drag.frameWidth, allowed.height() - drag.otherHeight);
        lblResizeDimensions->setText(QString::number(picture.width()) + QStringLiteral(" x ") +
                                     QString::number(picture.height()));
        lblResizeDimensions->adjustSize();
        const int pictureTop = HideToolbar ? 0 : ToolBarHeight();
        lblResizeDimensions->move((ClientArea->width() - lblResizeDimensions->width()) / 2,
                                  pictureTop + (picture.height() - lblResizeDimensions->height()) / 2);
        lblResizeDimensions->raise();
        if (DragResizing && !FullScreen) tmrResizeDone.start();
    } catch (...) {
        // A failed step of the drag leaves the window as the drag made it.
    }
}

void TfrmLumivista::BeginDragResize() {
    EnableCommands(false);
    ResizeKeepsAspect = (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) || IncrementFromWidth;
    TfrmDimensions& d = *frmDimensions;
    DragResize_ = TDragResize{};
    if (ResizeKeepsAspect) DragResize_.reference = DragResize_.lastApplied = QSize(d.ImageWidth, d.ImageHeight);
    pnlPosition->clear();
    // The background colour shows where the picture was.
    ImageAffichee->hide();
    grdBackground->hide();
    ResetFrameRate();
    SuspendEngineThreads();
    setWindowTitle(BaseCaption);
    pnlPosInImage->shpMiroir->hide();
    pnlPosInImage->shpImage->SetBrushColor(PositionBarColourNoMirror);
    for (QWidget* mark : {static_cast<QWidget*>(pnlPosInImage->shpLeftStop),
                          static_cast<QWidget*>(pnlPosInImage->shpRightStop),
                          static_cast<QWidget*>(pnlPosInImage->shpScope1),
                          static_cast<QWidget*>(pnlPosInImage->shpScope2)})
        mark->hide();
    SetZoomLabel(-1);
    imgDD->hide();
    d.SetSavedImageWidth(d.ImageWidth);
    d.SetSavedImageHeight(d.ImageHeight);
    Busy = true;
    DragResizing = true;
    lblResizeDimensions->show();
}

void TfrmLumivista::WMResizeDone() {
    if (!DragResizing || FullScreen) return;
    // Still dragging (or a settings dialog over it): look again later.
    if (DisplayModes_.DialogVisible() || PrimaryMouseButtonDown()) {
        tmrResizeDone.start();
        return;
    }
    DragResizing = false;
    lblResizeDimensions->hide();
    TfrmDimensions& d = *frmDimensions;
    // A size kept at the picture's aspect is the one applied, whatever the
    // window manager made of the last request.
    QSize picture = ResizeKeepsAspect ? DragResize_.lastApplied
                                      : QSize(ClientWidth(), ClientHeight() - VisiblePanelsHeight());
    picture = picture.expandedTo(QSize(25, 25));
    d.SetImageWidth(d.AutoWidth || d.OriginalWidth ? d.SavedImageWidth : picture.width());
    d.SetImageHeight(d.AutoHeight || d.OriginalHeight ? d.SavedImageHeight : picture.height());
    d.SaveDimensions();
    if (!FullScreenMode_.JustLeft()) {
        FitWindowToDimensions();
        RebuildCurrentPicture(PositionInImage);
        return;
    }
    // No rebuild: the picture and the commands come back as they were.
    FullScreenMode_.WindowResized();
    Busy = false;
    ImageAffichee->show();
    EnableCommands(true);
}

}  // namespace lmv
