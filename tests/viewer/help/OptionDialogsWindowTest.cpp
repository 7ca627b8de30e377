// The small option dialogs through their menu commands: a value out of range
// is brought into it, OK without a change writes nothing, a changed value
// reaches the store; the kept-values dialogs ask before losing changes.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QToolButton>

#include "../ViewerWindowFixture.h"
#include "FrenchNumbers.h"
#include "platform/Registry.h"
#include "shared/MessageDialog_fm.h"
#include "viewer/help/Help_fm.h"
#include "viewer/options/DefaultValues_fm.h"
#include "viewer/options/ExifParameters_fm.h"
#include "viewer/options/GlobalIncrementOptions_fm.h"
#include "viewer/options/GlobalMapParameters_fm.h"
#include "viewer/options/GlobalTimerOptions_fm.h"
#include "viewer/options/GlobalValueDialog.h"

namespace lmv::test {
namespace {

// Drives the option dialogs through the viewer's menu actions and compares the viewer's settings
// with the integers kept in the registry. A test that needs a starting value stores it before
// Start, sets whileOpen to a callback that works the dialog's controls, then triggers the action.
// The trigger returns only when the dialog is done, so the checks can follow it directly. The
// member answer carries the reply to a dialog or message. The tests shown for real queue their key
// and mouse steps on a zero timer before the trigger, because the trigger blocks in the dialog's
// own event loop.
class OptionDialogs : public ViewerWindowTest {
protected:
    // Each next dialog gets this text in its value edit before its OK is clicked.
    void TypeAndOk(const QString& text) {
        // The text is captured by value because the callback runs after TypeAndOk has returned,
        // and it stays in place until whileOpen is set again. A request whose window is no
        // TValueDialog is left alone, with answer as it was.
        whileOpen = [this, text](const ModalRequest& request) {
            auto* dialog = dynamic_cast<TValueDialog*>(request.window);
            if (!dialog) return;
            dialog->Edit()->setText(text);
            dialog->OkButton()->click();
            answer = dialog->result();
        };
    }
    // Reads the registry itself, so a value changed only in memory does not pass. A missing value
    // gives an empty optional, which equals no integer.
    std::optional<int> Stored(const char* name) { return Registry().ReadInteger(ProductKey("Lumivista"), name); }
};

TEST_F(OptionDialogs, GlobalTimerTakesSecondsIntoRangeAndOnlyAChangeIsWritten) {
    StoreInteger("GlobalTimer", 0);
    StoreInteger("GlobalTimerValue", 20);
    TfrmLumivista& viewer = Start();
    // OK without a change: the dialog reports Cancel, nothing is written.
    TypeAndOk("0.02");
    // The store holds milliseconds and the edit takes seconds: 0.02 typed is the 20 already
    // stored, so OK finds no change.
    viewer.Action("mnuGlobalTimer")->trigger();
    EXPECT_EQ(answer, QDialog::Rejected);
    // A missing switch value passes as well as a 0; only a nonzero one would show an unwanted
    // write.
    EXPECT_FALSE(Stored("GlobalTimer").has_value() && Stored("GlobalTimer") != 0);
    EXPECT_EQ(Stored("GlobalTimerValue"), 20);

    struct Case {
        const char* typed;
        int milliseconds;
    };
    // The cases share one viewer, and each starts from the value the case before left: 20, 1,
    // 60000, 1250, 1. Neighbours differ, so each OK is a real change and has to be written. 75 s
    // is 75000 ms and is cut to 60000; 0.0004 s is 0.4 ms and is raised to 1.
    for (const Case& c : {Case{"0", 1}, {"75", 60000}, {"1.25", 1250}, {"0.0004", 1}}) {
        TypeAndOk(c.typed);
        viewer.Action("mnuGlobalTimer")->trigger();
        EXPECT_EQ(viewer.Settings().GlobalTimerValue, c.milliseconds) << c.typed;
        EXPECT_EQ(Stored("GlobalTimerValue"), c.milliseconds) << c.typed;
    }
    // A text that is no number shows the given value again.
    TypeAndOk("x");
    // The 1 expected here is what the last case above left behind, so a new case at the end of
    // that list changes this check too.
    viewer.Action("mnuGlobalTimer")->trigger();
    EXPECT_EQ(viewer.Settings().GlobalTimerValue, 1);
}

TEST_F(OptionDialogs, TheGlobalSwitchChecksTheMenuItemAndEnablesTheValue) {
    StoreInteger("GlobalIncrement", 0);
    TfrmLumivista& viewer = Start();
    whileOpen = [this](const ModalRequest& request) {
        auto* dialog = dynamic_cast<TfrmGlobalIncrementOptions*>(request.window);
        // A failed ASSERT leaves only this callback, not the test; the checks after the trigger
        // still run.
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->Edit()->isEnabled());
        dialog->CheckBox()->click();
        EXPECT_TRUE(dialog->Edit()->isEnabled());
        // 12000 lies above the upper limit, so the setting is expected at 10000.
        dialog->Edit()->setText("12000");
        dialog->OkButton()->click();
        answer = dialog->result();
    };
    viewer.Action("mnuGlobalIncrement")->trigger();
    EXPECT_TRUE(viewer.Settings().GlobalIncrement);
    EXPECT_EQ(viewer.Settings().GlobalIncrementValue, 10000);
    EXPECT_TRUE(viewer.MenuChecked("mnuGlobalIncrement"));
    EXPECT_EQ(Stored("GlobalIncrement"), 1);
}

TEST_F(OptionDialogs, StillImageAndDebugIntervalClampAndCancelOnText) {
    TfrmLumivista& viewer = Start();
    struct Case {
        const char* typed;
        int seconds;
    };
    // The order matters: "2.5" loses its fraction and gives 2, and the empty text and "abc" then
    // have to leave that 2 standing.
    for (const Case& c : {Case{"0", 1}, {"5000", 3600}, {"2.5", 2}, {"", 2}, {"abc", 2}}) {
        TypeAndOk(c.typed);
        viewer.Action("mnuStillimagedisplayduration")->trigger();
        EXPECT_EQ(viewer.Settings().StillImageDisplayDuration, c.seconds) << c.typed;
    }
    EXPECT_EQ(Stored("StillImageDisplayDuration"), 2);
    // So 99999 is the largest number the edit can hold, and it is still cut to 86400.
    TypeAndOk("99999");  // the edit takes five digits at most
    viewer.Action("mnuDebugScreenSaverDisableInterval")->trigger();
    EXPECT_EQ(viewer.Settings().DebugDisableScreenSaverInterval, 86400);
    EXPECT_EQ(Stored("DebugDisableScreenSaverInterval"), 86400);
}

// The locale's decimal comma changes nothing: "." is shown and read.
TEST_F(OptionDialogs, DecimalsUseAPointWhateverTheLocale) {
    // Declared before Start and alive to the end of the test, so the text is both shown and read
    // back while it is in force.
    FrenchNumbers french;
    StoreInteger("GlobalTimerValue", 1500);
    TfrmLumivista& viewer = Start();
    QString shown;
    whileOpen = [this, &shown](const ModalRequest& request) {
        auto* dialog = dynamic_cast<TValueDialog*>(request.window);
        // The text is taken before it is overwritten: the stored 1500 ms must appear as 1.5, not
        // 1,5. The 2.5 typed next must come back as 2500 ms.
        shown = dialog->Edit()->text();
        dialog->Edit()->setText("2.5");
        dialog->OkButton()->click();
        answer = dialog->result();
    };
    viewer.Action("mnuGlobalTimer")->trigger();
    EXPECT_EQ(shown, "1.5");
    EXPECT_EQ(viewer.Settings().GlobalTimerValue, 2500);
}

TEST_F(OptionDialogs, ExifShowsTheMapTypesOnlyWithAMapAndReportsAZoomChange) {
    StoreInteger("InternetConnection", 0);
    StoreInteger("UseExifCoordinates", 1);
    StoreInteger("ExifZoomLevel", 5);
    TfrmLumivista& viewer = Start();
    // The viewer owns this window and uses it for both openings below, so Changed can be read
    // after the dialog has closed.
    auto* dialog = dynamic_cast<TfrmExifParameters*>(viewer.OwnedWindow("frmExifParameters"));
    whileOpen = [](const ModalRequest& request) {
        EXPECT_EQ(request.window->height(), 121);
        // isVisibleTo asks whether the group would show if its window did, so the check does not
        // depend on the dialog being on the screen.
        EXPECT_FALSE(request.window->findChild<QGroupBox*>("rgMapType")->isVisibleTo(request.window));
        request.window->findChild<QSpinBox*>("seZoomLevel")->setValue(7);
        request.window->findChild<QToolButton*>("sbtOk")->click();
    };
    // Set by hand to 1, the value of QDialog::Accepted, because these callbacks do not copy the
    // dialog's result into answer.
    answer = 1;
    viewer.Action("mnuExifCoordinates")->trigger();
    EXPECT_TRUE(dialog->Changed);
    EXPECT_EQ(viewer.Settings().ExifZoomLevel, 7);
    EXPECT_EQ(Stored("ExifZoomLevel"), 7);

    // With the internet allowed the same dialog must grow from 121 to 356 in height. OK with
    // nothing touched must also bring Changed back from true to false.
    viewer.Action("mnuInternetConnectionAll")->trigger();
    whileOpen = [](const ModalRequest& request) {
        EXPECT_EQ(request.window->height(), 356);
        request.window->findChild<QToolButton*>("sbtOk")->click();
    };
    viewer.Action("mnuExifCoordinates")->trigger();
    EXPECT_FALSE(dialog->Changed);
}

TEST_F(OptionDialogs, AKeptValuesDialogAsksBeforeLosingChangesAndCancelKeepsItOpen) {
    TfrmLumivista& viewer = Start();
    auto* dialog = dynamic_cast<TfrmGlobalMapParameters*>(viewer.OwnedWindow("frmGlobalMapParameters"));
    int questions = 0;
    // The callback is entered again from within itself: the Cancel click raises a question, which
    // arrives here as a message, is counted, and gets the current answer. The click returns only
    // after that, so the count can be checked on the next line.
    whileOpen = [&](const ModalRequest& request) {
        if (request.kind == modal_kind::kMessage) {
            ++questions;
            EXPECT_EQ(request.text, "Are you sure you want to exit\rand lose the new parameters?");
            return;
        }
        request.window->findChild<QCheckBox*>("chbGlobalZoomLevel")->setChecked(true);
        answer = 2;  // keep the dialog open
        request.window->findChild<QToolButton*>("sbtCancel")->click();
        EXPECT_EQ(questions, 1);
        answer = 1;  // lose the changes
        request.window->findChild<QToolButton*>("sbtCancel")->click();
        EXPECT_EQ(questions, 2);
        // Losing the changes also puts the control back, so the box is off again without the
        // dialog being reopened.
        EXPECT_FALSE(request.window->findChild<QCheckBox*>("chbGlobalZoomLevel")->isChecked());
        // From here answer stands for the dialog itself, which was cancelled, so it must not stay
        // at 1.
        answer = 2;
    };
    viewer.Action("mnuGlobalMapParameters")->trigger();
    EXPECT_FALSE(viewer.Settings().GlobalZoomLevelEnabled);
    EXPECT_FALSE(dialog->Changed);
}

// Shown for real: typed keys, a letter dropped, Enter for OK.
TEST_F(OptionDialogs, TheGlobalTimerDialogAnswersRealKeys) {
    // The switch is on so that the edit is enabled and can take keys.
    StoreInteger("GlobalTimer", 1);
    StoreInteger("GlobalTimerValue", 1000);
    TfrmLumivista& viewer = Start();
    AnswerDialogsForReal();
    auto* dialog = dynamic_cast<TfrmGlobalTimerOptions*>(viewer.OwnedWindow("frmGlobalTimerOptions"));
    bool typed = false;
    // Queued before the trigger, this runs inside the dialog's event loop. Capturing by reference
    // holds because the trigger returns before the locals go.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        // The 1000 ms are shown as 1 at first. The result has to be 3.5 and not 13.5, so the first
        // key replaces the old text, and the x is dropped.
        QTest::keyClicks(dialog->Edit(), "3x.5");
        EXPECT_EQ(dialog->Edit()->text(), "3.5");
        QTest::keyClick(dialog->Edit(), Qt::Key_Return);
        typed = true;
    });
    viewer.Action("mnuGlobalTimer")->trigger();
    // Shows that the queued steps ran to their end; a failed ASSERT in the lambda would leave this
    // false.
    EXPECT_TRUE(typed);
    EXPECT_EQ(viewer.Settings().GlobalTimerValue, 3500);
}

