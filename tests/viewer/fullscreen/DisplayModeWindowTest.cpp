// Display modes for full screen over an in-memory display: the menu from the
// offered modes, the switch when full screen starts and the restore when it
// ends, the record for the screen saver, and a display that refuses.
#include <fstream>

#include <QKeyEvent>
#include <QAction>
#include <QMenu>

#include "../ViewerWindowFixture.h"
#include "../WindowTestHelpers.h"
#include "FakeDisplayModes.h"
#include "platform/FileLock.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "viewer/fullscreen/FullScreen_fm.h"

namespace lmv::test {
namespace {

// Serves both as an offered mode and as the one in force at the start, so comparing with it shows
// whether the desktop's mode is back.
const DisplayMode kDesktop{1920, 1080, 32, 60};
// 1024 x 768 has two rates, so the lowest and the highest rule give different requests. 800 x 600
// has the rate 0, the display's own.
const std::vector<DisplayMode> kOffered = {kDesktop,           {1024, 768, 32, 60}, {1024, 768, 32, 75},
                                           {800, 600, 32, 0},  {2048, 1536, 32, 60}};

// The result is empty when the value is not there, so a test can tell a deleted entry from a
// stored 0.
std::optional<std::int32_t> Recorded(const char* name) { return Registry().ReadInteger(ProductKey("Lumivista"), name); }

// A test chooses a mode in the menu, enters full screen and leaves it, then compares the fake
// display and the record in the registry. The display is a member, so it is in place before the
// test body starts a viewer and the menu is built from its modes.
class DisplayModeWindow : public ViewerWindowTest {
protected:
    TfrmLumivista& StartWithPicture() {
        return StartStill(WritePicture("Wide.jpg", 2400, 300), 600, 200);
    }
    void Choose(TfrmLumivista& viewer, const char* item) { viewer.Action(QString::fromLatin1(item))->trigger(); }
    void Enter(TfrmLumivista& viewer) {
        viewer.Action("mnuFullScreen")->trigger();
        // Visible is not enough: the picture must be ready as well, or a test could act while it
        // is still being prepared.
        ASSERT_TRUE(WaitFor([&] { return viewer.FullScreenWindow()->isVisible() && viewer.DisplayReady(); }));
    }
    void Leave(TfrmLumivista& viewer) {
        // The event carries the escape character as its text, as one from a keyboard does, and
        // goes straight to the full-screen window, whichever has the focus.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        QCoreApplication::sendEvent(viewer.FullScreenWindow(), &escape);
        // Waits for the main window and for the end of any loading, so the positions and modes
        // read afterwards are settled.
        ASSERT_TRUE(WaitFor([&] { return viewer.isVisible() && !viewer.Preparation().LoadInProgress(); }));
    }

