// The title-and-logo and bubbles groups' rules: what is usable, the shadow
// sample, the factory values, the folding and where the logo dialog starts.
#include <filesystem>

#include <gtest/gtest.h>

#include "TestEnvironment.h"
#include "screensaver/config/OverlayGroupRules.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

// Feeds settings, heights and paths to plain rule functions and compares what they return, without
// making a window. The title group's states come from the settings together with whether a picture
// is set. The folding rule keeps no state of its own: the height and interval it returns are
// passed into the next call. The logo dialog's rule depends on which folders exist, so its test
// creates one first.
TEST(TitleGroupStates, TheTitleControlsFollowThePictureAndThePosition) {
    struct Case {
        const char* what;
        bool picture, logo, hotKeys;
        int position;
        bool fontSize, show360, name;
    };
    // After the description come picture, logo, hot keys and position, then the three expected
    // states; position 0 is None. In the third row None disables the font size, yet the hot keys
    // keep show360 on.
    const Case cases[] = {
        {"title at top left", true, false, false, 1, true, true, true},
        {"title mode with None", true, false, false, 0, false, false, false},
        {"None, but hot keys keep the 360 mark", true, false, true, 0, false, true, false},
        {"no picture", false, false, false, 1, false, true, false},
        {"logo: no 360 mark without hot keys", true, true, false, 3, true, false, true},
    };
    for (const Case& c : cases) {
        TScreenSaverSettings s;
        s.LogoDisplay = c.logo;
        s.HotKeysEnabled = c.hotKeys;
        s.TitleDisplay = c.position;
        const TTitleGroupStates states = TitleGroupStatesFor(s, c.picture);
        EXPECT_EQ(states.fontSize, c.fontSize) << c.what;
        // This state goes with the font size in all the cases, so it has no column of its own.
        EXPECT_EQ(states.samplesShowColours, c.fontSize) << c.what;
        EXPECT_EQ(states.show360, c.show360) << c.what;
        EXPECT_EQ(states.name, c.name) << c.what;
    }
}

TEST(TitleGroupStates, TheLogoRatioRemovalAndFactoryButtonFollowTheirValues) {
    TScreenSaverSettings s;
    s.LogoDisplay = true;
    s.TitleDisplay = 2;
    s.LogoAutoSize = true;
    // Automatic size on, ratio 10 and margins 3 and 4 are together the factory values. Later a
    // single margin of 5 is enough to enable the factory button.
    s.LogoRatio = 10;
    s.LogoXMargin = 3;
    s.LogoYMargin = 4;
    TTitleGroupStates states = TitleGroupStatesFor(s, true);
    EXPECT_TRUE(states.ratio);
    EXPECT_FALSE(states.logoFactory) << "the factory values are set already";
    EXPECT_FALSE(states.removeName) << "no logo file";
    s.LogoFilename = "/logos/mark.bmp";
    s.LogoYMargin = 5;
    states = TitleGroupStatesFor(s, true);
    EXPECT_TRUE(states.logoFactory);
    EXPECT_TRUE(states.removeName);
    s.LogoAutoSize = false;
    states = TitleGroupStatesFor(s, true);
    EXPECT_FALSE(states.ratio);
    EXPECT_TRUE(states.logoFactory);
    EXPECT_FALSE(TitleGroupStatesFor(s, false).removeName) << "Name is not usable without a picture";
}

TEST(TitleGroupStates, TheShadowSampleStandsOutFromTheTitleColour) {
    struct Case {
        std::uint32_t colour, shadow;
    };
    // The last four form two pairs, each one step either side of the switch: 0x0000BF takes a
    // black shadow and 0x0000BE a white one, 0x807F7F black and 0x7F7F7F white.
    const Case cases[] = {{0x00FFFF, 0x000000}, {0x800000, 0xFFFFFF}, {0x0000BF, 0x000000},
                          {0x0000BE, 0xFFFFFF}, {0x807F7F, 0x000000}, {0x7F7F7F, 0xFFFFFF}};
    for (const Case& c : cases) EXPECT_EQ(TitleShadowSampleColour(c.colour), c.shadow) << std::hex << c.colour;
    TScreenSaverSettings s;
    s.TitleColor = 0x00FFFF;
    s.TitleShadow = false;
    EXPECT_EQ(TitleGroupStatesFor(s, true).shadowSample, 0x00FFFFu) << "without shadow the sample takes the colour";
}

