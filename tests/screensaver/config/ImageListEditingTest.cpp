// The list editor's work on a list and its selection, without its window.
#include <gtest/gtest.h>

#include "screensaver/config/ConfigurationRules.h"
#include "screensaver/config/ImageListEditing.h"
#include "screensaver/help/ScreenSaverHelpContent.h"

namespace lmv::test {
namespace {

// Checks the functions behind the list editor on plain values: shortening and marking lines,
// placing and finding them, sorting, removing, selecting, and telling whether anything changed.
// ListOf builds a small list, the function under test usually changes it in place, and NamesOf
// turns the result into something that compares in one step. The tests share no state, so their
// order does not matter.
TImageList ListOf(std::initializer_list<const char*> names) {
    TImageList list;
    int number = 0;
    for (const char* name : names) {
        TImageListEntry entry;
        entry.Filename = name;
        // Numbers run from 1 in list order. Sorting by time uses this field, so the sort tests
        // overwrite it. No entry is marked current.
        entry.ImageNumber = ++number;
        list.push_back(entry);
    }
    return list;
}

// Keeps the order of the list, so one comparison checks both which entries are left and where they
// stand.
std::vector<std::string> NamesOf(const TImageList& list) {
    std::vector<std::string> names;
    for (const TImageListEntry& entry : list) names.push_back(entry.Filename);
    return names;
}

TEST(ImageListEditing, LongNamesAreShortenedAroundThreeDots) {
    const std::string sixty = "/" + std::string(27, 'a') + "/" + std::string(27, 'b') + ".jpg";
    ASSERT_EQ(sixty.size(), 60u);
    const QString shortened = ShortenImageName(sixty);
    // The first 28 and the last 18 characters stay around the dots, 49 in all.
    EXPECT_EQ(shortened.size(), 28 + 3 + 18);
    EXPECT_EQ(shortened, QString::fromStdString(sixty.substr(0, 28) + "..." + sixty.substr(60 - 18)));
    const std::string fortyNine = "/" + std::string(44, 'c') + ".bmp";
    EXPECT_EQ(ShortenImageName(fortyNine), QString::fromStdString(fortyNine));
    const std::string fifty = fortyNine + "x";
    // Of the fifty characters 46 are kept and three dots added, which gives 49. A name of 49 is
    // the longest that stays whole.
    EXPECT_EQ(ShortenImageName(fifty).size(), 49) << "fifty characters are shortened too";
}

TEST(ImageListEditing, TheCurrentEntryIsMarkedAndTheFirstOneTakesOverWhenNoneIs) {
    TImageList list = ListOf({"/p/a.jpg", "/p/b.jpg", "/p/c.jpg"});
    // A stale index beyond the list; the call overwrites it with the place of the marked entry.
    // When none is marked, it marks the first entry in the list itself, so building the lines can
    // change the list.
    int current = 7;
    EXPECT_EQ(ImageListLines(list, current), (QStringList{"»/p/a.jpg", " /p/b.jpg", " /p/c.jpg"}));
    EXPECT_EQ(current, 0);
    EXPECT_TRUE(list[0].Current) << "a list whose current entry was removed";
    // Entry 0 was marked by the call above, so this must also clear the old mark.
    MakeOnlyCurrent(list, 2);
    EXPECT_EQ(ImageListLines(list, current).last(), "»/p/c.jpg");
    EXPECT_EQ(current, 2);
    TImageList empty;
    EXPECT_TRUE(ImageListLines(empty, current).isEmpty());
    EXPECT_EQ(current, -1);
}

TEST(ImageListEditing, TheCurrentLineStandsSevenLinesBelowTheTop) {
    EXPECT_EQ(TopLineFor(2), 0);
    // 20 - 7 = 13. For lines nearer the top, and for -1 when there is no current line, the result
    // stops at 0.
    EXPECT_EQ(TopLineFor(20), 13);
    EXPECT_EQ(TopLineFor(-1), 0);
    EXPECT_EQ(HoverIndex(0, 0), 0);
    EXPECT_EQ(HoverIndex(12, 0), 0);
    EXPECT_EQ(HoverIndex(13, 0), 1);
    EXPECT_EQ(HoverIndex(27, 13), 15);
}

TEST(ImageListEditing, SortsByNameWithoutRegardToCaseOrByTime) {
    TImageList list = ListOf({"/p/b.jpg", "/p/C.jpg", "/p/a.jpg"});
    // The numbers follow another order than the names, so a sort by the wrong field shows. By time
    // the order is C (10), a (20), b (30).
    list[0].ImageNumber = 30;
    list[1].ImageNumber = 10;
    list[2].ImageNumber = 20;
    SortImageList(list, true, true);
    EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"/p/a.jpg", "/p/b.jpg", "/p/C.jpg"}));
    EXPECT_EQ(list[0].ImageNumber, 20) << "the entries move whole";
    SortImageList(list, true, false);
    EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"/p/C.jpg", "/p/b.jpg", "/p/a.jpg"}));
    SortImageList(list, false, true);
    EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"/p/C.jpg", "/p/a.jpg", "/p/b.jpg"}));
    // The two stamps differ by 4294967294, more than a 32-bit int holds, so comparing by
    // subtraction would give the wrong sign.
    list[0].ImageNumber = -2147483647;  // time stamps far apart do not overflow the difference
    list[1].ImageNumber = 2147483647;
    SortImageList(list, false, false);
    EXPECT_EQ(list.front().ImageNumber, 2147483647);
    // With capitals folded, é1 and É2 are ordered by their digits. Both come after z, as accented
    // letters are not sorted in among the plain ones.
    list = ListOf({"/p/É2.jpg", "/p/é1.jpg", "/p/z.jpg"});  // accented capitals fold too
    SortImageList(list, true, true);
    EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"/p/z.jpg", "/p/é1.jpg", "/p/É2.jpg"}));
}