    ScopedFakeDisplayModes display{kOffered, kDesktop};
};

TEST_F(DisplayModeWindow, TheMenuOffersTheStandardModesOfTheScreen) {
    TfrmLumivista& viewer = StartWithPicture();
    EXPECT_TRUE(viewer.Action("mnuDisplayModeForFullScreen")->isVisible());
    EXPECT_FALSE(viewer.Action("mnuNoDisplayMode")->isVisible());
    for (const char* shown : {"mnu1024x768", "mnu800x600", "mnu2048x1536", "mnu1024x768_32", "mnu1024x768_d"})
        EXPECT_TRUE(viewer.Action(shown)->isVisible()) << shown;
    // The first two sizes are not offered. 1024 x 768 is, but at 32 bits only, so its 16-bit and
    // 24-bit items stay hidden.
    for (const char* hidden : {"mnu640x480", "mnu1280x1024", "mnu1024x768_16", "mnu1024x768_24"})
        EXPECT_FALSE(viewer.Action(hidden)->isVisible()) << hidden;
    // Height and depth are packed into one number, with the depth above the low 16 bits: 768 + 32
    // x 65536 = 2097920.
    EXPECT_EQ(viewer.Action("mnu1024x768_32")->data().toInt(), 768 + 32 * 65536);
    EXPECT_TRUE(viewer.MenuChecked("mnuDefault"));

    Choose(viewer, "mnu1024x768_32");
    EXPECT_TRUE(viewer.MenuChecked("mnu1024x768"));
    EXPECT_TRUE(viewer.MenuChecked("mnu1024x768_32"));
    EXPECT_FALSE(viewer.MenuChecked("mnuDefault"));
    // The parent item takes the chosen depth into its text, so the choice can be read without
    // opening the submenu.
    EXPECT_EQ(viewer.Action("mnu1024x768")->text(), "1024 x 768  32 bits");
    EXPECT_EQ(viewer.DisplayModes().AcceptedHeight(), 768);
    EXPECT_EQ(viewer.Settings().FullScreenDisplayHeight, 768);
    EXPECT_EQ(viewer.Settings().FullScreenDisplayDepth, 32);

    // "Global" keeps one mode for every picture.
    Choose(viewer, "mnuGlobal");
    // No global mode has been chosen yet, so the mark goes to the default, although this picture
    // has its own choice of 768.
    EXPECT_TRUE(viewer.MenuChecked("mnuDefault"));
    Choose(viewer, "mnu800x600_d");
    EXPECT_EQ(viewer.Settings().GlobalFullScreenDisplayHeight, 600);
    EXPECT_EQ(Registry().ReadInteger(ProductKey("Lumivista"), "GlobalFullScreenDisplayHeight"), 600);
    // The global choice of 600 is stored apart and leaves the picture's own 768 untouched.
    EXPECT_EQ(viewer.Settings().FullScreenDisplayHeight, 768);
}

// A screen with none of the nine resolutions: the menu stays and says so,
// and the settings command explains instead of showing an empty dialog.
TEST_F(DisplayModeWindow, WithoutAnyStandardModeTheMenuAndTheSettingsSaySo) {
    // Changed before the viewer starts. Neither size is one of the nine, though both have a known
    // depth.
    display->offered = {kDesktop, {1366, 768, 32, 60}};
    for (const char* language : {"mnuEnglish", "mnuFrancais"}) {
        TfrmLumivista& viewer = StartWithPicture();
        viewer.Action(language)->trigger();
        // Taken from the setting, so the expected texts follow the language the menu item really
        // switched to.
        const bool french = viewer.Settings().Language == 1;
        EXPECT_TRUE(viewer.Action("mnuDisplayModeForFullScreen")->isVisible());
        QAction* none = viewer.Action("mnuNoDisplayMode");
        EXPECT_TRUE(none->isVisible());
        EXPECT_FALSE(none->isEnabled());
        EXPECT_EQ(none->text(), french ? "(aucun offert par l'écran)" : "(none offered by the screen)");
        // The notice stands right under the default item, where the resolutions would otherwise
        // begin.
        EXPECT_EQ(ItemAbove(none), viewer.Action("mnuDefault"));
        EXPECT_FALSE(viewer.Action("mnu1024x768")->isVisible());
        EXPECT_TRUE(viewer.MenuChecked("mnuDefault"));

        // Emptied here so that the count below covers the settings command alone.
        requests.clear();
        viewer.Action("mnuDisplayFrequencySettings")->trigger();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].kind, modal_kind::kMessage);
        EXPECT_EQ(requests[0].text,
                  french ? "L'écran n'offre aucune des neuf résolutions\rvers lesquelles le plein écran peut passer "
                           "(320 x 240 à 2048 x 1536).\rLe plein écran garde le mode d'affichage du bureau."
                         : "The screen offers none of the nine resolutions\rthat full screen can switch to "
                           "(320 x 240 to 2048 x 1536).\rFull screen keeps the desktop's display mode.");
        // The viewer is destroyed before the next round starts another one.
        window.reset();
    }
}

