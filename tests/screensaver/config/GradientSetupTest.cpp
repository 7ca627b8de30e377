// The gradient setup: its sample, the message's hold on the buffering, the
// closing question, context help, and what the panel takes from it.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include "EventPump.h"
#include "RecordingScreenSaverControl.h"
#include "platform/ModalResponder.h"
#include "platform/Registry.h"
#include "screensaver/app/Panorama_fm.h"
#include "screensaver/config/ConfigurationPanel.h"
#include "screensaver/config/GradientSetup_fm.h"
#include "screensaver/config/RadioGroup.h"
#include "screensaver/texts/ScreenSaverTexts.h"
#include "shared/Gradient.h"
#include "shared/MessageDialog_fm.h"

namespace lmv::test {
namespace {

// Checks the gradient setup from the inside out: its colour rules on plain numbers, then the
// dialog alone, then the dialog as the configuration panel opens it. Open loads a set of values,
// the controls change them, and Values gives back the present state. The panel's settings take
// them only when the dialog is accepted, and the registry gets them only with Apply. Callbacks and
// a modal responder take the place of the closing question, the help window and the user.
TEST(GradientSetupRules, TheTextIsWhiteOnADarkEnoughGradient) {
    struct Case {
        double brightness, saturation;
        bool white;
    };
    // The limit of 0.75 itself still gives white text; 0.76 is the first case that does not.
    const Case cases[] = {{1.0, 0.5, false}, {0.7, 0.5, true}, {0.75, 0.5, true}, {0.76, 0.5, false}, {0.0, 0.0, true}};
    for (const Case& c : cases)
        EXPECT_EQ(NoPictureTextIsWhite(c.brightness, c.saturation), c.white) << c.brightness << " " << c.saturation;
}

TEST(GradientSetupRules, TheColoursStartRedPassYellowishAndEndCyan) {
    // The saturation comes first here, then the brightness, while NoPictureTextIsWhite takes them
    // the other way round. Both are doubles, so the compiler would not notice a swap.
    const TGradientColours full = GradientColoursFor(1.0, 1.0);
    EXPECT_EQ(full.start, 0x0000FFu);  // red
    EXPECT_EQ(full.end, 0xFFFF00u);    // cyan ($00BBGGRR)
    EXPECT_EQ(GradientColoursFor(0.0, 0.5).middle, 0x808080u) << "no saturation: grey at half brightness";
}

class GradientSetup : public testing::Test {
protected:
    // The texts must be set before a test reads a label; language 0 gives the English "No picture"
    // text checked below.
    GradientSetup() { dialog.ApplyLanguage(ScreenSaverTextsFor(0)); }
    // Must stay above the dialog. The dialog is a member and also this widget's child, so it has
    // to be destroyed first; otherwise the owner would delete it as a child.
    QWidget owner;
    TfrmGradientSetup dialog{&owner};
};

TEST_F(GradientSetup, StoredPercentsShowOnTheTrackBarsAndTheSampleFollows) {
    // The values are saturation, brightness, orientation (1 is horizontal), double gradient,
    // message and double buffering.
    dialog.Open({0.37, 0.7, 1, false, true, 1});
    EXPECT_EQ(dialog.lblSaturationValue->text(), "37%");
    // The track bars hold the percents negated, so 0.37 stands at -37. A vertical slider has its
    // highest value at the top, which puts 0 % there and 100 % at the bottom.
    EXPECT_EQ(dialog.tbrSaturation->value(), -37);
    EXPECT_EQ(dialog.tbrBrightness->value(), -70);
    EXPECT_TRUE(dialog.rbHorizontal->isChecked());
    EXPECT_TRUE(dialog.rbSingleGradient->isChecked());
    EXPECT_EQ(dialog.grdSample->Orientation(), goHorizontal);
    EXPECT_FALSE(dialog.grdSample->DoubleGradient());
    // White because the brightness of 0.7 is within the 0.75 limit. The move to 1.0 below turns
    // the text black.
    EXPECT_EQ(dialog.lblSample->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(dialog.lblSample->text(), "No picture\nselected");
    const TGradientColours colours = GradientColoursFor(0.37, 0.7);
    EXPECT_EQ(dialog.grdSample->StartColor(), colours.start);

    dialog.tbrBrightness->setValue(-100);  // down to the bottom: 100 %
    EXPECT_EQ(dialog.Values().brightness, 1.0);
    EXPECT_EQ(dialog.lblBrightnessValue->text(), "100%");
    EXPECT_EQ(dialog.lblSample->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(dialog.grdSample->StartColor(), GradientColoursFor(0.37, 1.0).start);
}

TEST_F(GradientSetup, TheMessageOffGreysTheBufferingAndKeepsItsValue) {
    dialog.Open({0.5, 1.0, 0, true, true, 2});
    EXPECT_TRUE(dialog.SampleDoubleBuffered());
    EXPECT_FALSE(dialog.grdSample->NoFlicker());
    // Without the message the sample is no longer double buffered and NoFlicker turns on in its
    // place. The chosen value 2 stays in Values, so the effective state and the stored choice
    // differ from here on.
    dialog.chbMessageIfNoImage->click();
    EXPECT_FALSE(dialog.Values().messageIfNoImage);
    EXPECT_FALSE(dialog.rgDoubleBuffering->isEnabled());
    EXPECT_TRUE(dialog.lblSample->isHidden());
    EXPECT_EQ(dialog.Values().doubleBuffering, 2) << "kept";
    EXPECT_FALSE(dialog.SampleDoubleBuffered());
    EXPECT_TRUE(dialog.grdSample->NoFlicker());
}

TEST_F(GradientSetup, CancelAsksOnlyWhenAValueMovedAway) {
    int asked = 0;
    bool answer = false;
    // Returning true lets the dialog close, false keeps it open. The answer is captured by
    // reference, so the test can change it between two questions.
    dialog.OnAskExit = [&] {
        ++asked;
        return answer;
    };
    dialog.Open({0.5, 1.0, 0, true, true, 1});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // -50 is the opening value of 0.5. The dialog must compare the present values with those it
    // opened with; a flag set by the first move would wrongly ask here.
    dialog.tbrSaturation->setValue(-80);
    dialog.tbrSaturation->setValue(-50);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(asked, 0) << "moved and back: nothing to lose";
    EXPECT_FALSE(dialog.isVisible());

    dialog.Open({0.5, 1.0, 0, true, true, 1});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.rbHorizontal, Qt::LeftButton);
    EXPECT_EQ(dialog.Values().orientation, 1);
    QTest::mouseClick(dialog.sbtCancel, Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(dialog.isVisible()) << "the question's Cancel keeps it open";
    answer = true;
    // The orientation still differs from the opening, so Escape asks again. This is the second
    // question, and the count stays at 2 to the end.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    dialog.Open({0.5, 1.0, 0, true, true, 1});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // A value is changed first, so that Cancel would have asked; only then does the silence of OK
    // prove anything.
    QTest::mouseClick(dialog.rbSingleGradient, Qt::LeftButton);
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(asked, 2) << "OK asks nothing";
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.Values().doubleGradient);
}

TEST_F(GradientSetup, ContextHelpOpensTheTopicOfTheControlClicked) {
    std::vector<std::string> topics;
    dialog.OnShowHelp = [&](const char* label) { topics.emplace_back(label); };
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The question mark key starts the same mode as the help button does further down. One click
    // on a control ends it.
    QTest::keyClick(&dialog, Qt::Key_Question, Qt::ShiftModifier);
    ASSERT_TRUE(dialog.ContextHelpMode());
    EXPECT_FALSE(dialog.sbtOk->isEnabled()) << "controls wait while the mode lasts";
    // The track bar is disabled during the mode, yet a click on it must still reach the dialog and
    // find its topic.
    QTest::mouseClick(dialog.tbrBrightness, Qt::LeftButton);
    EXPECT_FALSE(dialog.ContextHelpMode());
    EXPECT_TRUE(dialog.sbtOk->isEnabled());
    dialog.sbtContextHelp->click();
    QTest::mouseClick(dialog.sbtOk, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible()) << "the click asked for help, it did not close";
    dialog.sbtContextHelp->click();
    // The help button is a target like the others: the click ends the mode, releases the button
    // and opens its own topic, the third in the list.
    QTest::mouseClick(dialog.sbtContextHelp, Qt::LeftButton);
    EXPECT_FALSE(dialog.ContextHelpMode());
    EXPECT_FALSE(dialog.sbtContextHelp->isChecked());
    EXPECT_EQ(topics, (std::vector<std::string>{"lblHelp391", "lblHelp396", "lblHelp205"}));
    // The lookup takes a point in the dialog's coordinates, so points inside a child are mapped
    // first. The sample has no topic and gives null.
    EXPECT_EQ(dialog.ContextHelpTopicAt(dialog.rbVertical->mapTo(&dialog, QPoint(2, 2))), std::string("lblHelp392"));
    EXPECT_EQ(dialog.ContextHelpTopicAt(dialog.lblSample->mapTo(&dialog, QPoint(20, 20))), nullptr);
}

TEST(GradientSetupFromThePanel, OkGivesThePanelTheValuesAndApplyFollows) {
    ScopedRecordingScreenSaverControl control;
    TScreenSaverStartup startup;
    startup.programName = "Lumivista";
    startup.start = ChooseSaverMode(startup.programName, "/c");
    startup.arguments = {"/c"};
    TfrmScreenSaver window(std::move(startup));
    window.AskRemoveMissingImages();
    ASSERT_TRUE(window.Panel().sbtGradientSetup->isVisible() || !window.Panel().sbtGradientSetup->isHidden());
    ASSERT_TRUE(window.Panel().sbtGradientSetup->isEnabled()) << "no picture is set";
    int answer = QDialog::Rejected;
    const ScopedModalResponder responder([&](const ModalRequest& request) {
        // The kind has to be checked before the cast below, as only this request carries the
        // gradient dialog as its window. Other requests are simply answered with OK.
        if (request.kind != "gradient-setup") return ModalAnswer{kMessageResultOk, {}};
        auto& dialog = *static_cast<TfrmGradientSetup*>(request.window);
        EXPECT_FALSE(window.Panel().pnlParameters->isEnabled()) << "the panel waits";
        // Both rounds make the same changes while the dialog is open; only the answer differs.
        // After Rejected the saturation must still be 0.5, after Accepted it is 0.2 and Apply
        // becomes available.
        dialog.tbrSaturation->setValue(-20);
        dialog.rbHorizontal->click();
        return ModalAnswer{answer, {}};
    });
    window.Panel().sbtGradientSetup->click();
    EXPECT_EQ(window.Settings().GradientSaturation, 0.5) << "cancelled";
    EXPECT_FALSE(window.Panel().sbtApply->isEnabled());
    answer = QDialog::Accepted;
    window.Panel().sbtGradientSetup->click();
    EXPECT_EQ(window.Settings().GradientSaturation, 0.2);
    EXPECT_EQ(window.Settings().GradientOrientation, 1);
    EXPECT_TRUE(window.Panel().pnlParameters->isEnabled());
    EXPECT_TRUE(window.Panel().sbtApply->isEnabled());
    window.Panel().sbtApply->click();
    // The registry holds whole percents, so the setting 0.2 is stored as 20.
    EXPECT_EQ(Registry().ReadInteger(ScreenSaverKey("Lumivista"), "GradientSaturation"), 20);
    EXPECT_EQ(Registry().ReadInteger(ScreenSaverKey("Lumivista"), "GradientOrientation"), 1);
    window.EndNow();
}

}  // namespace
}  // namespace lmv::test
