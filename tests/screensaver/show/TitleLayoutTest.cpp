// The title and logo over the pictures: size, text cuts, corners, shadow.
#include <gtest/gtest.h>

#include "screensaver/show/TitleLayout.h"

namespace lmv {
namespace {

// Checks the arithmetic and text rules behind the title and logo by calling free functions with
// plain values, without opening a window. The font height and shadow offset come from the screen,
// the text is chosen and cut to the width, and the origins place it at one of six positions. The
// tests share no state, so they can run in any order. Many inputs sit right at a limit, such as
// 240 and 241, so moving a threshold by one shows up here.
TEST(TitleLayout, TheSizeFollowsTheScreenTheChosenSizeAndTheShadow) {
    struct Case {
        int shortSide, fontSize;
        bool shadow;
        TTitleScale scale;
    };
    // The limits belong to the lower band: 240 still gives height 8 and 241 gives 12, and likewise
    // 2400 and 2401. Turning the shadow off sets only its offset to 0; the height at 1080 stays
    // 36.
    const Case cases[] = {
        {240, 0, true, {8, 1}},     {241, 0, true, {12, 1}},   {1080, 1, true, {36, 3}},
        {1024, 2, true, {40, 4}},   {1024, 3, true, {60, 4}},  {2400, 4, true, {128, 6}},
        {2401, 4, true, {160, 8}},  {1080, 1, false, {36, 0}}, {600, 9, true, {56, 2}},
    };
    for (const Case& c : cases) {
        const TTitleScale scale = TitleScaleFor(c.shortSide, c.fontSize, c.shadow);
        EXPECT_EQ(scale.fontHeight, c.scale.fontHeight) << c.shortSide << " size " << c.fontSize;
        EXPECT_EQ(scale.shadowOffset, c.scale.shadowOffset) << c.shortSide << " size " << c.fontSize;
    }
}

TEST(TitleLayout, ALongTitleIsCutAtItsMarksAndAShortOneJoinsThem) {
    // The joined title has 24 characters, so it measures 240. With the shadow's 2 it needs 242: a
    // width of 241 cuts it at the first mark, 242 keeps it whole. A text without marks has no
    // place to cut and stays whole even at width 10.
    const auto tenPerLetter = [](const QString& text) { return int(text.size()) * 10; };
    EXPECT_EQ(FitTitleText("Mont Blanc%(Alps)%France", 1000, 2, tenPerLetter), "Mont Blanc (Alps) France");
    EXPECT_EQ(FitTitleText("Mont Blanc%(Alps)%France", 241, 2, tenPerLetter), "Mont Blanc") << "the shadow counts";
    EXPECT_EQ(FitTitleText("Mont Blanc%(Alps)%France", 242, 2, tenPerLetter), "Mont Blanc (Alps) France");
    EXPECT_EQ(FitTitleText("No marks at all", 10, 2, tenPerLetter), "No marks at all");
}

// A lone # means no title, while an empty description falls back to the file name without folder
// and extension.
TEST(TitleLayout, TheTextOfAPicture) {
    EXPECT_EQ(PictureTitleSource("#", "/p/Alps.jpg"), "");
    EXPECT_EQ(PictureTitleSource("", "/p/Swiss Alps.jpg"), "Swiss Alps");
    EXPECT_EQ(PictureTitleSource("Eiger", "/p/Alps.jpg"), "Eiger");
}

TEST(TitleLayout, CornersOfTheTitleAndOfTheLogo) {
    const QSize area(1000, 600), title(200, 40);
    struct Case {
        int corner;
        QPoint text, logo;
    };
    // Bands of 2 across a horizontal picture; logo margins 3 and 4 tenths of a percent.
    const Case cases[] = {
        {1, {6, 0}, {5, 2}},     {2, {400, 0}, {400, 2}},     {3, {794, 0}, {795, 2}},
        {4, {6, 557}, {5, 558}}, {5, {400, 557}, {400, 558}}, {6, {794, 557}, {795, 558}},
    };
    // The band moves only the horizontal place. For the logo at the left, 3 tenths of a percent of
    // 1000 is 3, plus the band of 2 gives 5; at the right, 1000 - 200 - 5 gives 795. Vertically, 4
    // tenths of a percent of 600 is 2.4, cut to 2, hence 2 and 558.
    for (const Case& c : cases) {
        EXPECT_EQ(TitleTextOrigin(c.corner, area, title, 2, 0), c.text) << c.corner;
        EXPECT_EQ(LogoOrigin(c.corner, area, title, 2, 0, 3, 4), c.logo) << c.corner;
    }
    // Margins of -1 select fixed distances in pixels instead of shares of the area.
    EXPECT_EQ(LogoOrigin(1, area, title, 0, 0, -1, -1), QPoint(4, 4));
    EXPECT_EQ(LogoOrigin(6, area, title, 0, 0, -1, -1), QPoint(796, 557)) << "3 pixels at the bottom";
}

// Positions count 1 to 3 along the top and 4 to 6 along the bottom, so the turn runs 1, 3, 6, 4.
// The middle ones, 2 and 5, aren't part of the cycle and enter it at the next corner clockwise.
TEST(TitleLayout, FourCornersTurnClockwise) {
    int corner = 1;
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) seen.push_back(corner = NextTitleCorner(corner));
    EXPECT_EQ(seen, (std::vector<int>{3, 6, 4, 1, 3}));
    EXPECT_EQ(NextTitleCorner(2), 3);
    EXPECT_EQ(NextTitleCorner(5), 4);
}

TEST(TitleLayout, TheLogoKeepsItsShapeAtItsShareOfTheArea) {
    EXPECT_EQ(LogoSizeFor(QSize(1920, 1080), QSize(200, 100), 10), QSize(192, 96));
    EXPECT_EQ(LogoSizeFor(QSize(1000, 200), QSize(100, 100), 10), QSize(20, 20)) << "a wide area: by its height";
}

// Colours hold red in the lowest byte, so 0x0000BF is red 191 and 0x800000 is blue. The two greys
// add up to 384 and 381, one on each side of the limit.
TEST(TitleLayout, TheShadowContrastsWithTheTitle) {
    const Color32 black = MakeColor32(0, 0, 0), white = MakeColor32(255, 255, 255);
    EXPECT_EQ(TitleShadowColour(0x00FFFF, false), black) << "yellow";
    EXPECT_EQ(TitleShadowColour(0x0000BF, false), black) << "red above 190";
    EXPECT_EQ(TitleShadowColour(0x00AB00, false), black) << "green above 170";
    EXPECT_EQ(TitleShadowColour(0x808080, false), black) << "grey whose sum is above 381";
    EXPECT_EQ(TitleShadowColour(0x7F7F7F, false), white);
    EXPECT_EQ(TitleShadowColour(0x800000, false), white) << "navy";
    EXPECT_EQ(TitleShadowColour(0x800000, true), black) << "vertical pictures always black";
}

// Only the first mark becomes a line break; later ones stay in the text as they are.
TEST(TitleLayout, TheInfoPanelsDescriptionBreaksAtItsFirstMark) {
    EXPECT_EQ(InfoPanelDescription("Mont Blanc%(Alps)%France", "/p/a.jpg"), "Mont Blanc\n(Alps)%France");
    EXPECT_EQ(InfoPanelDescription("#", "/p/a.jpg"), "");
    EXPECT_EQ(InfoPanelDescription("", "/p/Swiss Alps.jpg"), "Swiss Alps");
}

// Fields left out of the initialisers print as False or 0. The vertical flag changes the wording
// in two places, Width to Height and "from width" to "from height".
TEST(TitleLayout, TheTicksFiguresInDebugMode) {
    EXPECT_EQ(DebugTickTitle({.length = 4320, .step = 2, .reverse = true, .timesLeft = 3, .position = 88}),
              "Width: 4320   Incr: 2   Reverse: True   Incr from width: False   Synch: False   Times left: 3   Pos: 88");
    EXPECT_EQ(DebugTickTitle({.vertical = true, .length = 900, .step = 7, .incrementFromSize = true, .synchronize = true}),
              "Height: 900   Incr: 7   Reverse: False   Incr from height: True   Synch: True   Times left: 0   Pos: 0");
}

}  // namespace
}  // namespace lmv
