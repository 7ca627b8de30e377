// The configuration panel: Apply follows the changes, the picture choice,
// discard and restore, the automatic change's interval, the mirror rule,
// the languages, and what OK and Cancel leave in the store.
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "ChildProgram.h"
#include "EventPump.h"
#include "Fixtures.h"
#include "RecordingScreenSaverControl.h"
#include "TestEnvironment.h"
#include "platform/ModalResponder.h"
#include "platform/Processes.h"
#include "platform/Registry.h"
#include "screensaver/app/Panorama_fm.h"
#include "screensaver/config/AboutScr_fm.h"
#include "screensaver/config/ConfigurationPanel.h"
#include "screensaver/config/ImageList_fm.h"
#include "screensaver/config/RadioGroup.h"
#include "screensaver/help/ConfigurationHelp.h"
#include "screensaver/help/ScreenSaverHelp.h"
#include "shared/FolderNameConv.h"
#include "shared/MessageDialog_fm.h"

namespace lmv::test {
namespace {

// Drives the whole settings window through its controls, with the registry as the only input. A
// test first stores a list or single values, then calls Open, which builds the window from them;
// values written later would not be in its opening state. Clicks and typing change the working
// settings and the working list, and the Apply button tells whether these differ from the opening
// copy. Dialogs never wait for a user: a scoped responder answers them while it is in scope.
const std::string kSaver = ScreenSaverKey("Lumivista");

// The content is no real image, so a test that uses the path can rely only on the file's existence
// and its name.
std::string Picture(const std::string& name) {
    const auto path = TestFolder() / name;
    WriteBytes(path, "picture");
    return path.string();
}

// A stored list of these pictures, the first one current and shown.
void StoreList(const std::vector<std::string>& files) {
    Registry registry;
    // The sub-keys count from 1 and the vector from 0: files[0] goes to Image1 with ImageNumber 1.
    for (std::size_t n = 1; n <= files.size(); ++n) {
        const std::string key = kSaver + "\\Image" + std::to_string(n);
        ASSERT_TRUE(registry.WriteString(key, "Filename", files[n - 1]));
        ASSERT_TRUE(registry.WriteInteger(key, "ImageNumber", int(n)));
    }
    ASSERT_TRUE(registry.WriteInteger(kSaver, "NumberOfImagesInList", int(files.size())));
    ASSERT_TRUE(registry.WriteInteger(kSaver, "CurrentImageInList", 1));
    if (!files.empty()) {
        // The shown picture must be the same file as the current entry, or the panel would open
        // with a picture that is not in its list.
        ASSERT_TRUE(registry.WriteString(kSaver, "ImageFileName", files.front()));
    }
}

class ConfigurationPanel : public testing::Test {
protected:
    // Can be called again in one test: the new window is built from the store first, and the old
    // one is destroyed when the pointer is assigned.
    void Open() {
        TScreenSaverStartup startup;
        startup.programName = "Lumivista";
        // Reads programName from the same structure, so the name has to be set before this line.
        startup.start = ChooseSaverMode(startup.programName, "/c");
        startup.arguments = {"/c"};
        window = std::make_unique<TfrmScreenSaver>(std::move(startup));
        window->AskRemoveMissingImages();
    }
    // Members are destroyed in reverse order, so the recording control outlives the window.
    ScopedRecordingScreenSaverControl control;
    std::unique_ptr<TfrmScreenSaver> window;
};

// Apply is no "touched" flag: it compares the present values with the opening ones. Each change
// here is therefore undone, and the button must go grey again.
TEST_F(ConfigurationPanel, ApplyFollowsTheChangesAndTheirUndoing) {
    StoreList({Picture("a.jpg"), Picture("b.jpg")});
    Open();
    EXPECT_FALSE(window->Panel().sbtApply->isEnabled());
    window->Panel().chbAutoScrollOff->click();
    EXPECT_TRUE(window->Panel().sbtApply->isEnabled());
    window->Panel().chbAutoScrollOff->click();
    EXPECT_FALSE(window->Panel().sbtApply->isEnabled()) << "changed back";

    window->Panel().speReverseDelay->setValue(window->Settings().ReverseDelay + 100);
    EXPECT_TRUE(window->Panel().sbtApply->isEnabled());
    EXPECT_EQ(window->Changes().WorkingList()[0].ReverseDelay, window->Settings().ReverseDelay)
        << "the current picture's entry follows";
    // The setting already holds the raised value here, so taking 100 off it gives the opening
    // value. From 500, say, it went to 600 and comes back to 500.
    window->Panel().speReverseDelay->setValue(window->Settings().ReverseDelay - 100);
    EXPECT_FALSE(window->Panel().sbtApply->isEnabled());

    // A picture that is not listed yet, added and taken out again.
    window->Settings().ImageFileName = Picture("c.jpg");
    // The picture was put straight into the settings, past the controls, so the panel has to be
    // told to work out its states again.
    window->Panel().States().UpdateControlStates();
    ASSERT_TRUE(window->Panel().sbtAddToList->isEnabled());
    QTest::mouseClick(window->Panel().sbtAddToList, Qt::LeftButton);
    EXPECT_EQ(window->Changes().WorkingList().size(), 3u);
    EXPECT_TRUE(window->Changes().WorkingList().back().Current);
    EXPECT_FALSE(window->Panel().sbtAddToList->isEnabled()) << "listed now";
    EXPECT_EQ(window->Panel().sbtImageList->toolTip(), "3 images");
    window->Changes().WorkingList().pop_back();
    // The entry just removed was the current one. Without a new current entry the list would still
    // differ from its copy and Apply would stay enabled.
    window->Changes().WorkingList().front().Current = true;
    // The snapshot holds the values from the opening, so the shown picture returns to exactly what
    // the comparison expects.
    window->Settings().ImageFileName = window->Panel().States().Snapshot().values.ImageFileName;
    window->Panel().States().UpdateApplyButton();
    EXPECT_FALSE(window->Panel().sbtApply->isEnabled()) << "the list equals its copy again";
}

// The discard button has two roles. The first click empties the picture name and switches the
// automatic change off, but remembers both; the second click brings both back, and nothing counts
// as changed. Choosing another picture instead ends the wait for a restore.
TEST_F(ConfigurationPanel, DiscardAndRestoreBringBackThePictureAndTheAutomaticChange) {
    StoreList({Picture("a.jpg"), Picture("b.jpg")});
    ASSERT_TRUE(Registry().WriteInteger(kSaver, "UseImageList", 1));
    Open();
    const std::string picture = window->Settings().ImageFileName;
    ASSERT_TRUE(window->Panel().chbUseImageList->isChecked());
    QTest::mouseClick(window->Panel().sbtDiscardImage, Qt::LeftButton);
    EXPECT_TRUE(window->Settings().ImageFileName.empty());
    EXPECT_FALSE(window->Panel().chbUseImageList->isChecked());
    EXPECT_EQ(window->Panel().sbtDiscardImage->text(), "Restore");
    EXPECT_TRUE(window->Panel().sbtDiscardImage->isEnabled());
    EXPECT_FALSE(window->Panel().lblNoPictureSelected->isHidden());
    // Without a picture only the general options and the gradient are usable.
    EXPECT_FALSE(window->Panel().chbAutoScroll->isEnabled());
    EXPECT_FALSE(window->Panel().sbtAddToList->isEnabled());
    EXPECT_FALSE(window->Panel().speTimer->isEnabled());
    EXPECT_TRUE(window->Panel().chbAutoScrollOff->isEnabled());
    EXPECT_FALSE(window->Panel().sbtGradientSetup->isHidden());

    QTest::mouseClick(window->Panel().sbtDiscardImage, Qt::LeftButton);
    EXPECT_EQ(window->Settings().ImageFileName, picture);
    EXPECT_TRUE(window->Panel().chbUseImageList->isChecked());
    EXPECT_EQ(window->Panel().sbtDiscardImage->text(), "Discard");
    EXPECT_TRUE(window->Panel().lblNoPictureSelected->isHidden());
    EXPECT_FALSE(window->Panel().sbtApply->isEnabled());

    // Discard, then choose a picture: the discard is over.
    QTest::mouseClick(window->Panel().sbtDiscardImage, Qt::LeftButton);
    const std::string other = Picture("other.jpg");
    // Answers the file dialog with the new path. It has to be in place before the click on Select,
    // which opens that dialog.
    const ScopedModalResponder responder([&](const ModalRequest& request) {
        EXPECT_EQ(request.kind, modal_kind::kOpenFile);
        // For an open dialog the first choice carries the filter line: captions and patterns
        // alternate, separated by bars, with the combined filter first.
        EXPECT_EQ(request.choices.front(),
                  "Image files|*.bmp;*.jpg;*.jpeg;*.jpe|BMP Image files|*.bmp|JPEG Image files|*.jpg;*.jpeg;*.jpe");
        return ModalAnswer{QDialog::Accepted, other};
    });
    QTest::mouseClick(window->Panel().sbtSelectImage, Qt::LeftButton);
    EXPECT_EQ(window->Settings().ImageFileName, other);
    // Only the folder of the chosen file is remembered, not its name.
    EXPECT_EQ(window->Settings().LastImageFilePath, TestFolder().string());
    EXPECT_EQ(window->Panel().sbtDiscardImage->text(), "Discard");
    EXPECT_FALSE(window->Panel().States().DiscardPending());
    EXPECT_TRUE(window->Panel().sbtAddToList->isEnabled());
}

// Two ways to fail: a file that exists but has no picture extension, and a picture name without a
// file. Each gets its own message, and the empty picture name from the opening must survive both.
TEST_F(ConfigurationPanel, AChoiceThatIsNoPictureIsRefusedWithCancelAlone) {
    Open();
    const std::string readme = (TestFolder() / "readme.txt").string();
    WriteBytes(readme, "text");
    const std::string missing = (TestFolder() / "gone.jpg").string();
    std::vector<std::pair<std::string, std::vector<std::string>>> messages;
    std::string answer;
    // Serves two kinds of dialog. The file dialog gets the path that answer holds at that moment,
    // and any other request is taken as a message, recorded and cancelled.
    const ScopedModalResponder responder([&](const ModalRequest& request) {
        if (request.kind == modal_kind::kOpenFile) return ModalAnswer{QDialog::Accepted, answer};
        messages.emplace_back(request.text, request.choices);
        return ModalAnswer{kMessageResultCancel, {}};
    });
    for (const std::string& choice : {readme, missing}) {
        // The responder captured answer by reference, so this assignment decides what the next
        // file dialog returns.
        answer = choice;
        window->Panel().PictureCommands().sbtSelectImageClick();
    }
    // Stops the test here if a message is missing, since the lines below index both entries.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].first, "File " + readme + " invalid.");
    EXPECT_EQ(messages[0].second, std::vector<std::string>{"Cancel"});
    EXPECT_EQ(messages[1].first, "File " + missing + " not found.");
    EXPECT_TRUE(window->Settings().ImageFileName.empty()) << "nothing changed";
}

// Runs the list editor twice over the same window, first accepted and then rejected. The editor
// works on the panel's live list, so the name box follows it at once, and Cancel has to undo what
// is already visible.
TEST_F(ConfigurationPanel, TheListEditorsOkKeepsItsChoicesAndCancelPutsTheListBack) {
    const std::vector<std::string> files{Picture("a.jpg"), Picture("b.jpg"), Picture("c.jpg")};
    StoreList(files);
    ASSERT_TRUE(Registry().WriteInteger(kSaver, "UseImageList", 1));
    Open();
    // No picture; the automatic change is remembered.
    QTest::mouseClick(window->Panel().sbtDiscardImage, Qt::LeftButton);
    ASSERT_FALSE(window->Panel().chbUseImageList->isChecked());
    // The help is opened only so that the responder can see it closed once the editor is up.
    window->Panel().sbtHelp->click();
    ASSERT_TRUE(window->Help().Help()->frmHelpScr->isVisible());
    const QString chosenName = QString::fromStdString(CompressFolderName(files[2], true));
    const std::string listFolder = (TestFolder() / "lists").string();
    // Captured by reference: true makes the responder act out the accepted visit, false the
    // cancelled one.
    bool accept = true;
    const ScopedModalResponder responder([&](const ModalRequest& request) {
        if (request.kind != "image-list") return ModalAnswer{kMessageResultOk, {}};
        // The cast holds because only requests of the kind "image-list" get this far, and their
        // window is the list editor.
        auto& editor = *static_cast<TfrmImageList*>(request.window);
        EXPECT_FALSE(window->Help().Help()->frmHelpScr->isVisible()) << "the editor closes the help";
        EXPECT_FALSE(window->Panel().edtImageFileName->isEnabled()) << "the name box waits";
        // Each visit leaves a different folder, so the checks can tell whether the folder came
        // from the accepted visit or the cancelled one.
        editor.LastListFolder = accept ? listFolder : "/elsewhere";
        if (!accept) {
            editor.sbtClearListClick();
            EXPECT_TRUE(window->Panel().edtImageFileName->text().isEmpty());
            return ModalAnswer{QDialog::Rejected, {}};
        }
        editor.lbImages->item(2)->setSelected(true);
        // Selecting an item from code is followed by the click handler, as a user's click would
        // be, so the editor knows the selection before it is made current.
        editor.lbImagesClick();
        editor.sbtMakeCurrentClick();
        EXPECT_EQ(window->Panel().edtImageFileName->text(), chosenName) << "the name box follows the editor";
        editor.sbtOkClick();
        return ModalAnswer{QDialog::Accepted, {}};
    });
    // Opening the editor is modal: the responder has played the whole visit by the time this line
    // returns, so its results can be checked at once.
    QTest::mouseClick(window->Panel().sbtImageList, Qt::LeftButton);
    EXPECT_FALSE(window->Panel().sbtHelp->isChecked());
    EXPECT_EQ(window->Settings().ImageFileName, files[2]);
    EXPECT_EQ(window->Panel().edtImageFileName->text(), chosenName);
    EXPECT_TRUE(window->Panel().edtImageFileName->isEnabled());
    EXPECT_TRUE(window->Panel().lblNoPictureSelected->isHidden());
    EXPECT_EQ(window->Panel().sbtDiscardImage->text(), "Discard");
    // The discard had switched it off with the picture. Choosing a picture in the editor brings it
    // back, just as Restore would.
    EXPECT_TRUE(window->Panel().chbUseImageList->isChecked()) << "the automatic change remembered by the discard";
    EXPECT_EQ(window->Settings().LastImageListPath, listFolder);
    EXPECT_TRUE(window->Panel().sbtApply->isEnabled());

    accept = false;
    QTest::mouseClick(window->Panel().sbtImageList, Qt::LeftButton);
    // The editor had cleared the list, so the size is asserted before entry 2 is read.
    ASSERT_EQ(window->Changes().WorkingList().size(), 3u) << "Cancel puts the cleared list back";
    EXPECT_TRUE(window->Changes().WorkingList()[2].Current);
    EXPECT_EQ(window->Panel().edtImageFileName->text(), chosenName);
    EXPECT_TRUE(window->Panel().lblNoPictureSelected->isHidden());
    EXPECT_EQ(window->Settings().LastImageListPath, listFolder) << "only OK takes the editor's folder";
    EXPECT_EQ(window->Panel().sbtImageList->toolTip(), "3 images");
}

// The About box runs its own event loop, so the test acts from a timer inside that loop and keeps
// what it saw in local variables. The checks come after the box has closed, when its position and
// the pointer could no longer be read reliably.
TEST_F(ConfigurationPanel, AboutOpensOverThePanelInItsLanguageAndGivesBackTheScrollChoice) {
    ASSERT_TRUE(Registry().WriteInteger(kSaver, "Language", 1));
    Open();
    window->Panel().cbxLanguage->setFocus();  // where a control held it before
    window->ShowForMode();
    // A widget has the focus only in an active window, so the test waits for activation before it
    // asks.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_TRUE(window->Panel().pnlParameters->hasFocus()) << "the panel takes the focus";
    const bool scrolling = window->Settings().ScrollInAboutPanel;
    TfrmAboutScr& about = window->Panel().Dialogs().AboutBox();
    QPoint pointer, okCorner, shownAt;
    QString title, makers;
    // Queued before the click on About and run once the box's event loop turns. Started after the
    // click it would come too late, since the click returns only when the box is closed.
    QTimer::singleShot(0, &about, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&about));
        pointer = QCursor::pos();
        okCorner = about.sbtOK->mapToGlobal(QPoint(0, 0));
        shownAt = about.pos();
        title = about.lblTitle->text();
        makers = about.lblMakers->text();
        // This click flips the scroll choice; the Return key after it closes the box and so lets
        // the click on About return.
        QTest::mouseClick(about.imgStrip, Qt::LeftButton);
        QTest::keyClick(&about, Qt::Key_Return);
    });
    // If the Return key does not close the box, this ends it after ten seconds and the test goes
    // on to its checks.
    QTimer::singleShot(10000, &about, [&] { about.reject(); });  // never hangs
    QTest::mouseClick(window->Panel().sbtAbout, Qt::LeftButton);
    EXPECT_EQ(pointer, okCorner + QPoint(29, 18));
    // The box lies with its corner on that of the parameter area, both taken in screen
    // coordinates.
    EXPECT_EQ(shownAt, window->mapToGlobal(window->Panel().pnlParameters->pos()));
    EXPECT_EQ(title, "Ecran de veille panoramique");
    EXPECT_EQ(makers, QString::fromUtf8("les développeurs de Lumivista"));
    EXPECT_EQ(window->Settings().ScrollInAboutPanel, !scrolling) << "the strip's click";
    EXPECT_TRUE(window->Panel().sbtApply->isEnabled());
    window->EndNow();
}

