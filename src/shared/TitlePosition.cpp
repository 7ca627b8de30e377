/*
 * Translates between position numbers and the words list files use, both ways through one table,
 * so a keyword that is written always reads back as the same number.
 */
#include "shared/TitlePosition.h"

#include <array>
#include <initializer_list>

#include "platform/TextFiles.h"

namespace lmv {
namespace {

struct PositionWords {
    const char* keyword;
    std::initializer_list<const char*> accepted;  // in lower case
};

// The order is the numbering: entry i stands for position i + 1, in both directions.
const std::array<PositionWords, 7> kPositions = {{
    {"TopLeft", {"topleft", "top left", "tl", "t l"}},
    {"TopCenter", {"top", "topcenter", "top center", "t", "tc", "t c"}},
    {"TopRight", {"topright", "top right", "tr", "t r"}},
    {"BottomLeft", {"bottomleft", "bottom left", "bl", "b l"}},
    {"BottomCenter", {"bottom", "bottomcenter", "bottom center", "b", "bc", "b c"}},
    {"BottomRight", {"bottomright", "bottom right", "br", "b r"}},
    {"4Corners", {"all", "a", "4corners", "4 corners", "4c", "4 c", "4"}},
}};

}  // namespace

std::string PositionToKeyword(int position) {
    // Bit 7 and above are dropped first: 0x83 gives 3, "TopRight", while 0 and 8 to 127 give
    // "None".
    const int masked = position & 0x7F;
    return masked >= 1 && masked <= 7 ? kPositions[std::size_t(masked - 1)].keyword : "None";
}

std::uint8_t ParsePositionKeyword(const std::string& text) {
    const std::string lower = ToLowerAscii(text);
    for (std::size_t i = 0; i < kPositions.size(); ++i)
        for (const char* word : kPositions[i].accepted)
            if (lower == word) return std::uint8_t(i + 1);
    return 0;
}

}  // namespace lmv
