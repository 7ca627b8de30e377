// The rules of the keys, the increment steps and the mouse move that ends a run.
#include <gtest/gtest.h>

#include "screensaver/show/ShowInput.h"

namespace lmv::test {
namespace {

using A = TInputAction;

// Baseline for a show: a filled list, an author and a map connection, so a key that needs one of
// these isn't refused for lack of it. The cases change single fields on copies, which ties each
// differing result to the field that was changed.
TInputState Show() {
    TInputState s;
    s.show = true;
    s.listEmpty = false;
    s.hasAuthor = true;
    s.mapConnection = true;
    return s;
}

// Starts from Show() and keeps its list, author and connection, then turns the show off and sets
// the three flags a run depends on. A field added to Show() therefore reaches the run cases too.
TInputState RunWithHotKeys() {
    TInputState s = Show();
    s.show = false;
    s.hotKeys = true;
    s.automaticChange = true;
    s.mapAllowed = true;
    return s;
}

// Each row feeds one key, its modifiers and a state to KeyAction. Most refusals are paired with a
// row where the same key works, so a row that expects None shows that the changed field blocks it.
TEST(ShowInput, TheKeysOfARunAndOfAShow) {
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        TInputState state;
        TInputAction expected;
    };
    // Automatic change stays on here, so Space would give NextPicture if hot keys were on. The
    // expected Exit shows that the missing hot keys decide first.
    TInputState noHotKeys = RunWithHotKeys();
    noHotKeys.hotKeys = false;
    TInputState sequentialRandom = Show();
    sequentialRandom.anyRandomOrder = true;
    // The copy keeps anyRandomOrder set and adds randomOrder. The first flag alone already stops
    // Backspace but still lets P show the number; P is refused only once the second is set as
    // well.
    TInputState random = sequentialRandom;
    random.randomOrder = true;
    TInputState bubbles = RunWithHotKeys();
    bubbles.bubbles = true;
    TInputState noChange = RunWithHotKeys();
    noChange.automaticChange = false;
    TInputState titled = Show();
    titled.descriptionIsTitle = true;
    TInputState noMapKey = RunWithHotKeys();
    noMapKey.mapAllowed = false;
    TInputState offline = Show();
    offline.mapConnection = false;
    const Case cases[] = {
        {"shift alone ends a run without hot keys", Qt::Key_Shift, {}, noHotKeys, A::Exit},
        {"so does space", Qt::Key_Space, {}, noHotKeys, A::Exit},
        {"shift alone does nothing with hot keys", Qt::Key_Shift, Qt::ShiftModifier, RunWithHotKeys(), A::None},
        {"a key without a use", Qt::Key_Q, {}, RunWithHotKeys(), A::None},
        {"space in a run", Qt::Key_Space, {}, RunWithHotKeys(), A::NextPicture},
        {"space without automatic change", Qt::Key_Space, {}, noChange, A::None},
        {"backspace in a run", Qt::Key_Backspace, {}, RunWithHotKeys(), A::None},
        {"backspace in a show", Qt::Key_Backspace, {}, Show(), A::PreviousPicture},
        {"backspace in sequential random order", Qt::Key_Backspace, {}, sequentialRandom, A::None},
        {"+ in a run", Qt::Key_Plus, {}, RunWithHotKeys(), A::None},
        {"+ in a show", Qt::Key_Plus, {}, Show(), A::ChangeIncrement},
        {"I in a show", Qt::Key_I, {}, Show(), A::ChangeIncrement},
        {"P in a run", Qt::Key_P, {}, RunWithHotKeys(), A::ShowPanoramaNumber},
        {"P with bubbles", Qt::Key_P, {}, bubbles, A::None},
        {"P without automatic change", Qt::Key_P, {}, noChange, A::None},
        {"P in sequential random order", Qt::Key_P, {}, sequentialRandom, A::ShowPanoramaNumber},
        {"P in random order", Qt::Key_P, {}, random, A::None},
        {"A with bubbles in a run", Qt::Key_A, {}, bubbles, A::None},
        {"A in a show", Qt::Key_A, {}, Show(), A::ShowAuthor},
        {"D when the description is the title", Qt::Key_D, {}, titled, A::None},
        {"D in a show", Qt::Key_D, {}, Show(), A::ShowDescription},
        {"M in a run", Qt::Key_M, {}, RunWithHotKeys(), A::OpenMap},
        {"M in a run without the map key", Qt::Key_M, {}, noMapKey, A::None},
        {"M in a show without internet", Qt::Key_M, {}, offline, A::None},
        {"C", Qt::Key_C, {}, Show(), A::CopyPicture},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, RunWithHotKeys(), A::CopyPicture},
        {"X alone", Qt::Key_X, {}, Show(), A::None},
        {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, Show(), A::MovePicture},
        {"Esc in a run", Qt::Key_Escape, {}, RunWithHotKeys(), A::Exit},
        {"Esc in a show", Qt::Key_Escape, {}, Show(), A::Exit},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyAction(c.key, c.modifiers, c.state), c.expected) << c.what;
}

TEST(ShowInput, TheIncrementStepsStayWithin1And10000) {
    struct Case {
        int increment, key, expected;
    };
    const Case cases[] = {
        {6000, Qt::Key_Asterisk, 10000}, {5000, Qt::Key_Asterisk, 10000}, {4999, Qt::Key_Asterisk, 9998},
        {1, Qt::Key_Slash, 1},           {7, Qt::Key_Slash, 4},           {1, Qt::Key_Minus, 1},
        {2, Qt::Key_Minus, 1},           {10000, Qt::Key_Plus, 10000},     {9999, Qt::Key_Plus, 10000},
        {12, Qt::Key_I, 12},
    };
    for (const Case& c : cases) EXPECT_EQ(NextIncrement(c.increment, c.key), c.expected) << c.increment << " " << c.key;
}

// Each small move also shifts the remembered place. From 105, 95 to 110, 100 is 5 pixels on both
// axes and is tolerated, though it lies 10 from the start; the next step to 116 is 6 and ends the
// run. The calls share one object, so their order matters.
TEST(ShowInput, AMouseMoveEndsARunOnlyBeyondFivePixels) {
    TMouseMoveExit moves;
    EXPECT_FALSE(moves.Moved({100, 100})) << "the first position only sets the place";
    EXPECT_FALSE(moves.Moved({105, 95}));
    EXPECT_FALSE(moves.Moved({110, 100})) << "5 pixels from the last place, not the first";
    EXPECT_TRUE(moves.Moved({116, 100}));
    EXPECT_FALSE(moves.Moved({300, 300})) << "the move after an exit is ignored";
    EXPECT_TRUE(moves.Moved({110, 106}));

    TMouseMoveExit afterDialog;
    // Remember sets the place in advance, so the first Moved is already compared with 400, 400
    // instead of only setting it. The last move is 7 pixels up from 398, enough on one axis alone.
    afterDialog.Remember({400, 400});
    EXPECT_FALSE(afterDialog.Moved({403, 398}));
    EXPECT_TRUE(afterDialog.Moved({403, 391}));

    // Because 0, 0 stands for no place yet, the jump to 50, 50 is taken as a first position and
    // doesn't end the run.
    TMouseMoveExit atCorner;
    EXPECT_FALSE(atCorner.Moved({0, 0}));
    EXPECT_FALSE(atCorner.Moved({50, 50})) << "a place of 0, 0 counts as unknown";
}

}  // namespace
}  // namespace lmv::test
