// The Show menu's options: the show item named after its list unless it asks
// for one, the random order that always loops, and the title or logo chosen
// by the dialog last confirmed, a cancelled one changing nothing.
#include <fstream>

#include <QAction>
#include <QTest>
#include <QToolButton>

#include "../ViewerWindowFixture.h"
#include "../WebTestHelpers.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"

namespace lmv::test {
namespace {

// Drives the viewer window through its Show menu actions and checks what follows in its settings,
// check marks, captions and tool button hint. The tests store their starting values first, then
// call Start(), because the window is expected to come up with them already applied. After that
// each step triggers an action and compares the window's state, in places also the registry. The
// steps within a test build on one another, so their order matters.
class ShowOptions : public ViewerWindowTest {
protected:
    QString ShowHint() const { return window->findChild<QToolButton*>("tlbShow")->toolTip(); }
    // Reads the registry rather than the running window's settings, so it shows what another
    // program would find. An empty optional equals no number, so a missing value fails a
    // comparison even with 0.
    std::optional<int> Stored(const char* name) const {
        return Registry().ReadInteger(ProductKey("Lumivista"), name);
    }
    // The title and logo items, and the position menu's caption, as the choice shows them.
    void ExpectLogoChosen(bool logo, const char* when) const {
        EXPECT_EQ(window->Settings().LogoDisplay, logo) << when;
        EXPECT_EQ(window->MenuChecked("mnuLogo"), logo) << when;
        EXPECT_EQ(window->MenuChecked("mnuTitle"), !logo) << when;
        // The two captions differ in a single letter, the capital L of "Logo", which the
        // case-sensitive comparison tells apart.
        EXPECT_EQ(window->Action("mnuTitleDisplay")->text(),
                  logo ? QStringLiteral("Title / Logo &display position") : QStringLiteral("Title / logo &display position"))
            << when;
    }
};

TEST_F(ShowOptions, TheShowItemNamesItsListUnlessEveryShowAsksForOne) {
    const std::filesystem::path list = ProductFolder() / "Lists" / "Alps.lmq";
    std::filesystem::create_directories(list.parent_path());
    // The temporary stream is closed at the end of this statement, so the list is complete on disk
    // before the viewer starts.
    std::ofstream(list) << "[General]\nNumberOfImages=1\n";
    StoreString("CurrentImageListFilename", list.string());
    StoreInteger("AskForListName", 0);
    TfrmLumivista& viewer = Start();
    EXPECT_EQ(viewer.Action("mnuPanoramaShow")->text(), QStringLiteral("&Panorama show (Alps)"));
    EXPECT_EQ(ShowHint(), QStringLiteral("Panorama show (Alps)"));
    EXPECT_TRUE(viewer.Action("mnuSelectImageList")->isEnabled());

    // The action works as a toggle: this first trigger turns asking on, and the same trigger
    // further down turns it off again.
    viewer.Action("mnuAskForListName")->trigger();
    EXPECT_TRUE(viewer.Settings().AskForListName);
    EXPECT_TRUE(viewer.MenuChecked("mnuAskForListName"));
    EXPECT_EQ(viewer.Action("mnuPanoramaShow")->text(), QStringLiteral("&Panorama show..."));
    EXPECT_EQ(ShowHint(), QStringLiteral("Panorama show"));
    EXPECT_FALSE(viewer.Action("mnuSelectImageList")->isEnabled());

    // The list was not chosen again in between, so "Alps" coming back shows that asking for a name
    // left the stored list in place.
    viewer.Action("mnuAskForListName")->trigger();
    EXPECT_FALSE(viewer.Settings().AskForListName);
    EXPECT_EQ(viewer.Action("mnuPanoramaShow")->text(), QStringLiteral("&Panorama show (Alps)"));
    EXPECT_TRUE(viewer.Action("mnuSelectImageList")->isEnabled());
}

TEST_F(ShowOptions, ARandomShowAlwaysLoopsAndTheLoopItemComesBackAsItWas) {
    StoreInteger("LoopShow", 0);
    TfrmLumivista& viewer = Start();
    // The position in this array is the value of RandomShow: 0 no, 1 yes, 2 sequential. The inner
    // loop below relies on that order to expect one checked item out of three.
    const char* const items[] = {"mnuRandomNo", "mnuRandomYes", "mnuRandomSequential"};
    struct Step {
        const char* item;  // the menu item chosen, in this order
        int random;
        bool loopShown;
        bool loopEnabled;
    };
    // Every row starts from the state the row before it left. The loop setting begins at 0, so Yes
    // forces the check mark and No removes it; after mnuRunInALoop has set it to 1, Sequential
    // followed by No leaves the mark standing.
    const Step steps[] = {
        {"mnuRandomYes", 1, true, false},        {"mnuRandomNo", 0, false, true},
        {"mnuRunInALoop", 0, true, true},        {"mnuRandomSequential", 2, true, false},
        {"mnuRandomNo", 0, true, true},          {"mnuRunInALoop", 0, false, true},
    };
    for (const Step& step : steps) {
        viewer.Action(QString::fromLatin1(step.item))->trigger();
        EXPECT_EQ(viewer.Settings().RandomShow, step.random) << step.item;
        EXPECT_EQ(viewer.MenuChecked("mnuRunInALoop"), step.loopShown) << step.item;
        EXPECT_EQ(viewer.Action("mnuRunInALoop")->isEnabled(), step.loopEnabled) << step.item;
        EXPECT_EQ(viewer.MenuChecked("mnuRandom"), step.random != 0) << step.item;
        for (int n = 0; n < 3; ++n) EXPECT_EQ(viewer.MenuChecked(items[n]), n == step.random) << step.item;
        // The screen saver reads them at once.
        EXPECT_EQ(Stored("RandomShow"), step.random) << step.item;
    }
    // A random show left the loop setting itself as the user set it.
    EXPECT_FALSE(viewer.Settings().LoopShow);
}

TEST_F(ShowOptions, TheTitleOrLogoIsTheOneWhoseDialogWasConfirmedLast) {
    StoreInteger("LogoDisplay", 1);
    TfrmLumivista& viewer = Start();
    ExpectLogoChosen(true, "at the start");

    // An answer of 2 stands for Cancel and 1 for OK, and it must be set before the action that
    // opens the dialog.
    answer = 2;
    viewer.Action("mnuTitle")->trigger();
    ExpectLogoChosen(true, "after the title dialog's Cancel");
    answer = 1;
    viewer.Action("mnuTitle")->trigger();
    ExpectLogoChosen(false, "after the title dialog's OK");
    EXPECT_EQ(Stored("LogoDisplay"), 0);
    answer = 2;
    viewer.Action("mnuLogo")->trigger();
    ExpectLogoChosen(false, "after the logo dialog's Cancel");
    answer = 1;
    viewer.Action("mnuLogo")->trigger();
    ExpectLogoChosen(true, "after the logo dialog's OK");
    EXPECT_EQ(Stored("LogoDisplay"), 1);
}

// The same choice with the real title dialog, answered with its keys.
TEST_F(ShowOptions, ShownForRealTheTitleDialogsEscKeepsTheLogoAndEnterChoosesTheTitle) {
    StoreInteger("LogoDisplay", 1);
    TfrmLumivista& viewer = Start();
    AnswerDialogsForReal();
    // Escape has to come first: it is checked against the logo set at the start, which Enter then
    // replaces with the title.
    for (const auto& [key, logo] : {std::pair{Qt::Key_Escape, true}, std::pair{Qt::Key_Return, false}}) {
        bool shown = false;
        // The handler is registered before the trigger so that it is there when the dialog opens.
        // The key is copied by an init-capture, because C++17 does not let a lambda capture a
        // structured binding directly.
        WhenModalShows("frmTitleOptions", [&shown, key = key](QWidget& dialog) {
            // Without this flag the Escape pass would also succeed if no dialog had opened, since
            // the logo is expected to stay as it was.
            shown = dialog.isVisible() && dialog.isEnabled();
            QTest::keyClick(&dialog, key);
        });
        viewer.Action("mnuTitle")->trigger();
        EXPECT_TRUE(shown);
        ExpectLogoChosen(logo, key == Qt::Key_Escape ? "after Esc" : "after Enter");
    }
}

}  // namespace
}  // namespace lmv::test
