/*
 * Checks the arithmetic that places windows on the desktop, using plain rectangles and no real
 * screen. KeptOnWorkArea moves a frame into the work area, AreaLessPanel takes one panel off an
 * area, and DesktopPanels finds the strips between a screen and its work area. The last two are
 * inverse to each other: taking the strips found off the screen one after another gives the work
 * area again.
 */
#include "shared/DesktopFunctions.h"

#include <climits>

#include <gtest/gtest.h>

namespace lmv {
namespace {

TEST(KeptOnWorkArea, MovesTheFrameInsideFromAnyPlace) {
    const QRect area(10, 20, 1000, 700);  // right edge 1009, bottom edge 719
    struct Case {
        QPoint at;
        QSize frame;
        QPoint kept;
    };
    // The furthest position is the area's end less the frame: 10 + 1000 - 400 = 610 across and 20
    // + 700 - 300 = 420 down. A frame larger than the area is aligned to the left and top edges.
    // The last two cases lie at the ends of the int range, where adding a frame size to the
    // position would overflow.
    for (const Case& c : {
             Case{{100, 100}, {400, 300}, {100, 100}},             // inside: unchanged
             Case{{700, 500}, {400, 300}, {610, 420}},             // past the right and bottom edges
             Case{{0, 0}, {400, 300}, {10, 20}},                   // before the left and top edges
             Case{{500, 500}, {1200, 800}, {10, 20}},              // larger than the area: its corner
             Case{{INT_MIN, INT_MAX - 1}, {400, 300}, {10, 420}},  // numbers no screen has
             Case{{INT_MAX, INT_MIN}, {400, 300}, {610, 20}},
         })
        EXPECT_EQ(KeptOnWorkArea(c.at, c.frame, area), c.kept) << c.at.x() << "," << c.at.y();
}

// A 1920 x 1080 primary monitor; the area is the primary monitor alone or a
// virtual screen of two side by side.
TEST(AreaLessPanel, APanelReducesTheAreaOnlyAtTheEdgeItStandsOn) {
    // The size passed as the screen is that of the primary monitor, and the panels are in its
    // coordinates, also where the area spans two monitors.
    const QSize screen(1920, 1080);
    const QRect primary(0, 0, 1920, 1080);
    const QRect twoWide(0, 0, 3840, 1080);
    const QRect primaryOnTheRight(-1920, 0, 3840, 1080);
    struct Case {
        const char* what;
        QRect area, panel, expected;
    };
    // A bar at x = 1860 ends at the primary monitor's right edge, but the double area reaches to
    // 3840, so nothing is taken off. The bottom bar covers only the first monitor's width and
    // still shortens the whole double area. For the bar 5 pixels below the top, the gap is lost as
    // well: the area starts at 5 + 30 = 35 and keeps 1080 - 35 = 1045.
    for (const Case& c : {
             Case{"bottom bar", primary, {0, 1040, 1920, 40}, {0, 0, 1920, 1040}},
             Case{"top bar", primary, {0, 0, 1920, 28}, {0, 28, 1920, 1052}},
             Case{"left bar", primary, {0, 0, 60, 1080}, {60, 0, 1860, 1080}},
             Case{"right bar", primary, {1860, 0, 60, 1080}, {0, 0, 1860, 1080}},
             Case{"a bar of 6 pixels is ignored", primary, {0, 1074, 1920, 6}, primary},
             Case{"an upright bar of 6 pixels is ignored", primary, {1914, 0, 6, 1080}, primary},
             Case{"a bar of 7 pixels counts", primary, {0, 1073, 1920, 7}, {0, 0, 1920, 1073}},
             Case{"right bar of the primary monitor inside two", twoWide, {1860, 0, 60, 1080}, twoWide},
             Case{"left bar of the primary monitor on the right", primaryOnTheRight, {0, 0, 60, 1080},
                  primaryOnTheRight},
             Case{"bottom bar under two monitors", twoWide, {0, 1040, 1920, 40}, {0, 0, 3840, 1040}},
             Case{"a bar within 5 pixels of the edge", primary, QRect(0, 5, 1920, 30),
                  {0, 35, 1920, 1045}},
         })
        EXPECT_EQ(AreaLessPanel(c.area, screen, c.panel), c.expected) << c.what;
}

TEST(DesktopPanels, AreTheStripsTheWorkAreaLeavesOut) {
    const QRect screen(0, 0, 1920, 1080);
    EXPECT_TRUE(DesktopPanels(screen, screen).empty());
    // 64 + 1856 reaches the right edge at 1920, so there is no fourth strip. 28 + 1012 = 1040
    // leaves 40 at the bottom. The strips run along the full edge and therefore overlap in the
    // corners.
    const std::vector<QRect> panels = DesktopPanels(screen, QRect(64, 28, 1856, 1012));
    ASSERT_EQ(panels.size(), 3u);
    EXPECT_EQ(panels[0], QRect(0, 0, 64, 1080));      // left
    EXPECT_EQ(panels[1], QRect(0, 0, 1920, 28));      // top
    EXPECT_EQ(panels[2], QRect(0, 1040, 1920, 40));   // bottom
    const QRect work = [&] {
        QRect area = screen;
        // Each step starts from the area the previous one left, so the overlapping corners are not
        // subtracted twice.
        for (const QRect& panel : panels) area = AreaLessPanel(area, screen.size(), panel);
        return area;
    }();
    EXPECT_EQ(work, QRect(64, 28, 1856, 1012));
}

}  // namespace
}  // namespace lmv
