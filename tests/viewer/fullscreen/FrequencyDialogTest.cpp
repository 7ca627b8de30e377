// The display-modes dialog over an in-memory display: its rate lists, the
// test of one mode with its countdown, "Set all modes", and the table it
// hands back to the viewer.
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "../ViewerWindowFixture.h"
#include "FakeDisplayModes.h"
#include "platform/Registry.h"
#include "viewer/fullscreen/Frequency_fm.h"
#include "viewer/fullscreen/FullScreenTest_fm.h"

namespace lmv::test {
namespace {

// Drives the display-modes dialog against a fake display. StartCustom starts the viewer and
// fetches the dialog and its test window. A test then clicks a mode's button; the fixture records
// the modal request in requests, lets whileOpen look at the state and gives answer as the result.
// From that result the dialog keeps or lowers the rate, and the desktop mode is current again
// afterwards. So answer and whileOpen have to be set before the click that uses them.
const DisplayMode kDesktop{1920, 1080, 32, 60};

class FrequencyDialog : public ViewerWindowTest {
protected:
    // Has to run before Rates and Test, which use dialog, null until then. The setting is stored
    // first so that the viewer starts with it.
    TfrmLumivista& StartCustom() {
        StoreInteger("DisplayFrequencyType", 1);
        TfrmLumivista& viewer = StartStill(WritePicture("Wide.jpg", 1200, 200), 600, 200);
        dialog = dynamic_cast<TfrmFrequency*>(viewer.OwnedWindow("frmFrequency"));
        testWindow = dynamic_cast<TfrmFullScreenTest*>(viewer.OwnedWindow("frmFullScreenTest"));
        return viewer;
    }
    QComboBox* Rates(const char* mode) const { return dialog->findChild<QComboBox*>(QStringLiteral("cbx") + mode); }
    QToolButton* Test(const char* mode) const { return dialog->findChild<QToolButton*>(QStringLiteral("sbt") + mode); }
    int ModeTests() const {
        return int(std::count_if(requests.begin(), requests.end(), [](const ModalRequest& r) { return r.kind == "mode-test"; }));
    }

