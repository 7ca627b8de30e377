/*
 * Checks what the message dialog shows and which answer it gives, in two ways. Show answers
 * through a ScopedModalResponder, so the dialog's texts, sizes and visible parts are copied at the
 * moment of the request, without a modal loop. RunWith has no responder and sends keys, clicks or
 * a close to the window from inside its real modal loop. Captions and placement live outside the
 * dialog, so the fixture sets them again and builds a new dialog before each test.
 */
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "EventPump.h"
#include "platform/ModalResponder.h"
#include "platform/Registry.h"
#include "shared/MessageDialog_fm.h"

namespace lmv {
namespace {

struct ButtonSeen {
    std::string name, caption;
    QPoint position;
};

// The dialog as it stood when it would have been shown.
struct DialogSeen {
    // The icon field joins the names of the icons that are not hidden, so two icons at once give a
    // name that matches no expectation.
    std::string caption, text, focus, icon;
    // Captions of the offered buttons as the request lists them, from left to right.
    std::vector<std::string> choices;
    QSize size;
    QRect label;
    std::vector<ButtonSeen> buttons;
};

class MessageDialogTest : public testing::Test {
protected:
    // ShowMessageDialog is not handed a dialog, it finds the one that exists. The fixture
    // therefore keeps one alive for the test, and a test can reset it to see what happens without
    // one.
    void SetUp() override {
        SetMessageDialogButtonCaptions("Ok", "Cancel", "Yes", "No", "Help");
        SetMessageDialogCaptions("Lumivista", "Lumivista", "Lumivista");
        SetMessageDialogPlacement(nullptr);
        dialog.emplace();
    }
    // A placement function may refer to local variables of the test that set it, so it must not
    // stay registered once that test is over.
    void TearDown() override { SetMessageDialogPlacement(nullptr); }

    // Shows a message to a responder that records the dialog and answers `answer`.
    DialogSeen Show(const std::string& text, TMessageKind kind, TMessageButtons buttons, bool yesNo = false,
                    int answer = 1, int* result = nullptr) {
        DialogSeen seen;
        // The responder is called while ShowMessageDialog is still running and fills `seen` by
        // reference. It is scoped to this call, so the tests that need the real window are not
        // answered by it.
        const ScopedModalResponder responder([&](const ModalRequest& request) {
            EXPECT_EQ(request.kind, modal_kind::kMessage);
            EXPECT_EQ(request.window, &*dialog);
            seen.caption = request.caption;
            seen.text = dialog->lblMessage->text().toStdString();
            seen.choices = request.choices;
            seen.size = dialog->size();
            seen.label = dialog->lblMessage->geometry();
            // QWidget::focusWidget gives the child that would have the focus, even while the
            // window is neither shown nor active.
            if (QWidget* focus = dialog->focusWidget()) seen.focus = focus->objectName().toStdString();
            // The dialog is not on screen here, so isVisible would be false for every child.
            // isHidden tells whether the dialog itself has hidden the part.
            for (QLabel* icon : {dialog->imgError, dialog->imgWarning, dialog->imgInfo})
                if (!icon->isHidden()) seen.icon += icon->objectName().toStdString();
            for (QPushButton* button : {dialog->btnOk, dialog->btnCancel, dialog->btnHelp})
                if (!button->isHidden())
                    seen.buttons.push_back(
                        {button->objectName().toStdString(), button->text().toStdString(), button->pos()});
            // The number given here is what ShowMessageDialog returns, whether or not a button
            // with that result is offered.
            return ModalAnswer{answer, {}};
        });
        const int got = ShowMessageDialog(text, kind, buttons, yesNo);
        if (result != nullptr) *result = got;
        return seen;
    }

