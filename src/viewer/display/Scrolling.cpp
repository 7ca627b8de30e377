/*
 * Moves the picture in answer to timer ticks and drags, and keeps the auto-reverse state. Both
 * kinds of movement end in ScrollStep, which gathers settings, geometry and flags, lets
 * ComputeScrollStep decide, then stores and draws the position. The flags set by BeginDrag steer
 * the steps until EndDrag clears them, and a turn can add a pause that a timer ends. Auto reverse
 * depends on both AutoReverseActive and the enabled state of its menu item, so that item must be
 * up to date before the two are combined.
 */
#include "viewer/display/Scrolling.h"

#include <cstdlib>

#include <QAction>
#include <QWidget>

#include "viewer/display/PositionBar.h"
#include "viewer/display/ScrollControls.h"
#include "viewer/display/ScrollStepper.h"
#include "viewer/menus/ViewerMenus.h"
#include "viewer/picture/PicturePreparation.h"
#include "viewer/settings/ViewerServices.h"
#include "viewer/settings/ViewerSettings.h"

namespace lmv {

TScrolling::TScrolling(TViewerServices& services, TViewerMenus& menus, const TPicturePreparation& preparation)
    : services_(services), menus_(menus), preparation_(preparation) {
    tmrReverseDelay.setObjectName("tmrReverseDelay");
    QObject::connect(&tmrReverseDelay, &QTimer::timeout, [this] { tmrReverseDelayTimer(); });
}

// The flag says that reversing is chosen, while the menu item is enabled only if the picture is
// longer than the view; both must hold before a step stops at the ends.
bool TScrolling::AutoReverseInForce() const {
    return AutoReverseActive && menus_.Action("mnuAutoReverse")->isEnabled();
}

// A step with advance false moves by no increment but still snaps, wraps and redraws. While the
// preparation is busy the call returns before it touches any state.
void TScrolling::ScrollStep(int direction, int increment, bool explicitIncrement, bool advance) {
    if (preparation_.Busy()) return;
    StepInProgress = true;
    ViewerSettings& settings = services_.Settings();
    TDisplayServices& display = services_.Display();
    const TDisplayGeometry& g = display.DisplayGeometry();
    ScrollStepInput in;
    in.position = settings.PositionInImage;
    in.direction = direction;
    in.increment = increment;
    in.explicitIncrement = explicitIncrement;
    in.advance = advance;
    in.scaledLength = g.ScaledLength();
    in.visibleLength = g.VisibleAlongAxis();
    in.controlLength = g.LengthOf(display.PictureControlSize());
    in.slideMode = settings.IncrementFromWidth;
    in.synchronizeOnFrame = settings.SynchronizeOnFrame;
    in.autoReverseInForce = AutoReverseInForce();
    in.autoScrollActive = AutoScrollActive;
    in.dragging = Dragging;
    in.reversePause = ReversePause;
    const ScrollStepResult step = ComputeScrollStep(in);
    if (step.draw) {
        // The position is stored before the turn and the drawing, so code they call already reads
        // the new value from the settings.
        settings.PositionInImage = step.position;
        if (step.turn) ReverseScrollDirection();
        display.DisplayAtPosition(settings.PositionInImage, false);
    }
    StepInProgress = false;
}

// Ticks are dropped during a drag, so the picture follows the pointer alone. SkipNextTick swallows
// a single tick and clears itself.
void TScrolling::WMScrollTick() {
    if (Dragging) return;
    if (SkipNextTick) {
        SkipNextTick = false;
        return;
    }
    const ViewerSettings& settings = services_.Settings();
    ScrollStep(settings.ScrollDirection, settings.ScrollIncrement, false, true);
}

void TScrolling::ReverseScrollDirection() {
    ViewerSettings& settings = services_.Settings();
    // A turn may pause the scrolling for the reverse delay.
    if (settings.ReverseDelay > 0) {
        // The flag makes later ticks redraw in place until the timer fires. With a delay of 0 no
        // pause starts and the next tick already moves the other way.
        ReversePause = true;
        tmrReverseDelay.setInterval(settings.ReverseDelay);
        tmrReverseDelay.start();
    }
    settings.ScrollDirection = settings.ScrollDirection == 1 ? 0 : 1;
    services_.ScrollIndicators().SwapDirectionButtons();
}

// Serves both the timer's end and an early cancel; stopping the timer here also keeps it from
// firing again.
void TScrolling::CancelReverseDelay() {
    tmrReverseDelay.stop();
    ReversePause = false;
}

void TScrolling::tmrReverseDelayTimer() { CancelReverseDelay(); }

// Changes only the stored position; the callers here draw it afterwards.
void TScrolling::ClampPositionForAutoReverse() {
    TDisplayServices& display = services_.Display();
    const TDisplayGeometry& g = display.DisplayGeometry();
    ViewerSettings& settings = services_.Settings();
    settings.PositionInImage = lmv::ClampPositionForAutoReverse(
        settings.PositionInImage, g.ScaledLength(), g.LengthOf(display.PictureControlSize()), AutoReverseActive);
}

// ---- auto reverse for the picture

// Automatic for pictures that do not close on themselves.
bool TScrolling::AutoReverseWanted(TAutoReverseMode mode) const {
    return mode == arAuto ? (!services_.Display().DisplayGeometry().PictureIs360 && !services_.Settings().AddMirror)
                          : mode == arOn;
}

// Sets the flag and then the enabled state of the menu item, so AutoReverseInForce gives a current
// answer only after this has run.
void TScrolling::ApplyAutoReverseOfPicture() {
    AutoReverseActive = AutoReverseWanted(services_.Settings().AutoReverse);
    menus_.SetMenuChecked("mnuAutoReverse", AutoReverseActive);
    const TDisplayGeometry& g = services_.Display().DisplayGeometry();
    const bool reverseUseful = g.VisibleAlongAxis() < g.ScaledLength();
    menus_.Action("mnuAutoReverse")->setEnabled(reverseUseful);
    menus_.Action("mnuReverseDelay")->setEnabled(AutoReverseActive && reverseUseful);
}

void TScrolling::PictureClosureFound() {
    const bool wasActive = AutoReverseActive;
    ApplyAutoReverseOfPicture();
    services_.ScrollIndicators().ShowReversalStops(AutoReverseInForce());
    // Only a change from inactive to active can leave the position in the wrap zone, so the other
    // cases need no redraw.
    if (AutoReverseActive && !wasActive) {
        ClampPositionForAutoReverse();
        services_.Display().DisplayAtPosition(services_.Settings().PositionInImage, false);
    }
}

// ---- auto-reverse commands

void TScrolling::SetAutoReverseCommand(TAutoReverseMode mode) {
    TMenuServices& menus = services_.Menus();
    // When the click is taken as a request for context help, setting, menu and picture stay as
    // they were.
    if (menus.CheckContextHelp("lblHelp655")) return;
    services_.Settings().AutoReverse = mode;
    AutoReverseActive = AutoReverseWanted(mode);
    menus_.SetMenuChecked("mnuAutoReverse", AutoReverseActive);
    static const char* const kItems[] = {"mnuAutoReverseOff", "mnuAutoReverseOn", "mnuAutoReverseAuto"};
    // The mode is the array index, so the order of the names must match the values of
    // TAutoReverseMode.
    menus_.SetMenuChecked(kItems[mode], true);
    const bool inForce = AutoReverseInForce();
    services_.ScrollIndicators().ShowReversalStops(inForce);
    menus_.Action("mnuReverseDelay")->setEnabled(inForce);
    if (AutoReverseActive) {
        ClampPositionForAutoReverse();
        services_.Display().DisplayAtPosition(services_.Settings().PositionInImage, false);
    }
    services_.Windows().UpdateCompleteImageMarker(false);
}

void TScrolling::mnuAutoReverseAutoClick() { SetAutoReverseCommand(arAuto); }
void TScrolling::mnuAutoReverseOffClick() { SetAutoReverseCommand(arOff); }
void TScrolling::mnuAutoReverseOnClick() { SetAutoReverseCommand(arOn); }

// ---- drags

void TScrolling::BeginDrag(QWidget& surface, TDragHold hold, QPoint at) {
    ViewerSettings& settings = services_.Settings();
    TScrollIndicatorServices& indicators = services_.ScrollIndicators();
    surface.setCursor(Qt::PointingHandCursor);
    DragSurface = &surface;
    // Taken before a marker drag may shift the position below, so that shift also counts as
    // movement when EndDrag compares.
    DragStartPosition = settings.PositionInImage;
    Dragging = true;
    MarkerDragging = hold != TDragHold::Picture;
    services_.Scrolling().ClearFrameRateReadOut();
    const TDisplayGeometry& g = services_.Display().DisplayGeometry();
    if (!MarkerDragging) {
        DragLast = g.ScrollAxis == 2 ? at.y() : at.x();
        return;
    }
    // The whole picture in view: there is nothing to drag.
    if (indicators.MarkersShowWholePicture()) {
        // Undoes the start of the drag before auto reverse is saved and forced, so EndDrag then
        // has nothing to restore and returns false.
        Dragging = MarkerDragging = false;
        surface.unsetCursor();
        DragSurface = nullptr;
        return;
    }
    MarkerGrabX = at.x();
    // A marker drag forces auto reverse on so that steps stop at the ends instead of wrapping;
    // EndDrag puts the saved value back.
    SavedAutoReverseActive = AutoReverseActive;
    AutoReverseActive = true;
    menus_.SetMenuChecked("mnuAutoReverse", true);
    const int lastStart = g.ScaledLength() - g.VisibleAlongAxis();
    // Past the last start the view wraps and both markers show a part. The first marker goes to
    // the end of the bar, any other hold to the start: length 1000 and view 200 turn position 900
    // into 800 or 0.
    if (settings.PositionInImage > lastStart) {
        if (hold == TDragHold::FirstMarker) {
            settings.PositionInImage = lastStart;
        } else {
            settings.PositionInImage = 0;
            // The second marker lies one bar width left of the first, so its coordinates read 100
            // higher for the same spot on the first; a grab at 12 becomes 112.
            MarkerGrabX += TPositionBar::kBarWidth;
        }
        services_.Display().DisplayAtPosition(settings.PositionInImage, false);
    }
}

void TScrolling::DragTo(QPoint at) {
    if (!Dragging) return;
    const TDisplayGeometry& g = services_.Display().DisplayGeometry();
    int d = 0;
    if (MarkerDragging) {
        const int length = g.ScaledLength();
        // The grab point stays fixed because the marker itself moves under the pointer, whereas a
        // picture drag measures from the last pointer place and must update it each time.
        if (length > g.VisibleAlongAxis()) d = MarkerDragDistance(length, MarkerGrabX, at.x());
    } else {
        const int now = g.ScrollAxis == 2 ? at.y() : at.x();
        d = now - DragLast;
        DragLast = now;
    }
    if (d == 0) return;
    // A move to the left brings the picture's later part in: the position grows.
    ScrollStep(d < 0 ? 1 : 0, std::abs(d), true, true);
    services_.ScrollIndicators().RepaintPositionBar();
}

bool TScrolling::EndDrag() {
    if (!Dragging) return false;
    if (MarkerDragging) {
        AutoReverseActive = SavedAutoReverseActive;
        menus_.SetMenuChecked("mnuAutoReverse", AutoReverseActive);
    }
    // A drag that changed the position ends a running reverse pause at once; one that left it
    // unchanged lets the pause run out.
    if (ReversePause && services_.Settings().PositionInImage != DragStartPosition) CancelReverseDelay();
    if (DragSurface) DragSurface->unsetCursor();
    DragSurface = nullptr;
    Dragging = MarkerDragging = false;
    // True tells the caller that a drag was really ended; without one the call changes nothing.
    return true;
}

}  // namespace lmv
