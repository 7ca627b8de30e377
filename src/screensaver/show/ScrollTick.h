// One tick of the screen saver's scrolling, apart from the window: the step,
// the wrap or the turn at the ends, frame alignment and pass counting.
#pragma once

#include <functional>

namespace lmv {

struct TScrollRules {
    int scaledLength = 0;  // one scaled copy of the picture along the axis
    int areaLength = 0;    // the picture area along the axis
    int step = 1;
    bool slideMode = false;
    bool synchronizeOnFrame = false;
    bool reverseAtEnds = false;
    bool backAndForth = false;  // BackAndForthForNon360
    bool show = false;          // a panorama show, not a run
    bool autoScroll = true;
    // Passes are counted toward a change (more than one picture, or the
    // single picture of a show that does not loop).
    bool countPasses = false;
};

struct TScrollState {
    int position = 0;
    int direction = 1;  // 1 forward, 0 backward
    bool reversePause = false;
    int timesLeft = 0;
    bool slideChangePending = false;
};

struct TTickOutcome {
    bool draw = false;
    bool changePicture = false;
};

// The step of a tick: the area in slide mode, else the global or the picture's increment.
int ScrollStepFor(bool slideMode, int areaLength, bool globalIncrement, int globalIncrementValue, int scrollIncrement);

// Advances the state by one tick. reverseAtEnd is called when the position
// reached an end where the picture turns (it flips the direction and may
// pause); it returns true when it changed the picture, which ends the tick.
TTickOutcome AdvanceScroll(const TScrollRules& rules, TScrollState& state, const std::function<bool()>& reverseAtEnd);

// The turn itself: the direction flips, and a turn at the start counts a pass.
void TurnAtEnd(TScrollState& state, bool timesModeActive);

}  // namespace lmv