    std::optional<TfrmMessageDialog> dialog;
};

TEST_F(MessageDialogTest, ButtonSetsLayOutCentredInOrder) {
    struct Case {
        TMessageButtons buttons;
        std::vector<std::string> names;
        int width;
        std::vector<int> lefts;
    };
    // W = 70 n - 7; the window is at least W + 20 wide; the row starts at (width - W + 1) div 2.
    const Case cases[] = {
        {kMessageButtonOk | kMessageButtonCancel, {"btnOk", "btnCancel"}, 153, {10, 80}},
        {kMessageButtonOk | kMessageButtonHelp, {"btnOk", "btnHelp"}, 153, {10, 80}},
        {kMessageButtonCancel | kMessageButtonHelp, {"btnCancel", "btnHelp"}, 153, {10, 80}},
        {kMessageButtonOk | kMessageButtonCancel | kMessageButtonHelp, {"btnOk", "btnCancel", "btnHelp"}, 223,
         {10, 80, 150}},
    };
    // Two buttons make a row of 70 x 2 - 7 = 133, a window of 153 and a start at (153 - 133 + 1) /
    // 2 = 10. Three make 203, 223 and again 10. "Hi" is short enough that the text does not widen
    // the window.
    for (const Case& c : cases) {
        const DialogSeen seen = Show("Hi", kMessageWarning, c.buttons);
        SCOPED_TRACE(c.buttons);
        // Must stop the test on a mismatch, since the loop below indexes seen.buttons by the
        // expected names.
        ASSERT_EQ(seen.buttons.size(), c.names.size());
        EXPECT_EQ(seen.size, QSize(c.width, 99));
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            EXPECT_EQ(seen.buttons[i].name, c.names[i]);
            EXPECT_EQ(seen.buttons[i].position, QPoint(c.lefts[i], 99 - 36));
        }
    }
}

TEST_F(MessageDialogTest, OneButtonIsCentredUnderTheWindow) {
    const DialogSeen seen = Show("Hi", kMessageInformation, kMessageButtonOk);
    ASSERT_EQ(seen.buttons.size(), 1u);
    // The least width is 63 for the button plus 20. The label's width depends on the font, so it
    // is read rather than written as a number; QRect::right() is the last column inside, hence the
    // + 1.
    EXPECT_EQ(seen.size.width(), std::max(83, seen.label.right() + 1 + 20));
    EXPECT_EQ(seen.buttons[0].position, QPoint((seen.size.width() - 63 + 1) / 2, 63));
    EXPECT_EQ(seen.label.topLeft(), QPoint(53, 18));
}

TEST_F(MessageDialogTest, NoButtonMakesTheWindow32PixelsShorter) {
    const DialogSeen seen = Show("Hi", kMessageInformation, 0);
    EXPECT_TRUE(seen.buttons.empty());
    EXPECT_TRUE(seen.choices.empty());
    // Without the button row the height drops from 99 to 67, and the least width is 50 instead of
    // a button's 83.
    EXPECT_EQ(seen.size.height(), 99 - 32);
    EXPECT_EQ(seen.size.width(), std::max(50, seen.label.right() + 1 + 20));
}

TEST_F(MessageDialogTest, ALongLineWidensAndManyLinesLengthenTheWindow) {
    const std::string line(120, 'W');
    const DialogSeen wide = Show(line, kMessageError, kMessageButtonOk | kMessageButtonCancel);
    // Makes sure that the text decides the width: with a label this wide, 53 + width + 20 is far
    // beyond the 153 that two buttons need.
    EXPECT_GT(wide.label.width(), 153);
    EXPECT_EQ(wide.size.width(), 53 + wide.label.width() + 20);
    EXPECT_EQ(wide.buttons[0].position.x(), (wide.size.width() - 133 + 1) / 2);

    // Mixes a bare "\r" with "\r\n", which must count as one break: "three\r\nfour" may not leave
    // an empty line between the two.
    const DialogSeen tall = Show("one\rtwo\rthree\r\nfour\rfive\rsix", kMessageError, kMessageButtonOk);
    EXPECT_EQ(tall.text, "one\ntwo\nthree\nfour\nfive\nsix");  // "\r" breaks lines
    // A label of up to 99 - 18 - 52 = 29 fits the least height of 99, so only a taller one shows
    // that the window grows with it.
    EXPECT_GT(tall.label.height(), 99 - 18 - 52);
    EXPECT_EQ(tall.size.height(), 18 + tall.label.height() + 52);
    EXPECT_EQ(tall.buttons[0].position.y(), tall.size.height() - 36);
}

TEST_F(MessageDialogTest, MarkupIsShownAsText) {
    const DialogSeen seen = Show("<b>C:\\a&b.jpg</b>", kMessageError, kMessageButtonOk);
    EXPECT_EQ(seen.text, "<b>C:\\a&b.jpg</b>");
    // QLabel::text() returns the same string for rich text too, so the format is what proves that
    // the tags are not interpreted. The default, Qt::AutoText, would take this string for markup.
    EXPECT_EQ(dialog->lblMessage->textFormat(), Qt::PlainText);
}

TEST_F(MessageDialogTest, EachKindShowsItsIconAndCaption) {
    SetMessageDialogCaptions("Warning", "Error", "Information");
    struct Case {
        TMessageKind kind;
        const char* icon;
        const char* caption;
    };
    // The order of the cases matters: 7 and -1 change neither icon nor caption, so they show what
    // the information case before them left in the same dialog.
    for (const Case& c : {Case{kMessageWarning, "imgWarning", "Warning"}, {kMessageError, "imgError", "Error"},
                          {kMessageInformation, "imgInfo", "Information"},
                          {7, "imgInfo", "Information"},  // an unknown kind keeps the last one
                          {-1, "imgInfo", "Information"}}) {
        const DialogSeen seen = Show("Hi", c.kind, kMessageButtonOk);
        EXPECT_EQ(seen.icon, c.icon) << c.kind;
        EXPECT_EQ(seen.caption, c.caption) << c.kind;
    }
}

TEST_F(MessageDialogTest, CaptionsFocusAndAnswers) {
    // "OK" differs from the "Ok" of SetUp, so the choices below prove that captions set after the
    // dialog was built are used.
    SetMessageDialogButtonCaptions("OK", "Cancel", "Yes", "No", "Help");
    int result = 0;
    // With yesNo the same two buttons are only renamed: OK reads "Yes" and Cancel reads "No", and
    // the second still answers 2.
    DialogSeen seen = Show("Sure?", kMessageWarning, kMessageButtonOk | kMessageButtonCancel, true, 2, &result);
    EXPECT_EQ(seen.choices, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(seen.focus, "btnOk");
    EXPECT_EQ(result, 2);

    seen = Show("Sure?", kMessageWarning, kMessageButtonOk | kMessageButtonCancel | kMessageButtonHelp, false, 5,
                &result);
    EXPECT_EQ(seen.choices, (std::vector<std::string>{"OK", "Cancel", "Help"}));
    EXPECT_EQ(seen.focus, "btnOk");
    EXPECT_EQ(result, 5);

    seen = Show("Sure?", kMessageWarning, kMessageButtonCancel | kMessageButtonHelp);
    // The focus goes to OK when it is offered; without it, Cancel gets it before Help.
    EXPECT_EQ(seen.focus, "btnCancel");
}

TEST_F(MessageDialogTest, WithoutTheWindowTheAnswerIsCancelAndNothingIsAsked) {
    dialog.reset();
    bool asked = false;
    const ScopedModalResponder responder([&](const ModalRequest&) {
        asked = true;
        // Answers OK on purpose: had the responder been asked, the result would differ from
        // Cancel.
        return ModalAnswer{1, {}};
    });
    EXPECT_EQ(ShowMessageDialog("Hi", kMessageWarning, kMessageButtonOk), kMessageResultCancel);
    EXPECT_FALSE(asked);
}

TEST_F(MessageDialogTest, ThePlacementOfTheMainWindowIsUsed) {
    QWidget* placed = nullptr;
    SetMessageDialogPlacement([&](QWidget& window) {
        placed = &window;
        window.move(321, 123);
    });
    // The placement runs even though the responder answers and the window does not appear.
    Show("Hi", kMessageWarning, kMessageButtonOk);
    EXPECT_EQ(placed, &*dialog);
    EXPECT_EQ(dialog->pos(), QPoint(321, 123));
}

// Keys and clicks on the real modal window.
class MessageDialogKeysTest : public MessageDialogTest {
protected:
    // Runs the dialog and, once it is up, applies `act` to it.
    int RunWith(TMessageButtons buttons, const std::function<void(TfrmMessageDialog&)>& act) {
        // Queued before the call below, because that call blocks until the dialog closes. The
        // timer fires inside the modal loop, and `act` and `dialog` are still alive then.
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(dialog->isVisible());
            act(*dialog);
            // Ends the modal loop with a number that no test expects, so an action without effect
            // fails the test instead of hanging it.
            if (dialog->isVisible()) dialog->done(99);  // the action did not close it
        });
        return ShowMessageDialog("Question?", kMessageWarning, buttons, false);
    }
};

