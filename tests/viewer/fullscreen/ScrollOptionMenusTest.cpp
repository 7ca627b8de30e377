// The scroll and slide options of the Config menu, through their items and
// what each changes: "Synchronize on frame" snaps the position, auto reverse
// Auto/Off/On with its marks and delay, the control panel's place in the
// window and on the full screen, and the exact-ratio and hidden-edges choices
// as the slide show and the drawing read them.
#include <QAction>
#include <QFrame>

#include "../ViewerWindowFixture.h"
#include "viewer/display/PositionBar.h"
#include "viewer/fullscreen/FullScreen_fm.h"
#include "viewer/overview/SlideShow_fm.h"

namespace lmv::test {
namespace {

// Works the scroll and slide items of the Config menu and checks that setting, check marks and
// visible effect agree. A test stores the settings it needs, starts the viewer with
// StartWithPicture and then triggers items through Choose, which needs the fixture's window to
// exist. ExpectOnlyChecked covers the radio groups; the other checks read the viewer's settings,
// its widgets or the slide show dialog. Several modes are run through in one viewer, so a pass
// starts from the state the previous one left.
class ScrollOptionMenus : public ViewerWindowTest {
protected:
    // A partial picture, resampled, longer than its 600 x 300 view.
    TfrmLumivista& StartWithPicture() { return StartStill(WritePicture("Wide.jpg", 2400, 400), 600, 300); }
    void Choose(const char* item) { window->Action(QString::fromLatin1(item))->trigger(); }
    // Exactly one item of a radio group checked.
    void ExpectOnlyChecked(std::initializer_list<const char*> items, const char* checked) const {
        // The items not chosen are asked too, so a mark left on the previous one fails.
        // string_view compares the text and not the pointers.
        for (const char* item : items)
            EXPECT_EQ(window->MenuChecked(QString::fromLatin1(item)), std::string_view(item) == checked) << item;
    }
};

TEST_F(ScrollOptionMenus, SynchronizeOnFrameSnapsThePositionToTheNearestMultipleOfTheIncrement) {
    StoreInteger("ScrollIncrement", 10);
    TfrmLumivista& viewer = StartWithPicture();
    // The item toggles, so the checks in the loop hold only if it starts off; each pass ends with
    // it off again.
    ASSERT_FALSE(viewer.Settings().SynchronizeOnFrame);
    // With an increment of 10 a half rounds up: 34 goes to 30, but 35 to 40.
    for (const auto& [position, snapped] : {std::pair{34, 30}, std::pair{35, 40}, std::pair{37, 40}}) {
        viewer.Settings().PositionInImage = position;
        Choose("mnuSynchronizeOnFrame");
        EXPECT_TRUE(viewer.Settings().SynchronizeOnFrame);
        EXPECT_TRUE(viewer.MenuChecked("mnuSynchronizeOnFrame"));
        EXPECT_EQ(viewer.Settings().PositionInImage, snapped) << position;
        // Switching it off leaves the picture where it is.
        viewer.Settings().PositionInImage = position;
        // The unsnapped position, such as 34, was put back first: had it stayed at 30, a snap on
        // switching off would go unnoticed.
        Choose("mnuSynchronizeOnFrame");
        EXPECT_FALSE(viewer.Settings().SynchronizeOnFrame);
        EXPECT_FALSE(viewer.MenuChecked("mnuSynchronizeOnFrame"));
        EXPECT_EQ(viewer.Settings().PositionInImage, position);
    }
}

TEST_F(ScrollOptionMenus, AutoReverseAutoOffAndOnWithTheStopMarksTheDelayAndTheClamp) {
    TfrmLumivista& viewer = StartWithPicture();
    ASSERT_FALSE(viewer.DisplayGeometry().PictureIs360);
    const int lastStart = viewer.DisplayGeometry().ScaledWidth - viewer.DisplayGeometry().VisibleWidth;
    ASSERT_GT(lastStart, 0);
    struct Case {
        bool mirror;
        const char* item;
        int mode;
        bool active;
    };
    // Auto reverses without the mirror and not with it, while On and Off hold either way. The
    // mirror rows stand together, so the picture is rebuilt only once.
    const Case cases[] = {
        {false, "mnuAutoReverseAuto", 2, true}, {false, "mnuAutoReverseOff", 0, false},
        {false, "mnuAutoReverseOn", 1, true},   {true, "mnuAutoReverseAuto", 2, false},
        {true, "mnuAutoReverseOn", 1, true},    {true, "mnuAutoReverseOff", 0, false},
    };
    for (const Case& c : cases) {
        if (viewer.Settings().AddMirror != c.mirror) {
            Choose(c.mirror ? "mnuAddmirrorimage" : "mnuRemoveMirrorImage");
            ASSERT_TRUE(WaitFor([&] { return viewer.DisplayReady() && viewer.Settings().AddMirror == c.mirror; }));
        }
        // A position inside the wrap zone, which an active reverse cannot reach.
        viewer.Settings().PositionInImage = viewer.DisplayGeometry().ScaledWidth - viewer.DisplayGeometry().VisibleWidth / 2;
        // For example, a scaled width of 1800 with 600 visible puts the position at 1500, past the
        // last start of 1200. An active reverse has to bring it back to 1200 or less; without one
        // the position is not checked.
        Choose(c.item);
        const std::string what = std::string(c.item) + (c.mirror ? " with mirror" : "");
        EXPECT_EQ(viewer.Settings().AutoReverse, c.mode) << what;
        EXPECT_EQ(viewer.Scroll().IsAutoReverseActive(), c.active) << what;
        // The parent item shows whether reversing is in effect, not which mode is chosen: with the
        // mirror, Auto is checked while its parent is not.
        EXPECT_EQ(viewer.MenuChecked("mnuAutoReverse"), c.active) << what;
        ExpectOnlyChecked({"mnuAutoReverseAuto", "mnuAutoReverseOff", "mnuAutoReverseOn"}, c.item);
        EXPECT_EQ(viewer.Action("mnuReverseDelay")->isEnabled(), c.active) << what;
        const TPositionBar* bar = viewer.findChild<TPositionBar*>("pnlPosInImage");
        EXPECT_EQ(bar->shpLeftStop->isVisibleTo(bar), c.active) << what;
        EXPECT_EQ(bar->shpRightStop->isVisibleTo(bar), c.active) << what;
        if (c.active) {
            const TDisplayGeometry& g = viewer.DisplayGeometry();
            EXPECT_LE(viewer.Settings().PositionInImage, g.ScaledWidth - g.VisibleWidth) << what;
        }
    }
}

TEST_F(ScrollOptionMenus, TheControlPanelStandsLeftCentredOrRightInTheWindowAndOnTheFullScreen) {
    TfrmLumivista& viewer = StartWithPicture();
    QWidget* panel = viewer.findChild<QWidget*>("pnlControl");
    QWidget* scroll = viewer.findChild<QWidget*>("pnlScroll");
    const char* const items[] = {"mnuControlPanelLocationLeft", "mnuControlPanelLocationCenter",
                                 "mnuControlPanelLocationRight"};
    for (int location = 0; location < 3; ++location) {
        Choose(items[location]);
        EXPECT_EQ(viewer.Settings().ControlPanelLocation, location);
        ExpectOnlyChecked({items[0], items[1], items[2]}, items[location]);
        const int free = panel->width() - scroll->width();
        // Left and right keep a margin of 6 pixels. The centre rounds up, so a free width of 101
        // gives 51.
        EXPECT_EQ(scroll->x(), location == 0 ? 6 : location == 1 ? (free + 1) / 2 : free - 6) << items[location];
    }
    // The full-screen panel takes the same place.
    Choose(items[2]);
    viewer.Action("mnuFullScreen")->trigger();
    TfrmFullScreen& fullScreen = *viewer.FullScreenWindow();
    ASSERT_TRUE(WaitFor([&] { return fullScreen.isVisible() && viewer.DisplayReady(); }));
    const QWidget* fullScreenPanel = fullScreen.findChild<QWidget*>("pnlFullScreenControlPanel");
    // Here the panel itself stands at the right, its edge meeting the window's without a margin.
    EXPECT_EQ(fullScreenPanel->x() + fullScreenPanel->width(), fullScreen.width());
}

TEST_F(ScrollOptionMenus, ExactRatioAndHiddenEdgesTakeTheModesTheirItemsName) {
    StoreInteger("IncrementFromWidth", 1);
    StoreInteger("AutoDirectDisplay", 0);
    StoreInteger("DirectDisplay", 0);
    TfrmLumivista& viewer = StartWithPicture();
    ASSERT_TRUE(viewer.Settings().IncrementFromWidth);
    // Off, in windowed mode, in full screen mode, always: the window is in windowed mode.
    const char* const exact[] = {"mnuExactAspectRatioOff", "mnuExactAspectRatioWindow",
                                 "mnuExactAspectRatioFullScreen", "mnuExactAspectRatioAlways"};
    const char* const edges[] = {"mnuHideSlidesEdgesOff", "mnuHideSlidesEdgesWindow", "mnuHideSlidesEdgesFullScreen",
                                 "mnuHideSlidesEdgesAlways"};
    // Indexed by mode: 1 and 3 apply in a window, 0 and 2 do not. Both options are checked against
    // it.
    const bool inWindow[] = {false, true, false, true};
    bool dialogExactRatio = false;
    // Reads ExactRatio while the dialog is open; another window gives a null cast and leaves the
    // value alone. The expected values alternate, so one left over from the previous mode would
    // fail.
    whileOpen = [&dialogExactRatio](const ModalRequest& request) {
        if (auto* dialog = qobject_cast<TfrmSlideShow*>(request.window)) dialogExactRatio = dialog->ExactRatio;
    };
    answer = 2;
    for (int mode = 0; mode < 4; ++mode) {
        Choose(exact[mode]);
        EXPECT_EQ(viewer.Settings().ExactAspectRatio, mode);
        // Marked for every mode but Off, so also for full screen only, which has no effect in this
        // window.
        EXPECT_EQ(viewer.MenuChecked("mnuExactAspectRatioForSlideShow"), mode != 0);
        ExpectOnlyChecked({exact[0], exact[1], exact[2], exact[3]}, exact[mode]);
        Choose("mnuSlideShow");
        EXPECT_EQ(dialogExactRatio, inWindow[mode]) << exact[mode];

        Choose(edges[mode]);
        EXPECT_EQ(viewer.Settings().HideSlidesEdges, mode);
        EXPECT_EQ(viewer.MenuChecked("mnuHideSlidesEdges"), mode != 0);
        ExpectOnlyChecked({edges[0], edges[1], edges[2], edges[3]}, edges[mode]);
        // Draws the picture again at the same place, so that the edge frame is looked at after a
        // drawing in the new mode.
        viewer.Engine().DisplayAtPosition(viewer.Settings().PositionInImage, false);
        const QFrame* edge = viewer.findChild<QFrame*>("shpBorder1");
        EXPECT_EQ(edge->isVisibleTo(&viewer), inWindow[mode]) << edges[mode];
    }
}

}  // namespace
}  // namespace lmv::test
