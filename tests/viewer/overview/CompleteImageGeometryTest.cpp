#include "viewer/overview/CompleteImageGeometry.h"

#include <gtest/gtest.h>

namespace lmv {
namespace {

TEST(CompleteImageShownSize, FitsTheClientWithoutEnlargingOrVanishing) {
    struct Case {
        int w, h, cw, ch;
        QSize shown;
    };
    for (const Case& c : {
             Case{800, 100, 1000, 700, {800, 100}},        // smaller than the area: its own size
             Case{10000, 500, 992, 700, {992, 50}},        // width limits
             Case{500, 10000, 992, 700, {35, 700}},        // height limits; 35.5 rounds down as (p + q div 2) div q
             Case{25600, 2880, 1912, 1000, {1912, 215}},   // the longest demo panorama
             Case{1, 1, 1912, 1000, {1, 1}},
             Case{25600, 1, 1000, 700, {1000, 1}},         // 0.04 pixels high would vanish
             Case{1, 25600, 1000, 700, {1, 700}},
             Case{640, 480, 0, 0, {1, 1}},                 // no room at all
         })
        EXPECT_EQ(CompleteImageShownSize(c.w, c.h, c.cw, c.ch), c.shown) << c.w << "x" << c.h << " in " << c.cw
                                                                          << "x" << c.ch;
}

TEST(CompleteImageCaption, ZoomOnlyWhenReduced) {
    EXPECT_EQ(CompleteImageCaption("Small.jpg", {800, 100}, 800, 100), "Small.jpg");
    EXPECT_EQ(CompleteImageCaption("Long.jpg", {992, 50}, 10000, 500), "Long.jpg  (Zoom: 10%)");
    EXPECT_EQ(CompleteImageCaption("Demo.jpg", {1912, 215}, 25600, 2880), "Demo.jpg  (Zoom: 7%)");
}

const QRect kArea(100, 50, 1000, 800);
const QSize kWindow(300, 200);

TEST(DisplayLocation, NinePlacesRowByRow) {
    const QPoint expected[9] = {{100, 50},  {450, 50},  {800, 50},  {100, 350}, {450, 350},
                                {800, 350}, {100, 650}, {450, 650}, {800, 650}};
    for (int location = 0; location < 9; ++location) {
        EXPECT_EQ(DisplayLocationTopLeft(location, kArea, kWindow), expected[location]) << location;
        EXPECT_TRUE(IsAtDisplayLocation(kArea, kWindow, expected[location]));
        EXPECT_EQ(NearestDisplayLocation(kArea, kWindow, expected[location]), location);
    }
    // An odd difference rounds the centre towards the right and the bottom.
    EXPECT_EQ(DisplayLocationTopLeft(4, QRect(0, 0, 1001, 801), kWindow), QPoint(351, 301));
}

TEST(DisplayLocation, NearestOfAWindowMovedByHand) {
    struct Case {
        QPoint at;
        int nearest;
    };
    for (const Case& c : {Case{{440, 60}, 1}, {{790, 640}, 8}, {{120, 330}, 3}, {{275, 50}, 0}})
        EXPECT_EQ(NearestDisplayLocation(kArea, kWindow, c.at), c.nearest) << c.at.x() << "," << c.at.y();
    EXPECT_FALSE(IsAtDisplayLocation(kArea, kWindow, {451, 350}));
}

TEST(DisplayLocation, F5) {
    struct Case {
        int location;
        QSize window;
        QPoint at;
        int next;
    };
    // A frame the window manager made larger than the area counts as as large.
    const QSize wide(1000, 200), high(300, 800), wider(1002, 200), higher(300, 802);
    for (const Case& c : {
             Case{3, kWindow, {100, 350}, 4},
             Case{8, kWindow, {800, 650}, 0},
             Case{4, kWindow, {460, 340}, 4},  // moved by hand: snaps to the nearest first
             Case{0, wide, {100, 50}, 3},      // as wide as the area: the rows only
             Case{4, wide, {100, 350}, 6},
             Case{7, wide, {100, 650}, 0},
             Case{0, high, {100, 50}, 1},      // as high as the area: the columns only
             Case{4, high, {450, 50}, 2},
             Case{5, high, {800, 50}, 0},
             Case{0, wider, {100, 50}, 3},
             Case{3, wider, {100, 350}, 6},
             Case{6, wider, {100, 650}, 0},
             Case{0, higher, {100, 50}, 1},
             Case{1, higher, {450, 50}, 2},
         })
        EXPECT_EQ(NextDisplayLocation(c.location, kArea, c.window, c.at), c.next) << c.location;
}

CompleteImageMarkerInput Marker(int axis, int scaledLength, bool mirror, bool show, bool autoReverse) {
    CompleteImageMarkerInput in;
    in.axis = axis;
    in.scaledLength = scaledLength;
    in.viewWidth = axis == 2 ? 300 : 600;
    in.viewHeight = axis == 2 ? 600 : 300;
    in.addMirror = mirror;
    in.showPosition = show;
    in.autoReverseInForce = autoReverse;
    in.shownWidth = 1000;
    in.shownHeight = 100;
    return in;
}

TEST(CompleteImageMarker, WhichFramesShow) {
    struct Case {
        CompleteImageMarkerInput in;
        bool longer, frame, wrap, mirror;
        int size;
    };
    for (const Case& c : {
             Case{Marker(1, 3000, false, true, false), true, true, true, false, 200},
             Case{Marker(1, 3000, false, true, true), true, true, false, false, 200},   // auto reverse: no wrap
             Case{Marker(1, 3000, true, true, false), true, true, false, true, 200},    // mirror: its rectangles
             Case{Marker(1, 3000, false, false, false), true, false, false, false, 200}, // position display off
             Case{Marker(1, 500, false, true, false), false, false, false, false, 2},   // shorter than the view
             Case{Marker(1, 1000, true, true, false), false, false, false, false, 2},   // half of it is
             Case{Marker(2, 3000, false, true, false), true, true, true, false, 2000},  // vertical: 1000 x 600 / 300
         }) {
        const CompleteImageMarker m = CompleteImageMarkerFor(c.in);
        EXPECT_EQ(m.longerThanView, c.longer);
        EXPECT_EQ(m.frame, c.frame);
        EXPECT_EQ(m.wrapFrame, c.wrap);
        EXPECT_EQ(m.mirrorFrames, c.mirror);
        if (c.longer) {
            EXPECT_EQ(m.frameSize, c.size);
        }
    }
}

TEST(CompleteImageMarker, FrameNeverBelowTwoPixels) {
    CompleteImageMarkerInput in = Marker(1, 3000, false, true, false);
    in.shownHeight = 1;  // a 25600 x 1 picture
    EXPECT_EQ(CompleteImageMarkerFor(in).frameSize, 2);
    in.viewHeight = 0;
    EXPECT_EQ(CompleteImageMarkerFor(in).frameSize, 2);
}

TEST(CompleteImageMarker, MirrorRectangleMarksTheMirroredPart) {
    EXPECT_EQ(MirrorRectangleStart(1200, 1000, 100), 700);  // in the mirror copy: seen mirrored at 800 - 100
    EXPECT_EQ(MirrorRectangleStart(-50, 1000, 100), -50);   // the wrap back to the start
    EXPECT_EQ(MirrorRectangleStart(0, 1000, 100), -100);
}

CompleteImageClickInput Click(int along, int scaledLength) {
    CompleteImageClickInput in;
    in.along = along;
    in.shownLength = 1000;
    in.scaledLength = scaledLength;
    in.visibleLength = 600;
    in.slideLength = 600;
    return in;
}

TEST(CompleteImageClick, BringsThePointIntoTheView) {
    struct Case {
        CompleteImageClickInput in;
        int position;
    };
    CompleteImageClickInput left = Click(0, 4000);
    CompleteImageClickInput reverse = Click(999, 4000);
    reverse.autoReverseInForce = true;
    CompleteImageClickInput reverseLeft = left;
    reverseLeft.autoReverseInForce = true;
    CompleteImageClickInput mirror = Click(500, 4000);
    mirror.addMirror = true;
    CompleteImageClickInput slides = Click(650, 3000);
    slides.slideMode = true;
    for (const Case& c : {
             Case{Click(500, 4000), 1700},  // the middle of the view on the middle of the picture
             Case{left, 3700},              // the view wraps round the start
             Case{reverseLeft, 0},          // with auto reverse it stops at the ends
             Case{reverse, 3400},
             Case{mirror, 700},             // the buffer holds the picture twice
             Case{slides, 1800},            // the slide that holds the point
             Case{Click(500, 0), 0},
         })
        EXPECT_EQ(PositionForCompleteImageClick(c.in), c.position) << c.in.along;
}

}  // namespace
}  // namespace lmv
