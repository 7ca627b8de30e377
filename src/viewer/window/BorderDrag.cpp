#include "viewer/window/BorderDrag.h"

#include <QApplication>
#include <QLabel>

#include "platform/PointerState.h"
#include "shared/DesktopFunctions.h"
#include "shared/PixelFontLabels.h"
#include "viewer/display/ViewerThreads.h"
#include "viewer/picture/PicturePreparation.h"
#include "viewer/settings/ViewerServices.h"
#include "viewer/settings/ViewerSettings.h"
#include "viewer/window/Dimensions_fm.h"
#include "viewer/window/WindowLayout.h"

namespace lmv {
namespace {

// Long enough to span the gaps between a drag's events, short enough to feel immediate.
constexpr int kResizeDonePollMs = 120;

}  // namespace

TBorderDrag::TBorderDrag(TViewerServices& services, TWindowLayout& layout, TPicturePreparation& preparation)
    : services_(services), layout_(layout), preparation_(preparation) {}

void TBorderDrag::Arrange(QWidget& clientArea) {
    clientArea_ = &clientArea;
    lblResizeDimensions = new QLabel(&clientArea);
    lblResizeDimensions->setObjectName("lblResizeDimensions");
    lblResizeDimensions->setTextFormat(Qt::PlainText);
    lblResizeDimensions->setFont(ArialPixels(19));
    lblResizeDimensions->hide();
    tmrResizeDone.setObjectName("tmrResizeDone");
    tmrResizeDone.setSingleShot(true);
    tmrResizeDone.setInterval(kResizeDonePollMs);
    QObject::connect(&tmrResizeDone, &QTimer::timeout, &services_.Windows().MainWindow(), [this] { WMResizeDone(); });
}

void TBorderDrag::WindowResized(QSize oldSize, QSize newSize) {
    if (!ApplyingDragSize_) FormCanResize(oldSize, newSize);
}

// The window is never maximised: maximising asks for full screen.
void TBorderDrag::WindowStateChanged() {
    QWidget& window = services_.Windows().MainWindow();
    if (!(window.windowState() & Qt::WindowMaximized)) return;
    window.setWindowState(window.windowState() & ~Qt::WindowMaximized);
    QCoreApplication::postEvent(&window, new ThreadMessageEvent(kMsgMaximizeToFullScreen));
}

void TBorderDrag::WMMaximizeToFullScreen() {
    if (MaximizeGuard) return;
    MaximizeGuard = true;
    services_.Windows().MainWindow().showNormal();
    services_.FullScreenMode().mnuFullScreenClick();
    MaximizeGuard = false;
}

// Sizes here are the window's own (without the frame the window manager adds).
void TBorderDrag::FormCanResize(QSize current, QSize proposed) {
    QWidget& window = services_.Windows().MainWindow();
    if (!services_.Program().IsAfterCreateDone() || !window.isVisible() || layout_.Changing() || !current.isValid() ||
        current == proposed)
        return;
    const auto apply = [this](QSize size) {
        ApplyingDragSize_ = true;
        layout_.ResizeWindow(size);
        ApplyingDragSize_ = false;
    };
    const ViewerSettings& settings = services_.Settings();
    TFullScreenServices& fullScreen = services_.FullScreenMode();
    // The picture dragged under the complete image keeps its window's size even while it is being prepared.
    if (settings.ImageDraggingWhileCompleteImageVisible && services_.Windows().IsCompleteImageVisible()) {
        apply(current);
        return;
    }
    if (preparation_.IsPreparing()) return;
    if (settings.FullScreen || services_.DisplayModeSwitch().DialogVisible() || !layout_.Sizeable()) {
        apply(current);
        return;
    }
    try {
        if (!DragResizing) BeginDragResize();
        layout_.PlaceControlPanel();
        const TfrmDimensions& d = *layout_.DimensionsDialog();
        const QSize frame = window.frameGeometry().size() - window.size();
        TDragResize& drag = DragResize_;
        drag.proposed = proposed;
        drag.current = current;
        drag.frameWidth = 0;
        drag.otherHeight = layout_.MenuBarHeight() + layout_.VisiblePanelsHeight();
        drag.workArea = GetWorkArea().size() - frame;
        drag.keepAspect = ResizeKeepsAspect;
        const bool fromAnywhere = d.AutoWidth || d.AutoHeight || d.OriginalWidth || d.OriginalHeight;
        drag.lockWidth = d.AutoWidth || d.OriginalWidth || (ResizeKeepsAspect && fromAnywhere);
        drag.lockHeight = d.AutoHeight || d.OriginalHeight || (ResizeKeepsAspect && fromAnywhere);
        const QSize allowed = ConstrainedDragSize(drag);
        fullScreen.WindowResized();
        if (allowed != proposed) apply(allowed);
        ShowResizeDimensions(QSize(allowed.width() - drag.frameWidth, allowed.height() - drag.otherHeight));
        if (DragResizing && !settings.FullScreen) tmrResizeDone.start();
    } catch (...) {
        // A failed step of the drag leaves the window as the drag made it.
    }
}

void TBorderDrag::BeginDragResize() {
    services_.Commands().EnableCommands(false, false);
    ResizeKeepsAspect =
        (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) || services_.Settings().IncrementFromWidth;
    TfrmDimensions& d = *layout_.DimensionsDialog();
    DragResize_ = TDragResize{};
    if (ResizeKeepsAspect) DragResize_.reference = DragResize_.lastApplied = QSize(d.ImageWidth, d.ImageHeight);
    // The background colour shows where the picture was.
    preparation_.HidePictureForResize();
    d.SetSavedImageWidth(d.ImageWidth);
    d.SetSavedImageHeight(d.ImageHeight);
    DragResizing = true;
    lblResizeDimensions->show();
}

// The read-out of the picture's size, centred over the picture's place.
void TBorderDrag::ShowResizeDimensions(QSize picture) {
    QLabel& label = *lblResizeDimensions;
    label.setText(QString::number(picture.width()) + QStringLiteral(" x ") + QString::number(picture.height()));
    label.adjustSize();
    const int pictureTop = services_.Settings().HideToolbar ? 0 : layout_.ToolBarHeight();
    label.move((clientArea_->width() - label.width()) / 2, pictureTop + (picture.height() - label.height()) / 2);
    label.raise();
}

void TBorderDrag::WMResizeDone() {
    if (!DragResizing || services_.Settings().FullScreen) return;
    // Still dragging (or a settings dialog over it): look again later. Esc
    // ends the drag with the button still held.
    if (services_.DisplayModeSwitch().DialogVisible() || (PrimaryMouseButtonDown() && !EscapeKeyDown())) {
        tmrResizeDone.start();
        return;
    }
    DragResizing = false;
    lblResizeDimensions->hide();
    TfrmDimensions& d = *layout_.DimensionsDialog();
    // A size kept at the picture's aspect is the one applied, whatever the
    // window manager made of the last request.
    QSize picture = ResizeKeepsAspect
                        ? DragResize_.lastApplied
                        : QSize(layout_.ClientWidth(), layout_.ClientHeight() - layout_.VisiblePanelsHeight());
    picture = picture.expandedTo(QSize(25, 25));
    d.SetImageWidth(d.AutoWidth || d.OriginalWidth ? d.SavedImageWidth : picture.width());
    d.SetImageHeight(d.AutoHeight || d.OriginalHeight ? d.SavedImageHeight : picture.height());
    d.SaveDimensions();
    TFullScreenServices& fullScreen = services_.FullScreenMode();
    if (!fullScreen.JustLeft()) {
        layout_.FitWindowToDimensions();
        preparation_.RebuildCurrentPicture(services_.Settings().PositionInImage);
        return;
    }
    // No rebuild: the picture and the commands come back as they were.
    fullScreen.WindowResized();
    preparation_.ShowPictureAgain();
    services_.Commands().EnableCommands(true, false);
}

}  // namespace lmv
