// The list editor's window: its buttons for the list it shows, removing,
// making current, the file-name pop-up, and closing with and without changes.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "EventPump.h"
#include "ListEditorFixture.h"
#include "platform/ModalResponder.h"
#include "screensaver/Filename_fm.h"
#include "screensaver/ImageList_fm.h"
#include "screensaver/MessageDialogScr_fm.h"
#include "screensaver/RadioGroup.h"
#include "shared/MessageDialog_fm.h"

namespace lmv::test {
namespace {

class ImageListEditor : public ListEditorFixture {
protected:
    // Positions count from 0 and ImageNumber from 1, so Fill(40, 20) marks "/pictures/p20.jpg",
    // whose number is 21. A current outside 0 to count - 1 marks no entry.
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
    for (QWidget* off : std::initializer_list<QWidget*>{editor.sbtSaveList, editor.cbxSaveShowParameters,
                                                        editor.sbtClearList, editor.sbtMakeCurrent, editor.sbtSortUp,
                                                        editor.sbtSortDown, editor.sbtShuffle, editor.sbtRemoveImages})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    EXPECT_TRUE(editor.sbtLoadList->isEnabled());
    EXPECT_TRUE(editor.sbtAddImages->isEnabled());
    // The tooltip carries the number of the current entry, and an empty list has none.
    EXPECT_TRUE(editor.sbtMakeCurrent->toolTip().isEmpty());
    EXPECT_EQ(editor.lblImageCount->text(), "0 images");
}

TEST_F(ImageListEditor, TheListShowsItsCurrentEntrySevenLinesDown) {
    Fill(40, 20);
    editor.Open(false, false);
    editor.show();
    // The scroll position depends on the list's real height, which is settled only once the window
    // is shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    EXPECT_EQ(editor.lbImages->count(), 40);
    EXPECT_EQ(editor.lbImages->item(20)->text(), QString::fromUtf8("»/pictures/p20.jpg"));
    // The bar counts in lines: the current entry is at 20 and seven lines stay above it, so the
    // first visible line is 13. The tooltip below gives the same entry as 21, counted from 1.
    EXPECT_EQ(editor.lbImages->verticalScrollBar()->value(), 13);
    EXPECT_EQ(editor.sbtMakeCurrent->toolTip(), " 21 ");
    EXPECT_TRUE(editor.sbtShuffle->isEnabled());
    EXPECT_EQ(editor.lblImageCount->text(), "40 images");
}

TEST_F(ImageListEditor, RemovingTheCurrentEntryMakesTheFirstOneCurrent) {
    Fill(3, 1);
    editor.Open(false, false);
    std::vector<std::string> shownInPanel;
    editor.OnPanelNameShown = [&](const std::string& path) { shownInPanel.push_back(path); };
    // Selecting from code does not run the click handler, so each test calls it afterwards; it
    // brings the buttons and the count up to date with the selection.
    editor.lbImages->item(1)->setSelected(true);
    editor.lbImagesClick();
    EXPECT_TRUE(editor.sbtRemoveImages->isEnabled());
    EXPECT_EQ(editor.lblSelectedCount->text(), "(1 select.)");
    std::vector<std::string> asked;
    // Answers each question with OK at once, as nobody is there to close the dialog, and keeps its
    // text. It stays in force for the second removal as well.
    const ScopedModalResponder responder([&](const ModalRequest& request) {
        asked.push_back(request.text);
        return ModalAnswer{kMessageResultOk, {}};
    });
    editor.sbtRemoveImagesClick();
    EXPECT_EQ(asked, std::vector<std::string>{"Are you sure you want to remove\r the selected image from the list?"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"/pictures/p0.jpg", "/pictures/p2.jpg"}));
    EXPECT_EQ(editor.lbImages->item(0)->text(), QString::fromUtf8("»/pictures/p0.jpg"));
    // The panel's name is cleared first and then set to the new current entry, so it does not go
    // on showing the removed picture.
    EXPECT_EQ(shownInPanel, (std::vector<std::string>{"", "/pictures/p0.jpg"}));
    EXPECT_FALSE(editor.sbtRemoveImages->isEnabled());

