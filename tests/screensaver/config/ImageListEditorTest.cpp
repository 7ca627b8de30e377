// The list editor's window: its buttons for the list it shows, removing,
// clearing, shuffling, making current, the file-name pop-up under real
// clicks, context help, and closing with and without changes.
#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include "EventPump.h"
#include "ListEditorFixture.h"
#include "platform/ModalResponder.h"
#include "screensaver/config/Filename_fm.h"
#include "screensaver/config/ImageList_fm.h"
#include "screensaver/config/RadioGroup.h"
#include "screensaver/texts/MessageDialogScr_fm.h"
#include "shared/MessageDialog_fm.h"

namespace lmv::test {
namespace {

// Drives a real editor window over the fixture's list, partly by calling the click handlers
// directly and partly by sending mouse and key events. The editor holds the fixture's list and
// settings by reference, so a test can compare the widgets with the data behind them after each
// step. A test fills the list before it calls Open, which brings the entries into the window.
// Questions the editor raises are answered by a ScopedModalResponder, which has to be alive while
// the handler runs. What the editor reports to the panel or the help arrives through callbacks
// that the tests replace with recorders.
class ImageListEditor : public ListEditorFixture {
protected:
    // Changes only the data, not the list box, so it belongs before Open. Names count from 0 and
    // ImageNumber from 1: Fill(3, 1) gives p0, p1 and p2 with numbers 1, 2 and 3, and p1 current.
    // A current outside 0 to count - 1 marks no entry at all.
    void Fill(int count, int current) {
        list.clear();
        for (int i = 0; i < count; ++i) {
            TImageListEntry entry;
            entry.Filename = "/pictures/p" + std::to_string(i) + ".jpg";
            entry.ImageNumber = i + 1;
            entry.Current = i == current;
            list.push_back(entry);
        }
    }
};

TEST_F(ImageListEditor, AnEmptyListLeavesOnlyLoadingAndAdding) {
    editor.Open(true, false);
    // The element type is spelled out because the controls are of different widget classes, from
    // which a plain braced list could not deduce one type. The object name in the message tells
    // which control failed.
    for (QWidget* off : std::initializer_list<QWidget*>{editor.sbtSaveList, editor.cbxSaveShowParameters,
                                                        editor.sbtClearList, editor.sbtMakeCurrent, editor.sbtSortUp,
                                                        editor.sbtSortDown, editor.sbtShuffle, editor.sbtRemoveImages})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    EXPECT_TRUE(editor.sbtLoadList->isEnabled());
    EXPECT_TRUE(editor.sbtAddImages->isEnabled());
    // The tip gives the current entry's position, and an empty list has none to give.
    EXPECT_TRUE(editor.sbtMakeCurrent->toolTip().isEmpty());
    EXPECT_EQ(editor.lblImageCount->text(), "0 images");
}

TEST_F(ImageListEditor, TheListShowsItsCurrentEntrySevenLinesDown) {
    Fill(40, 20);
    editor.Open(false, false);
    editor.show();
    // The scroll position depends on the height the list box really gets, so the window must be on
    // screen before it is checked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    EXPECT_EQ(editor.lbImages->count(), 40);
    EXPECT_EQ(editor.lbImages->item(20)->text(), QString::fromUtf8("»/pictures/p20.jpg"));
    EXPECT_EQ(editor.lbImages->verticalScrollBar()->value(), 13);
    // Positions are shown counting from 1, so index 20 reads as 21.
    EXPECT_EQ(editor.sbtMakeCurrent->toolTip(), " 21 ");
    EXPECT_TRUE(editor.sbtShuffle->isEnabled());
    EXPECT_EQ(editor.lblImageCount->text(), "40 images");
}

TEST_F(ImageListEditor, RemovingTheCurrentEntryMakesTheFirstOneCurrent) {
    Fill(3, 1);
    editor.Open(false, false);
    std::vector<std::string> shownInPanel;
    editor.OnPanelNameShown = [&](const std::string& path) { shownInPanel.push_back(path); };
    editor.lbImages->item(1)->setSelected(true);
    // Selecting an item in code is not a click, so the handler that updates the buttons and the
    // count of selected lines is called by hand.
    editor.lbImagesClick();
    EXPECT_TRUE(editor.sbtRemoveImages->isEnabled());
    EXPECT_EQ(editor.lblSelectedCount->text(), "(1 select.)");
    std::vector<std::string> asked;
    // The lambda writes into asked by reference, so asked is declared first and outlives the
    // responder.
    const ScopedModalResponder responder([&](const ModalRequest& request) {
        asked.push_back(request.text);
        return ModalAnswer{kMessageResultOk, {}};
    });
    editor.sbtRemoveImagesClick();
    EXPECT_EQ(asked, std::vector<std::string>{"Are you sure you want to remove\r the selected image from the list?"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"/pictures/p0.jpg", "/pictures/p2.jpg"}));
    EXPECT_EQ(editor.lbImages->item(0)->text(), QString::fromUtf8("»/pictures/p0.jpg"));
    // The panel is told twice, in this order: an empty name as the old current entry goes, then
    // the name of the entry that takes its place.
    EXPECT_EQ(shownInPanel, (std::vector<std::string>{"", "/pictures/p0.jpg"}));
    EXPECT_FALSE(editor.sbtRemoveImages->isEnabled());

