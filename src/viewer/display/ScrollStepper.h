// The arithmetic of one scroll step: advance, snap to frames, wrap or stop at
// an end with auto reverse. The main window gathers its state into a
// ScrollStepInput, applies the result (turning and drawing) and owns the rest.
#pragma once

namespace lmv {

struct ScrollStepInput {
    int position = 0;         // PositionInImage
    int direction = 1;        // 0: the position decreases, 1: it increases
    int increment = 1;        // pixels of this step
    bool explicitIncrement = false;  // keep the increment even in slide mode (drags)
    bool advance = true;      // false: only snap and redraw
    int scaledLength = 0;     // L: ScaledWidth or ScaledHeight
    int visibleLength = 0;    // V: VisibleWidth or VisibleHeight
    int controlLength = 0;    // the picture control's length along the axis (one slide)
    bool slideMode = false;   // IncrementFromWidth
    bool synchronizeOnFrame = false;
    bool autoReverseInForce = false;  // AutoReverseActive and mnuAutoReverse enabled
    bool autoScrollActive = false;
    bool dragging = false;
    bool reversePause = false;
};

struct ScrollStepResult {
    int position = 0;  // the new PositionInImage
    bool turn = false; // call ReverseScrollDirection
    bool draw = false; // call DisplayAtPosition(position, false)
};

// Steps 2 to 4 of ScrollStep, before the drawing (the Busy test stays with the
// caller). With no prepared picture nothing moves and nothing is drawn.
ScrollStepResult ComputeScrollStep(const ScrollStepInput& in);

// The position brought into the auto-reverse range after a rebuild: a
// position in the wrap zone past the middle of the visible length goes to the
// start, any other one to the end. controlLength is the picture control's
// length along the axis.
int ClampPositionForAutoReverse(int position, int scaledLength, int controlLength, bool autoReverseActive);

}  // namespace lmv