// The setting and the radio group count differently: items 0, 1, 2 are Auto, Off, On and stand for
// settings 2, 0, 1. A click on the mirror moves a setting of 0 or 1 to the opposite of the mirror
// and leaves 2 alone.
TEST_F(ConfigurationPanel, TheMirrorTurnsReversingOffUnlessItIsAutomatic) {
    StoreList({Picture("a.jpg")});
    Open();
    ASSERT_EQ(window->Settings().AutoReverse, 2);
    window->Panel().chbMirrorImage->click();
    EXPECT_TRUE(window->Settings().AddMirror);
    EXPECT_EQ(window->Panel().rgAutoReverse->ItemIndex(), 0) << "Auto stays";
    // Reversing can still be chosen while the mirror is on. The rule acts when the mirror changes,
    // not when the reverse choice does.
    window->Panel().rgAutoReverse->Button(2)->click();
    EXPECT_EQ(window->Settings().AutoReverse, 1);
    window->Panel().chbMirrorImage->click();
    EXPECT_EQ(window->Settings().AutoReverse, 1) << "no mirror: on";
    window->Panel().chbMirrorImage->click();
    EXPECT_EQ(window->Settings().AutoReverse, 0) << "a mirror: off";
    EXPECT_EQ(window->Panel().rgAutoReverse->ItemIndex(), 1);
    EXPECT_FALSE(window->Panel().speReverseDelay->isEnabled()) << "no pause without reversing";
}