    editor.lbImages->item(0)->setSelected(true);
    editor.lbImages->item(1)->setSelected(true);
    editor.lbImagesClick();
    editor.sbtRemoveImagesClick();
    // With two lines selected the question switches to the plural and names the number, and its
    // line break moves. The first question is still in asked, hence back().
    EXPECT_EQ(asked.back(), "Are you sure you want to remove the\r2 selected images from the list?");
    EXPECT_TRUE(list.empty());
}

TEST_F(ImageListEditor, TheSelectedLineBecomesTheOnlyCurrentOne) {
    Fill(4, 0);
    editor.Open(true, false);
    editor.lbImages->item(3)->setSelected(true);
    editor.lbImagesClick();
    // The current position comes first, then the one the selection would make current, both
    // counted from 1: indexes 0 and 3 read as 1 and 4.
    EXPECT_EQ(editor.sbtMakeCurrent->toolTip(), " 1 (-> 4)");
    editor.sbtMakeCurrentClick();
    EXPECT_TRUE(list[3].Current);
    EXPECT_FALSE(list[0].Current);
    EXPECT_FALSE(editor.NoPicture()) << "a picture is chosen now";
    // Making a line current also drops the selection, which is why the tip returns to its short
    // form with the new position.
    EXPECT_TRUE(editor.lbImages->selectedItems().isEmpty());
    EXPECT_EQ(editor.sbtMakeCurrent->toolTip(), " 4 ");
}

// The editor runs modal as the panel runs it; the pointer moves over the
// list and clicks the pop-up through the window system, which holds back
// the events of every window the modal editor blocks.
TEST_F(ImageListEditor, ThePopupOverALongLineTakesRealClicksWhileTheEditorIsModal) {
    Fill(5, 0);
    // The prefix makes each name 62 characters long, such as a slash, 45 letters and
    // "/pictures/p1.jpg", too long for its line, which is what brings up the pop-up.
    for (TImageListEntry& entry : list) entry.Filename = "/" + std::string(45, 'a') + entry.Filename;
    editor.Open(false, false);
    editor.move(200, 150);
    const ScopedModalResponder responder([](const ModalRequest&) { return ModalAnswer{kMessageResultOk, {}}; });
    std::vector<std::vector<int>> selections;
    const auto selected = [&] {
        std::vector<int> lines;
        for (int i = 0; i < editor.lbImages->count(); ++i)
            if (editor.lbImages->item(i)->isSelected()) lines.push_back(i);
        return lines;
    };
    // The pointer rests on a line, then on its pop-up.
    const auto hover = [&](int line) {
        const QPoint at = editor.lbImages->viewport()->mapTo(&editor, QPoint(30, line * 13 + 6));
        QTest::mouseMove(editor.windowHandle(), at);
        EXPECT_TRUE(PumpUntil([&] { return popup.isVisible(); })) << line;
        // Moves the real pointer onto the pop-up, to the spot the clicks then use. The window
        // handle is fetched only after the pop-up is visible, since a widget has none before its
        // native window is made.
        QCursor::setPos(popup.mapToGlobal(QPoint(5, 6)));
        return popup.windowHandle();
    };
    // exec() blocks until the dialog ends, so the steps are queued beforehand and run inside its
    // event loop. The click on OK at their end lets exec() return.
    QTimer::singleShot(0, &editor, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&editor));
        QWindow* shown = hover(1);
        EXPECT_EQ(popup.lblFilename->text(), QString::fromStdString(list[1].Filename));
        EXPECT_EQ(popup.y(), editor.mapToGlobal(editor.lbImages->pos()).y() + 13 + 2);
        QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(5, 6));
        selections.push_back(selected());
        QTest::mouseClick(hover(3), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 6));
        selections.push_back(selected());
        QTest::mouseClick(hover(2), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 6));
        selections.push_back(selected());
        EXPECT_EQ(editor.lblSelectedCount->text(), "(2 select.)");
        QTest::mouseDClick(hover(4), Qt::LeftButton, {}, QPoint(5, 6));
        selections.push_back(selected());
        editor.sbtOk->click();
    });
    QTimer::singleShot(10000, &editor, [&] { editor.reject(); });  // never hangs
    EXPECT_EQ(editor.exec(), QDialog::Accepted);
    EXPECT_EQ(selections, (std::vector<std::vector<int>>{{1}, {1, 2, 3}, {1, 3}, {}}));
    EXPECT_TRUE(list[4].Current) << "the double click made its line current";
    EXPECT_FALSE(list[0].Current);
}

