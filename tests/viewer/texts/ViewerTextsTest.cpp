/*
 * Checks how a menu text is turned into a dialog title.
 */
#include "viewer/texts/ViewerTexts.h"

#include <gtest/gtest.h>

namespace lmv {
namespace {

TEST(DialogCaptionFromMenu, DropsTheFirstEllipsisAndTheFirstAmpersand) {
    struct Case {
        const char* menu;
        const char* caption;
    };
    // Only the first of each is removed: "a...b..." keeps its second ellipsis, and "&A && B" keeps
    // the doubled ampersand.
    for (const Case& c : {Case{"Net&work settings...", "Network settings"}, {"Slide sho&w...", "Slide show"},
                          {"&Reverse delay...", "Reverse delay"}, {"Plain", "Plain"}, {"&A && B", "A && B"},
                          {"a...b...", "ab..."}})
        EXPECT_EQ(DialogCaptionFromMenu(QString::fromLatin1(c.menu)), QString::fromLatin1(c.caption)) << c.menu;
}

}  // namespace
}  // namespace lmv
