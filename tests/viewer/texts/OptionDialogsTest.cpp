// The option dialogs by themselves: conversions, factory settings, and the
// values they keep and hand back.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "CaptionFit.h"
#include "platform/ModalResponder.h"
#include "viewer/help/HelpDisplayOptions_fm.h"
#include "viewer/options/DefaultValues_fm.h"
#include "viewer/options/LogoRatioOptions_fm.h"
#include "viewer/options/TitleOptions_fm.h"
#include "viewer/texts/InterfaceCaptions.h"

namespace lmv {
namespace {

// The colour is packed with red in the low byte, so 255, 255, 0 becomes 0x00FFFF. The rows sit
// close to the turning points: 120, 120, 140 sums to 380 and gets a white shadow, 128, 127, 127
// sums to 382 and gets a black one. Red 191 or green 171 alone is enough for black, while 190 and
// 170 together still give white, and full blue gives white too.
TEST(TitleShadowColor, BlackOnLightTitlesWhiteOnDarkOnes) {
    struct Case {
        int red, green, blue;
        int shadow;
    };
    for (const Case& c : {Case{255, 255, 0, 0x000000}, {0, 0, 255, 0xFFFFFF}, {120, 120, 140, 0xFFFFFF},
                          {128, 127, 127, 0x000000}, {191, 0, 0, 0x000000}, {190, 170, 0, 0xFFFFFF},
                          {0, 171, 0, 0x000000}})
        EXPECT_EQ(TitleShadowColor(c.red | (c.green << 8) | (c.blue << 16)), c.shadow)
            << c.red << "," << c.green << "," << c.blue;
}

// The combo box lists the filters in another order than their stored numbers, so each direction
// has its own conversion. Going there and back must return the same filter, or opening the dialog
// and pressing OK would change the setting.
TEST(DefaultValueConversions, StretchFilterListAndAutoReverseItems) {
    // Indexed by the stored filter, giving its place in the list: filter 2 stands at index 3 and
    // filter 6 at index 4.
    const int listOfFilter[] = {0, 1, 3, 2, 5, 6, 4};
    for (int filter = 0; filter < 7; ++filter) {
        EXPECT_EQ(StretchFilterToComboIndex(filter), listOfFilter[filter]) << filter;
        EXPECT_EQ(ComboIndexToStretchFilter(StretchFilterToComboIndex(filter)), filter) << filter;
    }
    // Numbers outside 0 to 6 fall back to one and the same filter in both directions: index 3 is
    // the place of filter 2.
    for (int outside : {-1, 7, 99}) {
        EXPECT_EQ(StretchFilterToComboIndex(outside), 3);
        EXPECT_EQ(ComboIndexToStretchFilter(outside), 2);
    }
    EXPECT_EQ(AutoReverseToIndex(0), 1);  // Off
    EXPECT_EQ(AutoReverseToIndex(2), 0);  // Auto
    EXPECT_EQ(IndexToAutoReverse(2), 1);  // On
    // With 0 at item 1, 1 at item 2 and 2 at item 0, the round trip covers the three values.
    for (int value = 0; value < 3; ++value) EXPECT_EQ(IndexToAutoReverse(AutoReverseToIndex(value)), value);
}

// Each test gets a fresh dialog without a parent. The helpers look controls up by object name, so
// renaming a control in the dialog makes them return null here.
class DefaultValuesDialog : public ::testing::Test {
protected:
    TfrmDefaultValues dialog{nullptr};
    QToolButton* Factory() { return dialog.findChild<QToolButton*>("sbtDefault"); }
    QSpinBox* Spin(const char* name) { return dialog.findChild<QSpinBox*>(name); }
};

// The button follows the shown values, not the stored ones: editing the spin box enables it
// without OK being pressed.
TEST_F(DefaultValuesDialog, TheFactoryButtonIsEnabledOnlyAwayFromTheFactorySettings) {
    dialog.SetDefaultValues(kFactoryDefaultValues, {1920, 1080});
    EXPECT_TRUE(dialog.IsFactoryDefaultValues());
    EXPECT_FALSE(Factory()->isEnabled());
    Spin("speScrollTimer")->setValue(11);
    EXPECT_TRUE(Factory()->isEnabled());
    // QToolButton::click does nothing on a disabled button, so the edit above must come first for
    // this to restore anything.
    Factory()->click();
    EXPECT_TRUE(dialog.IsFactoryDefaultValues());
    // Index 3 is filter 2 in list order, the factory filter.
    EXPECT_EQ(dialog.findChild<QComboBox*>("cbxStretchFilter")->currentIndex(), 3);
}

// Values go in as stored numbers, are shown by item position and come back as stored numbers. The
// dialog keeps a copy that OK replaces with what is shown; DefaultValuesChanged compares the two.
TEST_F(DefaultValuesDialog, ShowsAndReturnsTheValuesThroughTheirItemOrders) {
    TDefaultPictureValues given;
    given.AutoReverse = 0;
    given.StretchFilter = 6;
    dialog.SetDefaultValues(given, {1920, 1080});
    auto* reverse = dialog.findChild<QGroupBox*>("rgAutoReverse");
    // The radio buttons are taken in child order, which has to match the item index: stored value
    // 0 is item 1.
    EXPECT_TRUE(reverse->findChildren<QRadioButton*>()[1]->isChecked());  // Off
    EXPECT_EQ(dialog.findChild<QComboBox*>("cbxStretchFilter")->currentIndex(), 4);  // Mitchell
    reverse->findChildren<QRadioButton*>()[2]->setChecked(true);                    // On
    EXPECT_TRUE(dialog.DefaultValuesChanged());
    dialog.findChild<QToolButton*>("sbtOk")->click();
    EXPECT_EQ(dialog.DefaultValues().AutoReverse, 1);
    EXPECT_EQ(dialog.DefaultValues().StretchFilter, 6);
    // OK has made the shown values the kept ones, so the same question that was true before the
    // click is now false.
    EXPECT_FALSE(dialog.DefaultValuesChanged());

    // An unknown filter is shown as index 3, and OK reads that position back as filter 2, so 42
    // does not survive the dialog.
    given.StretchFilter = 42;
    dialog.SetDefaultValues(given, {1920, 1080});
    dialog.findChild<QToolButton*>("sbtOk")->click();
    EXPECT_EQ(dialog.DefaultValues().StretchFilter, 2);
}

// The screen size passed in sets both the upper limit of the spin boxes and how many digits can be
// typed: 1366 allows four, 768 three. A width of 5000 is cut to 1366.
TEST_F(DefaultValuesDialog, ImageSizesReachUpToTheVirtualScreen) {
    TDefaultPictureValues given;
    given.ImageWidth = 5000;
    dialog.SetDefaultValues(given, {1366, 768});
    EXPECT_EQ(Spin("speImageWidth")->maximum(), 1366);
    EXPECT_EQ(Spin("speImageWidth")->value(), 1366);
    EXPECT_EQ(Spin("speImageWidth")->findChild<QLineEdit*>()->maxLength(), 4);
    EXPECT_EQ(Spin("speImageHeight")->findChild<QLineEdit*>()->maxLength(), 3);
    // What the dialog shows is what it keeps: OK without a change is no change.
    EXPECT_FALSE(dialog.DefaultValuesChanged());
}

// One click or one key press answers the help mode and ends it. A click shows the paragraph of the
// control under it, a letter key the one for the dialog as a whole.
TEST_F(DefaultValuesDialog, ContextHelpShowsTheParagraphOfTheControlClickedOrOfTheKey) {
    std::vector<std::string> shown;
    dialog.ShowHelp = [&](const char* label) { shown.push_back(label); };
    dialog.SetContextHelpAvailable(true);
    dialog.SetDefaultValues(kFactoryDefaultValues, {1920, 1080});
    dialog.show();
    auto* timer = Spin("speScrollTimer");
    // HelpLabelAt and the click below take positions in the dialog's coordinates, so the centre of
    // the spin box is converted from its own.
    const QPoint onTimer = timer->mapTo(&dialog, timer->rect().center());
    EXPECT_STREQ(dialog.HelpLabelAt(onTimer), "lblHelp209");
    EXPECT_EQ(dialog.HelpLabelAt(QPoint(200, 390)), nullptr);  // between the controls
    dialog.SetContextHelpActive(true);
    // The panel holding the controls is disabled for as long as the mode lasts; seeing it enabled
    // again is how the test knows that the mode has ended.
    EXPECT_FALSE(dialog.findChild<QWidget*>("pnlDisableControls")->isEnabled());
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, onTimer);
    EXPECT_TRUE(dialog.findChild<QWidget*>("pnlDisableControls")->isEnabled());
    // The click has used up the mode, so it is entered again for the key.
    dialog.SetContextHelpActive(true);
    QTest::keyClick(&dialog, Qt::Key_A);
    EXPECT_EQ(shown, (std::vector<std::string>{"lblHelp209", "lblHelp850"}));
}

// In context help the dialog's own buttons explain themselves or only end the
// mode: none of them acts.
TEST_F(DefaultValuesDialog, InContextHelpItsButtonsShowTheirParagraphInsteadOfActing) {
    // A colour dialog that opened anyway would be answered at once.
    const ScopedModalResponder refuse([](const ModalRequest&) { return ModalAnswer{QDialog::Rejected, {}}; });
    std::vector<std::string> shown;
    dialog.ShowHelp = [&](const char* label) { shown.push_back(label); };
    dialog.SetContextHelpAvailable(true);
    dialog.SetDefaultValues(kFactoryDefaultValues, {1920, 1080});
    dialog.show();
    // Moving one value off the factory settings enables the factory button. Otherwise its click
    // could change nothing and its row would prove nothing.
    Spin("speScrollTimer")->setValue(11);
    struct Case {
        const char* button;
        const char* label;  // none: the mode only ends
    };
    // Taken after the edit, so a reset to the factory settings or a toggled check box shows up as
    // a difference.
    const TDefaultPictureValues before = dialog.ShownValues();
    for (const Case& c : {Case{"sbtDefault", "lblHelp680"}, {"sbtContextHelp", "lblHelp730"}, {"sbtOk", nullptr},
                          {"sbtCancel", nullptr}, {"chbAutoScroll", "lblHelp202"}, {"sbtBackgroundColor", "lblHelp652"}}) {
        // Emptied for each row, since the comparison below expects at most the one label of this
        // row.
        shown.clear();
        QTest::mouseClick(dialog.findChild<QToolButton*>("sbtContextHelp"), Qt::LeftButton);
        // If the mode had not started, the next click would act for real and the later checks
        // would mislead, so the test stops here.
        ASSERT_TRUE(dialog.findChild<QToolButton*>("sbtContextHelp")->isChecked()) << c.button;
        QTest::mouseClick(dialog.findChild<QWidget*>(c.button), Qt::LeftButton, {}, QPoint(6, 6));
        // A row without a label expects an empty list: OK and Cancel show no paragraph and do not
        // close the dialog either.
        EXPECT_EQ(shown, c.label ? std::vector<std::string>{c.label} : std::vector<std::string>{}) << c.button;
        EXPECT_FALSE(dialog.findChild<QToolButton*>("sbtContextHelp")->isChecked()) << c.button;
        EXPECT_TRUE(dialog.findChild<QWidget*>("pnlDisableControls")->isEnabled()) << c.button;
        EXPECT_TRUE(dialog.isVisible()) << c.button << " closed the dialog";
        EXPECT_TRUE(dialog.ShownValues() == before) << c.button << " changed the values";
    }
    // Out of the mode the factory button acts again.
    QTest::mouseClick(Factory(), Qt::LeftButton);
    // The same click that left the timer at 11 inside the mode now puts the factory value back.
    EXPECT_TRUE(dialog.IsFactoryDefaultValues());
}

// With "Desktop width" checked the width edit is off; Enter is still OK.
TEST(HelpDisplayOptionsDialog, EnterIsOkWhileTheDesktopWidthIsChecked) {
    TfrmHelpDisplayOptions dialog(nullptr);
    dialog.SetHelpDisplayWidth(800);
    dialog.SetHelpDisplayDesktopWidth(true);
    dialog.show();
    // The check box gets the focus, so Enter arrives at a control that is neither the width edit
    // nor a button.
    dialog.chbDesktopWidth->setFocus();
    QTest::keyClick(dialog.chbDesktopWidth, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    // Accepting has hidden the dialog, so it is shown again before Escape is tried from the same
    // check box.
    dialog.show();
    QTest::keyClick(dialog.chbDesktopWidth, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// The margins are held in tenths: 3 is shown as 0.3, and a typed 150 would be 1500 but is held at
// 999, shown as 99.9. The ratio is held in whole units and is at least 1, so 0.4 becomes 1.
TEST(LogoDialog, MarginsAndRatioComeIntoRangeAndTheRemoveButtonRestores) {
    TfrmLogoRatioOptions dialog(nullptr);
    dialog.RemoveCaption = "Remove";
    dialog.RestoreCaption = "Restore";
    dialog.SetLogoFilename("/pictures/logo.bmp");
    dialog.SetLogoAutoSizeChecked(true);
    dialog.SetLogoRatioValue(10);
    dialog.SetLogoXMarginValue(3);
    dialog.SetLogoYMarginValue(4);
    EXPECT_TRUE(dialog.IsLogoFactorySetting());
    EXPECT_EQ(dialog.findChild<QLineEdit*>("edtLogoXMargin")->text(), "0.3");
    // The edit shows the bare file name, while LogoFilename keeps the whole path that the restore
    // step below needs.
    EXPECT_EQ(dialog.findChild<QLineEdit*>("edtLogoFilename")->text(), "logo.bmp");
    dialog.findChild<QLineEdit*>("edtLogoXMargin")->setText("150");
    dialog.findChild<QLineEdit*>("edtLogoRatioValue")->setText("0.4");
    dialog.findChild<QLineEdit*>("edtLogoYMargin")->setText(".");
    // setText involves no click into an edit, so the validation is called directly.
    dialog.ValidateLogoValues();
    EXPECT_EQ(dialog.LogoXMargin, 999);
    EXPECT_EQ(dialog.findChild<QLineEdit*>("edtLogoXMargin")->text(), "99.9");
    EXPECT_EQ(dialog.LogoRatio, 1);
    EXPECT_EQ(dialog.LogoYMargin, 4);  // no number: the previous value again
    EXPECT_FALSE(dialog.IsLogoFactorySetting());

    auto* remove = dialog.findChild<QToolButton*>("sbtRemoveLogoFilename");
    EXPECT_EQ(remove->text(), "Remove");
    // The first click empties LogoFilename but the dialog remembers the path; the second click
    // brings it back, and the caption tells which of the two comes next.
    remove->click();
    EXPECT_TRUE(dialog.LogoFilename.empty());
    EXPECT_EQ(remove->text(), "Restore");
    remove->click();
    EXPECT_EQ(dialog.LogoFilename, "/pictures/logo.bmp");
}

// In both languages every control stands whole, apart from the others and
// clear of the window's edges.
TEST(LogoDialog, ItsControlsStandApartAndClearOfTheEdges) {
    constexpr int kEdge = 6;
    for (int language : {0, 1}) {
        TfrmLogoRatioOptions dialog(nullptr);
        for (const TControlCaption& row : ControlCaptions(language)) {
            // The table has rows for other windows too. string_view compares the characters, where
            // comparing the bare pointers would not.
            if (std::string_view(row.window) != "frmLogoRatioOptions") continue;
            if (QObject* control = dialog.findChild<QObject*>(row.control))
                ApplyControlCaption(*control, row.role, QString::fromUtf8(row.text));
        }
        dialog.RemoveCaption = QString::fromUtf8(LogoButtonCaptions(language).remove);
        dialog.SetLogoFilename("/pictures/logo.bmp");
        dialog.SetLogoAutoSizeChecked(true);
        dialog.show();
        // Positions and sizes are read after the window is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // Comparing with an empty string makes a failure print the names of the controls
        // concerned.
        EXPECT_EQ(test::Joined(test::MisplacedControls(&dialog)), "") << language;
        EXPECT_EQ(test::Joined(test::CutCaptions(&dialog)), "") << language;
        // Only direct children are visited because geometry is relative to the parent, and just
        // for these is that the dialog itself.
        for (const QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!control->isVisible()) continue;
            const QRect room = dialog.rect().adjusted(kEdge, kEdge, -kEdge, -kEdge);
            EXPECT_TRUE(room.contains(control->geometry()))
                << language << " " << control->objectName().toStdString() << " within " << kEdge << " px of an edge";
        }
    }
}

// A click into any of the number edits, or into the file name, brings the
// three numbers into range before anything else is typed.
TEST(LogoDialog, AClickIntoAnEditValidatesTheThreeNumbers) {
    TfrmLogoRatioOptions dialog(nullptr);
    dialog.SetLogoAutoSizeChecked(true);
    dialog.show();
    for (const char* clicked : {"edtLogoRatioValue", "edtLogoXMargin", "edtLogoYMargin", "edtLogoFilename"}) {
        // Set anew in each round, since the previous one left 50 and 99.9 behind and the "." needs
        // 4 as the value to return to.
        dialog.SetLogoRatioValue(10);
        dialog.SetLogoXMarginValue(3);
        dialog.SetLogoYMarginValue(4);
        dialog.findChild<QLineEdit*>("edtLogoRatioValue")->setText("75");
        dialog.findChild<QLineEdit*>("edtLogoXMargin")->setText("150");
        dialog.findChild<QLineEdit*>("edtLogoYMargin")->setText(".");
        // The click alone must do it: 75 comes down to 50, the upper end of the ratio, 150 to
        // 99.9, and "." returns to 0.4.
        QTest::mouseClick(dialog.findChild<QLineEdit*>(clicked), Qt::LeftButton);
        EXPECT_EQ(dialog.LogoRatio, 50) << clicked;
        EXPECT_EQ(dialog.findChild<QLineEdit*>("edtLogoRatioValue")->text(), "50") << clicked;
        EXPECT_EQ(dialog.findChild<QLineEdit*>("edtLogoXMargin")->text(), "99.9") << clicked;
        EXPECT_EQ(dialog.findChild<QLineEdit*>("edtLogoYMargin")->text(), "0.4") << clicked;
    }
}

}  // namespace
}  // namespace lmv
