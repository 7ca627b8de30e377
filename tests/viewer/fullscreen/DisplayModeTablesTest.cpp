// The display-mode arithmetic: menu items and rate extremes from the
// screen's modes, the mode a full-screen switch asks for, the dialog's lists.
#include <gtest/gtest.h>

#include "viewer/fullscreen/DisplayModeTables.h"

namespace lmv {
namespace {

// Width, height, depth and rate. The list is unsorted and mixes in odd entries: a rate of 0, which
// stands for the display's own, a size outside the standard ones and a depth of 12.
const std::vector<DisplayMode> kScreen = {
    {1024, 768, 32, 75}, {1024, 768, 32, 60}, {1024, 768, 32, 85}, {1024, 768, 16, 60},
    {800, 600, 32, 0},   {1920, 1080, 32, 60}, {640, 480, 12, 60},
};

TEST(GatherDisplayModes, ShowsTheOfferedStandardModesAndKeepsTheirRateExtremes) {
    TModeFlags visible{};
    TResolutionRates highest{}, lowest{};
    GatherDisplayModes(kScreen, kFrequencyLowest, TRefreshRateTable{}, visible, highest, lowest);
    std::vector<int> shown;
    for (int m = 0; m < kGraphicModeCount; ++m)
        if (visible[std::size_t(m)]) shown.push_back(m);
    // The loop climbs through the mode numbers, so the expected modes stand in the order of their
    // numbers, not in that of the screen's list.
    EXPECT_EQ(shown, (std::vector<int>{gm800x600_32, gm1024x768_16, gm1024x768_32}));
    // The first index is the resolution, 3 for 1024 x 768. The second is the depth: 4 for 32 bits,
    // 2 for 16, and 0 for the extremes over any depth.
    EXPECT_EQ(highest[3][4], 85);
    EXPECT_EQ(lowest[3][4], 60);
    EXPECT_EQ(highest[3][0], 85);
    EXPECT_EQ(lowest[3][2], 60);
    // 800 x 600 is offered with a rate of 0, which makes the mode visible but sets no extreme.
    EXPECT_EQ(highest[2][4], 0);
    EXPECT_EQ(lowest[2][4], 0);
    // A 12-bit mode counts for its resolution's any-depth rates only.
    EXPECT_EQ(highest[1][0], 60);
    EXPECT_TRUE(ResolutionVisible(visible, 3));
    EXPECT_FALSE(ResolutionVisible(visible, 1));

    // The extremes only widen; a mode set Off under the per-mode rule is hidden.
    TRefreshRateTable table{};
    table[gm1024x768_16] = kRateOff;
    // The same arrays go in again. The visible flags are worked out anew, so 800 x 600 disappears,
    // while the extremes carry over: 50 lowers the 60, and the 85 stays though this list lacks it.
    GatherDisplayModes({{1024, 768, 32, 50}, {1024, 768, 16, 60}}, kFrequencyCustom, table, visible, highest, lowest);
    EXPECT_EQ(lowest[3][4], 50);
    EXPECT_EQ(highest[3][4], 85);
    EXPECT_TRUE(visible[gm1024x768_32]);
    EXPECT_FALSE(visible[gm1024x768_16]);
    EXPECT_FALSE(visible[gm800x600_32]);
}

TEST(ScreenOffersAnyMode, OnlyANineResolutionAtAKnownDepthCounts) {
    struct Case {
        std::vector<DisplayMode> modes;
        bool offered;
    };
    // One matching mode is enough: the fourth list counts through 800 x 600 although its other
    // size does not, and the rate of 0 is no obstacle.
    const Case cases[] = {
        {{}, false},
        {{{1920, 1080, 24, 60}, {1366, 768, 24, 60}}, false},  // what a virtual frame buffer often offers
        {{{1024, 768, 12, 60}}, false},                         // a depth of none of the four
        {{{1920, 1080, 24, 60}, {800, 600, 24, 0}}, true},
        {{{2048, 1536, 8, 75}}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(ScreenOffersAnyMode(c.modes), c.offered) << c.modes.size();
}

TEST(FullScreenModeRequest, TakesTheChosenModeWithTheRuleOfItsRate) {
    TModeFlags visible{};
    visible[gm1024x768_16] = visible[gm1024x768_32] = visible[gm2048x1536_32] = true;
    TResolutionRates highest{}, lowest{};
    highest[3] = {85, 0, 60, 0, 85};
    lowest[3] = {60, 0, 60, 0, 60};
    highest[8] = {70, 0, 0, 0, 70};
    lowest[8] = {70, 0, 0, 0, 70};
    TRefreshRateTable table{};
    // 75 lies between the extremes of 60 and 85, so a result of 75 can only come from this table.
    table[gm1024x768_32] = 75;
    table[gm1024x768_16] = kRateOn;

    // A choice holds the display height, its depth or 0 for a default, the desktop's depth and the
    // rate rule. In the second row the desktop's 24 bits are not offered, so 32 is taken, with its
    // lowest rate of 60.
    const struct {
        TModeChoice choice;
        TModeRequest expected;
    } cases[] = {
        {{1536, 32, 32, kFrequencyLowest}, {2048, 1536, 32, 70}},
        // A default depth: the desktop's when offered, else the deepest offered.
        {{768, 0, 24, kFrequencyLowest}, {1024, 768, 32, 60}},
        {{768, 0, 16, kFrequencyHighest}, {1024, 768, 16, 60}},
        {{768, 32, 32, kFrequencyHighest}, {1024, 768, 32, 85}},
        {{768, 32, 32, kFrequencyCustom}, {1024, 768, 32, 75}},
        {{768, 16, 32, kFrequencyCustom}, {1024, 768, 16, kRateOn}},
        // Nothing offered at 1280 x 1024: no depth, the any-depth rates.
        {{1024, 0, 32, kFrequencyHighest}, {1280, 1024, 0, 0}},
        {{240, 0, 32, kFrequencyCustom}, {320, 240, 0, 0}},
        // A depth outside the four gives no rate but the per-mode largest.
        {{768, 12, 32, kFrequencyHighest}, {1024, 768, 12, 0}},
        {{768, 12, 32, kFrequencyCustom}, {1024, 768, 12, 75}},
    };
    for (const auto& c : cases) {
        const auto request = FullScreenModeRequest(c.choice, visible, highest, lowest, table);
        // An ASSERT, because the lines below read through the result, which is empty when there is
        // no mode to switch to.
        ASSERT_TRUE(request) << c.choice.displayHeight;
        EXPECT_EQ(request->width, c.expected.width);
        EXPECT_EQ(request->height, c.expected.height);
        EXPECT_EQ(request->depth, c.expected.depth) << c.choice.displayHeight << " " << c.choice.displayDepth;
        EXPECT_EQ(request->frequency, c.expected.frequency) << c.choice.displayHeight << " " << c.choice.displayDepth;
    }
    // A height of 0 means that no mode is chosen, and 700 belongs to no resolution in the table.
    // Both give no request.
    EXPECT_FALSE(FullScreenModeRequest({0, 0, 32, 0}, visible, highest, lowest, table));
    EXPECT_FALSE(FullScreenModeRequest({700, 0, 32, 0}, visible, highest, lowest, table));
}

TEST(FullScreenModeRequest, AsksNoRateBelowThreeHertz) {
    // 1 and 2 are what ParseRateText returns for Off and On. They are marks and not speeds, so no
    // rate is asked for them.
    for (const auto& [frequency, rate] : {std::pair{0, 0}, {1, 0}, {2, 0}, {3, 3}, {75, 75}})
        EXPECT_EQ((TModeRequest{1024, 768, 32, frequency}.RefreshRate()), rate);
}

TEST(ParseRateText, ReadsOffOnAndTheDigitsAfterTheLeadingText) {
    // Text without digits gives 0, and a number too large is held at 65535, the most that 16 bits
    // can carry.
    const std::pair<const char*, int> cases[] = {
        {"Off", 1}, {"On", 2}, {"75 Hz", 75}, {"0 Hz", 0}, {"about 120 Hz", 120}, {"Hz", 0}, {"", 0}, {"99999 Hz", 65535},
    };
    for (const auto& [text, rate] : cases) EXPECT_EQ(ParseRateText(QString::fromLatin1(text)), rate) << text;
}

TEST(RateLists, ListEachModesRatesAscendingUnderOff) {
    const auto lists = RateLists(kScreen);
    // The screen names 75, 60 and 85 in that order. Off takes index 0, so the real rates begin at
    // index 1, which the selections in the next test count on.
    EXPECT_EQ(lists[gm1024x768_32], (QStringList{"Off", "60 Hz", "75 Hz", "85 Hz"}));
    EXPECT_EQ(lists[gm1024x768_16], (QStringList{"Off", "60 Hz"}));
    // A mode whose only rate is the display's own.
    EXPECT_EQ(lists[gm800x600_32], (QStringList{"Off", "On"}));
    // This size is offered at 12 bits only, so its 32-bit list is empty and lacks even Off.
    EXPECT_TRUE(lists[gm640x480_32].isEmpty());
    EXPECT_TRUE(SomeModeHasTwoRates(lists));
    // Off does not count as a rate: lists with a single choice below it leave nothing to pick.
    EXPECT_FALSE(SomeModeHasTwoRates(RateLists({{1024, 768, 32, 60}, {800, 600, 32, 0}})));
}

TEST(SelectRates, PicksTheRuleOfTheTypeAndTheCustomTableFollows) {
    const auto lists = RateLists(kScreen);
    TRefreshRateTable table{};
    table[gm1024x768_32] = 75;
    table[gm640x480_32] = 60;  // no longer offered

    // SelectRates writes to the table it is given, so each rule works on a fresh copy.
    TRefreshRateTable work = table;
    auto selected = SelectRates(kFrequencyLowest, lists, work);
    EXPECT_EQ(selected[gm1024x768_32], 1);
    EXPECT_EQ(selected[gm800x600_32], 1);
    // The lowest rule selects index 1, 60 Hz, but the user's 75 remains in the table for a return
    // to the custom rule.
    EXPECT_EQ(work[gm1024x768_32], 75);
    // A rate kept for a mode that is gone is cleared, and -1 says that nothing can be selected.
    EXPECT_EQ(work[gm640x480_32], 0);
    EXPECT_EQ(selected[gm640x480_32], -1);

    work = table;
    selected = SelectRates(kFrequencyHighest, lists, work);
    EXPECT_EQ(selected[gm1024x768_32], 3);

    work = table;
    work[gm1024x768_16] = 50;  // a rate the list lacks: Off
    selected = SelectRates(kFrequencyCustom, lists, work);
    // Index 2 in Off, 60, 75, 85 is the 75 from the table.
    EXPECT_EQ(selected[gm1024x768_32], 2);
    EXPECT_EQ(work[gm1024x768_32], 75);
    EXPECT_EQ(selected[gm1024x768_16], 0);
    EXPECT_EQ(work[gm1024x768_16], kRateOff);
    // Nothing chosen yet: the highest rate.
    EXPECT_EQ(selected[gm800x600_32], 1);
    EXPECT_EQ(work[gm800x600_32], kRateOn);
}

}  // namespace
}  // namespace lmv
