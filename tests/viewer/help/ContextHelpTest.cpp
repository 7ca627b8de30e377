// Context help: a command clicked in context-help mode shows its paragraph
// instead of running, and the mode ends.
#include <QAction>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "../ViewerWindowFixture.h"
#include "../WebTestHelpers.h"
#include "EventPump.h"
#include "shared/Debug.h"
#include "viewer/help/ContextHelpTopics.h"
#include "viewer/help/Help_fm.h"

namespace lmv::test {
namespace {

TEST(ControlPanelTopics, EachControlHasTheParagraphOfWhatItDoes) {
    struct Case {
        const char* control;
        bool positionDisplayOn;
        const char* label;
    };
    const Case cases[] = {
        {"chbAutoScroll", false, "lblHelp202"}, {"prbAccuracy", false, "lblHelp203"},
        {"pnlPosInImage", false, "lblHelp204"}, {"lblZoom", false, "lblHelp205"},
        {"sbtASRight", false, "lblHelp206"},    {"sbtResetPosition", true, "lblHelp207"},
        {"pnlPosition", true, "lblHelp211"},    {"pnlPosition", false, "lblHelp207"},
        {"sbtPlus", false, "lblHelp208"},       {"lblScrollTimer", false, "lblHelp209"},
        {"imgWarning", false, "lblHelp1015Q"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ControlPanelTopic(c.control, c.positionDisplayOn).value_or("none"), QString::fromLatin1(c.label))
            << c.control;
    EXPECT_FALSE(ControlPanelTopic("pnlIncrementHorloge", true));
}

class ContextHelpMode : public ViewerWindowTest {
protected:
    QToolButton* Button(const char* name) { return window->findChild<QToolButton*>(name); }
    TfrmHelp& Help() { return *window->ViewerHelp().HelpWindow(); }
    int TopOf(const char* label) {
        return std::min(Help().LabelPosition(Help().Label(label)) - 8, Help().ContentHeight() - Help().BoxHeight());
    }
};

TEST_F(ContextHelpMode, AClickOnAControlOpensItsTopicInsteadOfActing) {
    TfrmLumivista& viewer = Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    const int increment = viewer.Settings().ScrollIncrement;
    QTest::mouseClick(Button("tlbContextHelp"), Qt::LeftButton);
    EXPECT_TRUE(Button("tlbContextHelp")->isChecked());
    QToolButton* plus = viewer.findChild<QToolButton*>("sbtPlus");
    QTest::mouseClick(plus, Qt::LeftButton);
    EXPECT_EQ(viewer.Settings().ScrollIncrement, increment);
    ASSERT_TRUE(Help().isVisible());
    EXPECT_EQ(Help().ScrollPosition(), TopOf("lblHelp208"));
    EXPECT_FALSE(Button("tlbContextHelp")->isChecked());
    // The mode has ended: the next click on the panel shows nothing.
    Help().hide();
    QTest::mouseClick(plus, Qt::LeftButton);
    EXPECT_TRUE(Help().isHidden());
    // A click on the panel beside its controls shows the panel's paragraph.
    QTest::mouseClick(Button("tlbContextHelp"), Qt::LeftButton);
    QWidget* panel = viewer.findChild<QWidget*>("pnlControl");
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(panel->width() - 3, 3));
    EXPECT_EQ(Help().ScrollPosition(), TopOf("lblHelp200"));
}

TEST_F(ContextHelpMode, ExitInTheModeExplainsItselfAndTheNextExitCloses) {
    TfrmLumivista& viewer = Start();
    QTest::mouseClick(Button("tlbContextHelp"), Qt::LeftButton);
    viewer.Action("MnuExit")->trigger();
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(Help().ScrollPosition(), TopOf("lblHelp440"));
    viewer.Action("MnuExit")->trigger();
    EXPECT_FALSE(viewer.isVisible());
}

// The check for a new version and the debug switches have no paragraph:
// in the mode they only end it, without running.
TEST_F(ContextHelpMode, CommandsWithoutAParagraphOnlyEndTheMode) {
    StoreInteger("Debug", EncodeDebugFlags(kDebugUnlocked | kDebugViewer));
    // A site that refuses at once: the start's quiet check asks nothing.
    UseProductSite("http://127.0.0.1:1");
    StoreInteger("InternetConnection", 1);
    StoreInteger("SignalNewVersion", 2);
    TfrmLumivista& viewer = Start();
    ASSERT_TRUE(viewer.Action("mnuCheckNewVersion")->isEnabled());
    for (const char* item : {"mnuCheckNewVersion", "mnuLmvInfoDebugEnabled"}) {
        requests.clear();
        QTest::mouseClick(Button("tlbContextHelp"), Qt::LeftButton);
        ASSERT_TRUE(Button("tlbContextHelp")->isChecked()) << item;
        viewer.Action(item)->trigger();
        EXPECT_FALSE(Button("tlbContextHelp")->isChecked()) << item;
        EXPECT_TRUE(requests.empty()) << item << " ran";
        EXPECT_TRUE(Help().isHidden()) << item;
    }
    EXPECT_FALSE(viewer.MenuChecked("mnuLmvInfoDebugEnabled"));
}

TEST_F(ContextHelpMode, TheButtonPressedAgainEndsTheModeWithItsOwnHelpAndHelpToggles) {
    TfrmLumivista& viewer = Start();
    QTest::mouseClick(Button("tlbContextHelp"), Qt::LeftButton);
    QTest::mouseClick(Button("tlbContextHelp"), Qt::LeftButton);
    EXPECT_FALSE(Button("tlbContextHelp")->isChecked());
    EXPECT_EQ(Help().ScrollPosition(), TopOf("lblHelp700_2"));
    // The help button hides the shown window and comes up, then shows it again.
    QTest::mouseClick(Button("tlbHelp"), Qt::LeftButton);
    EXPECT_TRUE(Help().isHidden());
    EXPECT_FALSE(Button("tlbHelp")->isChecked());
    QTest::mouseClick(Button("tlbHelp"), Qt::LeftButton);
    EXPECT_TRUE(Help().isVisible());
    EXPECT_TRUE(Button("tlbHelp")->isChecked());
    (void)viewer;
}

}  // namespace
}  // namespace lmv::test
