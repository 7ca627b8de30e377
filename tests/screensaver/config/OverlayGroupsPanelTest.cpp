// The panel's title-and-logo and bubbles groups: the logo layout, the
// factory buttons, the logo's name, the title colour and what Apply makes
// of them.
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "../app/SaverWindows.h"
#include "Fixtures.h"
#include "RecordingScreenSaverControl.h"
#include "TestEnvironment.h"
#include "platform/ModalResponder.h"
#include "platform/Registry.h"
#include "screensaver/app/Panorama_fm.h"
#include "screensaver/config/BubblesGroup.h"
#include "screensaver/config/ConfigurationPanel.h"
#include "screensaver/config/TitleLogoGroup.h"
#include "shared/ColourChoice.h"

namespace lmv::test {
namespace {

// Drives the panel inside a saver window made with "/c" and follows a change from the control to
// the window's settings, to the Apply button and, once applied, to the registry. The starting
// values are written to the registry before the window is made. The panel stays disabled until the
// missing-pictures question has been dealt with, so a test that works the controls calls Open, and
// the one about the waiting state calls Make alone. Modal dialogs are answered by responders that
// the tests install.
const std::string kSaver = ScreenSaverKey("Lumivista");

// Takes the colour from the sample's palette instead of from painted pixels, so it also works
// while the window has not been shown.
QColor Fill(const QWidget* sample) { return sample->palette().color(QPalette::Window); }

// The recording control is declared before the window, so the window is destroyed first and the
// control is in place for its whole life. Title and Bubbles go through the window and may be
// called only after Make or Open.
class OverlayGroups : public testing::Test {
protected:
    // The panel over a picture with a title at the top left, as made before
    // the missing-pictures question; Open also lets that question pass.
    void Make(bool bubblesEnabled) {
        Registry registry;
        const auto picture = TestFolder() / "p.jpg";
        // The file is really written because its path is stored as the current picture and Open
        // runs the check for missing pictures.
        WriteBytes(picture, "picture");
        ASSERT_TRUE(registry.WriteString(kSaver, "ImageFileName", picture.string()));
        ASSERT_TRUE(registry.WriteInteger(kSaver, "TitleDisplay", 1));
        ASSERT_TRUE(registry.WriteBool(kSaver, "BubblesEnabled", bubblesEnabled));
        window = MakeSaverWindow("/c");
    }
    void Open(bool bubblesEnabled) {
        Make(bubblesEnabled);
        window->AskRemoveMissingImages();
    }
    void ChooseTitleItem(int item) {
        // Setting the index in code is not a choice by the user, for which alone QComboBox sends
        // its activated signal, so the handler is called by hand.
        Title().cbxTitle->setCurrentIndex(item);
        Title().cbxTitleChange();
    }
    void ChoosePosition(int item) {
        Title().cbxTitleDisplay->setCurrentIndex(item);
        Title().cbxTitleDisplayChange();
    }
    TTitleLogoGroup& Title() { return window->Panel().TitleGroup(); }
    TBubblesGroup& Bubbles() { return window->Panel().BubblesGroup(); }
    ScopedRecordingScreenSaverControl control;
    std::unique_ptr<TfrmScreenSaver> window;
};

TEST_F(OverlayGroups, TheLogoModeShowsItsControlsAndTheFactoryButtonFollowsItsValues) {
    Open(false);
    EXPECT_EQ(Title().gbxTitleDisplay->height(), 43);
    // The window is never shown in this test, so isVisible would be false for every control.
    // isVisibleTo asks whether the control would show if the group box did.
    EXPECT_FALSE(Title().sbtLogoName->isVisibleTo(Title().gbxTitleDisplay));
    ChooseTitleItem(1);
    EXPECT_TRUE(window->Settings().LogoDisplay);
    EXPECT_EQ(Title().gbxTitleDisplay->height(), 77) << "at once, without waiting for the fold timer";
    EXPECT_TRUE(Title().tmrLogoDisplay->isActive());
    for (QWidget* logo : std::initializer_list<QWidget*>{Title().sbtLogoName, Title().chbLogoAutoSize,
                                                         Title().speLogoRatio, Title().sbtLogoDefaultValues,
                                                         Title().speLogoXMargin, Title().speLogoYMargin})
        EXPECT_TRUE(logo->isVisibleTo(Title().gbxTitleDisplay)) << logo->objectName().toStdString();
    for (QWidget* title : std::initializer_list<QWidget*>{Title().cbxTitleFontSize, Title().sbtTitleColor,
                                                          Title().shpTitleColor, Title().chbTitleShadow})
        EXPECT_FALSE(title->isVisibleTo(Title().gbxTitleDisplay)) << title->objectName().toStdString();
    EXPECT_FALSE(Title().sbtRemoveName->isVisibleTo(Title().gbxTitleDisplay)) << "no logo named yet";
    // The logo mode also moves and resizes controls that both modes share, so their places are
    // checked as well as their visibility.
    EXPECT_EQ(Title().chbShow360->x(), 229);
    EXPECT_EQ(Title().cbxTitle->width(), 56);
    EXPECT_EQ(Title().cbxTitleDisplay->x(), 113);
    EXPECT_EQ(Title().cbxTitleDisplay->width(), 108);
    EXPECT_FALSE(Title().sbtLogoDefaultValues->isEnabled()) << "the factory values are set";
    EXPECT_TRUE(window->Panel().sbtApply->isEnabled());

    // A spin box reports a value set in code as it does a typed one, so no handler has to be
    // called here.
    Title().speLogoRatio->setValue(25);
    EXPECT_EQ(window->Settings().LogoRatio, 25);
    EXPECT_TRUE(Title().sbtLogoDefaultValues->isEnabled());
    Title().speLogoYMargin->setValue(9);
    Title().chbLogoAutoSize->click();
    EXPECT_FALSE(window->Settings().LogoAutoSize);
    EXPECT_FALSE(Title().speLogoRatio->isEnabled()) << "no ratio without automatic size";
    EXPECT_TRUE(Title().speLogoXMargin->isEnabled()) << "the margins follow Auto size's own state";
    // Ratio, vertical margin and automatic size all differ by now, so one click has to bring back
    // the whole set: automatic size on, 10, 3 and 4.
    Title().sbtLogoDefaultValues->click();
    EXPECT_TRUE(window->Settings().LogoAutoSize);
    EXPECT_TRUE(Title().chbLogoAutoSize->isChecked());
    EXPECT_TRUE(Title().speLogoRatio->isEnabled());
    EXPECT_EQ(Title().speLogoRatio->value(), 10);
    EXPECT_EQ(Title().speLogoXMargin->value(), 3);
    EXPECT_EQ(window->Settings().LogoYMargin, 4);
    EXPECT_FALSE(Title().sbtLogoDefaultValues->isEnabled());

    ChooseTitleItem(0);
    EXPECT_EQ(Title().gbxTitleDisplay->height(), 43);
    EXPECT_FALSE(Title().tmrLogoDisplay->isActive());
    EXPECT_TRUE(Title().cbxTitleFontSize->isVisibleTo(Title().gbxTitleDisplay));
    EXPECT_FALSE(Title().sbtLogoName->isVisibleTo(Title().gbxTitleDisplay));
    // Apply compares values with those at opening. The logo values were already the factory ones
    // then, so the factory button and the return to title mode undo every change.
    EXPECT_FALSE(window->Panel().sbtApply->isEnabled()) << "back to what the panel opened with";
}

TEST_F(OverlayGroups, TheLogoNameTakesAnExistingFileRemembersItsFolderAndTheStruckOutNameRemovesIt) {
    Open(false);
    ChooseTitleItem(1);
    const auto logos = TestFolder() / "logos";
    std::filesystem::create_directories(logos);
    const auto logo = logos / "Corner mark.jpg";
    WriteBytes(logo, "picture");
    // The responder reads this by reference, so a later step can change the file the dialog
    // returns.
    std::string answer = logo.string();
    std::vector<ModalRequest> asked;
    const ScopedModalResponder responder([&](const ModalRequest& request) {
        asked.push_back(request);
        return ModalAnswer{QDialog::Accepted, answer};
    });

    Title().sbtLogoName->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, modal_kind::kOpenFile);
    EXPECT_EQ(window->Settings().LogoFilename, logo.string());
    EXPECT_EQ(window->Settings().LastLogoPath, logos.string());
    EXPECT_EQ(Title().sbtLogoName->toolTip(), "Corner mark") << "the name without folder and extension";
    EXPECT_TRUE(Title().sbtRemoveName->isVisibleTo(Title().gbxTitleDisplay));
    EXPECT_TRUE(Title().sbtRemoveName->isEnabled());
    window->Panel().sbtApply->click();
    EXPECT_EQ(Registry().ReadString(kSaver, "LogoFilename"), logo.string());

