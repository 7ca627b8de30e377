#include "viewer/picture/PreparationState.h"

#include <gtest/gtest.h>

namespace lmv {
namespace {

// A rebuild of the picture shown follows the control's thickness across the
// scroll axis; its length along the axis does not count.
TEST(PreparationStateTest, ARebuildOfThePictureShownKeepsItsRelativePosition) {
    struct Case {
        int orientation;
        QSize shownIn;
        QSize rebuiltIn;
        int expected;
    };
    const Case cases[] = {
        {1, {800, 200}, {1200, 300}, 1500},
        {1, {800, 200}, {400, 200}, 1000},
        {2, {200, 800}, {300, 1200}, 1500},
        {2, {200, 800}, {200, 400}, 1000},
    };
    for (const Case& c : cases) {
        TPreparationState preparation;
        preparation.ChooseAxis(c.orientation, 1.0, false, false);
        preparation.Shown("a.jpg", c.shownIn);
        EXPECT_TRUE(preparation.SamePictureAsLast("a.jpg"));
        EXPECT_FALSE(preparation.SamePictureAsLast("b.jpg"));
        EXPECT_EQ(preparation.RescaledToControl(1000, c.rebuiltIn), c.expected) << c.orientation;
    }
}

TEST(PreparationStateTest, BeforeAnyPictureWasShownThePositionStands) {
    TPreparationState preparation;
    EXPECT_EQ(preparation.RescaledToControl(1000, {1200, 300}), 1000);
}

}  // namespace
}  // namespace lmv