// "?" reaches the window before the list box, which would search for it.
TEST_F(ImageListEditor, QuestionMarkTogglesContextHelpFromTheFocusedListBox) {
    Fill(3, 0);
    editor.Open(false, false);
    editor.show();
    // Waits for the window to be active, not merely exposed, because a widget gets the keyboard
    // focus only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    editor.lbImages->setFocus();
    ASSERT_TRUE(editor.lbImages->hasFocus());
    QTest::keyClick(editor.lbImages, '?');
    EXPECT_TRUE(editor.sbtContextHelp->isChecked());
    EXPECT_FALSE(editor.sbtShuffle->isEnabled()) << "the controls rest while the mode lasts";
    // Entering the mode disables controls, which can move the focus, so the second key goes to
    // whichever widget holds it now.
    QTest::keyClick(QApplication::focusWidget(), '?');
    EXPECT_FALSE(editor.sbtContextHelp->isChecked());
    EXPECT_TRUE(editor.sbtShuffle->isEnabled());
    editor.hide();
}

TEST_F(ImageListEditor, InContextHelpTheContextHelpButtonShowsItsOwnTopic) {
    Fill(3, 0);
    editor.Open(false, false);
    std::vector<std::string> topics;
    editor.OnShowHelp = [&](const char* label) { topics.emplace_back(label); };
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    QTest::mouseClick(editor.sbtContextHelp, Qt::LeftButton);
    ASSERT_TRUE(editor.sbtContextHelp->isChecked());
    QTest::mouseClick(editor.sbtContextHelp, Qt::LeftButton);
    EXPECT_FALSE(editor.sbtContextHelp->isChecked());
    QTest::mouseClick(editor.sbtContextHelp, Qt::LeftButton);
    QTest::mouseClick(editor.sbtCancel, Qt::LeftButton);
    EXPECT_TRUE(editor.isVisible()) << "the click asked for help, it did not close";
    // The first click enters the mode; the second shows the button's own topic and leaves it. The
    // third enters again, and the click on Cancel then gives the second topic.
    EXPECT_EQ(topics, (std::vector<std::string>{"lblHelp205", "lblHelp218_8"}));
    editor.hide();
}