    // 1024 x 768 has two rates, so one refusal lowers it and a second turns it off. The rate 0 of
    // 800 x 600 is listed as "On" and not as a number of Hz.
    ScopedFakeDisplayModes display{{kDesktop, {1024, 768, 32, 60}, {1024, 768, 32, 75}, {800, 600, 32, 0}}, kDesktop};
    TfrmFrequency* dialog = nullptr;
    TfrmFullScreenTest* testWindow = nullptr;
};

TEST_F(FrequencyDialog, ListsTheRatesOfEachOfferedMode) {
    StartCustom();
    // Two rates give three entries, since "Off" comes before them; the highest rate is selected at
    // the start.
    EXPECT_EQ(Rates("gm1024x768_32")->count(), 3);
    EXPECT_EQ(Rates("gm1024x768_32")->itemText(2), "75 Hz");
    EXPECT_EQ(Rates("gm1024x768_32")->currentText(), "75 Hz");
    EXPECT_EQ(Rates("gm800x600_32")->itemText(1), "On");
    // Controls of modes not offered exist and are only hidden. isHidden reads the widget's own
    // flag, so it works although the dialog is not shown; isVisible would be false for shown and
    // hidden controls alike.
    for (const char* name : {"lblgm640x480_32", "sbtgm640x480_32", "cbxgm640x480_32", "lblgm1024x768_16"})
        EXPECT_TRUE(dialog->findChild<QWidget*>(name)->isHidden()) << name;
    EXPECT_EQ(dialog->findChild<QLabel*>("lblgm1024x768_32")->text(), "1024 x 768  32 bits");
    // A mode of two rates: the rule can be chosen.
    EXPECT_FALSE(dialog->findChild<QWidget*>("rgDisplayFrequencyType")->isHidden());
}

TEST_F(FrequencyDialog, EachRefusedTestLowersTheRateDownToOffAndTheModeShowsMeanwhile) {
    StartCustom();
    answer = TfrmFullScreenTest::kCancel;
    // Runs inside the clicks below, while the tested mode is current. The expected text takes the
    // current rate, so the same checks serve the 75 Hz and the 60 Hz test.
    whileOpen = [&](const ModalRequest& request) {
        if (request.kind != "mode-test") return;
        EXPECT_EQ(display->current.width, 1024);
        EXPECT_EQ(testWindow->geometry(), QRect(0, 0, 1024, 768));
        EXPECT_EQ(testWindow->findChild<QLabel*>("lblGraphModeInfo")->text(),
                  QStringLiteral("1024 x 768  32 bits  %1 Hz").arg(display->current.refreshRate));
        EXPECT_GT(request.timeOutMs, 9000);
        EXPECT_EQ(request.timeOutResult, TfrmFullScreenTest::kCancel);
    };
    Test("gm1024x768_32")->click();
    EXPECT_EQ(Rates("gm1024x768_32")->currentText(), "60 Hz");
    EXPECT_EQ(dialog->WorkTable[gm1024x768_32], 60);
    EXPECT_EQ(display->current, kDesktop);
    Test("gm1024x768_32")->click();
    EXPECT_EQ(Rates("gm1024x768_32")->currentText(), "Off");
    // The table holds 1 for "Off" but the Hz for a rate, as the 60 above. With "Off" nothing is
    // left to test, so the button goes.
    EXPECT_EQ(dialog->WorkTable[gm1024x768_32], 1);
    EXPECT_TRUE(Test("gm1024x768_32")->isHidden());
    EXPECT_EQ(ModeTests(), 2);

    // A confirmed test keeps the rate.
    whileOpen = nullptr;
    answer = TfrmFullScreenTest::kOk;
    Test("gm800x600_32")->click();
    EXPECT_EQ(Rates("gm800x600_32")->currentText(), "On");
    EXPECT_EQ(display->requests.back(), (DisplayMode{800, 600, 32, 0}));
}

TEST_F(FrequencyDialog, SetAllModesEndsAtOffWhereEveryRateIsRefusedAndStopEndsTheRun) {
    StartCustom();
    answer = TfrmFullScreenTest::kCancel;
    dialog->findChild<QPushButton*>("sbtSetAllModes")->click();
    EXPECT_FALSE(dialog->findChild<QWidget*>("pnlConfirmSetAllModes")->isHidden());
    dialog->findChild<QPushButton*>("sbtConfirmTest")->click();
    EXPECT_EQ(ModeTests(), 3);  // 75 and 60 Hz, then "On"
    for (const char* mode : {"gm1024x768_32", "gm800x600_32"}) {
        EXPECT_EQ(Rates(mode)->currentText(), "Off") << mode;
        EXPECT_TRUE(Test(mode)->isHidden()) << mode;
    }
    EXPECT_EQ(display->current, kDesktop);

    requests.clear();
    answer = TfrmFullScreenTest::kAbort;
    dialog->findChild<QPushButton*>("sbtSetAllModes")->click();
    dialog->findChild<QPushButton*>("sbtConfirmTest")->click();
    // Both modes stand at "Off" after the first run, yet a test opens: the run tries them again.
    // The abort then ends it before the next rate or mode.
    EXPECT_EQ(ModeTests(), 1);
    EXPECT_EQ(display->current, kDesktop);
}

// Two offered modes make a short grid: the confirmation must still fit, buttons included.
TEST_F(FrequencyDialog, TheSetAllModesConfirmationFitsInsideTheDialogOverFewModes) {
    StartCustom();
    // The dialog is not shown here, so its layout has to be activated by hand before positions are
    // compared.
    dialog->layout()->activate();
    dialog->findChild<QPushButton*>("sbtSetAllModes")->click();
    for (const char* name : {"pnlConfirmSetAllModes", "sbtConfirmTest", "sbtCancelTest"}) {
        const QWidget* part = dialog->findChild<QWidget*>(name);
        EXPECT_TRUE(dialog->rect().contains(QRect(part->mapTo(dialog, QPoint(0, 0)), part->size()))) << name;
    }
}

TEST_F(FrequencyDialog, ADisplayThatRefusesTheModeIsReportedAndTheTestCountsAsRefused) {
    // Only 75 Hz is refused. The entry's 0 bits still have to match the 32-bit mode that is
    // tested.
    display->refused = {{1024, 768, 0, 75}};
    StartCustom();
    Test("gm1024x768_32")->click();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().kind, modal_kind::kMessage);
    // The mode did not come up, so no test window opens, but the rate still drops one step, from
    // 75 to 60.
    EXPECT_EQ(ModeTests(), 0);
    EXPECT_EQ(Rates("gm1024x768_32")->currentText(), "60 Hz");
}

// Both windows for real: the test window left alone ends by itself, then
// Enter confirms the dialog and the lowered rate reaches the settings.
TEST_F(FrequencyDialog, ShownForRealTheCountdownRevertsAndEnterKeepsTheNewRate) {
    TfrmLumivista& viewer = StartCustom();
    AnswerDialogsForReal();
    bool countdownShortened = false, testEnded = false;
    QTimer openTest, watchTest;
    openTest.setInterval(20);
    watchTest.setInterval(20);
    // Polls because the calls that open the windows block. Once the test window shows, its count
    // is moved near the end; once it has closed by itself, Enter goes to the dialog. The flags let
    // each step happen once.
    QObject::connect(&watchTest, &QTimer::timeout, [&] {
        if (testWindow->isVisible() && !countdownShortened) {
            countdownShortened = true;
            testWindow->SetTestCountdown(TfrmFullScreenTest::kCountdownTicks - 2);
        } else if (countdownShortened && !testWindow->isVisible() && dialog->isVisible() && !testEnded) {
            testEnded = true;
            watchTest.stop();
            QTest::keyClick(dialog, Qt::Key_Return);
        }
    });
    QObject::connect(&openTest, &QTimer::timeout, [&] {
        if (!dialog->isVisible()) return;
        // The watcher has to be running before the click, which returns only when the test window
        // has closed.
        openTest.stop();
        watchTest.start();
        QTest::mouseClick(Test("gm1024x768_32"), Qt::LeftButton);
    });
    openTest.start();
    viewer.Action("mnuDisplayFrequencySettings")->trigger();
    EXPECT_TRUE(countdownShortened);
    EXPECT_TRUE(testEnded);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(viewer.Settings().RefreshRateTable[gm1024x768_32], 60);
    EXPECT_EQ(Registry().ReadInteger(ProductKey("Lumivista"), "Frequency1024x768_32bits"), 60);
    EXPECT_EQ(Registry().ReadInteger(ProductKey("Lumivista"), "DisplayFrequencyType"), 1);
    EXPECT_EQ(display->current, kDesktop);
}

}  // namespace
}  // namespace lmv::test
