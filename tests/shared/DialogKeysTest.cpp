// The keys shared by every dialog: Enter and Esc, and what a number field refuses.
#include <QKeyEvent>

#include <gtest/gtest.h>

#include "shared/DialogKeys.h"

namespace lmv::test {
namespace {

// Both Enter keys, the main one and the one on the number pad, have separate key codes and must
// act alike.
TEST(DialogKeys, EnterRunsOkEscRunsCancelAndOtherKeysAreLeftToTheDialog) {
    struct Case {
        int key;
        const char* ran;
    };
    for (const Case& c : {Case{Qt::Key_Return, "ok"}, Case{Qt::Key_Enter, "ok"}, Case{Qt::Key_Escape, "cancel"},
                          Case{Qt::Key_Space, ""}, Case{Qt::Key_D, ""}}) {
        std::string ran;
        QKeyEvent key(QEvent::KeyPress, c.key, Qt::NoModifier);
        // Qt creates events already accepted. Without this reset the check of isAccepted below
        // would pass or fail regardless of what RunDialogKey does.
        key.ignore();
        // The callbacks note which action ran. The return value and the accepted flag must both
        // agree with that, so an untouched key can travel on to the dialog.
        const bool taken = RunDialogKey(key, [&] { ran = "ok"; }, [&] { ran = "cancel"; });
        EXPECT_EQ(ran, c.ran) << c.key;
        EXPECT_EQ(taken, !ran.empty()) << c.key;
        EXPECT_EQ(key.isAccepted(), taken) << c.key;
    }
}

// The third column extends the digits: "-" is refused with an empty list and passes with "-" in
// it, while "." stays refused because the list names only the minus.
TEST(DialogKeys, ANumberFieldRefusesPrintableCharactersOtherThanDigitsAndTheOnesItAccepts) {
    struct Case {
        int key;
        QString text;
        const char16_t* alsoAccepted;
        bool refused;
    };
    for (const Case& c : {Case{Qt::Key_7, "7", u"", false}, Case{Qt::Key_A, "a", u"", true},
                          Case{Qt::Key_Space, " ", u"", true}, Case{Qt::Key_Minus, "-", u"", true},
                          Case{Qt::Key_Minus, "-", u"-", false}, Case{Qt::Key_Period, ".", u"-", true},
                          // Editing and moving keys always pass.
                          Case{Qt::Key_Backspace, "\b", u"", false}, Case{Qt::Key_Tab, "\t", u"", false},
                          Case{Qt::Key_Delete, QString(QChar(0x7f)), u"", false}, Case{Qt::Key_Left, "", u"", false}}) {
        // Backspace, Tab and Delete carry a control character as their text and the arrow key
        // carries none. Nothing of that is printable, so these keys are not refused even though
        // they are no digits.
        const QKeyEvent key(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
        EXPECT_EQ(RefusesCharacter(key, c.alsoAccepted), c.refused) << c.text.toStdString();
    }
}

}  // namespace
}  // namespace lmv::test
