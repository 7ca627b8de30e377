// The gradient background: its colour table and when it paints.
#include <QWidget>

#include <gtest/gtest.h>

#include "EventPump.h"
#include "shared/Gradient.h"

namespace lmv {
namespace {

// Colours hold red in the low byte, so 0x0000FF comes out as {255, 0, 0}. A channel that rises
// from 0 to 255 reaches its end at entry 511, while one that falls from 255 to 0 stops at 1.
TEST(GradientColours, TheTableTruncatesTowardZero) {
    const auto down = GradientColourTable(0xFFFFFF, 0, 0x000000, false);
    EXPECT_EQ(down[0], (TGradientColour{255, 255, 255}));
    EXPECT_EQ(down[510], (TGradientColour{1, 1, 1})) << "a falling channel ends one short";
    EXPECT_EQ(down[511], down[510]);
    const auto up = GradientColourTable(0x000000, 0, 0xFFFFFF, false);
    EXPECT_EQ(up[511], (TGradientColour{255, 255, 255}));
    const auto twice = GradientColourTable(0x0000FF, 0x00FF00, 0xFF0000, true);
    EXPECT_EQ(twice[0], (TGradientColour{255, 0, 0}));
    // With a middle colour the second half starts at entry 256 with exactly that colour. Green
    // then falls from 255 and ends at 1, while blue rises the full way.
    EXPECT_EQ(twice[256], (TGradientColour{0, 255, 0}));
    EXPECT_EQ(twice[511], (TGradientColour{0, 1, 255}));
    EXPECT_EQ(To12Bits({8, 9, 26}), (TGradientColour{0, 17, 34})) << "the nearest multiples of 17";
}

TEST(Gradient, FillsItsParentAndPaintsOnlyForAChange) {
    QWidget parent;
    parent.resize(300, 200);
    auto* gradient = new TGradient(&parent);
    parent.show();
    test::PumpUntil([&] { return gradient->PaintCount() > 0; });
    EXPECT_EQ(gradient->geometry(), parent.rect());
    parent.resize(400, 256);
    test::PumpUntil([&] { return gradient->geometry() == parent.rect(); });
    EXPECT_EQ(gradient->geometry(), parent.rect());

    gradient->SetNoFlicker(true);  // paints at once
    // Read after SetNoFlicker, whose own paint would otherwise be counted against the setters
    // below.
    const int painted = gradient->PaintCount();
    gradient->SetStartColor(gradient->StartColor());
    gradient->SetColors(gradient->StartColor(), gradient->MiddleColor(), gradient->EndColor());
    EXPECT_EQ(gradient->PaintCount(), painted);
    gradient->SetStartColor(0x123456);
    EXPECT_EQ(gradient->PaintCount(), painted + 1);
    // 256 rows, 512 overlapping bands: every row painted, the last in the end colour.
    const QImage shot = gradient->grab().toImage();
    // Blue rises from 0x12 to 0x80 and arrives exactly.
    EXPECT_EQ(shot.pixelColor(10, 255), QColor(1, 1, 0x80)) << "falling channels end one short";
    EXPECT_EQ(shot.pixelColor(10, 0), QColor(0x56, 0x34, 0x12));
}

}  // namespace
}  // namespace lmv
