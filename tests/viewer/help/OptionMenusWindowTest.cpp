// The plain options of the advanced-options menu, the internet mode, the
// signalling and suppression modes, the reset command and the restart.
#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>

#include "../ViewerWindowFixture.h"
#include "../WebTestHelpers.h"
#include "../WindowTestHelpers.h"
#include "platform/Processes.h"
#include "platform/Registry.h"
#include "shared/Debug.h"
#include "viewer/help/HelpDisplayOptions_fm.h"
#include "viewer/picture/Waiting_fm.h"

namespace lmv::test {
namespace {

// Triggers the viewer's option menu items and checks what follows in the settings, the check
// marks, the items shown and the registry. Stored values go in before Start, because the viewer is
// to come up with them. Where a command asks something, answer is set before the trigger, and
// requests then holds the messages in the order they came. The Restart fixture adds a program
// starter of its own, which records each start instead of running a program, so a restart can be
// followed to its end inside the test.
class OptionMenus : public ViewerWindowTest {};

// A check against 0 also proves that the value was written, since a missing one gives an empty
// optional and not 0.
std::optional<int> Stored(const char* name) { return Registry().ReadInteger(ProductKey("Lumivista"), name); }

TEST_F(OptionMenus, TheOnOffOptionsFlipTheirValueAndCheckMark) {
    struct Toggle {
        const char* item;
        bool ViewerSettings::*setting;
    };
    TfrmLumivista& viewer = Start();
    for (const Toggle& t : {Toggle{"mnuImagepreviewwhenloading", &ViewerSettings::ImagePreview},
                            Toggle{"mnuSplashDisplay", &ViewerSettings::SplashDisplay},
                            Toggle{"mnuStartWithNoPanorama", &ViewerSettings::StartWithNoPanorama},
                            Toggle{"mnuShowWaitMessage", &ViewerSettings::ShowWaitMessage}}) {
        // The starting value is read and not assumed, so the test holds whatever the default of an
        // option is.
        const bool before = viewer.Settings().*t.setting;
        viewer.Action(t.item)->trigger();
        EXPECT_EQ(viewer.Settings().*t.setting, !before) << t.item;
        EXPECT_EQ(viewer.MenuChecked(t.item), !before) << t.item;
    }
}

// An item shows a check box only while it carries the mark: once checked and
// unchecked again it looks as it did before, not with an empty box.
TEST_F(OptionMenus, AnItemCheckedAndUncheckedAgainLooksAsBefore) {
    TfrmLumivista& viewer = StartStill(WritePicture("Wide.jpg", 2400, 300), 600, 200);
    auto* menu = viewer.findChild<QMenu*>("mnuConfiguration");
    auto* advanced = viewer.findChild<QMenu*>("mnuAdvancedparameters");
    // The menus open at the top left, so the pointer is sent to the far corner. Over an item it
    // would highlight it and change the picture.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
    // The item as the open menu draws it.
    auto look = [&](QMenu* shown, const char* item) {
        shown->popup(QPoint(0, 0));
        EXPECT_TRUE(WaitFor([&] { return shown->isVisible(); }));
        // Only the rectangle of the one item is grabbed, so changes in other items of the same
        // menu do not count.
        const QImage image = shown->grab(shown->actionGeometry(viewer.Action(item))).toImage();
        shown->hide();
        return image;
    };
    // The item compared is not the one triggered: its mark follows a choice made elsewhere. In the
    // first row one command switches on and off; in the second, two commands are alternatives.
    const struct {
        QMenu* menu;
        const char* item;
        const char* on;
        const char* off;
    } cases[] = {
        {menu, "mnuSlideShow", "mnuIncrementfromImageWidth", "mnuIncrementfromImageWidth"},
        {advanced, "mnuPositioninimagedisplay", "mnuDisplayPositionInImagePixels", "mnuDisplayPositionInImageNone"},
    };
    for (const auto& c : cases) {
        const QImage before = look(c.menu, c.item);
        viewer.Action(c.on)->trigger();
        ASSERT_TRUE(viewer.MenuChecked(c.item)) << c.item;
        // The picture must differ while the mark is on, or the equality checked after switching
        // off would prove nothing.
        EXPECT_NE(look(c.menu, c.item), before) << c.item << " shows no mark";
        viewer.Action(c.off)->trigger();
        ASSERT_FALSE(viewer.MenuChecked(c.item)) << c.item;
        EXPECT_EQ(look(c.menu, c.item), before) << c.item;
    }
}

TEST_F(OptionMenus, TheWaitMessageFollowsItsOptionAndIsStoredAtOnce) {
    StoreInteger("ShowWaitMessage", 1);
    TfrmLumivista& viewer = Start();
    // The same window is asked before and after the change, so its text must follow the option
    // without a restart of the viewer.
    auto* waiting = &viewer.Preparation().WaitingWindow();
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->WaitText(), "Loading image, please wait...");
    viewer.Action("mnuShowWaitMessage")->trigger();
    EXPECT_EQ(waiting->WaitText(), "");
    EXPECT_EQ(Stored("ShowWaitMessage"), 0);
}

TEST_F(OptionMenus, TheInternetModeShowsOnlyTheCommandsItAllows) {
    TfrmLumivista& viewer = Start();
    // The separator sets the web items apart from the keyboard controls.
    const char* const site[] = {"mnuSearchforimage", "mnuNetworkSettings", "mnuSignalNewVersion", "mnuHomepage",
                                "mnuCheckWebForUpdate", "mnuKeyboardControlsSeparator"};
    EXPECT_EQ(ItemAbove(viewer.Action("mnuKeyboardControls")), viewer.Action("mnuKeyboardControlsSeparator"));
    struct Case {
        const char* item;
        int mode;
        bool siteItems;
        bool mapItems;
    };
    // The mode numbers do not rise with what they allow: 0 is nothing, 2 the maps without the
    // site, 1 everything. The cases go from least to most, so hidden items also have to come back.
    for (const Case& c : {Case{"mnuInternetConnectionNone", 0, false, false},
                          Case{"mnuInternetConnectionNoLumivistaWebsite", 2, false, true},
                          Case{"mnuInternetConnectionAll", 1, true, true}}) {
        SCOPED_TRACE(c.item);
        viewer.Action(c.item)->trigger();
        EXPECT_EQ(viewer.Settings().InternetConnection, c.mode);
        EXPECT_EQ(Stored("InternetConnection"), c.mode);
        for (const char* name : site) EXPECT_EQ(viewer.Action(name)->isVisible(), c.siteItems) << name;
        EXPECT_EQ(viewer.Action("mnuGlobalMapParameters")->isVisible(), c.mapItems);
        EXPECT_EQ(viewer.Action("mnuMapEnabled")->isVisible(), c.mapItems);
        // This item and the next stay hidden in all three modes; having the internet is not enough
        // to show them.
        EXPECT_FALSE(viewer.Action("mnuMapEnabledDebug")->isVisible());
        EXPECT_FALSE(viewer.Action("mnuCheckNewVersion")->isVisible());
        EXPECT_TRUE(viewer.MenuChecked(c.item));
        // The parent item is marked for either mode that allows a connection, 1 or 2.
        EXPECT_EQ(viewer.MenuChecked("mnuInternetconnection"), c.mode != 0);
    }
}

// The check item shows only with the product site in viewer debug; the site
// here refuses at once, so no version offer goes out while the modes change.
TEST_F(OptionMenus, SignallingOffUnchecksItsMenuAndDisablesTheVersionCheck) {
    // Set before Start, so that the viewer has this address from its first request on.
    UseProductSite("http://127.0.0.1:1");
    StoreInteger("InternetConnection", 1);
    StoreInteger("Debug", EncodeDebugFlags(kDebugUnlocked | kDebugViewer));
    StoreInteger("SignalNewVersion", 2);
    TfrmLumivista& viewer = Start();
    EXPECT_TRUE(viewer.MenuChecked("mnuSignalNewVersion"));
    EXPECT_TRUE(viewer.Action("mnuCheckNewVersion")->isEnabled());
    viewer.Action("mnuSignalNewVersionOff")->trigger();
    // Off is stored as 1, not 0, so the parent's mark cannot simply follow a nonzero value.
    EXPECT_EQ(viewer.Settings().SignalNewVersion, 1);
    EXPECT_FALSE(viewer.MenuChecked("mnuSignalNewVersion"));
    EXPECT_TRUE(viewer.MenuChecked("mnuSignalNewVersionOff"));
    EXPECT_FALSE(viewer.MenuChecked("mnuSignalNewVersionFinal"));
    EXPECT_FALSE(viewer.Action("mnuCheckNewVersion")->isEnabled());
    // Choosing a version kind again must bring back the parent's mark that Off removed.
    viewer.Action("mnuSignalNewVersionBeta")->trigger();
    EXPECT_EQ(viewer.Settings().SignalNewVersion, 3);
    EXPECT_TRUE(viewer.MenuChecked("mnuSignalNewVersion"));
}

TEST_F(OptionMenus, TheSuppressionItemsSetTheirMode) {
    TfrmLumivista& viewer = Start();
    for (const auto& [item, mode] : {std::pair{"mnuDisableScreenSaverAlways", 3},
                                     std::pair{"mnuDisableScreenSaverPanoramaShow", 1},
                                     std::pair{"mnuDisableScreenSaverPanoramaShowFullScreen", 2}}) {
        viewer.Action(item)->trigger();
        EXPECT_EQ(viewer.Settings().DisableScreenSaver, mode) << item;
        EXPECT_TRUE(viewer.MenuChecked(item)) << item;
    }
    // Each item was checked when it was chosen. The first having lost its mark by now shows that
    // the modes exclude each other.
    EXPECT_FALSE(viewer.MenuChecked("mnuDisableScreenSaverAlways"));
}

TEST_F(OptionMenus, ExitAndResetAsksAndCancelKeepsEverything) {
    TfrmLumivista& viewer = Start();
    // 2 declines the question and 1, further down, accepts it.
    answer = 2;
    viewer.Action("MnuExitAndResetParameters")->trigger();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text, "Are you sure you want to\rreset all the parameters?");
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_FALSE(viewer.ResetsOnExit());
    answer = 1;
    viewer.Action("MnuExitAndResetParameters")->trigger();
    EXPECT_FALSE(viewer.isVisible());
    // The whole key must be gone after the window has closed, so closing must not write the
    // settings back.
    EXPECT_FALSE(Registry().KeyExists(ProductKey("Lumivista")));
}