    Title().sbtLogoName->click();
    ASSERT_EQ(asked.size(), 2u);
    // For a file dialog the request's text carries the path it starts from.
    EXPECT_EQ(asked[1].text, logo.string()) << "the next choice starts on the logo";

    Title().sbtRemoveName->click();
    EXPECT_TRUE(window->Settings().LogoFilename.empty());
    EXPECT_TRUE(Title().sbtLogoName->toolTip().isEmpty());
    EXPECT_FALSE(Title().sbtRemoveName->isVisibleTo(Title().gbxTitleDisplay));
    // Apply stored the logo a few steps earlier, so an empty name is now a difference from the
    // applied state.
    EXPECT_TRUE(window->Panel().sbtApply->isEnabled());

    // The dialog is accepted here too; it is the missing file that leaves the name empty, not a
    // cancelled choice.
    answer = (logos / "gone.jpg").string();
    Title().sbtLogoName->click();
    EXPECT_TRUE(window->Settings().LogoFilename.empty()) << "a file that is not there names no logo";
    EXPECT_EQ(window->Settings().LastLogoPath, logos.string());
    EXPECT_FALSE(Title().sbtRemoveName->isVisibleTo(Title().gbxTitleDisplay));
}

TEST_F(OverlayGroups, ThePositionNoneTakesTheTitleControlsAndHotKeysKeepTheMark) {
    Open(false);
    ChoosePosition(0);
    for (QWidget* off : std::initializer_list<QWidget*>{Title().cbxTitleFontSize, Title().sbtTitleColor,
                                                        Title().chbTitleShadow, Title().chbShow360})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    // With None the samples take the button colour and so blend into the panel, rather than
    // showing colours that have no use.
    const QColor face = window->palette().color(QPalette::Button);
    EXPECT_EQ(Fill(Title().shpTitleColor), face);
    EXPECT_EQ(Fill(Title().shpTitleShadow), face);
    window->Panel().chbHotKeysEnabled->click();
    EXPECT_TRUE(Title().chbShow360->isEnabled()) << "hot keys keep the 360 mark";
    // The hot keys bring back the 360 mark alone; the title's own controls still wait for a
    // position.
    EXPECT_FALSE(Title().cbxTitleFontSize->isEnabled());

    ChoosePosition(2);
    EXPECT_TRUE(Title().cbxTitleFontSize->isEnabled());
    EXPECT_TRUE(Title().sbtTitleColor->isEnabled());
    window->Panel().sbtApply->click();
    EXPECT_EQ(Registry().ReadInteger(kSaver, "TitleDisplay"), 2);
}

// The colour dialog answered for real: navy typed into its HTML field.
TEST_F(OverlayGroups, TheTitleColourFromTheColourDialogFillsItsSamplesAndApplyStoresIt) {
    Open(false);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The shadow must be on, because without it the second sample would show the title colour and
    // the black expected below would be wrong.
    ASSERT_TRUE(window->Settings().TitleShadow);
    EXPECT_EQ(Fill(Title().shpTitleColor), QColor(Qt::yellow)) << "the stored colour, yellow";
    EXPECT_EQ(Fill(Title().shpTitleShadow), QColor(Qt::black)) << "yellow: a black shadow";
    bool shown = false;
    const ScopedModalResponder responder([&](const ModalRequest& request) {
        EXPECT_EQ(request.kind, "colour");
        auto* dialog = qobject_cast<QColorDialog*>(request.window);
        if (dialog == nullptr) return ModalAnswer{QDialog::Rejected, ""};
        // Asks for Qt's own dialog, since the platform's would have no child widgets to search for
        // the HTML field.
        dialog->setOption(QColorDialog::DontUseNativeDialog);
        dialog->show();
        shown = QTest::qWaitForWindowExposed(dialog);
        QLineEdit* html = nullptr;
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
            if (edit->text().startsWith('#')) html = edit;
        if (html == nullptr) return ModalAnswer{QDialog::Rejected, ""};
        html->selectAll();
        QTest::keyClicks(html, "#000080");
        QTest::keyClick(html, Qt::Key_Return);
        // The Return key has ended the dialog by now, so its own result and colour are passed on
        // instead of made-up ones.
        return ModalAnswer{dialog->result(), dialog->currentColor().name().toStdString()};
    });
    QTest::mouseClick(Title().sbtTitleColor, Qt::LeftButton);
    EXPECT_TRUE(shown);
    // Stored colours keep blue in the highest byte: #000080 has red 0, green 0 and blue 0x80,
    // which gives 0x800000.
    EXPECT_EQ(window->Settings().TitleColor, 0x800000);
    EXPECT_EQ(Fill(Title().shpTitleColor), QColor(0, 0, 128));
    EXPECT_EQ(Fill(Title().shpTitleShadow), QColor(Qt::white)) << "navy: a white shadow";

    Title().chbTitleShadow->click();
    EXPECT_EQ(Fill(Title().shpTitleShadow), QColor(0, 0, 128)) << "without a shadow it shows the colour";
    Title().chbTitleShadow->click();

    window->Panel().sbtApply->click();
    EXPECT_EQ(Registry().ReadInteger(kSaver, "TitleColor"), 0x800000);
    window->EndNow();
}

TEST_F(OverlayGroups, ACancelledColourDialogKeepsTheColour) {
    Open(false);
    const ScopedModalResponder responder(
        [](const ModalRequest&) { return ModalAnswer{QDialog::Rejected, "#000080"}; });
    Title().sbtTitleColor->click();
    EXPECT_EQ(Fill(Title().shpTitleColor), QColor(Qt::yellow));
    EXPECT_FALSE(window->Panel().sbtApply->isEnabled());
}

// The panel is made disabled until the missing-pictures question is over;
// the title group's states meanwhile are those of a set picture.
TEST_F(OverlayGroups, TheTitleGroupKeepsAPictureStatesWhileThePanelIsDisabled) {
    // Make alone stops before the missing-pictures question, which is the state this test is
    // about.
    Make(false);
    ASSERT_FALSE(window->Panel().pnlParameters->isEnabled());
    // isEnabled would be false for everything inside a disabled panel. isEnabledTo looks only at
    // the states below that panel, so it shows what the group itself has set.
    EXPECT_TRUE(Title().cbxTitleFontSize->isEnabledTo(window->Panel().pnlParameters));
    EXPECT_TRUE(Title().sbtTitleColor->isEnabledTo(window->Panel().pnlParameters));
    EXPECT_EQ(Fill(Title().shpTitleColor), ColourFromStored(window->Settings().TitleColor));
}

TEST_F(OverlayGroups, ShownForRealTheBubblesGroupOpensAndItsFactoryButtonFollows) {
    Open(true);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(Bubbles().grpBubbles->isVisible());
    // 30 and, after the click, 235 are the group's folded and unfolded heights; the click reaches
    // the second at once although the timer is running.
    EXPECT_EQ(Bubbles().grpBubbles->height(), 30);
    EXPECT_EQ(window->Panel().chbAutoScrollOff->x(), 220) << "the run options make room for the group";
    EXPECT_FALSE(Bubbles().btnBubblesDefaultValues->isEnabled());
    // Aims at the box at the left edge, since a check box takes clicks only on its box and label
    // and the middle of a wide one may miss both.
    QTest::mouseClick(Bubbles().chbBubbles, Qt::LeftButton, {}, QPoint(6, Bubbles().chbBubbles->height() / 2));
    EXPECT_TRUE(window->Settings().Bubbles);
    EXPECT_EQ(Bubbles().grpBubbles->height(), 235);
    EXPECT_TRUE(Bubbles().shpBubblesBevel->isVisible()) << "the group reaches the bottom bevel";
    EXPECT_TRUE(Bubbles().tmrBubblesSetup->isActive());
    Bubbles().tbBubblesCount->setFocus();
    // End moves the slider to the end of its range, here 10, away from the factory value 3, which
    // enables the factory button.
    QTest::keyClick(Bubbles().tbBubblesCount, Qt::Key_End);
    EXPECT_EQ(window->Settings().BubblesCount, 10);
    EXPECT_TRUE(Bubbles().btnBubblesDefaultValues->isEnabled());
    QTest::mouseClick(Bubbles().btnBubblesDefaultValues, Qt::LeftButton);
    EXPECT_EQ(window->Settings().BubblesCount, 3);
    EXPECT_FALSE(Bubbles().btnBubblesDefaultValues->isEnabled());
    QTest::mouseClick(Bubbles().chbRefreshBubbles, Qt::LeftButton, {},
                      QPoint(6, Bubbles().chbRefreshBubbles->height() / 2));
    EXPECT_FALSE(window->Settings().RefreshBubbles);
    EXPECT_TRUE(Bubbles().btnBubblesDefaultValues->isEnabled()) << "refresh off is not the factory setting";
    window->Panel().sbtApply->click();
    EXPECT_EQ(Registry().ReadInteger(kSaver, "Bubbles"), 1);
    // The count went to 10 and back before Apply, so 3 is stored; only the group's own switch and
    // the refresh setting differ from the start.
    EXPECT_EQ(Registry().ReadInteger(kSaver, "BubblesCount"), 3);
    EXPECT_EQ(Registry().ReadBool(kSaver, "RefreshBubbles"), false);
    window->EndNow();
}

TEST_F(OverlayGroups, WithoutTheFeatureTheBubblesGroupStaysAwayAndNothingIsStored) {
    Open(false);
    EXPECT_FALSE(Bubbles().grpBubbles->isVisibleTo(window->Panel().pnlParameters));
    EXPECT_NE(window->Panel().chbAutoScrollOff->x(), 220) << "the run options keep their own places";
    Bubbles().chbBubbles->setChecked(true);
    // A hidden group cannot be clicked, so the box is set and its handler called directly. Even
    // then the settings must stay as they are and Apply must stay disabled.
    Bubbles().chbBubblesClick();
    Bubbles().tbBubblesSize->setValue(1);
    EXPECT_FALSE(window->Settings().Bubbles);
    // The slider itself did move to 1, so a different value in the settings shows that the change
    // was not taken over.
    EXPECT_NE(window->Settings().BubblesSize, 1);
    EXPECT_FALSE(window->Panel().sbtApply->isEnabled());
}

}  // namespace
}  // namespace lmv::test
