#include <gtest/gtest.h>

#include "shared/VexoConv.h"

namespace lmv {
namespace {

TEST(VexoConvTest, StoredCodesOfEachFilter) {
    // In-memory Nearest, Draft, Linear, Cosine, Spline, Lanczos, Mitchell.
    const int stored[] = {0, 4, 1, 5, 2, 6, 7};
    for (int filter = 0; filter < 7; ++filter) {
        EXPECT_EQ(StretchFilterToStored(filter), stored[filter]) << filter;
        EXPECT_EQ(StretchFilterFromStored(stored[filter]), filter) << filter;
    }
}

TEST(VexoConvTest, OldAndUnknownCodes) {
    EXPECT_EQ(StretchFilterFromStored(3), 4);  // old Spline code
    EXPECT_EQ(StretchFilterToStored(StretchFilterFromStored(3)), 2);
    for (int unknown : {8, 9, -1, 1000}) EXPECT_EQ(StretchFilterFromStored(unknown), 2) << unknown;  // Linear
    for (int outside : {7, 100, 127, -1}) EXPECT_EQ(StretchFilterToStored(outside), 1) << outside;
    // Only the low 7 bits of the in-memory value count.
    EXPECT_EQ(StretchFilterToStored(128 + 5), 6);
}

}  // namespace
}  // namespace lmv