TEST_F(OptionMenus, InViewerDebugExitAndResetSaysSoAndKeepsTheStore) {
    StoreInteger("Debug", EncodeDebugFlags(kDebugUnlocked | kDebugViewer));
    TfrmLumivista& viewer = Start();
    viewer.Action("MnuExitAndResetParameters")->trigger();
    ASSERT_FALSE(requests.empty());
    // In this mode the first message is a notice and not the question. The window still closes,
    // but the key stays.
    EXPECT_EQ(requests[0].text, "Since debug mode is enabled,\rno parameters will be reset");
    EXPECT_FALSE(viewer.isVisible());
    EXPECT_TRUE(Registry().KeyExists(ProductKey("Lumivista")));
}

// Puts a recording program starter in place for each test and the former one back afterwards.
class Restart : public OptionMenus {
protected:
    void SetUp() override {
        OptionMenus::SetUp();
        // SetProgramStarter hands back the starter it replaces, which is kept for TearDown. The
        // lambda reads startWorks when it is called, so a test can still change it after SetUp.
        previous_ = SetProgramStarter([this](const std::string& program, const std::vector<std::string>& arguments) {
            started.push_back({program, arguments});
            return startWorks;
        });
    }
    void TearDown() override {
        // The lambda holds this fixture's address, so it must be taken out before the fixture is
        // destroyed.
        SetProgramStarter(std::move(previous_));
        OptionMenus::TearDown();
    }
    // One entry for each start: the program, then its arguments.
    std::vector<std::pair<std::string, std::vector<std::string>>> started;
    bool startWorks = true;

private:
    ProgramStarter previous_;
};