TEST_F(MessageDialogKeysTest, EnterAndEscape) {
    struct Case {
        TMessageButtons buttons;
        Qt::Key key;
        int result;
    };
    // Without buttons Enter still answers 1 and Escape 2. Escape also answers 2 when no Cancel
    // button is offered, and Enter answers 2 when Cancel is the one with the focus.
    for (const Case& c : {Case{0, Qt::Key_Return, 1}, {0, Qt::Key_Enter, 1}, {0, Qt::Key_Escape, 2},
                          {kMessageButtonOk | kMessageButtonCancel, Qt::Key_Escape, 2},
                          {kMessageButtonOk | kMessageButtonCancel, Qt::Key_Return, 1},  // OK has the focus
                          {kMessageButtonCancel, Qt::Key_Return, 2},
                          {kMessageButtonOk | kMessageButtonHelp, Qt::Key_Escape, 2}}) {
        EXPECT_EQ(RunWith(c.buttons, [&](TfrmMessageDialog& d) { QTest::keyClick(&d, c.key); }), c.result)
            << c.buttons << " key " << c.key;
    }
}

TEST_F(MessageDialogKeysTest, EnterActsOnTheFocusedButton) {
    EXPECT_EQ(RunWith(kMessageButtonOk | kMessageButtonHelp,
                      [](TfrmMessageDialog& d) {
                          // Moves the focus away from OK, which has it at first, so the result
                          // tells the focused button apart from a fixed default.
                          d.btnHelp->setFocus();
                          QTest::keyClick(&d, Qt::Key_Return);
                      }),
              kMessageResultHelp);
}