// "Name" sorts on the whole path, and the help says so in both languages.
TEST(ImageListEditing, SortingByNameFollowsTheWholePathAsTheHelpTellsIt) {
    TImageList list = ListOf({"/b/a.jpg", "/a/z.jpg"});
    SortImageList(list, true, true);
    EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"/a/z.jpg", "/b/a.jpg"})) << "not by file name";
    // Ties the help text to the sorting rule: whoever changes what "Name" sorts on must change
    // topic lblHelp218_3 in both languages too.
    const struct {
        int language;
        const char* says;
        const char* never;
    } helps[] = {{0, "whole paths", "file names"}, {1, "chemins complets", "noms de fichier"}};
    for (const auto& help : helps) {
        const QString topic = ScreenSaverHelpTexts(help.language).value("lblHelp218_3");
        EXPECT_TRUE(topic.contains(QString::fromUtf8(help.says))) << topic.toStdString();
        EXPECT_FALSE(topic.contains(QString::fromUtf8(help.never))) << topic.toStdString();
    }
}

TEST(ImageListEditing, RemovesTheSelectedEntries) {
    TImageList list = ListOf({"/p/a.jpg", "/p/b.jpg", "/p/c.jpg", "/p/d.jpg"});
    RemoveSelectedEntries(list, {true, false, true, false});
    EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"/p/b.jpg", "/p/d.jpg"}));
    list = ListOf({"/p/a.jpg", "/p/b.jpg", "/p/c.jpg"});
    // The flags match the entries by position. The third entry has no flag and counts as not
    // selected.
    RemoveSelectedEntries(list, {false, true});  // lines beyond the selection stay
    EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"/p/a.jpg", "/p/c.jpg"}));
}

TEST(ImageListEditing, ClicksOnThePopupSelectAsClicksOnTheLine) {
    using S = std::vector<bool>;
    struct Case {
        const char* what;
        S before;
        int anchor, hovered;
        bool ctrl, shift;
        S after;
    };
    const S none(8, false);
    const Case cases[] = {
        {"no anchor yet", {false, true, false, false, false, false, false, false}, -1, 4, false, false,
         {false, true, false, false, true, false, false, false}},
        {"no key", {true, true, false, false, false, false, false, false}, 1, 4, false, false,
         {false, false, false, false, true, false, false, false}},
        {"ctrl toggles", {false, false, false, true, true, false, false, false}, 3, 4, true, false,
         {false, false, false, true, false, false, false, false}},
        {"shift after line 3, hovering 6", {true, false, false, true, false, false, false, true}, 3, 6, false, true,
         {false, false, false, true, true, true, true, false}},
        {"shift with ctrl adds the range", {true, false, false, false, false, false, false, false}, 5, 3, true, true,
         {true, false, false, true, true, true, false, false}},
        {"outside the list", none, 2, 9, false, false, none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectionAfterPopupClick(c.before, c.anchor, c.hovered, c.ctrl, c.shift), c.after) << c.what;
}

TEST(ImageListEditing, TheCurrentImageHintNamesTheSelectedLine) {
    // Indexes count from 0 and the hint from 1, so index 2 shows as 3. The arrow appears only when
    // another line is selected; -1 means none.
    EXPECT_EQ(MakeCurrentHint(2, -1), " 3 ");
    EXPECT_EQ(MakeCurrentHint(2, 2), " 3 ");
    EXPECT_EQ(MakeCurrentHint(2, 4), " 3 (-> 5)");
}

TEST(ImageListEditing, TheEditorAsksOnlyWhenSomethingDiffersFromItsOpening) {
    TImageList list = ListOf({"/p/a.jpg", "/p/b.jpg", "/p/c.jpg"});
    list[1].Current = true;
    // The opening state holds the options, the no-picture state and the list. Each of the three is
    // changed alone below, so that every comparison is tested by itself.
    const TEditorOpening opening{TListOptions{}, false, list};
    TListOptions options;
    EXPECT_TRUE(EditorUnchanged(opening, options, false, list));
    options.SaveShowParameters = true;
    EXPECT_FALSE(EditorUnchanged(opening, options, false, list));
    options.SaveShowParameters = false;
    EXPECT_TRUE(EditorUnchanged(opening, options, false, list)) << "toggled and back";
    EXPECT_FALSE(EditorUnchanged(opening, options, true, list)) << "the no-picture state";
    TImageList reordered = list;
    // The same entries in another order count as a change, and so does a current mark that moves
    // from the second entry to the first while the names stay as they were.
    std::swap(reordered[0], reordered[2]);
    EXPECT_FALSE(EditorUnchanged(opening, options, false, reordered));
    TImageList otherCurrent = list;
    MakeOnlyCurrent(otherCurrent, 0);
    EXPECT_FALSE(EditorUnchanged(opening, options, false, otherCurrent));
}

}  // namespace
}  // namespace lmv::test