// Modes the user set Off all stay away from the menu, which says that too.
TEST_F(DisplayModeWindow, WithEveryModeSetOffTheMenuSaysSo) {
    // Type 1 is the per-mode rule, under which a stored rate of 1 means Off. The three values
    // cover every standard mode this screen offers.
    StoreInteger("DisplayFrequencyType", 1);
    for (const char* mode : {"Frequency1024x768_32bits", "Frequency800x600_32bits", "Frequency2048x1536_32bits"})
        StoreInteger(mode, 1);
    TfrmLumivista& viewer = StartWithPicture();
    EXPECT_FALSE(viewer.Action("mnu1024x768")->isVisible());
    EXPECT_TRUE(viewer.Action("mnuNoDisplayMode")->isVisible());
    EXPECT_EQ(viewer.Action("mnuNoDisplayMode")->text(), "(all set Off in the display modes settings)");
    // The language changes while the viewer runs, and the text must follow without a restart.
    Choose(viewer, "mnuFrancais");
    EXPECT_EQ(viewer.Action("mnuNoDisplayMode")->text(), "(tous désactivés dans le réglage des modes d'affichage)");
    // With modes offered the dialog opens, to set them on again.
    requests.clear();
    viewer.Action("mnuDisplayFrequencySettings")->trigger();
    ASSERT_EQ(requests.size(), 1u);
    // A dialog and not a message: the modes are offered, just set Off, so there is something to
    // set on again.
    EXPECT_EQ(requests[0].kind, "frequency");
}

TEST_F(DisplayModeWindow, FullScreenSwitchesRecordsTheModeAndLeavingRestoresIt) {
    TfrmLumivista& viewer = StartWithPicture();
    Choose(viewer, "mnu2048x1536_32");
    Enter(viewer);
    // The rate is 60, the single one offered for this size.
    EXPECT_EQ(display->current, (DisplayMode{2048, 1536, 32, 60}));
    EXPECT_FALSE(viewer.DisplayModes().InDefaultMode());
    // The record holds the mode now in force, size, depth and rate, and must match the display's
    // current mode above.
    EXPECT_EQ(Recorded("NonDefaultMode"), 1);
    EXPECT_EQ(Recorded("CurrentScreenWidth"), 2048);
    EXPECT_EQ(Recorded("CurrentScreenHeight"), 1536);
    EXPECT_EQ(Recorded("CurrentScreenDepth"), 32);
    EXPECT_EQ(Recorded("CurrentScreenFrequency"), 60);

    // The menus change meanwhile: leaving still puts the desktop's mode back.
    Choose(viewer, "mnuDefault");
    // With the default chosen in the meantime, the menu no longer tells that a switch took place.
    // The way back has to rest on what was done on entering.
    Leave(viewer);
    EXPECT_EQ(display->current, kDesktop);
    EXPECT_TRUE(viewer.DisplayModes().InDefaultMode());
    // The entries are deleted and not set to 0, so nothing of the record is left to read.
    for (const char* name : {"NonDefaultMode", "CurrentScreenWidth", "CurrentScreenHeight", "CurrentScreenDepth",
                             "CurrentScreenFrequency"})
        EXPECT_FALSE(Recorded(name)) << name;
}

TEST_F(DisplayModeWindow, TheRateFollowsTheRuleAndADisplayDefaultRateIsNotAsked) {
    // Type 0 takes the lowest rate and type 2 the highest: for 1024 x 768 that is 60 and 75. The
    // last row goes out with the rate 0, which leaves the choice to the display.
    const struct {
        int type;
        const char* item;
        DisplayMode asked;
    } cases[] = {
        {0, "mnu1024x768_32", {1024, 768, 32, 60}},
        {2, "mnu1024x768_32", {1024, 768, 32, 75}},
        {2, "mnu800x600_d", {800, 600, 32, 0}},
    };
    for (const auto& c : cases) {
        StoreInteger("DisplayFrequencyType", c.type);
        TfrmLumivista& viewer = StartWithPicture();
        Choose(viewer, c.item);
        Enter(viewer);
        // Guards the next line, since back() on an empty list is undefined.
        ASSERT_FALSE(display->requests.empty());
        EXPECT_EQ(display->requests.back(), c.asked) << c.type << " " << c.item;
        Leave(viewer);
        // The type is stored anew in each round, so the viewer must go and a fresh one start to
        // pick it up.
        window.reset();
    }
}