TEST_F(MessageDialogKeysTest, ClicksAnswerTheButtonsResult) {
    struct Case {
        // A pointer to member, since the dialog of the test is reached only inside the lambda.
        QPushButton* TfrmMessageDialog::*button;
        int result;
    };
    for (const Case& c : {Case{&TfrmMessageDialog::btnOk, 1}, {&TfrmMessageDialog::btnCancel, 2},
                          {&TfrmMessageDialog::btnHelp, 5}})
        EXPECT_EQ(RunWith(kMessageButtonOk | kMessageButtonCancel | kMessageButtonHelp,
                          [&](TfrmMessageDialog& d) { QTest::mouseClick(d.*c.button, Qt::LeftButton); }),
                  c.result);
}

TEST_F(MessageDialogKeysTest, ClosingTheWindowAnswersCancel) {
    // OK is the sole button, so the Cancel result comes from closing the window and not from a
    // button.
    EXPECT_EQ(RunWith(kMessageButtonOk, [](TfrmMessageDialog& d) { d.close(); }), kMessageResultCancel);
}

TEST_F(MessageDialogKeysTest, UnansweredTheDialogEndsWithItsTimeOutResult) {
    // The time-out result is OK because closing the window in another way would give Cancel, and
    // the two could not be told apart.
    const TMessageOptions options{.timeOutMs = 30, .timeOutResult = kMessageResultOk};
    EXPECT_EQ(dialog->Execute("Remove?", kMessageWarning, kMessageButtonOk | kMessageButtonCancel, options),
              kMessageResultOk);
    EXPECT_FALSE(dialog->tmrTimeOut->isActive());
}

TEST_F(MessageDialogKeysTest, AnAnswerStopsTheClock) {
    // Runs inside the modal loop of Execute below, the only time at which the clock is running.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(dialog->tmrTimeOut->isActive());
        EXPECT_EQ(dialog->tmrTimeOut->interval(), 10000);
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    });
    // The time-out would answer Cancel, so the OK expected below can come only from the click.
    const TMessageOptions options{.timeOutMs = 10000, .timeOutResult = kMessageResultCancel};
    EXPECT_EQ(dialog->Execute("Remove?", kMessageWarning, kMessageButtonOk | kMessageButtonCancel, options),
              kMessageResultOk);
    EXPECT_FALSE(dialog->tmrTimeOut->isActive());
    // Gives events that are still queued a chance to run, to show that none of them brings the
    // dialog back.
    test::PumpFor(20);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(MessageDialogTest, TheResponderIsToldTheTimeOutAndSeesSeparateYesAndNo) {
    // A copy of the last request, read after the responder has returned.
    ModalRequest asked;
    const ScopedModalResponder responder([&](const ModalRequest& request) {
        asked = request;
        return ModalAnswer{request.timeOutResult, {}};
    });
    // yesCaption renames OK alone, so the choices are "Yes" and "Cancel". The yesNo argument of
    // ShowMessageDialog renames both buttons.
    const TMessageOptions options{.yesCaption = true, .timeOutMs = 10000, .timeOutResult = kMessageResultCancel};
    EXPECT_EQ(dialog->Execute("Remove?", kMessageWarning, kMessageButtonOk | kMessageButtonCancel, options),
              kMessageResultCancel);
    EXPECT_EQ(asked.timeOutMs, 10000);
    EXPECT_EQ(asked.timeOutResult, kMessageResultCancel);
    EXPECT_EQ(asked.choices, (std::vector<std::string>{"Yes", "Cancel"}));
    // The responder again answers with the request's own time-out result, which is Cancel for a
    // message without a time-out.
    EXPECT_EQ(ShowMessageDialog("Again?", kMessageWarning, kMessageButtonOk, false), kMessageResultCancel);
    EXPECT_EQ(asked.timeOutMs, -1) << "a message without time-out says so";
}

