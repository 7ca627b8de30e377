/*
 * Checks the pure calculation of one scroll step and the clamping that auto reverse needs. A table
 * of inputs goes through ComputeScrollStep one row at a time, each compared by position, turn and
 * draw; a separate walk feeds each result back in as the next input, as a running scroll would.
 * The calculation only reports a turn, so whoever calls it has to flip the direction before the
 * next step. A second table does the same for ClampPositionForAutoReverse.
 */
#include "viewer/display/ScrollStepper.h"

#include <gtest/gtest.h>

namespace lmv {
namespace {

// L = 1000, V = 300, increment 50, scrolling: the picture of most cases.
ScrollStepInput Scrolling(int position, int direction, bool autoReverse) {
    // Fields not set here keep the defaults of ScrollStepInput, and the cases rely on that: each
    // one names just the fields in which it differs from this plain scroll.
    ScrollStepInput in;
    in.position = position;
    in.direction = direction;
    in.increment = 50;
    in.scaledLength = 1000;
    in.visibleLength = 300;
    in.controlLength = 300;
    in.autoReverseInForce = autoReverse;
    in.autoScrollActive = true;
    return in;
}

struct StepCase {
    const char* name;
    ScrollStepInput in;
    ScrollStepResult expected;
};

// Works on a copy, so a row can start from Scrolling() and alter it in place. The plain function
// pointer accepts only lambdas without captures.
ScrollStepInput With(ScrollStepInput in, void (*change)(ScrollStepInput&)) {
    change(in);
    return in;
}

// Direction 1 is forward and 0 backward; the expected values are position, turn and draw. With
// auto reverse the range ends at 1000 - 300 = 700, so 680 + 50 stops there. Without it the
// position wraps at 1000: 980 + 50 gives 30, and 30 - 2500 = -2470 needs three lengths added to
// reach 530. Snapping goes to multiples of the step, so its order against the wrap matters: 100 -
// 300 = -200 wraps to 800 and then snaps to 900.
const StepCase kStepCases[] = {
    {"forward into the end stops there and turns", Scrolling(680, 1, true), {700, true, true}},
    {"after the turn the next tick goes back", Scrolling(700, 0, true), {650, false, true}},
    {"backward past the start stops at 0 and turns", Scrolling(30, 0, true), {0, true, true}},
    {"backward onto 0 exactly turns as well", Scrolling(50, 0, true), {0, true, true}},
    {"backward without auto reverse wraps", Scrolling(30, 0, false), {980, false, true}},
    {"forward without auto reverse wraps", Scrolling(980, 1, false), {30, false, true}},
    {"a drag far backward wraps in one go",
     With(Scrolling(30, 0, false), [](ScrollStepInput& s) { s.increment = 2500; s.explicitIncrement = true; }),
     {530, false, true}},
    {"synchronised forward snaps before the wrap: 1200 gives 0, not 200",
     With(Scrolling(900, 1, false), [](ScrollStepInput& s) { s.increment = 300; s.synchronizeOnFrame = true; }),
     {0, false, true}},
    {"synchronised backward snaps after the wrap",
     With(Scrolling(100, 0, false), [](ScrollStepInput& s) { s.increment = 300; s.synchronizeOnFrame = true; }),
     {900, false, true}},
    {"snap without advance rounds a half up",
     With(Scrolling(150, 1, false),
          [](ScrollStepInput& s) { s.increment = 300; s.synchronizeOnFrame = true; s.advance = false; }),
     {300, false, true}},
    {"snap without advance rounds below a half down",
     With(Scrolling(149, 1, false),
          [](ScrollStepInput& s) { s.increment = 300; s.synchronizeOnFrame = true; s.advance = false; }),
     {0, false, true}},
    {"a drag into the end is clamped without a turn",
     With(Scrolling(680, 1, true), [](ScrollStepInput& s) { s.dragging = true; }), {700, false, true}},
    {"a button step into the end is clamped without a turn when not scrolling",
     With(Scrolling(680, 1, true), [](ScrollStepInput& s) { s.autoScrollActive = false; }), {700, false, true}},
    {"a reverse pause redraws without moving",
     With(Scrolling(680, 1, true), [](ScrollStepInput& s) { s.reversePause = true; }), {680, false, true}},
    {"a drag still moves during a reverse pause",
     With(Scrolling(400, 0, true), [](ScrollStepInput& s) { s.reversePause = true; s.dragging = true; }),
     {350, false, true}},
    {"slide mode steps one control length",
     With(Scrolling(0, 1, false), [](ScrollStepInput& s) { s.slideMode = true; s.controlLength = 250; }),
     {250, false, true}},
    {"slide mode keeps an explicit increment",
     With(Scrolling(0, 1, false),
          [](ScrollStepInput& s) { s.slideMode = true; s.controlLength = 250; s.explicitIncrement = true; }),
     {50, false, true}},
    {"slide mode with a control of no length snaps by one pixel",
     With(Scrolling(10, 1, false),
          [](ScrollStepInput& s) { s.slideMode = true; s.controlLength = 0; s.synchronizeOnFrame = true; }),
     {11, false, true}},
    {"no prepared picture: nothing moves and nothing is drawn",
     With(Scrolling(40, 1, false), [](ScrollStepInput& s) { s.scaledLength = 0; }), {40, false, false}},
};

// GoogleTest finds this by argument lookup and shows the case name in its output; without it the
// struct would appear as raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class ScrollStepCases : public ::testing::TestWithParam<StepCase> {};

TEST_P(ScrollStepCases, GivesPositionTurnAndDraw) {
    const StepCase& c = GetParam();
    const ScrollStepResult r = ComputeScrollStep(c.in);
    EXPECT_EQ(r.position, c.expected.position) << c.name;
    EXPECT_EQ(r.turn, c.expected.turn) << c.name;
    EXPECT_EQ(r.draw, c.expected.draw) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, ScrollStepCases, ::testing::ValuesIn(kStepCases));

TEST(ScrollStep, BackAndForthOverAPartialPicture) {
    // Ticks of 50 over L = 1000, V = 300 from 600: the direction turns at both ends
    // and the position never leaves 0 .. L - V.
    ScrollStepInput in = Scrolling(600, 1, true);
    std::vector<int> seen;
    for (int tick = 0; tick < 20; ++tick) {
        const ScrollStepResult r = ComputeScrollStep(in);
        in.position = r.position;
        // The turn must be applied before the next tick. Otherwise the position would stay pinned
        // at the end; with it, 700 is seen once and 650 follows.
        if (r.turn) in.direction = 1 - in.direction;
        seen.push_back(r.position);
    }
    // Two ticks reach 700, fourteen lead down to 0 and the last four climb again, which makes the
    // twenty.
    const std::vector<int> expected = {650, 700, 650, 600, 550, 500, 450, 400, 350, 300,
                                       250, 200, 150, 100, 50,  0,   50,  100, 150, 200};
    EXPECT_EQ(seen, expected);
}

struct ClampCase {
    int position;
    bool active;
    int expected;
};

void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.position << (c.active ? " active" : " inactive"); }

class ClampCases : public ::testing::TestWithParam<ClampCase> {};

// Positions from 701 to 999 are valid only while the picture wraps. With auto reverse active they
// go to the nearer end: 850 still goes back to 700, while 851 goes on to 0, the same place as 1000
// in a wrapping picture. When inactive, 900 is left as it is.
TEST_P(ClampCases, BringsThePositionIntoRange) {
    // L = 1000, control 300: the range ends at 700, the middle of the wrap zone is 850.
    const ClampCase& c = GetParam();
    EXPECT_EQ(ClampPositionForAutoReverse(c.position, 1000, 300, c.active), c.expected) << c.position;
}

INSTANTIATE_TEST_SUITE_P(Table, ClampCases,
                         ::testing::Values(ClampCase{700, true, 700}, ClampCase{0, true, 0},
                                           ClampCase{701, true, 700}, ClampCase{850, true, 700},
                                           ClampCase{851, true, 0}, ClampCase{999, true, 0},
                                           ClampCase{900, false, 900}));

}  // namespace
}  // namespace lmv
