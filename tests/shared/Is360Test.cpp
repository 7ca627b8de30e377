#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "shared/Is360.h"

namespace lmv {
namespace {

constexpr Color32 kGrey = MakeColor32(100, 100, 100);

// A picture whose columns (or rows when vertical) are given colours, uniform along each line.
Bitmap32 LinesPicture(const std::vector<Color32>& lines, int length, bool vertical) {
    Bitmap32 bitmap(vertical ? length : int(lines.size()), vertical ? int(lines.size()) : length);
    for (int i = 0; i < int(lines.size()); ++i)
        for (int j = 0; j < length; ++j)
            vertical ? bitmap.SetPixel(j, i, lines[std::size_t(i)]) : bitmap.SetPixel(i, j, lines[std::size_t(i)]);
    return bitmap;
}

// Six columns of height 8 whose seam ratio is exactly 2600: neighbours differ by
// 1 in red on 5 of 8 pixels (difference 1.625 each), the seam by (8, 8, 1)
// everywhere (difference 130): 130^2 / (4 x 1.625) = 2600.
Bitmap32 ThresholdPicture() {
    Bitmap32 bitmap(6, 8);
    const Color32 first = MakeColor32(50, 50, 50), last = MakeColor32(58, 58, 51);
    for (int y = 0; y < 8; ++y) {
        const int step = y < 5 ? 1 : 0;
        bitmap.SetPixel(0, y, first);
        bitmap.SetPixel(1, y, MakeColor32(50 + step, 50, 50));
        bitmap.SetPixel(2, y, MakeColor32(50 + 2 * step, 50, 50));
        bitmap.SetPixel(3, y, MakeColor32(58 + 2 * step, 58, 51));
        bitmap.SetPixel(4, y, MakeColor32(58 + step, 58, 51));
        bitmap.SetPixel(5, y, last);
    }
    return bitmap;
}

TEST(Is360Test, UniformPictureClosesWithRatioOneAndFullScore) {
    EXPECT_TRUE(IsPanorama360(test::MakeUniformBitmap(40, 10, kGrey), false));
    EXPECT_EQ(LastSeamRatio(), 1.0L);  // g = 1/4 is raised to 1
    EXPECT_EQ(Coefficient360(), 1000);
}

TEST(Is360Test, MatchingSeamBetweenVaryingColumnsScoresPositive) {
    // Last column equals the first; every neighbouring pair differs.
    const Color32 a = MakeColor32(0, 0, 0), b = MakeColor32(30, 0, 0), c = MakeColor32(60, 0, 0),
                  d = MakeColor32(90, 0, 0), e = MakeColor32(120, 0, 0);
    EXPECT_TRUE(IsPanorama360(LinesPicture({a, b, c, kGrey, e, d, a}, 5, false), false));
    EXPECT_EQ(LastSeamRatio(), 1.0L);
    EXPECT_EQ(Coefficient360(), 1000);
}

TEST(Is360Test, SeamRatioOfExactlyTheThresholdIsNotClosed) {
    EXPECT_FALSE(IsPanorama360(ThresholdPicture(), false));
    EXPECT_EQ(LastSeamRatio(), 2600.0L);
    EXPECT_EQ(Coefficient360(), -1);
}

TEST(Is360Test, LargestSeamRatioScoresMinusThousand) {
    const Color32 white = MakeColor32(255, 255, 255), black = MakeColor32(0, 0, 0);
    EXPECT_FALSE(IsPanorama360(LinesPicture({white, white, white, black, black, black}, 3, false), false));
    EXPECT_EQ(LastSeamRatio(), 97538.0L * 97538.0L);
    EXPECT_EQ(Coefficient360(), -1000);
}

TEST(Is360Test, ScoreFallsAsTheSeamGrows) {
    // Neighbours all differ by 10 in one channel on each pixel (difference 101);
    // the seam difference grows from there.
    int previous = 1001;
    bool crossed = false;
    for (int s : {10, 40, 80, 160, 255}) {
        std::vector<Color32> lines = {MakeColor32(0, 0, 0), MakeColor32(10, 0, 0), MakeColor32(20, 0, 0)};
        lines.push_back(MakeColor32(0, s, 0));
        lines.push_back(MakeColor32(0, s, 10));
        lines.push_back(MakeColor32(0, s, 20));  // seam against column 0: (0, s, 20)
        const bool closed = IsPanorama360(LinesPicture(lines, 4, false), false);
        const int score = Coefficient360();
        EXPECT_NE(score, 0);
        EXPECT_EQ(closed, score > 0) << s;
        EXPECT_LT(score, previous) << s;
        crossed = crossed || !closed;
        previous = score;
    }
    EXPECT_TRUE(crossed);
}

TEST(Is360Test, VerticalComparesRowsInsteadOfColumns) {
    // Lines from black to white: the seam between the last and the first line is wide open.
    const std::vector<Color32> ramp = {MakeColor32(0, 0, 0), MakeColor32(50, 50, 50), MakeColor32(100, 100, 100),
                                       MakeColor32(150, 150, 150), MakeColor32(200, 200, 200),
                                       MakeColor32(255, 255, 255)};
    const Bitmap32 columnRamp = LinesPicture(ramp, 7, false);  // 6 x 7, varies along x
    EXPECT_FALSE(IsPanorama360(columnRamp, false));
    EXPECT_TRUE(IsPanorama360(columnRamp, true));  // every row is the same
    const Bitmap32 rowRamp = LinesPicture(ramp, 7, true);  // 7 x 6, varies along y
    EXPECT_TRUE(IsPanorama360(rowRamp, false));
    EXPECT_FALSE(IsPanorama360(rowRamp, true));
}

TEST(Is360Test, VerticalReadsTheRowsAlongTheFullWidth) {
    // Only the last pixel of the last row breaks the seam.
    Bitmap32 bitmap = test::MakeUniformBitmap(9, 6, kGrey);
    bitmap.SetPixel(8, 5, MakeColor32(255, 255, 255));
    EXPECT_FALSE(IsPanorama360(bitmap, true));
    EXPECT_GT(LastSeamRatio(), 2600.0L);
}

TEST(Is360Test, TooFewLinesGiveFalseAndKeepTheLastRatio) {
    ASSERT_FALSE(IsPanorama360(ThresholdPicture(), false));
    for (auto [w, h, vertical] : {std::tuple{2, 50, false}, {1, 50, false}, {50, 2, true}, {0, 0, false}}) {
        EXPECT_FALSE(IsPanorama360(test::MakeUniformBitmap(w, h, kGrey), vertical)) << w << "x" << h;
        EXPECT_EQ(LastSeamRatio(), 2600.0L);
    }
    // Three lines are enough.
    EXPECT_TRUE(IsPanorama360(test::MakeUniformBitmap(3, 5, kGrey), false));
    EXPECT_EQ(LastSeamRatio(), 1.0L);
}

}  // namespace
}  // namespace lmv