// Over a window that stays on top (the splash) the message stays on top
// too, for that showing only.
TEST_F(MessageDialogKeysTest, StaysOnTopOnlyWhileAWindowThatStaysOnTopShows) {
    bool onTop = false;
    const auto answerNoting = [&](TfrmMessageDialog& d) {
        // Read while the dialog is up, because the flag applies to one showing and is expected to
        // be gone at the next.
        onTop = d.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        QTest::keyClick(&d, Qt::Key_Return);
    };
    {
        // The block destroys the splash before the second run, which then has no window on top to
        // follow.
        QWidget splash(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
        splash.show();
        EXPECT_EQ(RunWith(0, answerNoting), kMessageResultOk);
        EXPECT_TRUE(onTop);
    }
    EXPECT_EQ(RunWith(0, answerNoting), kMessageResultOk);
    EXPECT_FALSE(onTop);
}

class MessageDialogLanguageTest : public MessageDialogTest {};

TEST_F(MessageDialogLanguageTest, LanguageOfTheSettingsKey) {
    struct Case {
        std::optional<int> stored;
        int language;
        // The choices of two showings in a row, because the Yes/No pair and the OK and Cancel
        // captions share the same buttons.
        std::vector<std::string> captions;  // Yes/No pair, then OK, Cancel, Help
    };
    const std::vector<std::string> english = {"Yes", "No", "Ok", "Cancel", "Help"};
    const Case cases[] = {
        {std::nullopt, 0, english},
        {0, 0, english},
        {1, 1, {"Oui", "Non", "Ok", "Annuler", "Aide"}},
        {4, 4, english},
        {9, 0, english},
        {-3, 0, english},
    };
    // Value 1 gives French captions. Value 4 is returned as it is but shows English ones, while 9,
    // -3 and a missing value all come back as 0.
    for (const Case& c : cases) {
        Registry registry;
        // The value outlives the loop's Registry object, so the case without one has to delete
        // what an earlier run may have left.
        if (c.stored) ASSERT_TRUE(registry.WriteInteger(ProductKey("Lumivista"), "Language", *c.stored));
        else registry.DeleteValue(ProductKey("Lumivista"), "Language");
        // Set before the language on purpose: the call below replaces these captions, and the
        // warning then shows the program's name.
        SetMessageDialogCaptions("Warning", "Error", "Information");
        EXPECT_EQ(SetMessageDialogLanguage("Lumivista"), c.language);
        const DialogSeen yesNo = Show("?", kMessageWarning, kMessageButtonOk | kMessageButtonCancel, true);
        const DialogSeen plain =
            Show("?", kMessageWarning, kMessageButtonOk | kMessageButtonCancel | kMessageButtonHelp);
        std::vector<std::string> seen = yesNo.choices;
        seen.insert(seen.end(), plain.choices.begin(), plain.choices.end());
        EXPECT_EQ(seen, c.captions) << c.language;
        EXPECT_EQ(plain.caption, "Lumivista");  // the kind captions wait for the language routine
    }
}

TEST_F(MessageDialogLanguageTest, OtherProgramsReadTheirOwnKey) {
    ASSERT_TRUE(Registry().WriteInteger(ProductKey("MyViewer"), "Language", 1));
    // The key is chosen by the program name, so the 1 stored for the other program does not change
    // this one's language.
    EXPECT_EQ(SetMessageDialogLanguage("Lumivista"), 0);
    EXPECT_EQ(SetMessageDialogLanguage("MyViewer"), 1);
}

}  // namespace
}  // namespace lmv
