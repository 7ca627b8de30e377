/*
 * Works out where one scroll step lands and whether the direction must turn. ComputeScrollStep
 * picks the increment, advances, and then either stops at the ends under auto reverse or wraps
 * around the scaled length. It changes nothing outside its result, so the caller has to store the
 * position, turn and draw.
 */
#include "viewer/display/ScrollStepper.h"

#include <algorithm>
#include <cstdint>

namespace lmv {
namespace {

// The nearest multiple of inc, a half rounding up (positions are never negative here).
int SnapToFrame(int position, int inc) {
    const std::int64_t h = inc / 2;
    return static_cast<int>(inc * ((position + h) / inc));
}

// Adds L until the position is 0 or more, in one go.
int WrapUp(int position, int L) {
    if (position >= 0) return position;
    // The division rounds up to whole turns: position -250 with length 100 needs (250 + 99) / 100
    // = 3 turns and lands on 50.
    const std::int64_t turns = (-static_cast<std::int64_t>(position) + L - 1) / L;
    return static_cast<int>(position + turns * L);
}

}  // namespace

ScrollStepResult ComputeScrollStep(const ScrollStepInput& in) {
    ScrollStepResult out;
    out.position = in.position;
    const int L = in.scaledLength;
    if (L <= 0) return out;

    out.draw = true;
    // During the reverse pause the step still asks for drawing, at the unchanged position; a drag
    // is exempt and moves on.
    if (in.reversePause && !in.dragging) return out;

    int inc = in.increment;
    if (in.slideMode && !in.explicitIncrement) inc = in.controlLength;
    // A zero-length control or increment must never reach the snap's division.
    inc = std::max(inc, 1);
    const int V = in.visibleLength;
    const bool mayTurn = in.autoScrollActive && !in.dragging;
    int p = in.position;

    if (in.direction == 1) {
        if (in.advance) p += inc;
        if (in.synchronizeOnFrame) p = SnapToFrame(p, inc);
        if (in.autoReverseInForce) {
            if (p < L - V) {
                p %= L;
            } else {
                // The end wins over the frame snap: length 1000, view 300 and position 600 plus
                // 200 stop at 700, not 800.
                p = L - V;
                out.turn = mayTurn;
            }
        } else if (!in.synchronizeOnFrame) {
            p %= L;
        } else if (p >= L) {
            p = 0;
        }
    } else {
        if (in.advance) p -= inc;
        if (in.autoReverseInForce) {
            if (p < 1 || p >= L - V) {
                p = 0;
                out.turn = mayTurn;
            }
        } else {
            p = WrapUp(p, L);
        }
        // Snapping can round up to the full length, which the remainder brings back to 0.
        if (in.synchronizeOnFrame) p = SnapToFrame(p, inc) % L;
    }
    out.position = p;
    return out;
}

int ClampPositionForAutoReverse(int position, int scaledLength, int controlLength, bool autoReverseActive) {
    if (!autoReverseActive) return position;
    const int L = scaledLength;
    const int V = controlLength;
    if (position <= L - V) return position;
    // With length 1000 and control 200, position 850 goes to 800 and 950 goes to 0.
    if (position > L - (V + 1) / 2) return 0;
    return L - V;
}

}  // namespace lmv
