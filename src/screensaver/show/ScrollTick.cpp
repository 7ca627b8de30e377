/*
 * Moves the scroll position by one step and decides whether to draw, turn or change the picture.
 * AdvanceScroll works on the caller's state by the given rules and reports ends through a
 * callback, which may use TurnAtEnd to flip the direction. Passes are counted in one of two
 * places: in TurnAtEnd for pictures going back and forth, else in AdvanceScroll.
 */
#include "screensaver/show/ScrollTick.h"

#include <algorithm>

namespace lmv {
namespace {

// Rounds to the nearest multiple of the step: with step 10, 37 becomes 40 and 34 becomes 30.
int Aligned(int position, int step) { return step * ((position + step / 2) / step); }

// A non-negative remainder, whatever the sign of the position.
int Wrapped(int position, int length) {
    if (length < 1) return 0;
    const int r = position % length;
    // C++ keeps the sign in a remainder: -3 in a length of 100 gives -3, which becomes 97.
    return r < 0 ? r + length : r;
}

}  // namespace

int ScrollStepFor(bool slideMode, int areaLength, bool globalIncrement, int globalIncrementValue, int scrollIncrement) {
    if (slideMode) return std::max(1, areaLength);
    return std::max(1, globalIncrement ? globalIncrementValue : scrollIncrement);
}

TTickOutcome AdvanceScroll(const TScrollRules& r, TScrollState& state, const std::function<bool()>& reverseAtEnd) {
    const int L = r.scaledLength, S = r.areaLength, s = std::max(1, r.step);
    if (state.reversePause || L < 1) return {};
    int& p = state.position;
    // Pictures with ends start again from their beginning; the others wrap round.
    const bool wrapsWhole = r.show || r.backAndForth || !r.reverseAtEnds;
    if (state.direction == 1) {
        p += s;
        if (r.synchronizeOnFrame) p = Aligned(p, s);
        if (r.reverseAtEnds && r.backAndForth) {
            if (p < L - S) {
                p = Wrapped(p, L);
            } else {
                // Set exactly to the end, even off the step's grid: length 1000 and area 400 turn
                // 605 into 600.
                p = std::max(0, L - S);
                if (r.autoScroll && reverseAtEnd()) return {};
            }
        } else if (r.slideMode) {
            if (wrapsWhole ? p >= L : p > L - S) p = 0;
        } else {
            // With ends the restart comes at L - S, so 605 becomes 5 before the repeat comes into
            // view.
            p = Wrapped(p, wrapsWhole ? L : L - S);
        }
    } else {
        p -= s;
        if (r.reverseAtEnds) {
            if (p < 1 || p >= L - S) {
                p = 0;
                if (r.autoScroll && reverseAtEnd()) return {};
            }
        } else {
            p = Wrapped(p, L);
        }
        // Wrapped again because rounding can reach the length itself: 996 with step 10 gives 1000,
        // then 0.
        if (r.synchronizeOnFrame) p = Wrapped(Aligned(p, s), L);
    }

    // Read before the flag is set below, so the last slide is still drawn on this tick.
    TTickOutcome outcome{.draw = !state.slideChangePending};
    if (r.countPasses) {
        const bool passesStart = !r.reverseAtEnds || (!r.show && !r.backAndForth);
        // A slide pass ends on its last slide, a scrolling one within the first step after the
        // wrap.
        const bool justPassed = r.slideMode ? p >= L - s : p < s;
        if (passesStart && justPassed) --state.timesLeft;
        // Also catches a count that TurnAtEnd lowered during the callback above.
        if (state.timesLeft < 1) {
            if (!r.slideMode) return {.draw = false, .changePicture = true};
            if (state.slideChangePending) return {.draw = false, .changePicture = true};
            state.slideChangePending = true;  // the last slide stays one more tick
        }
    }
    return outcome;
}

void TurnAtEnd(TScrollState& state, bool timesModeActive) {
    // Only the turn at the start counts, so there and back is one pass.
    if (timesModeActive && state.position == 0) --state.timesLeft;
    state.direction = state.direction == 1 ? 0 : 1;
}

}  // namespace lmv