TEST_F(DisplayModeWindow, ARefusedSwitchIsReportedAndFullScreenKeepsTheDesktopMode) {
    // The zeros leave depth and rate open: the request, 32 bits at 60, is refused for its size
    // alone.
    display->refused = {{1024, 768, 0, 0}};
    TfrmLumivista& viewer = StartWithPicture();
    Choose(viewer, "mnu1024x768_32");
    Enter(viewer);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().kind, modal_kind::kMessage);
    // Just the size is looked for, so the rest of the message can be reworded without touching
    // this test.
    EXPECT_NE(requests.back().text.find("1024 x 768"), std::string::npos) << requests.back().text;
    EXPECT_EQ(display->current, kDesktop);
    EXPECT_TRUE(viewer.DisplayModes().InDefaultMode());
    EXPECT_FALSE(Recorded("NonDefaultMode"));
    Leave(viewer);
    // Nothing was switched, so leaving must not ask the display for a restore.
    EXPECT_EQ(display->restores, 0);
}

// In use for any of its uses, also when full screen itself stays on the main screen.
TEST_F(DisplayModeWindow, WithTheVirtualScreenInUseTheModeNeverSwitches) {
    // Each round turns on one of the two uses. The first is full screen on the virtual screen, the
    // second the window alone.
    const struct {
        int windowed, fullScreen;
    } uses[] = {{0, 1}, {1, 0}};
    for (const auto& use : uses) {
        for (const auto& [name, value] : std::initializer_list<std::pair<const char*, int>>{
                 {"VirtualScreenAdvancedSettings", 1}, {"VirtualDisplayEnabled", 1},
                 {"VDViewerWindowed", use.windowed}, {"VDViewerFullScreen", use.fullScreen},
                 {"VirtualScreenWidth", 1600}, {"VirtualScreenHeight", 600}})
            StoreInteger(name, value);
        // A stored mode that would normally lead to a switch. Without it an empty list of requests
        // would prove nothing.
        StoreInteger("FullScreenDisplayHeight", 768);
        TfrmLumivista& viewer = StartWithPicture();
        Enter(viewer);
        EXPECT_TRUE(display->requests.empty()) << "windowed " << use.windowed;
        EXPECT_TRUE(viewer.DisplayModes().InDefaultMode());
        Leave(viewer);
        window.reset();
    }
}

// A switched mode may have made the window manager move the window onto the
// smaller screen: leaving puts it back. Otherwise it stays where the picture
// opened in full screen placed it.
TEST_F(DisplayModeWindow, LeavingPutsTheWindowBackOnlyAfterASwitchedMode) {
    const auto placed = WritePicture("Placed.jpg", 2400, 300);
    // Settings kept for this one picture, which move the window to (70, 60) when it is opened.
    std::ofstream(ProductFolder() / "Placed_jpg.lmv") << "[Misc]\nXPosition=70\nYPosition=60\n";
    for (const bool switched : {true, false}) {
        TfrmLumivista& viewer = StartWithPicture();
        Choose(viewer, switched ? "mnu1024x768_32" : "mnuDefault");
        // A place that differs from the picture's own, so the two possible results at the end can
        // be told apart.
        viewer.move(20, 10);
        const QPoint entry = viewer.pos();
        Enter(viewer);
        ASSERT_EQ(display->Switched(), switched);
        viewer.FileOpening().OpenFile(placed.string());
        ASSERT_TRUE(WaitFor([&] { return viewer.Settings().ImageFileName == placed.string() && !viewer.Preparation().LoadInProgress(); }));
        // Makes sure that opening the picture did move the window. Otherwise the last check would
        // hold whichever place was restored.
        ASSERT_NE(viewer.pos(), entry);
        const QPoint pictures = viewer.pos();
        Leave(viewer);
        // After a switch the window returns to where it was on entering. In the desktop's mode it
        // stays where the picture put it.
        EXPECT_EQ(viewer.pos(), switched ? entry : pictures) << (switched ? "switched" : "desktop mode");
        window.reset();
    }
}