// Shown for real: unchecking the box leaves the value edit off and the focus
// on the box, where Enter still means OK.
TEST_F(OptionDialogs, EnterIsOkWhileTheGlobalValueIsOff) {
    struct Case {
        const char* item;
        const char* dialog;
        bool ViewerSettings::*enabled;
        const char* stored;
    };
    // Both dialogs go through the same steps as TGlobalValueDialog; the member pointer picks the
    // switch to read afterwards.
    for (const Case& c : {Case{"mnuGlobalTimer", "frmGlobalTimerOptions", &ViewerSettings::GlobalTimer, "GlobalTimer"},
                          Case{"mnuGlobalIncrement", "frmGlobalIncrementOptions", &ViewerSettings::GlobalIncrement,
                               "GlobalIncrement"}}) {
        StoreInteger(c.stored, 1);
        TfrmLumivista& viewer = Start();
        AnswerDialogsForReal();
        auto* dialog = dynamic_cast<TGlobalValueDialog*>(viewer.OwnedWindow(c.dialog));
        bool typed = false;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
            // A check box takes clicks only on its mark and text. The point near the left edge
            // hits the mark, while the middle of a wide box may lie past the text.
            QTest::mouseClick(dialog->CheckBox(), Qt::LeftButton, {}, QPoint(8, dialog->CheckBox()->height() / 2));
            EXPECT_FALSE(dialog->Edit()->isEnabled());
            QTest::keyClick(dialog->CheckBox(), Qt::Key_Return);
            typed = true;
            // If Enter did not close the dialog, this does; otherwise the trigger would never
            // return and the test would hang instead of failing.
            if (dialog->isVisible()) dialog->done(QDialog::Rejected);
        });
        viewer.Action(c.item)->trigger();
        EXPECT_TRUE(typed) << c.item;
        EXPECT_FALSE(viewer.Settings().*c.enabled) << c.item;
        EXPECT_EQ(Stored(c.stored), 0) << c.item;
        // Ends this pass's viewer before the next one stores its value and starts its own. The
        // viewer reference and the dialog pointer must not be used after this.
        window.reset();
    }
}