// The interval box serves two measures, time and passes, and each keeps its own value while the
// other is shown. The stored 5 seconds and 3 passes differ so that a mix-up shows.
TEST_F(ConfigurationPanel, ShownForRealTypingSeventyFiveSecondsGivesOneMinute) {
    StoreList({Picture("a.jpg"), Picture("b.jpg")});
    Registry registry;
    ASSERT_TRUE(registry.WriteInteger(kSaver, "UseImageList", 1));
    ASSERT_TRUE(registry.WriteInteger(kSaver, "IntervalInSeconds", 1));
    ASSERT_TRUE(registry.WriteInteger(kSaver, "ImageChangeInterval", 5));
    ASSERT_TRUE(registry.WriteInteger(kSaver, "ImageChangeTimes", 3));
    Open();
    window->ShowForMode();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->Panel().rbtMin->text(), "sec");
    ASSERT_TRUE(window->Panel().speImageChangeInterval->isEnabled());
    window->Panel().speImageChangeInterval->setFocus();
    // With the old text selected, the first key replaces it. Otherwise the digits would be added
    // to the 5.
    window->Panel().speImageChangeInterval->selectAll();
    // The keys arrive one by one: 7 is still a valid number of seconds, then 75 reaches a minute
    // and the box turns to 1 with the unit in minutes.
    QTest::keyClicks(window->Panel().speImageChangeInterval, "75");
    EXPECT_EQ(window->Settings().ImageChangeInterval, 1);
    EXPECT_FALSE(window->Settings().IntervalInSeconds);
    EXPECT_EQ(window->Panel().rbtMin->text(), "min");
    EXPECT_EQ(window->Panel().speImageChangeInterval->value(), 1);
    QTest::mouseClick(window->Panel().rbtTimes, Qt::LeftButton, {}, QPoint(6, 9));  // on the indicator
    EXPECT_TRUE(window->Settings().ImageChangeByTimes);
    EXPECT_EQ(window->Panel().speImageChangeInterval->maximum(), 99);
    // The box changes from the interval to the stored number of passes.
    EXPECT_EQ(window->Panel().speImageChangeInterval->value(), 3);
    window->Panel().speImageChangeInterval->selectAll();
    QTest::keyClicks(window->Panel().speImageChangeInterval, "1");
    EXPECT_EQ(window->Settings().ImageChangeTimes, 1);
    EXPECT_EQ(window->Panel().rbtTimes->text(), "time");
    // The first click on this button only goes back from passes to time and leaves the unit in
    // minutes. Only a click while it is already chosen changes the unit.
    QTest::mouseClick(window->Panel().rbtMin, Qt::LeftButton, {}, QPoint(6, 9));  // on the indicator
    EXPECT_FALSE(window->Settings().ImageChangeByTimes);
    EXPECT_EQ(window->Panel().speImageChangeInterval->value(), 1);
    QTest::mouseClick(window->Panel().rbtMin, Qt::LeftButton, {}, QPoint(6, 9));  // on the indicator
    EXPECT_TRUE(window->Settings().IntervalInSeconds) << "a second click toggles the unit";
    EXPECT_EQ(window->Panel().rbtMin->text(), "sec");
    // Cancel with changes asks; Cancel to the question keeps the panel.
    std::vector<std::string> asked;
    {
        // Lives only in this block, so it answers the question raised by Cancel and nothing after
        // it.
        const ScopedModalResponder responder([&](const ModalRequest& request) {
            asked.push_back(request.text);
            return ModalAnswer{kMessageResultCancel, {}};
        });
        QTest::mouseClick(window->Panel().sbtCancel, Qt::LeftButton);
    }
    EXPECT_EQ(asked, std::vector<std::string>{"Are you sure you want to exit\rand lose the new parameters?"});
    EXPECT_TRUE(window->isVisible());
}

