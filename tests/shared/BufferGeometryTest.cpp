/*
 * Checks how a picture's length and thickness are scaled to a control and how long the buffer for
 * it becomes. The buffer is the scaled length plus a spare part, which is the larger of the
 * visible length and the title sample. When that sum exceeds the cap given as the last argument,
 * the buffer stays at the cap and the picture is made thinner instead.
 */
#include "shared/BufferGeometry.h"

#include <gtest/gtest.h>

namespace lmv {
namespace {

TEST(BufferGeometry, ScalesToTheControlAndAddsOneVisibleLength) {
    // 6000 * 200 / 800 gives a scaled length of 1500, and the visible 700 make the buffer 2200.
    // With a title sample of 900 the sum is 1500 + 900 = 2400.
    const BufferGeometry g = ComputeBufferGeometry(6000, 800, 200, 700, 300, 200000);
    EXPECT_EQ(g.thickness, 200);
    EXPECT_EQ(g.scaledLength, 1500);
    EXPECT_EQ(g.bufferLength, 2200);
    EXPECT_FALSE(g.capped);
    // The title sample widens the spare part when it is longer than the control.
    EXPECT_EQ(ComputeBufferGeometry(6000, 800, 200, 700, 900, 200000).bufferLength, 2400);
}

TEST(BufferGeometry, CapShrinksTheThicknessNotTheBuffer) {
    // 300000 x 200 at 200 high: 300000 + 800 > cap.
    const BufferGeometry g = ComputeBufferGeometry(300000, 200, 200, 800, 0, 200000);
    EXPECT_TRUE(g.capped);
    EXPECT_EQ(g.bufferLength, 200000);
    EXPECT_EQ(g.scaledLength, 200000 - 800);
    // 199200 * 200 / 300000 is 132.8, and the integer division makes it 132. Rounding up would
    // make the picture longer than the room left for it.
    EXPECT_EQ(g.thickness, (200000 - 800) * 200 / 300000);
}

TEST(BufferGeometry, SmallInjectedCap) {
    // Uncapped, the length would be 1000 + 200 = 1200. The cap of 800 leaves 600 for the picture,
    // and 600 * 100 / 1000 gives the thickness 60.
    const BufferGeometry g = ComputeBufferGeometry(1000, 100, 100, 200, 0, 800);
    EXPECT_TRUE(g.capped);
    EXPECT_EQ(g.bufferLength, 800);
    EXPECT_EQ(g.scaledLength, 600);
    EXPECT_EQ(g.thickness, 60);
}

TEST(BufferGeometry, DegenerateInputsNeverGiveAZeroLength) {
    // 1 * 100 / 100000 rounds down to 0 and is raised to 1, whereas a picture of length 0 keeps
    // the length 0.
    EXPECT_EQ(ComputeBufferGeometry(1, 100000, 100, 200, 0, 200000).scaledLength, 1);
    EXPECT_EQ(ComputeBufferGeometry(0, 100, 100, 200, 0, 200000).scaledLength, 0);
    // Products beyond 32 bits.
    EXPECT_EQ(ComputeBufferGeometry(150000, 100, 30000, 200, 0, 1 << 30).scaledLength, 45000000);
}

}  // namespace
}  // namespace lmv