// Shown for real: in its context help the dialog opens the help window at
// the paragraph of the control clicked, and that window takes clicks while
// the dialog is still open.
TEST_F(OptionDialogs, TheDefaultValuesHelpIsUsableWhileTheDialogIsOpen) {
    StoreInteger("ContextHelp", 1);
    TfrmLumivista& viewer = Start();
    AnswerDialogsForReal();
    auto* dialog = dynamic_cast<TfrmDefaultValues*>(viewer.OwnedWindow("frmDefaultValues"));
    TfrmHelp& help = *viewer.ViewerHelp().HelpWindow();
    bool seen = false;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        QTest::mouseClick(dialog->findChild<QToolButton*>("sbtContextHelp"), Qt::LeftButton);
        // The click on the button before turns context help on, so this one asks for help on the
        // spin box.
        QTest::mouseClick(dialog->findChild<QSpinBox*>("speScrollTimer"), Qt::LeftButton);
        EXPECT_TRUE(help.isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&help));
        const int top = help.LabelPosition(help.Label("lblHelp209")) - 8;
        // The window cannot scroll past its end. With top at 1000, a content height of 1500 and a
        // box height of 600, the position is 900; with top at 700 it is 700.
        EXPECT_EQ(help.ScrollPosition(), std::min(top, help.ContentHeight() - help.BoxHeight()));
        // A click in the help window, through its window as the desktop gives
        // it, reaches it: the modal dialog leaves it usable.
        QTest::mouseClick(help.windowHandle(), Qt::LeftButton, {},
                          help.rb1Page->mapTo(&help, help.rb1Page->rect().center()));
        EXPECT_TRUE(help.rb1Page->isChecked());
        seen = true;
        QTest::keyClick(dialog, Qt::Key_Escape);
        // Closes the dialog if Esc left it open, so that the trigger below returns in either case.
        if (dialog->isVisible()) dialog->done(QDialog::Rejected);
    });
    viewer.Action("mnuDefaultValues")->trigger();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(dialog->isVisible());
}

// Shown for real: Esc on changed values asks; Enter on the question loses them.
TEST_F(OptionDialogs, TheExifDialogAnswersRealKeys) {
    StoreInteger("UseExifCoordinates", 0);
    TfrmLumivista& viewer = Start();
    AnswerDialogsForReal();
    auto* dialog = dynamic_cast<TfrmExifParameters*>(viewer.OwnedWindow("frmExifParameters"));
    bool asked = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        QTest::mouseClick(dialog->findChild<QCheckBox*>("chbExifCoordinatesEnabled"), Qt::LeftButton);
        // The answer has to be queued before Esc is sent, because that key press blocks in the
        // question's event loop until the question is closed.
        QTimer::singleShot(0, [&] {
            auto* question = TfrmMessageDialog::Instance();
            asked = QTest::qWaitForWindowExposed(question);
            QTest::keyClick(question, Qt::Key_Return);
        });
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    viewer.Action("mnuExifCoordinates")->trigger();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(dialog->isVisible());
    // The box was checked in the dialog, so a 0 here shows that the change was dropped and not
    // applied.
    EXPECT_FALSE(viewer.Settings().UseExifCoordinates);
}

}  // namespace
}  // namespace lmv::test