TEST(GroupFolding, TheTitleGroupUnfoldsInTwelveTicksAndFoldsBack) {
    int height = kTitleGroupFolding.folded, interval = kFoldSlowMs, ticks = 0;
    std::vector<int> intervals;
    // The limit of 50 turns a rule that never reaches its end into a failed count instead of an
    // endless loop.
    while (height < kTitleGroupFolding.unfolded && ticks < 50) {
        const TFoldStep step = FoldTick(kTitleGroupFolding, height, interval, true);
        height = step.height;
        interval = step.intervalMs;
        intervals.push_back(interval);
        ++ticks;
    }
    // From 43 to 77 is 34 pixels, which fits eleven steps of 3 and a last one cut to 1.
    EXPECT_EQ(ticks, 12);
    EXPECT_EQ(height, 77);
    // The interval is the fast one once the movement has begun and the slow one again from the
    // tick that reaches the end.
    EXPECT_EQ(intervals.front(), kFoldFastMs);
    EXPECT_EQ(intervals.back(), kFoldSlowMs);
    EXPECT_EQ(FoldTick(kTitleGroupFolding, 77, kFoldSlowMs, true).height, 77) << "stays unfolded";
    ticks = 0;
    while (height > kTitleGroupFolding.folded && ticks < 50) {
        const TFoldStep step = FoldTick(kTitleGroupFolding, height, interval, false);
        height = step.height;
        interval = step.intervalMs;
        ++ticks;
    }
    EXPECT_EQ(ticks, 12);
    EXPECT_EQ(height, 43);
    EXPECT_EQ(interval, kFoldSlowMs);
}

TEST(GroupFolding, TheBubblesGroupMovesByTenWithinItsBounds) {
    EXPECT_EQ(FoldTick(kBubblesGroupFolding, 30, kFoldSlowMs, true).height, 40);
    EXPECT_EQ(FoldTick(kBubblesGroupFolding, 30, kFoldSlowMs, true).intervalMs, kFoldFastMs);
    // 230 + 10 would be 240, so the height stops at 235 and the interval turns slow in the same
    // tick.
    EXPECT_EQ(FoldTick(kBubblesGroupFolding, 230, kFoldFastMs, true).height, 235) << "capped";
    EXPECT_EQ(FoldTick(kBubblesGroupFolding, 230, kFoldFastMs, true).intervalMs, kFoldSlowMs);
    // 35 - 10 would be 25, so the height stops at the folded 30.
    EXPECT_EQ(FoldTick(kBubblesGroupFolding, 35, kFoldFastMs, false).height, 30) << "floored";
    EXPECT_EQ(FoldTick(kBubblesGroupFolding, 30, kFoldSlowMs, false).height, 30);
}

TEST(BubblesFactory, OnlyTheFourFactoryValuesTogetherCount) {
    EXPECT_TRUE(BubblesAtFactoryValues(6, 3, 5, true));
    EXPECT_FALSE(BubblesAtFactoryValues(6, 3, 5, false));
    EXPECT_FALSE(BubblesAtFactoryValues(6, 4, 5, true));
}

TEST(LogoDialogStart, TheLogoFolderThenTheLastFolderThenTheFallback) {
    const fs::path last = TestFolder() / "logos";
    fs::create_directories(last);
    // The logo's own path is split into folder and name even though the test creates no such
    // folder; only the last folder is tested for existence.
    const TLogoDialogStart withLogo = LogoDialogStart("/pictures/marks/mark.jpg", last.string(), "/fallback");
    EXPECT_EQ(withLogo.folder, "/pictures/marks");
    EXPECT_EQ(withLogo.proposedName, "mark.jpg");
    const TLogoDialogStart withLast = LogoDialogStart("", last.string(), "/fallback");
    EXPECT_EQ(withLast.folder, last.string());
    EXPECT_FALSE(withLast.forgetLastPath);
    // The last folder is missing here, so the fallback is used and the caller is told to forget
    // the stored path.
    const TLogoDialogStart gone = LogoDialogStart("", (last / "gone").string(), "/fallback");
    EXPECT_EQ(gone.folder, "/fallback");
    EXPECT_TRUE(gone.forgetLastPath);
}

}  // namespace
}  // namespace lmv::test
