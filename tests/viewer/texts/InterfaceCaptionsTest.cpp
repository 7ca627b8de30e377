/*
 * Checks the caption tables as data, then the function that puts a caption on a control. The table
 * tests compare both languages: menu rows by their set of names, control rows pairwise by
 * position. The last test builds bare Qt objects and passes them captions directly, reading the
 * result both from the object and from the returned bool.
 */
#include "viewer/texts/InterfaceCaptions.h"

#include <set>
#include <string>
#include <tuple>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "viewer/menus/MainMenuTable.h"

namespace lmv {
namespace {

// A French row missing or a row named twice would leave an English caption
// in the French interface.
TEST(InterfaceCaptions, TheFrenchMenuNamesEveryItemOfTheMenuOnce) {
    std::set<std::string> english, french;
    for (const TMainMenuRow& row : MainMenuRows()) english.insert(row.name);
    // The insert fails on a repeated name; the comparison after the loop catches missing and
    // surplus names alike.
    for (const TMenuCaption& row : FrenchMenuCaptions()) EXPECT_TRUE(french.insert(row.name).second) << row.name;
    EXPECT_EQ(french, english);
}

TEST(InterfaceCaptions, BothLanguagesCaptionTheSameControlsInTheSameRoles) {
    const auto english = ControlCaptions(0);
    const auto french = ControlCaptions(1);
    // Stops on a difference, because the loop indexes the French rows by the English count.
    ASSERT_EQ(english.size(), french.size());
    std::set<std::tuple<std::string, std::string, int>> seen;
    for (std::size_t i = 0; i < english.size(); ++i) {
        EXPECT_STREQ(english[i].window, french[i].window) << i;
        EXPECT_STREQ(english[i].control, french[i].control) << i;
        EXPECT_EQ(english[i].role, french[i].role) << english[i].control;
        // A control may have rows for several roles, such as a text and a hint, but not two for
        // the same role.
        EXPECT_TRUE(seen.insert({english[i].window, english[i].control, int(english[i].role)}).second)
            << english[i].control;
        // Bars separate the entries, so equal bar counts mean equal entry counts: "Gauche|Droite"
        // has one bar and two entries.
        if (english[i].role == TCaptionRole::Items)
            EXPECT_EQ(QString::fromUtf8(english[i].text).count('|'), QString::fromUtf8(french[i].text).count('|'))
                << english[i].control;
    }
    // Compares addresses, not wording: these codes must yield the English table itself, not a
    // copy.
    for (int code : {2, 3, 4, 5, 6}) EXPECT_EQ(ControlCaptions(code).data(), english.data());
}

TEST(InterfaceCaptions, ApplyingSetsTheTextThatEachKindOfControlShows) {
    QGroupBox group;
    auto* first = new QRadioButton(&group);
    auto* second = new QRadioButton(&group);
    EXPECT_TRUE(ApplyControlCaption(group, TCaptionRole::Text, "Orientation"));
    EXPECT_EQ(group.title(), "Orientation");
    EXPECT_TRUE(ApplyControlCaption(group, TCaptionRole::Items, "Gauche|Droite"));
    EXPECT_EQ(first->text(), "Gauche");
    EXPECT_EQ(second->text(), "Droite");
    // A list of another length is a table fault, not half an update.
    EXPECT_FALSE(ApplyControlCaption(group, TCaptionRole::Items, "A|B|C"));
    EXPECT_EQ(first->text(), "Gauche");

    QComboBox list;
    list.addItems({"a", "b"});
    EXPECT_TRUE(ApplyControlCaption(list, TCaptionRole::Items, "Plus proche|Linéaire"));
    EXPECT_EQ(list.itemText(1), "Linéaire");

    QCheckBox box;
    EXPECT_TRUE(ApplyControlCaption(box, TCaptionRole::Text, "Défiler"));
    EXPECT_EQ(box.text(), "Défiler");
    // The carriage return in the caption has to reach the tool tip as a line feed.
    EXPECT_TRUE(ApplyControlCaption(box, TCaptionRole::Hint, "Connexion défectueuse\rCliquer"));
    EXPECT_EQ(box.toolTip(), "Connexion défectueuse\nCliquer");

    QAction item("x");
    EXPECT_TRUE(ApplyControlCaption(item, TCaptionRole::Text, "&Quitter"));
    EXPECT_EQ(item.text(), "&Quitter");
    QObject plain;
    EXPECT_FALSE(ApplyControlCaption(plain, TCaptionRole::Text, "x"));
}

}  // namespace
}  // namespace lmv