// The filter combo's texts are replaced at each language change, which must not lose the chosen
// line. The stored code 3 shows English texts, yet choosing English stores 0, so going to French
// and back still leaves a change to apply.
TEST_F(ConfigurationPanel, SwitchingLanguagesKeepsTheChoicesAndWritesTheCode) {
    StoreList({Picture("a.jpg")});
    Registry registry;
    ASSERT_TRUE(registry.WriteInteger(kSaver, "Language", 3));
    ASSERT_TRUE(registry.WriteInteger(kSaver, "ImageChangeTimes", 1));
    Open();
    window->Panel().cbxStretchFilter->setCurrentIndex(4);
    window->Panel().cbxStretchFilterChange();
    EXPECT_EQ(window->Panel().sbtSelectImage->text(), "Select") << "German speaks English";
    EXPECT_EQ(window->Panel().rbtTimes->text(), "time");
    const int filter = window->Panel().cbxStretchFilter->currentIndex();
    const int orientation = window->Panel().rgOrientation->ItemIndex();
    window->Panel().cbxLanguage->setCurrentIndex(1);
    window->Panel().cbxLanguageChange();
    EXPECT_EQ(window->Panel().sbtSelectImage->text(), QString::fromUtf8("Sélection"));
    EXPECT_EQ(window->Panel().rbtTimes->text(), "fois");
    EXPECT_EQ(window->Panel().cbxStretchFilter->currentIndex(), filter);
    EXPECT_EQ(window->Panel().cbxStretchFilter->itemText(0), "Le plus proche");
    EXPECT_EQ(window->Panel().lblMapMark->alignment() & Qt::AlignRight, Qt::AlignRight);
    window->Panel().cbxLanguage->setCurrentIndex(0);
    window->Panel().cbxLanguageChange();
    EXPECT_EQ(window->Panel().cbxStretchFilter->currentIndex(), filter);
    EXPECT_EQ(window->Panel().rgOrientation->ItemIndex(), orientation);
    EXPECT_EQ(window->Panel().cbxStretchFilter->itemText(0), "Nearest");
    EXPECT_EQ(window->Panel().rbtTimes->text(), "time");
    EXPECT_TRUE(window->Panel().sbtApply->isEnabled()) << "3 became 0";
    QTest::mouseClick(window->Panel().sbtConfigurationComplete, Qt::LeftButton);
    // Read from the registry and not from the window, which proves that OK wrote the chosen code.
    EXPECT_EQ(registry.ReadInteger(kSaver, "Language"), 0);
}

