// One scroll tick: the wrap, the turn at the ends, frame alignment and the
// passes that lead to a picture change.
#include <gtest/gtest.h>

#include "screensaver/show/ScrollTick.h"

namespace lmv {
namespace {

// A 1000-pixel picture on a 300-pixel area, 20 pixels a tick.
TScrollRules Rules() { return {.scaledLength = 1000, .areaLength = 300, .step = 20}; }

// One row of the table: the rules and state going into a tick, then the position it must leave and
// whether the turn callback was called.
struct TickCase {
    const char* what;
    TScrollRules rules;
    TScrollState before;
    int position;
    bool turned;
};

// Each variant of the rules starts as a copy of another and changes only what its name says, so a
// failing row points at one rule.
TEST(ScrollTick, WrapsOrTurnsAtTheEndsByThePicturesRules) {
    TScrollRules ends = Rules();
    ends.reverseAtEnds = true;
    TScrollRules endsBackAndForth = ends;
    endsBackAndForth.backAndForth = true;
    TScrollRules endsInAShow = ends;
    endsInAShow.show = true;
    TScrollRules aligned = Rules();
    aligned.step = 7;
    aligned.synchronizeOnFrame = true;
    TScrollRules still = endsBackAndForth;
    still.autoScroll = false;

    // Forward, 990 + 20 = 1010 wraps at 1000 to 10, while 690 + 20 = 710 passes the end at 700 and
    // stops there, or starts again at 10. Backward, 10 - 20 = -10 becomes 0 or 990. With a step of
    // 7, 15 + 7 = 22 and 30 - 7 = 23 both come down to 21.
    const TickCase cases[] = {
        {"a 360-degree picture wraps round", Rules(), {.position = 990}, 10, false},
        {"one that turns back stops at its end", endsBackAndForth, {.position = 690}, 700, true},
        {"short of its end it goes on", endsBackAndForth, {.position = 600}, 620, false},
        {"in a run without back and forth it starts again", ends, {.position = 690}, 10, false},
        {"a show wraps its whole length", endsInAShow, {.position = 990}, 10, false},
        {"backward past the start it turns", ends, {.position = 10, .direction = 0}, 0, true},
        {"backward without ends it wraps", Rules(), {.position = 10, .direction = 0}, 990, false},
        {"frame alignment keeps multiples of the step", aligned, {.position = 15}, 21, false},
        {"aligned backward as well", []{ TScrollRules r = Rules(); r.step = 7; r.synchronizeOnFrame = true; return r; }(),
         {.position = 30, .direction = 0}, 21, false},
        {"a pause holds it", Rules(), {.position = 100, .reversePause = true}, 100, false},
        {"without auto scroll the end does not turn", still, {.position = 690}, 700, false},
    };
    for (const TickCase& c : cases) {
        // AdvanceScroll changes the state it is given, so it works on a copy and the table stays
        // as it is.
        TScrollState state = c.before;
        bool turned = false;
        // Returning false says that the turn did not change the picture, so the tick carries on.
        AdvanceScroll(c.rules, state, [&] {
            turned = true;
            return false;
        });
        EXPECT_EQ(state.position, c.position) << c.what;
        EXPECT_EQ(turned, c.turned) << c.what;
    }
}

// A length of zero leaves nothing to wrap at, so the tick returns before it moves or draws.
TEST(ScrollTick, APictureWithoutLengthNeverMoves) {
    TScrollRules rules = Rules();
    rules.scaledLength = 0;
    TScrollState state{.position = 5};
    EXPECT_FALSE(AdvanceScroll(rules, state, [] { return false; }).draw);
    EXPECT_EQ(state.position, 5);
}

// The callback returns true, meaning that the picture was changed during the turn. The caller must
// then neither draw the old frame nor change a second time.
TEST(ScrollTick, AChangeAtTheTurnEndsTheTick) {
    TScrollRules rules = Rules();
    rules.reverseAtEnds = rules.backAndForth = true;
    TScrollState state{.position = 690};
    const TTickOutcome outcome = AdvanceScroll(rules, state, [] { return true; });
    EXPECT_FALSE(outcome.draw);
    EXPECT_FALSE(outcome.changePicture) << "the turn made the change itself";
}

// A pass is there and back, so timesLeft drops from 2 to 1 at the start and stays at 1 when the
// far end turns the direction again.
TEST(ScrollTick, TheTurnFlipsTheDirectionAndCountsAPassAtTheStart) {
    TScrollState state{.position = 0, .direction = 0, .timesLeft = 2};
    TurnAtEnd(state, true);
    EXPECT_EQ(state.direction, 1);
    EXPECT_EQ(state.timesLeft, 1);
    state.position = 700;
    TurnAtEnd(state, true);
    EXPECT_EQ(state.direction, 0);
    EXPECT_EQ(state.timesLeft, 1) << "the far end is half a pass";
}

// Steps of 250 on 1000 pixels reach the start every fourth tick, and timesLeft of 2 makes that
// eight ticks. The limit of 100 keeps a change that never comes from looping for ever.
TEST(ScrollTick, PassesThroughTheStartLeadToTheChange) {
    TScrollRules rules = Rules();
    rules.step = 250;
    rules.countPasses = true;
    TScrollState state{.position = 0, .timesLeft = 2};
    int ticks = 0;
    TTickOutcome outcome;
    do {
        outcome = AdvanceScroll(rules, state, [] { return false; });
        ++ticks;
    } while (!outcome.changePicture && ticks < 100);
    EXPECT_EQ(ticks, 8) << "two passes of four ticks";
    EXPECT_FALSE(outcome.draw);
}

TEST(ScrollTick, TheLastSlideOfTheLastPassStaysOneMoreTick) {
    // Three slides of 300 pixels, three passes.
    TScrollRules rules{.scaledLength = 900, .areaLength = 300, .step = 300, .slideMode = true, .countPasses = true};
    TScrollState state{.position = 0, .timesLeft = 3};
    std::vector<int> drawn;
    // Three passes of three slides, the first of which is showing before any tick, leave eight
    // slides to draw. The ninth tick breaks out, well within the limit of 20.
    for (int tick = 0; tick < 20; ++tick) {
        const TTickOutcome outcome = AdvanceScroll(rules, state, [] { return false; });
        if (outcome.changePicture) break;
        EXPECT_TRUE(outcome.draw);
        drawn.push_back(state.position);
    }
    // The tick after the last slide draws nothing and changes the picture.
    EXPECT_EQ(drawn, (std::vector<int>{300, 600, 0, 300, 600, 0, 300, 600}));
}

// Slide mode comes first, then the global increment when it is on, then the picture's own. The
// result is at least 1.
TEST(ScrollTick, TheStepIsTheSlideTheGlobalOrThePicturesIncrement) {
    EXPECT_EQ(ScrollStepFor(true, 1440, true, 2, 5), 1440);
    EXPECT_EQ(ScrollStepFor(false, 1440, true, 2, 5), 2);
    EXPECT_EQ(ScrollStepFor(false, 1440, false, 2, 5), 5);
    EXPECT_EQ(ScrollStepFor(false, 1440, false, 2, 0), 1) << "a zero step would never move";
}

}  // namespace
}  // namespace lmv
