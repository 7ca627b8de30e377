// The one routine that moves the picture, the turn of auto reverse and its
// pause, and the auto-reverse commands.
#include <QToolButton>

#include "platform/Image32View.h"
#include "viewer/engine/PositionBar.h"
#include "viewer/engine/ScrollStepper.h"
#include "viewer/shell/Lumivista_fm.h"

namespace lmv {

// Two conditions must hold: the reverse setting is on and the mnuAutoReverse item is enabled.
// Disabling that item thus suspends reversing without losing AutoReverseActive.
bool TfrmLumivista::AutoReverseInForce() const {
    return AutoReverseActive && Action("mnuAutoReverse")->isEnabled();
}

void TfrmLumivista::ScrollStep(int direction, int increment, bool explicitIncrement, bool advance) {
    if (Busy) return;
    // Raised before the geometry is read and lowered after the draw, so the whole step counts as
    // running. A path added between the two must lower it again.
    StepInProgress = true;
    ScrollStepInput in;
    in.position = PositionInImage;
    in.direction = direction;
    in.increment = increment;
    in.explicitIncrement = explicitIncrement;
    in.advance = advance;
    in.scaledLength = DisplayGeometry().ScaledLength();
    in.visibleLength = DisplayGeometry().VisibleAlongAxis();
    in.controlLength = VisibleLength();
    in.slideMode = IncrementFromWidth;
    in.synchronizeOnFrame = SynchronizeOnFrame;
    in.autoReverseInForce = AutoReverseInForce();
    in.autoScrollActive = AutoScrollActive;
    in.dragging = Dragging;
    in.reversePause = ReversePause;
    const ScrollStepResult step = ComputeScrollStep(in);
    // Without draw, the computed position is dropped too: nothing moves, turns or repaints.
    if (step.draw) {
        PositionInImage = step.position;
        if (step.turn) ReverseScrollDirection();
        DisplayAtPosition(PositionInImage, false);
    }
    StepInProgress = false;
}

void TfrmLumivista::ReverseScrollDirection() {
    // A turn may pause the scrolling for the reverse delay.
    if (ReverseDelay > 0) {
        // The next ScrollStep hands this flag to ComputeScrollStep; it stays set until
        // CancelReverseDelay clears it.
        ReversePause = true;
        tmrReverseDelay.setInterval(ReverseDelay);
        tmrReverseDelay.start();
    }
    // Any value other than 1 turns into 1, so two turns from 1 give 1, 0, 1.
    ScrollDirection = ScrollDirection == 1 ? 0 : 1;
    // The two buttons act as a radio group while auto scroll is on; they
    // are no exclusive group of the toolkit, so the other one is raised here.
    const bool leftWasDown = sbtASLeft->isChecked();
    sbtASLeft->setChecked(!leftWasDown);
    sbtASRight->setChecked(leftWasDown);
}

void TfrmLumivista::CancelReverseDelay() {
    // The timer stops along with the flag, so an old timeout cannot cut a later pause short.
    tmrReverseDelay.stop();
    ReversePause = false;
}

void TfrmLumivista::tmrReverseDelayTimer() { CancelReverseDelay(); }

void TfrmLumivista::ClampPositionForAutoReverse(int axis) {
    const int controlLength = axis == 2 ? PictureControl()->height() : PictureControl()->width();
    const int scaledLength = axis == 2 ? DisplayGeometry().ScaledHeight : DisplayGeometry().ScaledWidth;
    // The lmv:: prefix is needed: inside the class the member of the same name hides the free
    // function.
    PositionInImage = lmv::ClampPositionForAutoReverse(PositionInImage, scaledLength, controlLength, AutoReverseActive);
}

// ---- auto-reverse commands

void TfrmLumivista::SetAutoReverseCommand(TAutoReverseMode mode) {
    if (CheckContextHelp("lblHelp655")) return;
    AutoReverse = mode;
    // Auto depends on the picture: a 360 picture or an added mirror switches reversing off, while
    // arOn ignores both.
    AutoReverseActive = mode == arAuto ? (!DisplayGeometry().PictureIs360 && !AddMirror) : mode == arOn;
    SetMenuChecked("mnuAutoReverse", AutoReverseActive);
    static const char* const kItems[] = {"mnuAutoReverseOff", "mnuAutoReverseOn", "mnuAutoReverseAuto"};
    // The mode indexes the names, so their order must follow the enum's values.
    SetMenuChecked(kItems[mode], true);
    const bool inForce = AutoReverseInForce();
    pnlPosInImage->shpLeftStop->setVisible(inForce);
    pnlPosInImage->shpRightStop->setVisible(inForce);
    Action("mnuReverseDelay")->setEnabled(inForce);
    // Switching reverse off leaves the position alone; switching it on may have to pull the
    // position into the permitted range before drawing.
    if (AutoReverseActive) {
        ClampPositionForAutoReverse(DisplayGeometry().ScrollAxis);
        DisplayAtPosition(PositionInImage, false);
    }
    UpdateCompleteImageMarker(false);
}

void TfrmLumivista::mnuAutoReverseAutoClick() { SetAutoReverseCommand(arAuto); }
void TfrmLumivista::mnuAutoReverseOffClick() { SetAutoReverseCommand(arOff); }
void TfrmLumivista::mnuAutoReverseOnClick() { SetAutoReverseCommand(arOn); }

}  // namespace lmv
