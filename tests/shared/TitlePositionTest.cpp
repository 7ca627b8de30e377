// The title or logo position of list files, as keyword and number.
#include <gtest/gtest.h>

#include "shared/TitlePosition.h"

namespace lmv {
namespace {

TEST(TitlePosition, KeywordsBothWays) {
    for (int position = 0; position <= 7; ++position)
        EXPECT_EQ(ParsePositionKeyword(PositionToKeyword(position)), position);
    EXPECT_EQ(PositionToKeyword(0x85), "BottomCenter") << "the low seven bits";
    EXPECT_EQ(PositionToKeyword(9), "None");
    const std::pair<const char*, int> words[] = {{"TOP", 2}, {"t c", 2}, {"all", 7}, {"4", 7}, {"b l", 4},
                                                 {"middle", 0}, {"", 0}, {"Bottom Right", 6}};
    for (const auto& [word, position] : words) EXPECT_EQ(ParsePositionKeyword(word), position) << word;
}

}  // namespace
}  // namespace lmv
