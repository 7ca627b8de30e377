// The options that take effect through a restart: the window's border (no
// border, drag to resize) and the help window's width; and the captions a
// language switch must give again to items made after the menu table.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>

#include "../ViewerWindowFixture.h"
#include "TestEnvironment.h"
#include "platform/Image32View.h"
#include "platform/Processes.h"
#include "platform/Registry.h"
#include "shared/DesktopFunctions.h"
#include "viewer/capture/Movie_fm.h"
#include "viewer/help/HelpDisplayOptions_fm.h"
#include "viewer/help/Help_fm.h"
#include "viewer/window/Dimensions_fm.h"

namespace lmv::test {
namespace {

// Drives viewer windows through their menu actions and checks when a changed option leads to a
// program restart. The RestartOptions fixture swaps the program starter for a recorder, so a
// restart appears as an entry in restarts and the recorder itself launches nothing. Options go
// into the store before the window starts, because the window is built from them. Tables of cases
// build a fresh window per case, and the cases that may restart also get a store of their own. The
// last test leaves restarts aside and switches the language, reading captions back from menu items
// and from a button of the capture window.
std::optional<bool> StoredBool(const char* name) { return Registry().ReadBool(ProductKey("Lumivista"), name); }

class RestartOptions : public ViewerWindowTest {
protected:
    void SetUp() override {
        ViewerWindowTest::SetUp();
        // The lambda captures this, so it must not stay installed longer than the fixture lives.
        // The starter it replaces comes back as the return value and is kept for TearDown.
        previous_ = SetProgramStarter([this](const std::string&, const std::vector<std::string>& arguments) {
            restarts.push_back(arguments);
            return startWorks;
        });
    }
    void TearDown() override {
        // Put back first, so that a later test cannot call into a fixture that is gone.
        SetProgramStarter(std::move(previous_));
        ViewerWindowTest::TearDown();
    }
    // Both options are written before Start, since the border is settled while the window is made.
    // The bools are stored as the integers 0 and 1.
    TfrmLumivista& StartWithBorder(bool noBorders, bool dragToResize) {
        StoreInteger("NoBorders", noBorders);
        StoreInteger("DragToResize", dragToResize);
        return Start();
    }
    static bool Frameless(const QWidget& w) { return w.windowFlags().testFlag(Qt::FramelessWindowHint); }
    // Equal smallest and largest sizes leave no room to drag, which is how a border that cannot be
    // resized shows up in Qt.
    static bool FixedSize(const QWidget& w) { return w.minimumSize() == w.maximumSize(); }

