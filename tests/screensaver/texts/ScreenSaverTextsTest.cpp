// The screen saver's two sets of texts.
#include <cstring>
#include <set>

#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "screensaver/texts/ScreenSaverTexts.h"
#include "screensaver/texts/ShowTexts.h"

namespace lmv::test {
namespace {

// Both languages are compared entry by entry at the same index, so the two sets must list their
// controls in the same order, not merely hold the same names.
TEST(ScreenSaverTexts, BothLanguagesNameTheSameControlsWithTheSameItems) {
    const TScreenSaverTexts& english = ScreenSaverTextsFor(0);
    const TScreenSaverTexts& french = ScreenSaverTextsFor(1);
    // Pointers to members let one loop body check both lists. The set of names starts afresh for
    // each list, so a name may occur once in each of them.
    for (const auto list : {&TScreenSaverTexts::controls, &TScreenSaverTexts::listEditorControls}) {
    // This must stop the test on a mismatch, because the loop below indexes the French list up to
    // the English size.
    ASSERT_EQ((english.*list).size(), (french.*list).size());
    std::set<std::string> names;
    for (std::size_t i = 0; i < (english.*list).size(); ++i) {
        const TControlText& e = (english.*list)[i];
        const TControlText& f = (french.*list)[i];
        EXPECT_STREQ(e.objectName, f.objectName);
        EXPECT_TRUE(names.insert(e.objectName).second) << "twice: " << e.objectName;
        EXPECT_EQ(e.items.size(), f.items.size()) << e.objectName;
        // The wording differs between languages, so only presence is compared: a caption or hint
        // filled in one language must be filled in the other.
        EXPECT_EQ(e.caption.isEmpty(), f.caption.isEmpty()) << e.objectName;
        EXPECT_EQ(e.hint.isEmpty(), f.hint.isEmpty()) << e.objectName;
    }
    }
}

TEST(ScreenSaverTexts, OtherLanguageCodesSpeakEnglish) {
    // Code 1 is left out because it selects French. The negative code shows that the number is not
    // used unchecked as an index.
    for (int code : {0, 2, 3, 6, 9, -1}) EXPECT_EQ(ScreenSaverTextsFor(code).txtButtonCancel, "Cancel") << code;
}

TEST(ScreenSaverTexts, ThePictureCountAndTheTitlePrefix) {
    EXPECT_EQ(PictureCountText(ScreenSaverTextsFor(0), 1), "1 image");
    // Zero takes the plural form, and only the count 1 is tested with the singular.
    EXPECT_EQ(PictureCountText(ScreenSaverTextsFor(0), 0), "0 images");
    EXPECT_EQ(PictureCountText(ScreenSaverTextsFor(1), 12), "12 images");
    // The name that equals the program's apart from its case adds no brackets, while "MySaver" is
    // appended in them. The two trailing spaces belong to the prefix.
    EXPECT_EQ(TitlePrefix("LUMIVISTA", false), "Lumivista  ");
    EXPECT_EQ(TitlePrefix("MySaver", true), "Lumivista <beta 0> (MySaver)  ");
}

TEST(ScreenSaverTexts, TheStoresNoPictureTextJoinsItsLines) {
    const struct {
        const char *first, *second, *third, *text;
    } cases[] = {
        {"", "two", "three", ""},  // without a first line the built-in text stays
        {"one", "", "", "one"},
        {"one", "two", "", "one\rtwo"},
        {"one", "", "three", "one\r\rthree"},
        {"one", "two", "three", "one\rtwo\rthree"},
    };
    // Empty lines at the end leave no separator behind, but an empty second line before a filled
    // third one keeps its place, hence the two \r in "one\r\rthree".
    for (const auto& c : cases)
        EXPECT_EQ(CustomNoPictureText(c.first, c.second, c.third), QString::fromUtf8(c.text)) << c.text;
}

}  // namespace
}  // namespace lmv::test
