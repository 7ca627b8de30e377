#include "viewer/display/PositionNumbers.h"

#include <gtest/gtest.h>

namespace lmv {
namespace {

// Slide mode with slides of `slide` pixels over L, the view one slide long.
PositionNumberInput Slides(int position, int scaledLength, int slide) {
    PositionNumberInput in;
    in.mode = pdFrameNumber;
    in.position = position;
    in.scaledLength = scaledLength;
    in.visibleLength = slide;
    in.controlLength = slide;
    in.slideMode = true;
    return in;
}

struct PanelCase {
    PositionNumberInput in;
    const char* text;
    int pointSize;
    bool bold;
};

void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.text; }

class PanelCases : public ::testing::TestWithParam<PanelCase> {};

TEST_P(PanelCases, NumberTotalAndFont) {
    const PanelCase& c = GetParam();
    const PositionNumbers n = GetPositionNumbers(c.in);
    const PositionPanelStyle style = PositionPanelStyleFor(PositionDigitClassFor(n.total));
    EXPECT_EQ(PositionPanelText(n, style.separator, c.in.mode, c.in.slideMode, true, true), c.text);
    EXPECT_EQ(style.pointSize, c.pointSize) << c.text;
    EXPECT_EQ(style.bold, c.bold) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Table, PanelCases,
                         ::testing::Values(PanelCase{Slides(400, 1000, 200), "3 / 5", 10, true},
                                           PanelCase{Slides(20, 1500, 10), "3/150", 10, true},
                                           PanelCase{Slides(20, 15000, 10), "3/1500", 8, false},
                                           // 99 slides still have the spaced separator, 999 not.
                                           PanelCase{Slides(0, 990, 10), "1 / 99", 10, true},
                                           PanelCase{Slides(0, 9990, 10), "1/999", 10, true}));

TEST(PositionNumbers, ModesWithoutSlides) {
    PositionNumberInput in;
    in.position = 420;
    in.scaledLength = 1000;
    in.visibleLength = 300;
    in.scrollIncrement = 100;

    in.mode = pdNone;
    EXPECT_EQ(GetPositionNumbers(in).number, 0);
    in.mode = pdPixels;
    EXPECT_EQ(GetPositionNumbers(in).number, 420);
    in.mode = pdFrameNumber;
    // The frame whose middle is in view: (420 + 150) div 100 + 1.
    EXPECT_EQ(GetPositionNumbers(in).number, 6);
    EXPECT_EQ(GetPositionNumbers(in).total, -1);
    // Past the end the middle of the view wraps to the first frames.
    in.position = 900;
    EXPECT_EQ(GetPositionNumbers(in).number, 1);
    // A step of one pixel counts pixels from 1.
    in.scrollIncrement = 1;
    EXPECT_EQ(GetPositionNumbers(in).number, 901);
}

TEST(PositionNumbers, NoLengthNeverDivides) {
    PositionNumberInput in = Slides(0, 0, 200);
    EXPECT_EQ(GetPositionNumbers(in).number, 0);
    EXPECT_EQ(GetPositionNumbers(in).total, 0);
    in.controlLength = 0;
    EXPECT_EQ(GetPositionNumbers(in).total, -1);
    in.slideMode = false;
    in.scrollIncrement = 50;
    EXPECT_EQ(GetPositionNumbers(in).number, 0);
}

TEST(PositionNumbers, PanelShowsTheNumberAloneUnlessSlidesAreSynchronised) {
    const PositionNumbers n{3, 5};
    EXPECT_EQ(PositionPanelText(n, " / ", pdFrameNumber, true, false, true), "3");
    EXPECT_EQ(PositionPanelText(n, " / ", pdPixels, true, true, true), "3");
    EXPECT_EQ(PositionPanelText({3, -1}, " / ", pdFrameNumber, true, true, true), "3");
    EXPECT_EQ(PositionPanelText(n, " / ", pdFrameNumber, true, true, false), "");
}

TEST(ScopeMarker, LeftsFollowThePosition) {
    // L = 1000 on a 100-pixel bar with a 30-pixel marker.
    const auto at = [](int p, bool slides) { return ScopeMarkerPlacement(p, 1000, 100, 30, slides); };
    EXPECT_EQ(at(0, false)->scope1Left, 0);
    EXPECT_EQ(at(0, false)->scope2Left, -100);
    EXPECT_EQ(at(444, false)->scope1Left, 44);
    EXPECT_EQ(at(445, false)->scope1Left, 45);  // rounded, a half up
    EXPECT_EQ(at(950, false)->scope2Left, -5);  // the wrapped part shows at the bar's start
    // Slide mode: a marker one pixel short of, or over, the right edge is made flush.
    EXPECT_EQ(at(690, false)->scope1Left, 69);
    EXPECT_EQ(at(690, true)->scope1Left, 70);
    EXPECT_EQ(at(710, true)->scope1Left, 70);
    EXPECT_EQ(at(720, true)->scope1Left, 72);
}

TEST(ScopeMarker, NothingWithoutAPicture) {
    EXPECT_FALSE(ScopeMarkerPlacement(100, 1000, 100, kScopeWidthNoPicture, false));
    EXPECT_FALSE(ScopeMarkerPlacement(100, 0, 100, 30, false));
}

TEST(ScopeMarker, WidthAfterAPreparation) {
    EXPECT_EQ(ScopeGeometryFor(300, 1000).width, 30);
    EXPECT_FALSE(ScopeGeometryFor(300, 1000).parked);
    EXPECT_EQ(ScopeGeometryFor(1000, 1000).width, 100);
    EXPECT_EQ(ScopeGeometryFor(5, 1000).width, 1);  // 0.5 rounds to 1; never narrower than 1
    EXPECT_EQ(ScopeGeometryFor(1, 100000).width, 1);
    EXPECT_TRUE(ScopeGeometryFor(1001, 1000).parked);
    EXPECT_EQ(ScopeGeometryFor(1001, 1000).width, kScopeWidthNoPicture);
    EXPECT_TRUE(ScopeGeometryFor(300, 0).parked);
}

TEST(CompleteImageFrame, PositionWithAndWithoutMirror) {
    // Buffer L = 2000 shown in a complete image 400 wide; control 500.
    EXPECT_EQ(CompleteImageFramePosition(0, 2000, 400, false, 500), 0);
    EXPECT_EQ(CompleteImageFramePosition(1000, 2000, 400, false, 500), 200);
    EXPECT_EQ(CompleteImageFramePosition(1002, 2000, 400, false, 500), 200);
    EXPECT_EQ(CompleteImageFramePosition(1003, 2000, 400, false, 500), 201);
    // The mirrored buffer holds the picture and its mirror: the frame runs twice as fast
    // and, in the wrap zone, comes back in from the left.
    EXPECT_EQ(CompleteImageFramePosition(500, 2000, 400, true, 500), 200);
    EXPECT_EQ(CompleteImageFramePosition(1499, 2000, 400, true, 500), 600);
    EXPECT_EQ(CompleteImageFramePosition(1500, 2000, 400, true, 500), 600 - 800);
    // Long buffers do not overflow.
    EXPECT_EQ(CompleteImageFramePosition(190000, 200000, 20000, true, 500), 38000);
    EXPECT_EQ(CompleteImageFramePosition(199600, 200000, 20000, true, 500), 39920 - 40000);
    EXPECT_EQ(CompleteImageFramePosition(10, 0, 400, true, 500), 0);
}

}  // namespace
}  // namespace lmv
