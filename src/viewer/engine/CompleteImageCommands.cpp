// The main window's side of the complete-image overview: opening and
// closing it, keeping its frames in step with the view, the position-frame
// menus, and a click in it that moves the view there.
#include <QCursor>
#include <QToolButton>

#include "platform/Image32View.h"
#include "platform/ModalResponder.h"
#include "shared/DesktopFunctions.h"
#include "viewer/engine/CompleteImageGeometry.h"
#include "viewer/engine/CompleteImage_fm.h"
#include "viewer/engine/FullScreen_fm.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/ToolBarPanel.h"

namespace lmv {

// Gives the overview its way back to the main window. The handlers capture this, so the window
// must outlive every call the overview makes through them.
void TfrmLumivista::ConnectCompleteImage(TfrmCompleteImage& overview) {
    TfrmCompleteImage::Handlers& h = overview.handlers;
    h.area = [this] { return CompleteImageArea(); };
    h.togglePosition = [this] { TogglePositionInCompleteImage(); };
    h.relayout = [this] { ResizeCompleteImageMarker(); };
    h.hiddenAndShown = [this] { RefreshDisplay(); };
    h.closed = [this] { CompleteImageClosed(); };
    h.clicked = [this](QPoint at) { MoveViewToCompleteImagePoint(at); };
    // Its scroll keys act on the main window's picture as there.
    h.goToStart = [this] { sbtResetPositionClick(); };
    h.goToEnd = [this] { GoToEnd(); };
    h.pageStep = [this](int direction) { PageStep(direction); };
    h.toggleScrollDirection = [this] { ToggleScrollDirection(); };
    h.toggleAutoScroll = [this] { ToggleAutoScroll(); };
    h.incrementKey = [this](QChar key) { ApplyIncrementKey(key); };
    h.imageInfo = [this] { Web_.mnuImageInfoClick(); };
    h.imageMap = [this] { Web_.ShowImageMap(); };
    // Called directly: the overview keeps the commands disabled, and a disabled action ignores trigger().
    h.about = [this] { MnuAboutClick(); };
}

// The overview is fitted into the full-screen window while that is visible, otherwise into the
// desktop's work area; the second value tells the two cases apart.
TCompleteImageArea TfrmLumivista::CompleteImageArea() const {
    if (FullScreenWindow()->isVisible()) return {FullScreenWindow()->geometry(), true};
    return {GetWorkArea(), false};
}

// Builds the overview for the current picture and shows it in one of two ways. Modeless, the
// command returns at once and the closed handler runs CompleteImageClosed later; modal, it waits
// and calls CompleteImageClosed itself. The commands remain disabled until then.
void TfrmLumivista::mnuCompleteImageClick() {
    if (CheckContextHelp("lblHelp580")) return;
    if (FileOpening_.ReportGonePicture()) return;
    EnableCommands(false);
    Engine_.DisplayAtPosition(PositionInImage, false);
    repaint();
    const TCompleteImageArea area = CompleteImageArea();
    TfrmCompleteImage& overview = Preparation_.CompleteImage();
    overview.ShowCompleteImage(ImageFileName, Preparation_.EffectiveStretchFilter(), nullptr, area.rect.height(),
                                        area.rect.width());
    overview.SetDisplayLocation(CompleteImageDisplayLocation);
    // Nothing will be shown and so nothing closed; the commands disabled above have to be enabled
    // here.
    if (overview.Empty()) {  // a rebuild found the picture's file gone
        EnableCommands(true);
        return;
    }
    overview.SetMarkerDoubleBuffered(ShowPositionDoubleBuffer);
    ToolBar->Button("tlbCompleteImage")->setChecked(true);
    Engine_.DisplayAtPosition(PositionInImage, true);
    if (ShowPositionInCompleteImage) Engine_.ResetFrameRate();
    const QRect frame = overview.frameGeometry();
    // Puts the pointer at the middle of the frame's width, rounded up, just below its top edge: a
    // frame at 100 with a width of 601 gives x = 401.
    QCursor::setPos(frame.left() + (frame.width() + 1) / 2, frame.top() + 4);
    if (ImageDraggingWhileCompleteImageVisible) {
        // The picture keeps scrolling and can be dragged under it.
        overview.setModal(false);
        overview.show();
    } else {
        ExecModal(overview, {"complete-image", overview.windowTitle().toStdString(), {}, {},
                                      &overview});
        CompleteImageClosed();
    }
}

// Undoes what mnuCompleteImageClick set up: the button is released and the commands are enabled.
// The overview's display location is kept for the next opening.
void TfrmLumivista::CompleteImageClosed() {
    CursorRestPoint = QCursor::pos();
    CompleteImageDisplayLocation = Preparation_.CompleteImage().DisplayLocation;
    if (DirectDisplay) Engine_.DisplayAtPosition(PositionInImage, false);
    if (ShowPositionInCompleteImage) Engine_.ResetFrameRate();
    UpdateCompleteImageMarker(false);
    ToolBar->Button("tlbCompleteImage")->setChecked(false);
    EnableCommands(true);
}

// Collects the geometry, the mirror and the auto-reverse state, lets CompleteImageMarkerFor
// compute the frames and passes them to the overview. The frame's size is set only on request and
// only for a picture longer than the view; the frames themselves are updated on each call.
void TfrmLumivista::UpdateCompleteImageMarker(bool withSize) {
    // An overview made later gets its marker when its picture is built.
    TfrmCompleteImage* overview = Preparation_.CompleteImageIfMade();
    // Updating the marker must not create the overview, so one not made yet is left alone.
    if (!overview) return;
    CompleteImageMarkerInput in;
    in.axis = DisplayGeometry().ScrollAxis;
    in.scaledLength = DisplayGeometry().ScaledLength();
    in.viewWidth = ImageAffichee->width();
    in.viewHeight = ImageAffichee->height();
    in.addMirror = AddMirror;
    in.showPosition = ShowPositionInCompleteImage;
    in.autoReverseInForce = Scrolling_.AutoReverseInForce();
    in.shownWidth = overview->CompleteImageWidth();
    in.shownHeight = overview->CompleteImageHeight();
    const CompleteImageMarker marker = CompleteImageMarkerFor(in);
    if (marker.longerThanView && withSize) overview->SetVisiblePartSize(marker.frameSize);
    overview->ShowVisiblePartFrame(marker.frame);
    overview->ShowVisiblePartWrapFrame(marker.wrapFrame);
    overview->ShowMirrorFrames(marker.mirrorFrames);
}

// The one place that changes the setting, for the menus and the overview's key alike, so that the
// menu marks and the frame stay in step with it. Double buffering can be chosen only while the
// position is shown.
void TfrmLumivista::SetShowPositionInCompleteImage(bool show) {
    ShowPositionInCompleteImage = show;
    Action("mnuShowPositionDoubleBuffer")->setEnabled(show);
    SetMenuChecked("mnuShowPositionInCompleteImage", show);
    SetMenuChecked(show ? "mnuShowPositionYes" : "mnuShowPositionNo", true);
    UpdateCompleteImageMarker(false);
}

void TfrmLumivista::mnuShowPositionNoClick() {
    if (CheckContextHelp("lblHelp679")) return;
    SetShowPositionInCompleteImage(false);
}

void TfrmLumivista::mnuShowPositionYesClick() {
    if (CheckContextHelp("lblHelp679")) return;
    SetShowPositionInCompleteImage(true);
}

void TfrmLumivista::mnuShowPositionDoubleBufferClick() {
    if (CheckContextHelp("lblHelp679")) return;
    // Only the setting changes here; the marker receives it when mnuCompleteImageClick next opens
    // the overview.
    ShowPositionDoubleBuffer = !ShowPositionDoubleBuffer;
    SetMenuChecked("mnuShowPositionDoubleBuffer", ShowPositionDoubleBuffer);
}

// Unlike the two menu commands, this also redraws the picture and restarts the frame-rate
// measurement, as showing the position changes the work of each step.
void TfrmLumivista::TogglePositionInCompleteImage() {
    SetShowPositionInCompleteImage(!ShowPositionInCompleteImage);
    Engine_.DisplayAtPosition(PositionInImage, true);
    Engine_.ResetFrameRate();
}

// The overview's layout changed, so the frame needs its size again and not just its place.
void TfrmLumivista::ResizeCompleteImageMarker() { UpdateCompleteImageMarker(true); }

void TfrmLumivista::RefreshDisplay() {
    Engine_.DisplayAtPosition(PositionInImage, false);
    repaint();
}

// Moves the view to a point clicked in the overview. Only the coordinate along the scroll axis
// counts, y for axis 2 and x otherwise, and it is passed with the overview's length on the same
// axis, so that the click can be scaled to the picture. Does nothing until a picture is ready to
// be displayed.
void TfrmLumivista::MoveViewToCompleteImagePoint(QPoint at) {
    if (!DisplayReady()) return;
    const TDisplayGeometry& g = DisplayGeometry();
    const bool vertical = g.ScrollAxis == 2;
    CompleteImageClickInput in;
    in.along = vertical ? at.y() : at.x();
    const TfrmCompleteImage& overview = Preparation_.CompleteImage();
    in.shownLength = vertical ? overview.CompleteImageHeight() : overview.CompleteImageWidth();
    in.scaledLength = g.ScaledLength();
    in.visibleLength = g.VisibleAlongAxis();
    in.addMirror = AddMirror;
    in.slideMode = IncrementFromWidth;
    in.slideLength = Engine_.VisibleLength();
    in.autoReverseInForce = Scrolling_.AutoReverseInForce();
    // Slide mode, the mirror and auto reverse all enter the calculation, since each affects which
    // positions the view may take.
    PositionInImage = PositionForCompleteImageClick(in);
    // The next tick goes on from the new place instead of stepping at once.
    Scrolling_.SetNextTickSkipped(true);
    Engine_.DisplayAtPosition(PositionInImage, false);
}

}  // namespace lmv
