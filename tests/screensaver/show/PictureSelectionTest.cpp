// Which picture comes next in order, backward, at random and in a random
// order drawn again after each pass.
#include <gtest/gtest.h>

#include "screensaver/show/PictureSelection.h"

namespace lmv {
namespace {

TImageList ListOf(std::initializer_list<const char*> names) {
    TImageList list;
    // Only the file name is set; the entry's other fields keep their defaults.
    for (const char* name : names) list.push_back(TImageListEntry{.Filename = name});
    return list;
}

TEST(PictureSelection, InOrderAndBackward) {
    std::mt19937 random(1);
    TImageList list = ListOf({"A", "B", "C"});
    struct Case {
        const char* what;
        TSelectionRules rules;
        int current;
        TSelection selection;
    };
    // A current index of -1 means that no picture has been shown yet. A selection written with an
    // index alone expects no request to exit. Where a show ends, the index is 0 even when it was
    // going backward.
    const Case cases[] = {
        {"without advance the current stays", {.advance = false}, 1, {1}},
        {"without a current one the first", {.advance = false}, -1, {0}},
        {"forward", {}, 1, {2}},
        {"a run starts again after its last", {}, 2, {0}},
        {"a show that does not loop ends there", {.show = true}, 2, {0, true}},
        {"a looping show starts again", {.show = true, .loop = true}, 2, {0}},
        {"backward", {.backward = true}, 2, {1}},
        {"backward from the first a run goes to the last", {.backward = true}, 0, {2}},
        {"and a show that does not loop ends", {.backward = true, .show = true}, 0, {0, true}},
    };
    for (const Case& c : cases) {
        const TSelection selection = SelectNextIndex(list, c.current, c.rules, random);
        EXPECT_EQ(selection.index, c.selection.index) << c.what;
        EXPECT_EQ(selection.exitRequested, c.selection.exitRequested) << c.what;
    }
    TImageList empty;
    // An empty list also gives 0, which is no valid position in it, so a caller has to check for
    // emptiness before using the index.
    EXPECT_EQ(SelectNextIndex(empty, -1, {}, random).index, 0);
}

TEST(PictureSelection, RandomOrderNeverRepeatsUnlessThereIsOnlyOne) {
    std::mt19937 random(7);
    TImageList one = ListOf({"A"});
    EXPECT_EQ(SelectNextIndex(one, 0, {.random = true}, random).index, 0);
    TImageList two = ListOf({"A", "B"});
    int current = 0;
    // With two pictures, never repeating means strict alternation. A choice that could repeat
    // would get through ten rounds only about once in 1024 tries.
    for (int i = 0; i < 10; ++i) {
        const int next = SelectNextIndex(two, current, {.random = true}, random).index;
        EXPECT_NE(next, current);
        current = next;
    }
}

TEST(PictureSelection, ANewRandomPassNeverStartsWithThePictureJustShown) {
    for (unsigned seed = 0; seed < 200; ++seed) {
        std::mt19937 random(seed);
        // The list is built again for each seed because a new pass reorders it in place.
        TImageList list = ListOf({"A", "B", "C"});
        // Index 2 is the last of three, so this call ends the pass and draws the next. A plain
        // shuffle would put C first in about a third of the cases, which 200 seeds would hardly
        // miss.
        const TSelection selection = SelectNextIndex(list, 2, {.sequentialRandom = true}, random);
        EXPECT_TRUE(selection.reshuffled);
        EXPECT_EQ(selection.index, 0);
        EXPECT_NE(list.front().Filename, "C") << "seed " << seed;
    }
    std::mt19937 random(3);
    TImageList two = ListOf({"A", "B"});
    // After B only A may come first, so two pictures have a single possible order and nothing is
    // drawn again.
    EXPECT_FALSE(SelectNextIndex(two, 1, {.sequentialRandom = true}, random).reshuffled);
    EXPECT_EQ(two.front().Filename, "A");
}

}  // namespace
}  // namespace lmv