TEST_F(DisplayModeWindow, AModeSetOffUnderThePerModeRuleLeavesTheMenuAndAStoredChoiceReadsAsDefault) {
    StoreInteger("DisplayFrequencyType", 1);
    // A 1 stands for Off. 1024 x 768 is offered at 32 bits alone, so the whole resolution leaves
    // the menu.
    StoreInteger("Frequency1024x768_32bits", 1);
    StoreInteger("FullScreenDisplayHeight", 768);
    StoreInteger("FullScreenDisplayDepth", 32);
    TfrmLumivista& viewer = StartWithPicture();
    EXPECT_FALSE(viewer.Action("mnu1024x768")->isVisible());
    EXPECT_TRUE(viewer.MenuChecked("mnuDefault"));
    // The stored 768 no longer matches a visible mode and is read as 0, no choice. Entering full
    // screen therefore sends no request.
    EXPECT_EQ(viewer.DisplayModes().AcceptedHeight(), 0);
    Enter(viewer);
    EXPECT_TRUE(display->requests.empty());
}

TEST_F(DisplayModeWindow, ClosingTheViewerInFullScreenRestoresTheMode) {
    TfrmLumivista& viewer = StartWithPicture();
    Choose(viewer, "mnu1024x768_32");
    Enter(viewer);
    ASSERT_TRUE(display->Switched());
    // Closes the full-screen window itself, without the way back through Leave, so the restore
    // must come from the closing.
    viewer.FullScreenWindow()->close();
    // The end of the viewer comes through the event loop, so the display is compared only after
    // it.
    ASSERT_TRUE(WaitFor([&] { return viewer.ClosedBeforeRun(); }));
    EXPECT_EQ(display->current, kDesktop);
    EXPECT_FALSE(Recorded("NonDefaultMode"));
}

TEST_F(DisplayModeWindow, AStaleRecordIsClearedAtStartAndOneARunningViewerHoldsIsKept) {
    // Writes what a viewer leaves behind when it ends without restoring the mode.
    auto writeRecord = [] {
        Registry registry;
        registry.WriteBool(ProductKey("Lumivista"), "NonDefaultMode", true);
        registry.WriteInteger(ProductKey("Lumivista"), "CurrentScreenWidth", 800);
        registry.WriteInteger(ProductKey("Lumivista"), "CurrentScreenHeight", 600);
    };
    writeRecord();
    // Nobody holds the lock here, so the record belongs to no running viewer, and the start
    // deletes it.
    StartWithPicture();
    EXPECT_FALSE(Recorded("NonDefaultMode"));
    EXPECT_FALSE(Recorded("CurrentScreenWidth"));
    window.reset();

    writeRecord();
    // Stands for another running viewer. The lock must be taken before the start below and lasts
    // until the end of the test.
    FileLock held(RuntimeFolder() / "Lumivista-display-mode.lock");
    ASSERT_TRUE(held.TryLock(FileLock::Mode::Exclusive));
    StartWithPicture();
    // While the lock is held the record describes a mode still in use, so a second viewer has to
    // leave it alone.
    EXPECT_EQ(Recorded("NonDefaultMode"), 1);
    EXPECT_EQ(Recorded("CurrentScreenWidth"), 800);
}

}  // namespace
}  // namespace lmv::test