    std::vector<std::vector<std::string>> restarts;
    // What the recorder reports for a launch; false plays a program that could not be started.
    bool startWorks = true;

private:
    ProgramStarter previous_;
};

TEST_F(RestartOptions, TheBorderIsMadeFromTheStoredOptions) {
    struct Case {
        bool noBorders, dragToResize;
        bool frameless, sizeable, dragItemEnabled, dragItemChecked;
    };
    // NoBorders wins over DragToResize: for {true, true} the window is frameless and fixed, and
    // the drag item is disabled and unchecked although 1 is stored for it.
    for (const Case& c : {Case{false, true, false, true, true, true}, Case{false, false, false, false, true, false},
                          Case{true, true, true, false, false, false}, Case{true, false, true, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "NoBorders " << c.noBorders << ", DragToResize " << c.dragToResize);
        TfrmLumivista& viewer = StartWithBorder(c.noBorders, c.dragToResize);
        EXPECT_EQ(Frameless(viewer), c.frameless);
        // Without a sizeable border the window manager is given one size only.
        EXPECT_EQ(FixedSize(viewer), !c.sizeable);
        EXPECT_EQ(viewer.MenuChecked("mnuNoBorders"), c.noBorders);
        EXPECT_EQ(viewer.Action("mnuAllowDragToResize")->isEnabled(), c.dragItemEnabled);
        EXPECT_EQ(viewer.MenuChecked("mnuAllowDragToResize"), c.dragItemChecked);
        // The next case needs a window built from its own options; the viewer reference must not
        // be used after this.
        window.reset();
    }
}

TEST_F(RestartOptions, AWindowWithoutASizeableBorderStillTakesTheSizesTheViewerGivesIt) {
    StoreInteger("NoBorders", 0);
    StoreInteger("DragToResize", 0);
    TfrmLumivista& viewer = StartStill(WritePicture("Wide.bmp", 1800, 300), 600, 300);
    // Plays the user while the dialog is open. Requests of another kind pass through untouched.
    whileOpen = [&](const ModalRequest& request) {
        if (request.kind != "dimensions") return;
        auto* d = static_cast<TfrmDimensions*>(request.window);
        d->SetImageWidth(700);
        d->SetImageHeight(200);
        d->SaveDimensions();
    };
    viewer.Action("mnuSetimagedimensions")->trigger();
    EXPECT_EQ(viewer.PictureControl()->size(), QSize(700, 200));
    EXPECT_EQ(viewer.width(), 700);
    // The fixed size has moved along with the picture: smallest and largest are equal again after
    // the change to 700.
    EXPECT_TRUE(FixedSize(viewer));
    // A size from outside is refused.
    const QSize fitted = viewer.size();
    // The limits are lifted first, because otherwise Qt itself would hold back the resize and the
    // check would say nothing about the viewer's own refusal.
    viewer.setMinimumSize(0, 0);
    viewer.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    viewer.resize(fitted + QSize(100, 0));
    EXPECT_EQ(viewer.size(), fitted);
}

TEST_F(RestartOptions, ABorderOptionThatNoLongerMatchesTheWindowRestartsTheViewerWithIt) {
    struct Case {
        bool noBorders, dragToResize;
        const char* item;
    };
    // The drag item is clicked only in cases with NoBorders off, as it is disabled in a window
    // without borders.
    for (const Case& c : {Case{false, true, "mnuAllowDragToResize"}, Case{false, false, "mnuAllowDragToResize"},
                          Case{false, true, "mnuNoBorders"}, Case{true, true, "mnuNoBorders"},
                          Case{true, false, "mnuNoBorders"}}) {
        SCOPED_TRACE(c.item);
        // A copy that has restarted writes nothing more into its store.
        const ScopedEnvironment store("LMV_REGISTRY", (TestFolder() / (std::string(c.item) + std::to_string(c.noBorders) +
                                                                     std::to_string(c.dragToResize)))
                                                          .string());
        // Entries from the case before would spoil the count of one restart below.
        restarts.clear();
        TfrmLumivista& viewer = StartWithBorder(c.noBorders, c.dragToResize);
        viewer.Action(c.item)->trigger();
        ASSERT_EQ(restarts.size(), 1u);
        EXPECT_EQ(restarts[0], std::vector<std::string>{"Restart"});
        // The new copy reads the changed option.
        const bool noBorders = c.noBorders != (std::string(c.item) == "mnuNoBorders");
        // The != works as an exclusive or and flips just the option whose item was clicked. For
        // {true, true, "mnuNoBorders"} noBorders becomes false, while drag stays true.
        const bool drag = c.dragToResize != (std::string(c.item) == "mnuAllowDragToResize");
        EXPECT_EQ(StoredBool("NoBorders"), noBorders);
        EXPECT_EQ(StoredBool("DragToResize"), drag);
        // What the old copy would write while it closes leaves the new one's settings as they are.
        const std::optional<std::int32_t> place = Registry().ReadInteger(ProductKey("Lumivista"), "XPosition");
        // The window is moved seven pixels so that its position differs from the stored one; a
        // write that got through would then change XPosition.
        viewer.move(viewer.pos() + QPoint(7, 0));
        viewer.SettingsIO().WriteParametersToRegistry(TSettingsWrite::FullSet, true);
        EXPECT_EQ(Registry().ReadInteger(ProductKey("Lumivista"), "XPosition"), place);
        window.reset();
    }
}

TEST_F(RestartOptions, AFailedRestartIsReportedAndTheWindowKeepsItsBorderUntilTheNextStart) {
    startWorks = false;
    TfrmLumivista& viewer = StartWithBorder(false, true);
    // Turns the stored drag option from on to off, which the sizeable border no longer matches, so
    // a restart is tried and fails.
    viewer.Action("mnuAllowDragToResize")->trigger();
    ASSERT_EQ(restarts.size(), 1u);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().text, viewer.Texts().txtRestartFailed.toStdString());
    EXPECT_TRUE(viewer.isVisible());
    // The failed launch does not take the choice back: the option stays off for the next start,
    // while the window keeps its old border.
    EXPECT_FALSE(viewer.Settings().DragToResize);
    EXPECT_FALSE(viewer.MenuChecked("mnuAllowDragToResize"));
    // The border is still the one the window was made with.
    EXPECT_FALSE(FixedSize(viewer));
    // Back to what the window has: nothing to restart for.
    viewer.Action("mnuAllowDragToResize")->trigger();
    // The second click makes the option true again, as it was when the window was built, so the
    // count stays at the one failed try.
    EXPECT_EQ(restarts.size(), 1u);
    EXPECT_TRUE(viewer.Settings().DragToResize);
}

TEST_F(RestartOptions, TheHelpWidthRestartsOnlyForAnEffectiveWidthTheHelpWindowDoesNotHave) {
    // Read at run time, because one case below needs a typed width equal to the work area of
    // whatever screen the test runs on.
    const int workArea = GetWorkArea().width();
    // The effective width is the work area's when the desktop box is checked and the typed number
    // otherwise. A restart is expected only if that differs from what the stored pair gives: 700
    // to 750 restarts, 700 to 700 does not.
    struct Case {
        int storedWidth;
        bool storedDesktop;
        QString typed;
        bool desktop;
        bool restarts;
        int widthAfter;
        bool desktopAfter;
    };
    for (const Case& c : {
             Case{700, false, "700", false, false, 700, false},  // OK without a change
             Case{700, false, "750", false, true, 750, false},
             Case{700, false, "12a", false, false, 700, false},  // not a number: Cancel
             // Only the box changes, and the width already is the work area's: stored, no restart.
             Case{workArea, false, QString::number(workArea), true, false, workArea, true},
             Case{700, false, "700", true, true, 700, true},
         }) {
        SCOPED_TRACE(c.typed.toStdString() + (c.desktop ? " desktop" : ""));
        // A copy that has restarted writes nothing more into its store.
        const ScopedEnvironment store(
            "LMV_REGISTRY", (TestFolder() / (c.typed.toStdString() + (c.desktop ? "-desktop" : ""))).string());
        restarts.clear();
        StoreInteger("HelpDisplayWidth", c.storedWidth);
        StoreInteger("HelpDisplayDesktopWidth", c.storedDesktop);
        TfrmLumivista& viewer = Start();
        // Other dialogs fail the cast and are left alone.
        whileOpen = [&](const ModalRequest& request) {
            auto* dialog = dynamic_cast<TfrmHelpDisplayOptions*>(request.window);
            if (!dialog) return;
            dialog->edtHelpDisplayWidth->setText(c.typed);
            dialog->SetHelpDisplayDesktopWidth(c.desktop);
            // The OK handler is called directly and decides for itself whether the entry counts as
            // a change. With "12a" it ends as Cancel and 700 stays.
            dialog->sbtOkClick();
        };
        viewer.Action("mnuHelpDisplayWidth")->trigger();
        EXPECT_EQ(restarts.size(), c.restarts ? 1u : 0u);
        EXPECT_EQ(viewer.Settings().HelpDisplayWidth, c.widthAfter);
        EXPECT_EQ(viewer.Settings().HelpDisplayDesktopWidth, c.desktopAfter);
        // The lambda holds references to this pass's case, so it is dropped before the case ends
        // and before the window closes.
        whileOpen = nullptr;
        window.reset();
    }
}

class LanguageRecaptions : public ViewerWindowTest {};

TEST_F(LanguageRecaptions, TheResolutionDefaultItemsAndTheCaptureDimensionsHintFollowTheLanguage) {
    struct Case {
        const char* languageItem;
        QString defaultCaption;
        QString dimensionsHint;
    };
    TfrmLumivista& viewer = Start();
    // The capture window is found by name among the windows the viewer owns and is not opened
    // here, so its hint has to follow the language while it is out of sight.
    auto* movie = dynamic_cast<TfrmMovie*>(viewer.OwnedWindow("frmMovie"));
    ASSERT_NE(movie, nullptr);
    // French comes first, so that the English pass has changed captions to undo and cannot succeed
    // on texts left from the start.
    for (const Case& c : {Case{"mnuFrancais", QStringLiteral("&Défaut"), QStringLiteral("Régler dimensions affichage image <D>")},
                          Case{"mnuEnglish", QStringLiteral("&Default"), QStringLiteral("Set image display dimensions <D>")}}) {
        SCOPED_TRACE(c.languageItem);
        viewer.Action(c.languageItem)->trigger();
        for (const char* item : {"mnu320x240_d", "mnu640x480_d", "mnu1024x768_d", "mnu2048x1536_d"})
            EXPECT_EQ(viewer.Action(item)->text(), c.defaultCaption) << item;
        EXPECT_EQ(movie->sbtImageDimensions->toolTip(), c.dimensionsHint);
    }
}

}  // namespace
}  // namespace lmv::test