// A click that falls on no control still ends the mode, and opens no help.
TEST_F(ImageListEditor, InContextHelpAClickBesideEveryControlLeavesTheMode) {
    Fill(3, 0);
    editor.Open(false, false);
    std::vector<std::string> topics;
    editor.OnShowHelp = [&](const char* label) { topics.emplace_back(label); };
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    QPoint beside(-1, -1);
    // Searches upwards from the bottom edge in steps of 3 pixels for a point that has a child
    // widget but no help topic. The outer condition ends the search once the inner loop has found
    // one.
    for (int y = editor.height() - 3; y > 0 && beside.x() < 0; y -= 3)
        for (int x = 3; x < editor.width() - 3; x += 3)
            if (editor.ContextHelpTopicAt(QPoint(x, y)) == nullptr && editor.childAt(x, y) != nullptr) {
                beside = QPoint(x, y);
                break;
            }
    ASSERT_GE(beside.x(), 0) << "the editor has room between its controls";
    QTest::mouseClick(editor.sbtContextHelp, Qt::LeftButton);
    ASSERT_TRUE(editor.sbtContextHelp->isChecked());
    QWidget* under = editor.childAt(beside);
    // The click position is relative to the widget that receives it, so the point found in the
    // editor is mapped down to that widget.
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&editor, beside));
    EXPECT_FALSE(editor.sbtContextHelp->isChecked()) << "clicked on " << under->objectName().toStdString();
    EXPECT_TRUE(editor.sbtShuffle->isEnabled()) << "the controls work again";
    EXPECT_TRUE(topics.empty());
    editor.hide();
}

TEST_F(ImageListEditor, ClearListAsksFirstThenEmptiesTheListAndThePanelsNameBox) {
    Fill(3, 1);
    editor.Open(false, false);
    std::vector<std::string> shownInPanel;
    editor.OnPanelNameShown = [&](const std::string& path) { shownInPanel.push_back(path); };
    // The responder reads this by reference at each question, so the same responder can cancel the
    // first time and agree the second.
    int answer = kMessageResultCancel;
    std::vector<std::string> asked;
    const ScopedModalResponder responder([&](const ModalRequest& request) {
        asked.push_back(request.text);
        return ModalAnswer{answer, {}};
    });
    editor.sbtClearListClick();
    EXPECT_EQ(asked, std::vector<std::string>{"Are you sure you want to remove\r     all the images from the list?"});
    EXPECT_EQ(list.size(), 3u) << "Cancel keeps the list";
    EXPECT_TRUE(shownInPanel.empty());
    answer = kMessageResultOk;
    editor.sbtClearListClick();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(editor.lbImages->count(), 0);
    EXPECT_EQ(editor.lblImageCount->text(), "0 images");
    EXPECT_EQ(shownInPanel, std::vector<std::string>{""});
    for (QWidget* off : std::initializer_list<QWidget*>{editor.sbtClearList, editor.sbtSaveList, editor.sbtMakeCurrent,
                                                        editor.sbtShuffle})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
}

TEST_F(ImageListEditor, ShuffleReordersTheSameEntriesAndTheCurrentMarkGoesAlong) {
    Fill(20, 5);
    editor.Open(false, false);
    const std::vector<std::string> before = Names();
    editor.sbtShuffleClick();
    std::vector<std::string> after = Names();
    EXPECT_NE(after, before) << "twenty entries keep their order once in 20! shuffles";
    // The entry is looked up by its mark, not by its old index 5, so that the list box can be
    // checked at whatever line it landed on.
    const auto current = std::find_if(list.begin(), list.end(), [](const TImageListEntry& e) { return e.Current; });
    ASSERT_NE(current, list.end());
    EXPECT_EQ(current->Filename, "/pictures/p5.jpg");
    const int line = int(current - list.begin());
    EXPECT_EQ(editor.lbImages->item(line)->text(), QString::fromUtf8("»/pictures/p5.jpg"));
    EXPECT_EQ(editor.lbImages->count(), 20);
    // Both sides are sorted to show that no entry was lost or doubled. This has to follow the
    // comparison of the orders, which sorting would spoil.
    std::sort(after.begin(), after.end());
    std::vector<std::string> sortedBefore = before;
    std::sort(sortedBefore.begin(), sortedBefore.end());
    EXPECT_EQ(after, sortedBefore);
}

