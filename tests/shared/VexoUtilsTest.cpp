/*
 * Checks the helpers that write numbers and byte sizes for the user and those that compare picture
 * proportions. Separators and the word for bytes are passed in, apart from one test that sets the
 * word for the whole process. The tables sit on the exact values where a result changes.
 */
#include <gtest/gtest.h>

#include "shared/VexoUtils.h"

namespace lmv {
namespace {

// The thousands separator comes first, then the decimal one; U+202F is a narrow no-break space of
// several bytes in UTF-8.
const NumberSeparators kEnglish{",", "."};
const NumberSeparators kFrench{"\u202F", ","};

TEST(VexoUtilsTest, FormatThousandsGroupsFromTheRight) {
    struct Case {
        std::int64_t number;
        const char* text;
    };
    for (const Case& c : {Case{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"},
                          {123456, "123,456"}, {INT64_MAX, "9,223,372,036,854,775,807"}, {-1234, "-1,234"}})
        EXPECT_EQ(FormatThousands(c.number, ","), c.text) << c.number;
    EXPECT_EQ(FormatThousands(1234567, "\u202F"), "1\u202F234\u202F567");
    EXPECT_EQ(FormatThousands(1234567, ""), "1234567");
}

TEST(VexoUtilsTest, FormatByteSizeUnitsRoundingAndThresholds) {
    struct Case {
        std::int64_t bytes;
        const char* text;
    };
    // A unit is left just before its number would reach 1000, not at 1024: 1000 bytes are 1000 /
    // 1024 = 0.98 Kb, and 1023994 bytes become 0.98 Mb. Trailing zeros are dropped, so 1023 bytes
    // round to "1 Kb". Terabytes are the last unit and grow on, with grouped digits.
    const Case cases[] = {
        {0, "0 bytes"},
        {999, "999 bytes"},
        {1000, "0.98 Kb"},
        {1023, "1 Kb"},
        {1024, "1 Kb"},
        {1500, "1.46 Kb"},
        {1536, "1.5 Kb"},
        {10240, "10 Kb"},
        {1023993, "999.99 Kb"},        // last K
        {1023994, "0.98 Mb"},          // first M
        {1536000, "1.46 Mb"},
        {1048570755, "999.99 Mb"},     // last M
        {1048570756, "0.98 Gb"},       // first G
        {1073736455279, "999.99 Gb"},  // last G
        {1073736455280, "0.98 Tb"},    // first T
        {1099511627776LL * 1234, "1,234 Tb"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatByteSize(c.bytes, "bytes", kEnglish), c.text) << c.bytes;
}

TEST(VexoUtilsTest, FormatByteSizeRoundsHalvesToEven) {
    // 100 x 5248 / 1024 = 512.5 and 100 x 5504 / 1024 = 537.5.
    EXPECT_EQ(FormatByteSize(5248, "bytes", kEnglish), "5.12 Kb");
    // 512.5 goes down to 512 and 537.5 up to 538. Rounding halves upwards would give 5.13 in the
    // first case, and cutting them off 5.37 in the second.
    EXPECT_EQ(FormatByteSize(5504, "bytes", kEnglish), "5.38 Kb");
}

TEST(VexoUtilsTest, FormatByteSizeUsesTheGivenSeparatorsAndWord) {
    EXPECT_EQ(FormatByteSize(1023, "octets", kFrench), "1 Ko");
    EXPECT_EQ(FormatByteSize(1023994, "octets", kFrench), "0,98 Mo");
    EXPECT_EQ(FormatByteSize(1500, "octets", kFrench), "1,46 Ko");
    EXPECT_EQ(FormatByteSize(999, "octets", kFrench), "999 octets");
    EXPECT_EQ(FormatByteSize(1099511627776LL * 1234, "octets", kFrench), "1\u202F234 To");
    // The unit ends with the first character of the word, not its first byte; half of the é would
    // be invalid UTF-8. With an empty word the bare K remains.
    EXPECT_EQ(FormatByteSize(1500, "édition", kFrench), "1,46 Ké");  // a first letter of several bytes
    EXPECT_EQ(FormatByteSize(1500, "", kEnglish), "1.46 K");
}

TEST(VexoUtilsTest, FormatByteSizeTakesTheProcessWideBytesWord) {
    SetBytesWord("bytes");
    // The separators are not passed here, so only the leading digit and the unit are checked.
    const std::string text = FormatByteSize(1500);
    EXPECT_EQ(text.front(), '1');
    EXPECT_EQ(text.substr(text.size() - 3), " Kb");
    // The word is shared by the whole process, so it is emptied again for the tests that follow.
    SetBytesWord("");
}

// A fraction is enclosed by its two neighbours, 7.3 by 7 and 8. A whole number gets one on each
// side, so 7.0 gives 6 and 8, and 0.0 reaches down to -1.
TEST(VexoUtilsTest, PixelBracket) {
    using Bracket = std::pair<std::int64_t, std::int64_t>;
    EXPECT_EQ(PixelBracket(7.0), Bracket(6, 8));
    EXPECT_EQ(PixelBracket(7.3), Bracket(7, 8));
    EXPECT_EQ(PixelBracket(0.5), Bracket(0, 1));
    EXPECT_EQ(PixelBracket(0.0), Bracket(-1, 1));
}

TEST(VexoUtilsTest, AspectRatioMatches) {
    struct Case {
        int w1, h1, w2, h2;
        bool matches;
    };
    // With r = w1 / h1 = 4, a width of 800 calls for a height of 200, whose bracket 199 to 201
    // includes both ends, so 202 fails. A width of 801 calls for 200.25, and 200 still fits. Only
    // the first entry names Case: the list's element type is deduced from it.
    for (const Case& c : {
             Case{4000, 1000, 800, 200, true},
             {4000, 1000, 800, 202, false},
             {4000, 1000, 801, 200, true},
             {4000, 1000, 800, 199, true},  // whole 200: bracket 199..201
             {4000, 1000, 800, 201, true},
             {1000, 4000, 200, 800, true},   // tall: w2 checked against h2 x r
             {1000, 4000, 202, 800, false},
             {1000, 4000, 200, 801, true},
             {3, 2, 300, 300, false},        // square w2 = h2 goes the tall way: 300 x 1.5 = 450
             {2, 2, 300, 300, true},
             {4000, 0, 800, 200, false},     // sizes that are not positive
             {4000, 1000, 0, 200, false},
             {-4000, 1000, 800, 200, false},
             {4000, 1000, 800, -200, false},
         })
        EXPECT_EQ(AspectRatioMatches(c.w1, c.h1, c.w2, c.h2), c.matches)
            << c.w1 << "/" << c.h1 << " " << c.w2 << "x" << c.h2;
}

}  // namespace
}  // namespace lmv
