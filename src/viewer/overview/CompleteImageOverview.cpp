/*
 * Opens the overview window, keeps its marker in step with the settings and turns its events into
 * moves of the main view. PositionInImage in the settings links the two: a click writes it, and
 * the display engine is then told to draw there. Connect has to run before the window is used,
 * since it supplies the tool bar, the hooks and the way the window is made. Opening turns the
 * commands off, and CompleteImageClosed turns them on again for a modal and a modeless window
 * alike.
 */
#include "viewer/overview/CompleteImageOverview.h"

#include <QCursor>
#include <QToolButton>
#include <QWidget>

#include "platform/ModalResponder.h"
#include "shared/DesktopFunctions.h"
#include "viewer/display/DisplayEngine.h"
#include "viewer/display/Scrolling.h"
#include "viewer/fullscreen/FullScreen_fm.h"
#include "viewer/menus/ToolBarPanel.h"
#include "viewer/menus/ViewerMenus.h"
#include "viewer/overview/CompleteImageGeometry.h"
#include "viewer/picture/FileOpening.h"
#include "viewer/picture/PicturePreparation.h"
#include "viewer/settings/ViewerServices.h"
#include "viewer/settings/ViewerSettings.h"

namespace lmv {

TCompleteImageOverview::TCompleteImageOverview(QWidget& window, TViewerServices& services, TViewerMenus& menus,
                                               TPicturePreparation& preparation, TDisplayEngine& engine,
                                               TScrolling& scrolling, TFileOpening& fileOpening)
    : window_(window),
      services_(services),
      menus_(menus),
      preparation_(preparation),
      engine_(engine),
      scrolling_(scrolling),
      fileOpening_(fileOpening) {}

void TCompleteImageOverview::Connect(TToolBarPanel& toolBar, TOverviewWindowHooks hooks) {
    toolBar_ = &toolBar;
    hooks_ = std::move(hooks);
    TWindowServices& windows = services_.Windows();
    // The first function makes the window as a child of the main window, the second wires its
    // handlers, so a window made late is connected like one made early.
    MakeOnUse(windows, frmCompleteImage, [&windows] { return new TfrmCompleteImage(&windows.MainWindow()); },
              [this](TfrmCompleteImage& made) { ConnectCompleteImage(made); });
}

TfrmCompleteImage& TCompleteImageOverview::Window() { return *frmCompleteImage; }

TfrmCompleteImage* TCompleteImageOverview::WindowIfMade() const { return frmCompleteImage.IfMade(); }

bool TCompleteImageOverview::Visible() const { return frmCompleteImage.IsVisible(); }

// The handlers capture this object, so it has to outlive the window's use of them. The hook comes
// last and adds the key handlers that are not set here; it must be set, since calling an empty
// std::function throws.
void TCompleteImageOverview::ConnectCompleteImage(TfrmCompleteImage& overview) {
    TfrmCompleteImage::Handlers& h = overview.handlers;
    h.area = [this] { return CompleteImageArea(); };
    h.togglePosition = [this] { TogglePositionInCompleteImage(); };
    h.relayout = [this] { ResizeCompleteImageMarker(); };
    h.hiddenAndShown = [this] { RefreshDisplay(); };
    h.closed = [this] { CompleteImageClosed(); };
    h.clicked = [this](QPoint at) { MoveViewToCompleteImagePoint(at); };
    hooks_.keys(h);
}

// The flag goes with the rectangle because the window builds its picture again when full screen is
// entered or left, even for the same file.
TCompleteImageArea TCompleteImageOverview::CompleteImageArea() const {
    const TfrmFullScreen* fullScreen = services_.Windows().FullScreenWindow();
    if (fullScreen->isVisible()) return {fullScreen->geometry(), true};
    return {GetWorkArea(), false};
}

void TCompleteImageOverview::mnuCompleteImageClick() {
    if (services_.Menus().CheckContextHelp("lblHelp580")) return;
    if (fileOpening_.ReportGonePicture()) return;
    const ViewerSettings& settings = services_.Settings();
    // Each way out from here on has to turn the commands on again: the early return below does it
    // itself, the other two through CompleteImageClosed.
    services_.Commands().EnableCommands(false, false);
    // The main view is drawn and repainted at once, before loading the overview's picture can take
    // time.
    engine_.DisplayAtPosition(settings.PositionInImage, false);
    window_.repaint();
    const TCompleteImageArea area = CompleteImageArea();
    TfrmCompleteImage& overview = Window();
    // No ready picture is passed, so the window loads the file itself, and only when file, filter
    // or full-screen state differ from the last build.
    overview.ShowCompleteImage(settings.ImageFileName, preparation_.EffectiveStretchFilter(), nullptr,
                               area.rect.height(), area.rect.width());
    // Placing can build the picture again when the area's size has changed since the last build,
    // so whether there is a picture can only be tested after this call.
    overview.SetDisplayLocation(settings.CompleteImageDisplayLocation);
    if (overview.Empty()) {  // a rebuild found the picture's file gone
        services_.Commands().EnableCommands(true, false);
        return;
    }
    overview.SetMarkerDoubleBuffered(settings.ShowPositionDoubleBuffer);
    toolBar_->Button("tlbCompleteImage")->setChecked(true);
    engine_.DisplayAtPosition(settings.PositionInImage, true);
    if (settings.ShowPositionInCompleteImage) engine_.ResetFrameRate();
    // Read after the placing, so that the pointer lands in the middle of the window's top edge, 4
    // pixels down.
    const QRect frame = overview.frameGeometry();
    QCursor::setPos(frame.left() + (frame.width() + 1) / 2, frame.top() + 4);
    if (settings.ImageDraggingWhileCompleteImageVisible) {
        // The picture keeps scrolling and can be dragged under it.
        overview.setModal(false);
        // show() returns at once, so here the end is reported later through handlers.closed. The
        // modal branch waits and calls CompleteImageClosed itself; the window's closeEvent leaves
        // the handler out for a modal window, so the work is done once.
        overview.show();
    } else {
        ExecModal(overview, {"complete-image", overview.windowTitle().toStdString(), {}, {}, &overview});
        CompleteImageClosed();
    }
}

void TCompleteImageOverview::CompleteImageClosed() {
    ViewerSettings& settings = services_.Settings();
    hooks_.cursorRests(QCursor::pos());
    // By now the window's hideEvent has replaced the place by the nearest one if the user moved
    // the window, so the settings keep a valid number.
    settings.CompleteImageDisplayLocation = Window().DisplayLocation;
    if (settings.DirectDisplay) engine_.DisplayAtPosition(settings.PositionInImage, false);
    if (settings.ShowPositionInCompleteImage) engine_.ResetFrameRate();
    // The size stays as it is: only whether the frames show is settled again.
    UpdateCompleteImageMarker(false);
    toolBar_->Button("tlbCompleteImage")->setChecked(false);
    services_.Commands().EnableCommands(true, false);
}

void TCompleteImageOverview::UpdateCompleteImageMarker(bool withSize) {
    // An overview made later gets its marker when its picture is built.
    TfrmCompleteImage* overview = WindowIfMade();
    if (!overview) return;
    const ViewerSettings& settings = services_.Settings();
    const TDisplayGeometry& g = preparation_.State().Geometry();
    const QSize view = engine_.PictureControlSize();
    CompleteImageMarkerInput in;
    in.axis = g.ScrollAxis;
    in.scaledLength = g.ScaledLength();
    in.viewWidth = view.width();
    in.viewHeight = view.height();
    in.addMirror = settings.AddMirror;
    in.showPosition = settings.ShowPositionInCompleteImage;
    in.autoReverseInForce = scrolling_.AutoReverseInForce();
    in.shownWidth = overview->CompleteImageWidth();
    in.shownHeight = overview->CompleteImageHeight();
    // When the picture is not longer than the view all three show flags are false, so the calls
    // below hide frames left from an earlier picture while the old size is kept.
    const CompleteImageMarker marker = CompleteImageMarkerFor(in);
    if (marker.longerThanView && withSize) overview->SetVisiblePartSize(marker.frameSize);
    overview->ShowVisiblePartFrame(marker.frame);
    overview->ShowVisiblePartWrapFrame(marker.wrapFrame);
    overview->ShowMirrorFrames(marker.mirrorFrames);
}

void TCompleteImageOverview::SetShowPositionInCompleteImage(bool show) {
    // Stored first, because UpdateCompleteImageMarker reads it back from the settings.
    services_.Settings().ShowPositionInCompleteImage = show;
    menus_.Action("mnuShowPositionDoubleBuffer")->setEnabled(show);
    menus_.SetMenuChecked("mnuShowPositionInCompleteImage", show);
    menus_.SetMenuChecked(show ? "mnuShowPositionYes" : "mnuShowPositionNo", true);
    UpdateCompleteImageMarker(false);
}

void TCompleteImageOverview::mnuShowPositionNoClick() {
    if (services_.Menus().CheckContextHelp("lblHelp679")) return;
    SetShowPositionInCompleteImage(false);
}

void TCompleteImageOverview::mnuShowPositionYesClick() {
    if (services_.Menus().CheckContextHelp("lblHelp679")) return;
    SetShowPositionInCompleteImage(true);
}

void TCompleteImageOverview::mnuShowPositionDoubleBufferClick() {
    if (services_.Menus().CheckContextHelp("lblHelp679")) return;
    ViewerSettings& settings = services_.Settings();
    // Only the setting changes here; the window receives it the next time mnuCompleteImageClick
    // opens it.
    settings.ShowPositionDoubleBuffer = !settings.ShowPositionDoubleBuffer;
    menus_.SetMenuChecked("mnuShowPositionDoubleBuffer", settings.ShowPositionDoubleBuffer);
}

void TCompleteImageOverview::TogglePositionInCompleteImage() {
    SetShowPositionInCompleteImage(!services_.Settings().ShowPositionInCompleteImage);
    // Drawn after the switch, so that the display runs with the new setting.
    engine_.DisplayAtPosition(services_.Settings().PositionInImage, true);
    engine_.ResetFrameRate();
}

// Called after the window has built its picture for another area: the frame's length follows from
// the size shown, so it has to be computed again.
void TCompleteImageOverview::ResizeCompleteImageMarker() { UpdateCompleteImageMarker(true); }

void TCompleteImageOverview::RefreshDisplay() {
    engine_.DisplayAtPosition(services_.Settings().PositionInImage, false);
    window_.repaint();
}

void TCompleteImageOverview::MoveViewToCompleteImagePoint(QPoint at) {
    // Without a prepared picture the geometry holds nothing a click could be converted with.
    if (!preparation_.State().DisplayReady()) return;
    ViewerSettings& settings = services_.Settings();
    const TDisplayGeometry& g = preparation_.State().Geometry();
    const bool vertical = g.ScrollAxis == 2;
    CompleteImageClickInput in;
    in.along = vertical ? at.y() : at.x();
    const TfrmCompleteImage& overview = Window();
    // Length and click have to be taken along the same axis: height and y for a vertical scroll,
    // width and x otherwise.
    in.shownLength = vertical ? overview.CompleteImageHeight() : overview.CompleteImageWidth();
    in.scaledLength = g.ScaledLength();
    in.visibleLength = g.VisibleAlongAxis();
    in.addMirror = settings.AddMirror;
    in.slideMode = settings.IncrementFromWidth;
    in.slideLength = engine_.VisibleLength();
    in.autoReverseInForce = scrolling_.AutoReverseInForce();
    // Written before the drawing, so that later redraws, such as the one when the window closes,
    // stay at the clicked place.
    settings.PositionInImage = PositionForCompleteImageClick(in);
    // The next tick goes on from the new place instead of stepping at once.
    scrolling_.SetNextTickSkipped(true);
    engine_.DisplayAtPosition(settings.PositionInImage, false);
}

}  // namespace lmv
