// The configuration panel's rules without its window: code conversions of
// its controls, the interval's unit, what is usable, and the comparison with
// the values it opened with.
#include <cstring>

#include <gtest/gtest.h>

#include "screensaver/config/ConfigurationRules.h"
#include "screensaver/settings/ScreenSaverSettingsTable.h"

namespace lmv::test {
namespace {

// Checks the panel's decisions as plain functions, so no window or registry is needed. Some
// convert between a control's position and the stored value, some work out which controls are
// usable from the settings, the list's length and whether the picture is already listed. The last
// ones compare the present settings and list with a snapshot. Settings are changed step by step
// within a test, so each check builds on the lines before it.
TEST(ConfigurationRules, TheStretchFilterComboAndTheFiltersMapBothWays) {
    // Nearest, Draft, Cosine, Linear, Mitchell, Spline, Lanczos as the combo lists them.
    const std::int32_t filters[] = {0, 1, 3, 2, 6, 4, 5};
    for (int index = 0; index < 7; ++index) {
        EXPECT_EQ(StretchFilterOfComboIndex(index), filters[index]) << index;
        EXPECT_EQ(ComboIndexOfStretchFilter(filters[index]), index) << index;
    }
    // An index of -1 is what a combo without a selection reports, so it needs an answer too.
    EXPECT_EQ(StretchFilterOfComboIndex(-1), 2) << "Linear";
    EXPECT_EQ(StretchFilterOfComboIndex(7), 2);
    EXPECT_EQ(ComboIndexOfStretchFilter(9), 3) << "Linear's line";
}

TEST(ConfigurationRules, ReverseItemsAndTheMirrorRule) {
    EXPECT_EQ(AutoReverseOfItem(0), 2) << "Auto";
    EXPECT_EQ(AutoReverseOfItem(1), 0) << "Off";
    EXPECT_EQ(AutoReverseOfItem(2), 1) << "On";
    // Going from item to setting and back must end where it began, or the group would show another
    // choice than the stored one.
    for (int item = 0; item < 3; ++item) EXPECT_EQ(ItemOfAutoReverse(AutoReverseOfItem(item)), item);
    struct Case {
        bool mirror;
        std::int32_t before, after;
    };
    // Automatic (2) stays in both directions. Otherwise the mirror decides: switched on, 1 becomes
    // 0; switched off, 0 becomes 1; and a 0 under a mirror stays 0.
    for (const Case c : {Case{true, 2, 2}, Case{false, 2, 2}, Case{true, 1, 0}, Case{false, 0, 1}, Case{true, 0, 0}})
        EXPECT_EQ(AutoReverseAfterMirror(c.mirror, c.before), c.after) << c.mirror << " " << c.before;
}

TEST(ConfigurationRules, SecondsOfAMinuteOrMoreBecomeOneMinute) {
    struct Case {
        std::int32_t typed;
        bool inSeconds;
        TInterval expected;
    };
    // 59 is the last value kept in seconds; 60 and 75 both become one minute, without rounding or
    // remainder. Zero seconds turns into zero minutes, and a value already in minutes passes
    // unchanged.
    const Case cases[] = {
        {75, true, {1, false}}, {60, true, {1, false}}, {59, true, {59, true}},
        {0, true, {0, false}},  {30, false, {30, false}}, {0, false, {0, false}},
    };
    for (const Case& c : cases) {
        const TInterval result = IntervalAfterSpinChange(c.typed, c.inSeconds);
        EXPECT_EQ(result.value, c.expected.value) << c.typed << (c.inSeconds ? " s" : " min");
        EXPECT_EQ(result.inSeconds, c.expected.inSeconds) << c.typed << (c.inSeconds ? " s" : " min");
    }
}

// The scrolling, reversing and global options are all switched on here, so only the missing
// picture can be the reason that their controls are off.
TEST(ConfigurationRules, WithoutAPictureOnlyTheGeneralControlsAreUsable) {
    TScreenSaverSettings settings;
    settings.AutoScroll = true;
    settings.AutoReverse = 1;
    settings.GlobalTimer = true;
    settings.GlobalIncrement = true;
    TPanelStates states = PanelStatesFor(settings, 3, false);
    EXPECT_FALSE(states.pictureControls);
    EXPECT_FALSE(states.addToList);
    EXPECT_FALSE(states.reverseDelay);
    EXPECT_FALSE(states.increment);
    EXPECT_FALSE(states.timer);
    EXPECT_FALSE(states.direction);
    EXPECT_FALSE(states.stretchFilterEnabled);
    EXPECT_TRUE(states.gradientSetup);
    EXPECT_TRUE(states.globalDisplayModeForced) << "no picture forces one mode for all";

    settings.ImageFileName = "/pictures/a.jpg";
    states = PanelStatesFor(settings, 3, false);
    EXPECT_TRUE(states.pictureControls);
    EXPECT_TRUE(states.addToList);
    // The third argument says that the picture is already in the list, which alone turns adding
    // off.
    EXPECT_FALSE(PanelStatesFor(settings, 3, true).addToList) << "already listed";
    EXPECT_FALSE(states.gradientSetup);
    EXPECT_TRUE(states.reverseDelay);
    settings.AutoReverse = 0;
    EXPECT_FALSE(PanelStatesFor(settings, 3, false).reverseDelay) << "reversing off";
}

// Each spin box shows one of two numbers, the picture's own or the global one, and its colour
// tells which. The pairs 3 and 8, 20 and 40 differ, so a wrong source shows at once.
TEST(ConfigurationRules, GlobalValuesShowInTheirSpinsOnTheirColours) {
    TScreenSaverSettings settings;
    settings.ImageFileName = "/pictures/a.jpg";
    settings.ScrollIncrement = 3;
    settings.GlobalIncrementValue = 8;
    settings.ScrollTimer = 20;
    settings.GlobalTimerValue = 40;
    TPanelStates states = PanelStatesFor(settings, 1, false);
    EXPECT_EQ(states.incrementShown, 3);
    EXPECT_EQ(states.incrementColour, 0xFFFFFFu);
    EXPECT_EQ(states.timerShown, 20);
    EXPECT_FALSE(states.increment) << "no scrolling, no global increment";
    settings.GlobalIncrement = true;
    settings.GlobalTimer = true;
    states = PanelStatesFor(settings, 1, false);
    EXPECT_EQ(states.incrementShown, 8);
    EXPECT_EQ(states.incrementColour, 0xAFFFFFu) << "light yellow";
    EXPECT_EQ(states.timerShown, 40);
    EXPECT_TRUE(states.increment);
    EXPECT_FALSE(states.scrSizeVisible);
    settings.IncrementFromWidth = true;
    states = PanelStatesFor(settings, 1, false);
    EXPECT_EQ(states.incrementColour, 0xBFBFFFu) << "light red in slide mode";
    EXPECT_FALSE(states.scrSizeVisible) << "the global increment hides the overlay";
    // The overlay needs both: increments taken from the width, and no global increment.
    settings.GlobalIncrement = false;
    EXPECT_TRUE(PanelStatesFor(settings, 1, false).scrSizeVisible);
}

// One mode is forced only if the picture can really change: the list is in use, holds more than
// one picture, and something triggers the change. That is two passes here, or the hot keys even
// with an interval of 0.
TEST(ConfigurationRules, TheAutomaticChangeForcesOneDisplayModeWhenItChangesSomething) {
    TScreenSaverSettings settings;
    settings.ImageFileName = "/pictures/a.jpg";
    settings.UseImageList = true;
    settings.ImageChangeInterval = 0;
    settings.ImageChangeTimes = 2;
    EXPECT_FALSE(PanelStatesFor(settings, 3, false).globalDisplayModeForced) << "by time, interval 0";
    settings.ImageChangeByTimes = true;
    EXPECT_TRUE(PanelStatesFor(settings, 3, false).globalDisplayModeForced) << "two passes";
    EXPECT_FALSE(PanelStatesFor(settings, 1, false).globalDisplayModeForced) << "one picture: no change";
    EXPECT_FALSE(PanelStatesFor(settings, 1, false).intervalSpin);
    settings.ImageChangeByTimes = false;
    settings.HotKeysEnabled = true;
    EXPECT_TRUE(PanelStatesFor(settings, 3, false).globalDisplayModeForced) << "hot keys change pictures";
}

TEST(ConfigurationRules, DiscardPendsUntilAPictureIsSetAgain) {
    struct Case {
        bool pending, pictureSet;
        TDiscardButton expected;
    };
    // The expected values are pending, restore caption and enabled. The last row is the turning
    // point: a picture set while a discard is pending ends it, and the button offers Discard
    // again.
    const Case cases[] = {
        {false, true, {false, false, true}},
        {false, false, {false, false, false}},
        {true, false, {true, true, true}},
        {true, true, {false, false, true}},
    };
    for (const Case& c : cases) {
        const TDiscardButton button = DiscardButtonFor(c.pending, c.pictureSet);
        EXPECT_EQ(button.pending, c.expected.pending) << c.pending << c.pictureSet;
        EXPECT_EQ(button.restoreCaption, c.expected.restoreCaption) << c.pending << c.pictureSet;
        EXPECT_EQ(button.enabled, c.expected.enabled) << c.pending << c.pictureSet;
    }
}

TEST(SettingsSnapshot, EveryComparedValueIsAStoredSetting) {
    // The names are matched as text against the settings table, so a compared value that is
    // renamed or dropped there fails here under its name.
    for (const char* name : SnapshotValueNames()) {
        bool found = false;
        for (const TScreenSaverSetting& setting : ScreenSaverSettingsTable())
            found = found || std::strcmp(setting.field.name, name) == 0;
        EXPECT_TRUE(found) << name;
    }
}

TEST(SettingsSnapshot, AChangeUndoneIsNoChange) {
    TScreenSaverSettings settings;
    // 0.5 has an exact binary form, so setting it again later gives the identical double, which an
    // exact comparison needs.
    settings.GradientSaturation = 0.5;
    TImageList list(2);
    list[0].Filename = "/p/a.jpg";
    list[1].Filename = "/p/b.jpg";
    list[1].Current = true;
    // The snapshot keeps its own copy of the list, so the edits below do not reach it.
    const TSettingsSnapshot snapshot = TakeSnapshot(settings, list);
    EXPECT_FALSE(DiffersFromSnapshot(snapshot, settings, list));

    settings.ScrollTimer += 5;
    EXPECT_TRUE(DiffersFromSnapshot(snapshot, settings, list));
    settings.ScrollTimer -= 5;
    EXPECT_FALSE(DiffersFromSnapshot(snapshot, settings, list));

    settings.GradientSaturation = 0.5000001;
    EXPECT_TRUE(DiffersFromSnapshot(snapshot, settings, list)) << "doubles compared exactly";
    settings.GradientSaturation = 0.5;

    list.push_back({});
    EXPECT_TRUE(DiffersFromSnapshot(snapshot, settings, list));
    list.pop_back();
    EXPECT_FALSE(DiffersFromSnapshot(snapshot, settings, list)) << "the picture added and removed again";

    // Both entries and their order stay the same; only the mark moves, and that alone must count
    // as a change.
    list[1].Current = false;
    list[0].Current = true;
    EXPECT_TRUE(DiffersFromSnapshot(snapshot, settings, list)) << "another current picture";

    // Puts the list back from the snapshot first, so the scroll position is the only difference
    // left to judge.
    list = snapshot.list;
    settings.PositionInImage = 99;
    EXPECT_FALSE(DiffersFromSnapshot(snapshot, settings, list)) << "the scroll position is not edited here";
}

}  // namespace
}  // namespace lmv::test