    editor.lbImages->item(0)->setSelected(true);
    editor.lbImages->item(1)->setSelected(true);
    editor.lbImagesClick();
    editor.sbtRemoveImagesClick();
    // Two entries give the plural text, with their number and the line break in another place.
    // Removing them empties the list, so there is no entry left to make current.
    EXPECT_EQ(asked.back(), "Are you sure you want to remove the\r2 selected images from the list?");
    EXPECT_TRUE(list.empty());
}

TEST_F(ImageListEditor, TheSelectedLineBecomesTheOnlyCurrentOne) {
    Fill(4, 0);
    editor.Open(true, false);
    editor.lbImages->item(3)->setSelected(true);
    editor.lbImagesClick();
    // The first number is the current entry, the one in brackets the entry that a click would make
    // current.
    EXPECT_EQ(editor.sbtMakeCurrent->toolTip(), " 1 (-> 4)");
    editor.sbtMakeCurrentClick();
    EXPECT_TRUE(list[3].Current);
    EXPECT_FALSE(list[0].Current);
    EXPECT_FALSE(editor.NoPicture()) << "a picture is chosen now";
    EXPECT_TRUE(editor.lbImages->selectedItems().isEmpty());
    EXPECT_EQ(editor.sbtMakeCurrent->toolTip(), " 4 ");
}

TEST_F(ImageListEditor, ALongNameShowsWholeInThePopupOverItsLine) {
    Fill(2, 0);
    // 60 characters in all, long enough that its line in the list cannot show it whole.
    list[1].Filename = "/" + std::string(40, 'a') + "/" + std::string(14, 'b') + ".jpg";
    editor.Open(false, false);
    // Lines are 13 pixels high here, so y = 13 + 5 = 18 falls 5 pixels into the second line. The
    // expected place of the pop-up uses the same 13 as the top of that line, plus 2.
    editor.lbImagesMouseMove(QPoint(20, 13 + 5));
    EXPECT_TRUE(popup.PopupVisibleWanted());
    EXPECT_EQ(popup.lblFilename->text(), QString::fromStdString(list[1].Filename));
    EXPECT_EQ(popup.y(), editor.mapToGlobal(QPoint(0, 0)).y() + editor.lbImages->y() + 13 + 2);
    // Shift-click on the pop-up after a click on the first line selects both.
    editor.lbImagesMouseMove(QPoint(20, 5));
    editor.lbImages->item(0)->setSelected(true);
    editor.lbImagesClick();
    editor.lbImagesMouseMove(QPoint(20, 13 + 5));
    popup.OnClick(Qt::ShiftModifier);
    EXPECT_EQ(editor.lbImages->selectedItems().size(), 2);
    EXPECT_EQ(editor.lblSelectedCount->text(), "(2 select.)");
}

TEST_F(ImageListEditor, CancelRestoresTheListAndTheOptionsAfterAskingOnlyWhenSomethingChanged) {
    Fill(5, 2);
    // Both options are set before Open, so they belong to the state that cancelling has to bring
    // back.
    editor.SetSaveShowParameters(false);
    editor.SetRandomImageSelection(1);
    editor.Open(false, false);
    int questions = 0;
    const ScopedModalResponder responder([&](const ModalRequest&) {
        ++questions;
        return ModalAnswer{kMessageResultOk, {}};
    });
    // Two clicks end at the value the editor opened with. Cancel must therefore compare values; a
    // mark set at the first change would ask a needless question.
    editor.cbxSaveShowParameters->click();
    editor.cbxSaveShowParameters->click();
    editor.sbtCancelClick();
    EXPECT_EQ(questions, 0) << "toggled and back";

    editor.Open(false, false);
    const auto before = Names();
    editor.sbtSortDownClick();
    editor.rgRandom->Button(2)->click();
    // The option reaches the settings at the click, not on leaving the editor, so cancelling has
    // to write the old value back.
    EXPECT_EQ(settings.RandomImageSelection, 2);
    editor.sbtCancelClick();
    EXPECT_EQ(questions, 1);
    // Closing with false gives up the changes: the order of the list, the stored option and the
    // button shown for it all return to what they were at the second Open.
    editor.Close(false);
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
        // Escape asks because the order has changed, and this answer refuses to leave. Were the
        // dialog closed here, the Return key after it would have nothing to accept.
        return ModalAnswer{kMessageResultCancel, {}};  // stay in the editor
    });
    bool chosen = false;
    editor.OnEntryChosen = [&](const TImageListEntry&) { chosen = true; };
    // exec does not return until the dialog closes, so the input is queued beforehand and runs
    // inside its event loop.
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
    // The list was in ascending order, so sorting down gives exactly its reverse, and closing with
    // true keeps it.
    EXPECT_EQ(Names(), std::vector<std::string>(sorted.rbegin(), sorted.rend()));
}

TEST_F(ImageListEditor, TheListFileLabelShowsTheNameOrTheScreenSaver) {
    editor.SetCurrentListFilename("Mine & yours.lmq");
    // The ampersand is doubled, as Qt writes a literal one where a single "&" would mark a
    // shortcut. An empty name stands for the list of the screen saver itself.
    EXPECT_EQ(editor.lblListFile->text(), "File:  Mine && yours.lmq");
    editor.SetCurrentListFilename({});
    EXPECT_EQ(editor.lblListFile->text(), "Current screen saver");
}

}  // namespace
}  // namespace lmv::test
