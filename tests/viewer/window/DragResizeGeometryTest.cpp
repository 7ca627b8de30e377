/*
 * Checks ConstrainedDragSize, which turns the window size proposed by a border drag into the size
 * allowed. Sizes are those of the whole window, so the tests add kFrame and kOther to the
 * picture's size. The function also writes the leading side and the last applied picture size back
 * into the TDragResize, so one object has to serve a whole drag.
 */
#include "viewer/window/DragResizeGeometry.h"

#include <gtest/gtest.h>

namespace lmv {
namespace {

constexpr int kFrame = 8, kOther = 100;

// Describes a drag that starts from a picture of 600 x 300, hence a window of 608 x 400.
TDragResize Drag(QSize proposed, bool keepAspect = false, QSize reference = {600, 300}) {
    TDragResize drag;
    drag.proposed = proposed;
    drag.current = QSize(kFrame + 600, kOther + 300);
    drag.frameWidth = kFrame;
    drag.otherHeight = kOther;
    drag.workArea = QSize(1920, 1040);
    drag.keepAspect = keepAspect;
    drag.reference = drag.lastApplied = reference;
    return drag;
}

TEST(DragResize, KeepsThePictureWithinItsLimits) {
    struct Case {
        const char* what;
        QSize proposed, allowed;
    };
    // The lower limits apply to the picture, 400 + 8 = 408 and 25 + 100 = 125, the upper ones to
    // the whole window.
    for (const Case& c : {
             Case{"free", {1008, 500}, {1008, 500}},
             Case{"narrower than 400", {300, 500}, {408, 500}},
             Case{"wider than the work area", {2500, 500}, {1920, 500}},
             Case{"lower than 25", {800, 110}, {800, 125}},
             Case{"higher than the work area", {800, 1200}, {800, 1040}},
         }) {
        TDragResize drag = Drag(c.proposed);
        EXPECT_EQ(ConstrainedDragSize(drag), c.allowed) << c.what;
    }
}

TEST(DragResize, KeepsTheAspectFromTheSideThatMovedFirst) {
    struct Case {
        const char* what;
        QSize reference, proposed, allowed, applied;
    };
    // The other side follows the leader: 800 x 300 / 600 = 400, and 601 x 301 / 600 = 301.5 gives
    // 302. The minimum height outranks the work area's width, as 2508 exceeds 1920.
    for (const Case& c : {
             Case{"width leads", {600, 300}, {kFrame + 800, kOther + 300}, {kFrame + 800, kOther + 400}, {800, 400}},
             Case{"height leads", {600, 300}, {kFrame + 600, kOther + 250}, {kFrame + 500, kOther + 250}, {500, 250}},
             Case{"rounded to the nearest", {600, 301}, {kFrame + 601, kOther + 301}, {kFrame + 601, kOther + 302},
                  {601, 302}},
             Case{"at least 400 wide", {600, 300}, {kFrame + 300, kOther + 300}, {kFrame + 400, kOther + 200},
                  {400, 200}},
             Case{"at least 25 high", {1000, 10}, {kFrame + 1000, kOther + 5}, {kFrame + 2500, kOther + 25},
                  {2500, 25}},
             Case{"no higher than the work area", {1000, 1000}, {kFrame + 1200, kOther + 900},
                  {kFrame + 940, 1040}, {940, 940}},
         }) {
        TDragResize drag = Drag(c.proposed, true, c.reference);
        EXPECT_EQ(ConstrainedDragSize(drag), c.allowed) << c.what;
        EXPECT_EQ(drag.lastApplied, c.applied) << c.what;
    }
    // The side that led stays the leader for the rest of the drag.
    TDragResize drag = Drag({kFrame + 800, kOther + 300}, true);
    // Called for the leading side it stores. Chosen afresh, the height would lead next and give
    // 1200 x 600.
    ConstrainedDragSize(drag);
    EXPECT_EQ(drag.leading, TLeadingSide::Width);
    drag.proposed = QSize(kFrame + 800, kOther + 600);
    EXPECT_EQ(ConstrainedDragSize(drag), QSize(kFrame + 800, kOther + 400));
}

// A locked side keeps its current size whatever is proposed, while the other stays free.
TEST(DragResize, ASizeFromTheScreenOrThePictureStaysWhereItIs) {
    TDragResize drag = Drag({1200, 700});
    drag.lockWidth = true;
    EXPECT_EQ(ConstrainedDragSize(drag), QSize(kFrame + 600, 700));
    drag.lockWidth = false;
    drag.lockHeight = true;
    EXPECT_EQ(ConstrainedDragSize(drag), QSize(1200, kOther + 300));
}

}  // namespace
}  // namespace lmv