TEST_F(Restart, NoticeThenTheNewCopyStartsWhereTheOldWindowWasAndThisOneCloses) {
    TfrmLumivista& viewer = Start();
    viewer.move(300, 200);
    // Read back after the move, because the window system may place the window elsewhere than
    // asked.
    const QPoint place = viewer.pos();
    EXPECT_TRUE(viewer.Options().RestartApplication());
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].text, "Lumivista will restart\rin order to apply this option");
    EXPECT_EQ(requests[0].timeOutMs, TOptionCommands::kRestartNoticeMs);
    ASSERT_EQ(started.size(), 1u);
    // The new copy gets a single argument. Its program path depends on the machine, so the next
    // check only asks that there is one.
    EXPECT_EQ(started[0].second, std::vector<std::string>{"Restart"});
    EXPECT_FALSE(started[0].first.empty());
    EXPECT_FALSE(viewer.isVisible());
    // The position is passed on through the registry and not as an argument, so it must be stored
    // by the time this copy has closed.
    EXPECT_EQ(Stored("XPosition"), place.x());
    EXPECT_EQ(Stored("YPosition"), place.y());
}

TEST_F(Restart, AFailedStartIsReportedAndThisCopyGoesOnInItsPlace) {
    startWorks = false;
    TfrmLumivista& viewer = Start();
    viewer.move(300, 200);
    const QPoint place = viewer.pos();
    EXPECT_FALSE(viewer.Options().RestartApplication());
    // The restart notice comes first and the report of the failure second, hence the index 1
    // below.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].text, viewer.Texts().txtRestartFailed.toStdString());
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.pos(), place);
}

TEST_F(Restart, ANewHelpWidthRestartsTheViewerAndTheSameWidthDoesNot) {
    StoreInteger("HelpDisplayWidth", 700);
    TfrmLumivista& viewer = Start();
    // The callback captures this by reference, so the later change to 900 reaches it without
    // setting whileOpen again.
    QString typed = "700";
    whileOpen = [&](const ModalRequest& request) {
        auto* dialog = dynamic_cast<TfrmHelpDisplayOptions*>(request.window);
        // The restart notice comes through the same callback and is no options dialog, so it is
        // passed over.
        if (!dialog) return;
        dialog->edtHelpDisplayWidth->setText(typed);
        dialog->sbtOkClick();
    };
    viewer.Action("mnuHelpDisplayWidth")->trigger();
    EXPECT_TRUE(started.empty());
    typed = "900";
    viewer.Action("mnuHelpDisplayWidth")->trigger();
    // Exactly one start after both openings: the unchanged 700 added none, and 900 added one.
    EXPECT_EQ(started.size(), 1u);
}

}  // namespace
}  // namespace lmv::test