// Compares a full dump of the saver's key before and after. A first Cancel without changes comes
// before the dump, since the sub-key it writes would otherwise look like a difference.
TEST_F(ConfigurationPanel, CancelLeavesTheStoreAsItWas) {
    StoreList({Picture("a.jpg"), Picture("b.jpg")});
    Open();
    window->Panel().sbtCancelClick();  // the first Cancel writes the version sub-key
    const std::string before = Dump(kSaver);
    Open();
    // Options and list are both changed, so neither may reach the store when the panel is left.
    window->Panel().chbExitOnMouseMove->click();
    window->Panel().chbHotKeysEnabled->click();
    window->Changes().WorkingList().pop_back();
    window->Panel().States().UpdateApplyButton();
    // Here OK agrees to lose the changes, so the panel really takes the path out.
    const ScopedModalResponder responder([](const ModalRequest&) { return ModalAnswer{kMessageResultOk, {}}; });
    window->Panel().sbtCancelClick();
    EXPECT_EQ(Dump(kSaver), before);
}

// The address is caught instead of opened. The checks look for parts of it, so they hold for any
// version number, and the space in the user code must arrive as %20.
TEST_F(ConfigurationPanel, WebUpdateOpensTheSitePageOfThisVersion) {
    Registry registry;
    ASSERT_TRUE(registry.WriteInteger(ProductKey("Lumivista"), "InternetConnection", 1));
    ASSERT_TRUE(registry.WriteString(ProductKey("Lumivista"), "UserCode", "u 1"));
    Open();
    EXPECT_FALSE(window->Panel().sbtHomePage->isHidden());
    std::vector<std::string> opened;
    // Takes the place of the desktop's opener for the whole process and hands back the former one,
    // which has to be put back.
    const DesktopOpener previous = SetDesktopOpener([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    QTest::mouseClick(window->Panel().sbtHomePage, Qt::LeftButton);
    window->Help().OpenSubmitPage();
    // Put back before the assertions: a failing ASSERT leaves the test at once and would skip this
    // line.
    SetDesktopOpener(previous);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0].find("/?ver="), std::string::npos) << opened[0];
    EXPECT_NE(opened[0].find("&prog=scr&lang=en&usercode=u%201"), std::string::npos) << opened[0];
    EXPECT_NE(opened[1].find("?subsite=submit&prog=scr&lang=en"), std::string::npos) << opened[1];
}

// The counterpart of the test above: the value 1 shows the button, 2 hides it.
TEST_F(ConfigurationPanel, WithoutFullInternetThereIsNoWebUpdate) {
    ASSERT_TRUE(Registry().WriteInteger(ProductKey("Lumivista"), "InternetConnection", 2));
    Open();
    EXPECT_TRUE(window->Panel().sbtHomePage->isHidden());
}

}  // namespace
}  // namespace lmv::test
