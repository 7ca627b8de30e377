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

}  // namespace
}  // namespace lmv
