/*
 * Checks which description DescriptionInLanguage picks from a TPictureInfo for a given language
 * number.
 */
#include "shared/PictureInfo.h"

#include <gtest/gtest.h>

namespace lmv {
namespace {

TEST(PictureInfo, EachInterfaceLanguageTakesItsOwnDescription) {
    TPictureInfo info;
    info.PictureDescriptionE = "E";
    info.PictureDescriptionF = "F";
    info.PictureDescriptionG = "G";
    info.PictureDescriptionD = "D";
    info.PictureDescriptionSw = "Sw";
    info.PictureDescriptionI = "I";
    info.PictureDescriptionSp = "Sp";
    // The texts all differ, so two swapped fields would show. 7 and -1 lie just outside the range
    // 0 to 6 and fall back to PictureDescriptionE.
    const struct {
        int language;
        const char* description;
    } cases[] = {{0, "E"}, {1, "F"}, {2, "G"}, {3, "D"}, {4, "Sw"}, {5, "I"}, {6, "Sp"}, {7, "E"}, {-1, "E"}};
    for (const auto& c : cases) EXPECT_EQ(DescriptionInLanguage(info, c.language), c.description) << c.language;
}

}  // namespace
}  // namespace lmv