TEST_F(ImageListEditor, CancelRestoresTheListAndTheOptionsAfterAskingOnlyWhenSomethingChanged) {
    Fill(5, 2);
    editor.SetSaveShowParameters(false);
    editor.SetRandomImageSelection(1);
    editor.Open(false, false);
    int questions = 0;
    const ScopedModalResponder responder([&](const ModalRequest&) {
        ++questions;
        return ModalAnswer{kMessageResultOk, {}};
    });
    editor.cbxSaveShowParameters->click();
    // The second click brings back the opening value, and Cancel then asks nothing: what counts is
    // a difference from the opening state, not that something was clicked.
    editor.cbxSaveShowParameters->click();
    editor.sbtCancelClick();
    EXPECT_EQ(questions, 0) << "toggled and back";

    editor.Open(false, false);
    const auto before = Names();
    editor.sbtSortDownClick();
    editor.rgRandom->Button(2)->click();
    // The choice reaches the settings at once, before OK, so leaving without keeping the changes
    // has to put the old value back.
    EXPECT_EQ(settings.RandomImageSelection, 2);
    editor.sbtCancelClick();
    EXPECT_EQ(questions, 1);
    editor.Close(false);
    // The old order and option are checked after Close(false), the call that ends the session
    // without keeping its changes.
    EXPECT_EQ(Names(), before);
    EXPECT_EQ(settings.RandomImageSelection, 1);
    EXPECT_EQ(editor.rgRandom->ItemIndex(), 1);
}

TEST_F(ImageListEditor, ShownForRealEscapeAsksAndEnterKeepsTheNewOrder) {
    Fill(5, 0);
    editor.Open(false, false);
    const auto sorted = Names();
    std::vector<std::string> asked;
    const ScopedModalResponder responder([&](const ModalRequest& request) {
        asked.push_back(request.text);
        // Refusing the question keeps the editor open after Escape, so the Return key that follows
        // still finds it.
        return ModalAnswer{kMessageResultCancel, {}};  // stay in the editor
    });
    bool chosen = false;
    editor.OnEntryChosen = [&](const TImageListEntry&) { chosen = true; };
    QTimer::singleShot(0, &editor, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
        QTest::mouseClick(editor.sbtSortDown, Qt::LeftButton);
        QTest::keyClick(&editor, Qt::Key_Escape);
        QTest::keyClick(&editor, Qt::Key_Return);
    });
    EXPECT_EQ(editor.exec(), QDialog::Accepted);
    EXPECT_EQ(asked, std::vector<std::string>{"Are you sure you want to exit\rand lose the new parameters?"});
    EXPECT_TRUE(chosen);
    editor.Close(true);
    // Fill leaves the names ascending, so sorting down gives exactly the reverse, p4 to p0, and
    // Close(true) keeps it.
    EXPECT_EQ(Names(), std::vector<std::string>(sorted.rbegin(), sorted.rend()));
}

TEST_F(ImageListEditor, TheListFileLabelShowsTheNameOrTheScreenSaver) {
    editor.SetCurrentListFilename("Mine & yours.lmq");
    // The ampersand is doubled in the label's text, as Qt writes a literal one where a single one
    // would mark a shortcut key.
    EXPECT_EQ(editor.lblListFile->text(), "File:  Mine && yours.lmq");
    editor.SetCurrentListFilename({});
    EXPECT_EQ(editor.lblListFile->text(), "Current screen saver");
}

}  // namespace
}  // namespace lmv::test
