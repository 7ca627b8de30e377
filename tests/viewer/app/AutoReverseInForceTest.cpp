// Auto reverse acts only on a picture longer than the view, whatever was
// shown before and however the picture came: a picture no longer than the
// view wraps round (stacked copies on a vertical axis) instead of turning
// at every tick. The menu items that a preparation greys stay grey after it.
#include <QAction>

#include "../ViewerWindowFixture.h"
#include "../WindowTestHelpers.h"
#include "EventPump.h"
#include "Fixtures.h"
#include "platform/Image32View.h"

namespace lmv::test {
namespace {

class AutoReverseInForce : public ViewerWindowTest {
protected:
    // Scrolling on, a 600 x 300 control, and a timer long enough that only
    // the test's ticks move the picture.
    void StoreScrolling() {
        StoreInteger("ImageWidth", 600);
        StoreInteger("ImageHeight", 300);
        StoreInteger("AutoScroll", 1);
        StoreInteger("ScrollTimer", 60000);
        StoreInteger("ScrollIncrement", 7);
        StoreInteger("ReverseDelay", 1000);
    }

    std::filesystem::path WriteClosedPanorama(const std::string& name, int width, int height) {
        const auto path = ProductFolder() / name;
        std::filesystem::create_directories(path.parent_path());
        WriteBmp24(path, MakeClosedPanorama(width, height));
        return path;
    }

    // Ticks from position 0 go forward by the increment, wrapping round the
    // scaled length, and never turn.
    void ExpectTicksWrapForward(TfrmLumivista& viewer) {
        viewer.Settings().PositionInImage = 0;
        viewer.Settings().ScrollDirection = 1;
        if (viewer.Scroll().NextTickSkipped()) SendScrollTick(viewer);  // the tick a preparation skips
        const int length = viewer.DisplayGeometry().ScaledLength();
        const int step = viewer.Settings().ScrollIncrement;
        ASSERT_GT(length, 0);
        for (int tick = 1; tick <= 20; ++tick) {
            SendScrollTick(viewer);
            EXPECT_EQ(viewer.Settings().PositionInImage, (step * tick) % length) << "tick " << tick;
            EXPECT_EQ(viewer.Settings().ScrollDirection, 1) << "tick " << tick;
        }
        EXPECT_FALSE(viewer.Scroll().ReversePaused());
    }
};

// 2000 x 300 in a 600 x 300 control turned vertical: 90 high copies in a
// 300 high view.
TEST_F(AutoReverseInForce, AVerticalPictureShorterThanTheViewScrollsItsStackedCopies) {
    StoreScrolling();
    StoreString("ImageFileName", WritePicture("Wide.bmp", 2000, 300).string());
    TfrmLumivista& viewer = Start();
    viewer.Action("mnuOrientationVertical")->trigger();
    ASSERT_EQ(viewer.DisplayGeometry().ScrollAxis, 2);
    ASSERT_EQ(viewer.DisplayGeometry().ScaledHeight, 90);
    ASSERT_TRUE(viewer.Scroll().IsAutoReverseActive());  // a partial picture: automatic reverse wants it
    EXPECT_FALSE(viewer.Action("mnuAutoReverse")->isEnabled());
    ExpectTicksWrapForward(viewer);
    EXPECT_EQ(viewer.PictureControl()->OffsetVert(), -viewer.Settings().PositionInImage);
}

// A 2:1 picture that does not close on itself fills a 2:1 view exactly: it
// scrolls round with Auto reverse greyed, first at start-up or after a
// longer panorama.
TEST_F(AutoReverseInForce, APictureAsLongAsTheViewWrapsByEitherRoad) {
    for (const bool afterPanorama : {false, true}) {
        SCOPED_TRACE(afterPanorama ? "after a longer panorama" : "at start-up");
        StoreScrolling();
        const auto map = WritePicture("Map.bmp", 2048, 1024);
        StoreString("ImageFileName",
                    afterPanorama ? WriteClosedPanorama("Round.bmp", 2048, 512).string() : map.string());
        TfrmLumivista& viewer = Start();
        if (afterPanorama) {
            ASSERT_EQ(viewer.DisplayGeometry().ScaledWidth, 1200);
            ASSERT_TRUE(viewer.Action("mnuAutoReverse")->isEnabled());
            viewer.FileOpening().OpenFile(map.string());
        }
        ASSERT_EQ(viewer.Settings().ImageFileName, map.string());
        ASSERT_EQ(viewer.DisplayGeometry().ScaledWidth, 600);
        EXPECT_FALSE(viewer.Action("mnuAutoReverse")->isEnabled());
        EXPECT_FALSE(viewer.Action("mnuReverseDelay")->isEnabled());
        ExpectTicksWrapForward(viewer);
        window.reset();
    }
}

TEST_F(AutoReverseInForce, PictureMenusGreyedByAPreparationStayGreyed) {
    StoreString("ImageFileName", WritePicture("Some.bmp", 1200, 300).string());
    TfrmLumivista& viewer = Start();
    viewer.Action("MnuDiscardimage")->trigger();
    ASSERT_TRUE(viewer.Settings().ImageFileName.empty());
    for (const char* name : {"mnuOrientation", "mnuStretchfilter", "mnuPositioninimagedisplay", "mnuAutoReverse",
                             "mnuDisplayModeForFullScreen"})
        EXPECT_FALSE(viewer.Action(name)->isEnabled()) << name;
}

}  // namespace
}  // namespace lmv::test
