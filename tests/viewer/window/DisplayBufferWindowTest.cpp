// The display buffer as the window builds it: the length cap, the position
// kept across a rebuild, the mirror, and the orientation and stretch-filter
// commands that rebuild it.
#include <QAction>

#include "../ViewerWindowFixture.h"
#include "../WindowTestHelpers.h"
#include "Fixtures.h"
#include "platform/Image32View.h"
#include "platform/Registry.h"
#include "viewer/window/Dimensions_fm.h"

namespace lmv::test {
namespace {

class DisplayBufferWindow : public ViewerWindowTest {
protected:
    // A still picture in a control of 600 x height pixels.
    TfrmLumivista& ShowStill(int width, int height, int controlHeight, int maxBufferLength = 200000) {
        StoreString("ImageFileName", WritePicture("Picture.bmp", width, height).string());
        StoreInteger("ImageWidth", 600);
        StoreInteger("ImageHeight", controlHeight);
        StoreInteger("AutoScroll", 0);
        return Start({}, maxBufferLength);
    }
};

struct CapCase {
    bool originalHeight;
    int maxBufferLength;
    int bufferHeight;
    int scaledWidth;
    int controlHeight;
};

class BufferCap : public DisplayBufferWindow, public ::testing::WithParamInterface<CapCase> {};

TEST_P(BufferCap, ALongPictureLowersTheDisplayInsteadOfLengtheningTheBuffer) {
    const CapCase c = GetParam();
    StoreInteger("OriginalHeight", c.originalHeight ? 1 : 0);
    TfrmLumivista& viewer = ShowStill(1200, 100, 300, c.maxBufferLength);
    const Bitmap32& buffer = viewer.Engine().DisplayBuffer();
    EXPECT_EQ(buffer.Width(), c.maxBufferLength);
    EXPECT_EQ(buffer.Height(), c.bufferHeight);
    EXPECT_EQ(viewer.DisplayGeometry().ScaledWidth, c.scaledWidth);
    EXPECT_EQ(viewer.PictureControl()->height(), c.controlHeight);
    ExpectTiledCopies(buffer, viewer.DisplayGeometry().ScaledWidth);
}

// 1200 x 100 in a 600-wide control: 3600 long at 300 high, 1200 long at its own 100.
INSTANTIATE_TEST_SUITE_P(Cases, BufferCap,
                         ::testing::Values(
                             // (2000 - 600) x 300 div 3600; the control keeps its set height.
                             CapCase{false, 2000, 116, 1400, 300},
                             // Height from the picture: the window follows the lowered buffer.
                             CapCase{true, 1500, 75, 900, 75}));

TEST_F(DisplayBufferWindow, ARebuildInATallerWindowKeepsTheRelativePosition) {
    StoreInteger("PositionInImage", 1000);
    TfrmLumivista& viewer = ShowStill(2000, 100, 200);
    ASSERT_EQ(viewer.Settings().PositionInImage, 1000);
    ASSERT_EQ(viewer.DisplayGeometry().ScaledWidth, 4000);

    viewer.Dimensions()->ImageHeight = 300;
    viewer.Layout().FitWindowToDimensions();
    viewer.Preparation().LoadAndDisplayImage(
        TPictureRequest::CurrentPicture(viewer.Settings(), viewer.Settings().PositionInImage, viewer.Preparation().EffectiveStretchFilter()));
    EXPECT_EQ(viewer.PictureControl()->height(), 300);
    EXPECT_EQ(viewer.DisplayGeometry().ScaledWidth, 6000);
    EXPECT_EQ(viewer.Settings().PositionInImage, 1500);
    EXPECT_EQ(viewer.PictureControl()->OffsetHorz(), -1500);
}

TEST_F(DisplayBufferWindow, TheMirrorRepeatsNeitherEndOfThePicture) {
    StoreInteger("AddMirror", 1);
    TfrmLumivista& viewer = ShowStill(1000, 100, 100);
    const Bitmap32 picture = MakePatternBitmap(1000, 100);
    const Bitmap32& buffer = viewer.Engine().DisplayBuffer();
    ASSERT_EQ(viewer.DisplayGeometry().ScaledWidth, 1998);
    EXPECT_EQ(viewer.DisplayGeometry().SourceBufferHeight, 100);
    EXPECT_EQ(buffer.Height(), 100);
    for (int y = 0; y < 100; y += 9) {
        EXPECT_EQ(buffer.Pixel(999, y), picture.Pixel(999, y));
        EXPECT_EQ(buffer.Pixel(1000, y), buffer.Pixel(998, y));
        EXPECT_EQ(buffer.Pixel(1997, y), buffer.Pixel(1, y));
        EXPECT_EQ(buffer.Pixel(1998, y), picture.Pixel(0, y));
    }
    // A mirrored picture closes on itself: the automatic reverse stays off.
    EXPECT_FALSE(viewer.Scroll().IsAutoReverseActive());

    viewer.Action("mnuRemoveMirrorImage")->trigger();
    EXPECT_FALSE(viewer.Settings().AddMirror);
    EXPECT_EQ(viewer.DisplayGeometry().ScaledWidth, 1000);
    EXPECT_EQ(buffer.Pixel(1000, 50), picture.Pixel(0, 50));
    EXPECT_TRUE(viewer.Action("mnuAddmirrorimage")->isVisible());
    EXPECT_FALSE(viewer.Action("mnuRemoveMirrorImage")->isVisible());
}

TEST_F(DisplayBufferWindow, OrientationCommandsChooseTheScrollAxis) {
    // A tall picture: the automatic choice scrolls it vertically.
    TfrmLumivista& viewer = ShowStill(200, 1000, 300);
    const Bitmap32& buffer = viewer.Engine().DisplayBuffer();
    ASSERT_EQ(viewer.DisplayGeometry().ScrollAxis, 2);
    EXPECT_EQ(viewer.DisplayGeometry().ScaledHeight, 1000 * 600 / 200);
    EXPECT_EQ(buffer.Width(), 600);
    EXPECT_EQ(buffer.Height(), 3000 + 300);

    viewer.Settings().PositionInImage = 700;
    viewer.Action("mnuOrientationHorizontal")->trigger();
    EXPECT_EQ(viewer.Settings().Orientation, 1);
    EXPECT_TRUE(viewer.MenuChecked("mnuOrientationHorizontal"));
    EXPECT_EQ(viewer.DisplayGeometry().ScrollAxis, 1);
    EXPECT_EQ(viewer.Settings().PositionInImage, 0);
    EXPECT_EQ(viewer.DisplayGeometry().ScaledWidth, 200 * 300 / 1000);
    EXPECT_EQ(buffer.Height(), 300);
    EXPECT_EQ(buffer.Width(), 60 + 600);

    // Back to automatic: the shape asks for the vertical axis again.
    viewer.Action("mnuOrientationAuto")->trigger();
    EXPECT_EQ(viewer.Settings().Orientation, 0);
    EXPECT_TRUE(viewer.MenuChecked("mnuOrientationAuto"));
    EXPECT_EQ(viewer.DisplayGeometry().ScrollAxis, 2);
    EXPECT_EQ(buffer.Height(), 3300);
}

TEST_F(DisplayBufferWindow, AForcedAxisThatIsAlreadyInUseKeepsThePosition) {
    StoreInteger("PositionInImage", 500);
    TfrmLumivista& viewer = ShowStill(2000, 100, 100);
    ASSERT_EQ(viewer.DisplayGeometry().ScrollAxis, 1);
    viewer.Action("mnuOrientationHorizontal")->trigger();
    EXPECT_EQ(viewer.Settings().Orientation, 1);
    EXPECT_EQ(viewer.Settings().PositionInImage, 500);
}

// Three times enlarged: the nearest filter repeats each column three times,
// the linear one blends neighbours.
bool ColumnsRepeatInThrees(const Bitmap32& buffer) {
    for (int y = 0; y < buffer.Height(); y += 11)
        for (int x = 0; x + 2 < 300; x += 3)
            if (buffer.Pixel(x, y) != buffer.Pixel(x + 1, y) || buffer.Pixel(x, y) != buffer.Pixel(x + 2, y))
                return false;
    return true;
}

TEST_F(DisplayBufferWindow, StretchFilterCommandsRebuildWithTheChosenFilter) {
    TfrmLumivista& viewer = ShowStill(200, 100, 300);
    ASSERT_EQ(viewer.DisplayGeometry().ScaledWidth, 600);
    ASSERT_EQ(viewer.Preparation().EffectiveStretchFilter(), 2);
    EXPECT_TRUE(viewer.MenuChecked("mnuStretchFilterLinear"));
    EXPECT_FALSE(ColumnsRepeatInThrees(viewer.Engine().DisplayBuffer()));

    viewer.Action("mnuStretchFilterNearest")->trigger();
    EXPECT_EQ(viewer.Settings().StretchFilter, 0);
    EXPECT_TRUE(viewer.MenuChecked("mnuStretchFilterNearest"));
    EXPECT_FALSE(viewer.MenuChecked("mnuStretchFilterLinear"));
    EXPECT_TRUE(ColumnsRepeatInThrees(viewer.Engine().DisplayBuffer()));

    // The global filter (linear) now applies, and is stored at once.
    viewer.Action("mnuStretchFilterGlobal")->trigger();
    EXPECT_TRUE(viewer.Settings().GlobalStretchFilter);
    EXPECT_EQ(viewer.Preparation().EffectiveStretchFilter(), 2);
    EXPECT_TRUE(viewer.MenuChecked("mnuStretchFilterGlobal"));
    EXPECT_TRUE(viewer.MenuChecked("mnuStretchFilterLinear"));
    EXPECT_EQ(viewer.Action("mnuStretchfilter")->text(), QStringLiteral("&Stretch filter (global)"));
    EXPECT_FALSE(ColumnsRepeatInThrees(viewer.Engine().DisplayBuffer()));
    EXPECT_EQ(Registry().ReadBool(ProductKey("Lumivista"), "GlobalStretchFilter"), true);

    // With the global filter on, a filter command changes the global value, not the picture's.
    viewer.Action("mnuStretchFilterMitchell")->trigger();
    EXPECT_EQ(viewer.Settings().GlobalStretchFilterValue, 6);
    EXPECT_EQ(viewer.Settings().StretchFilter, 0);
    EXPECT_TRUE(viewer.MenuChecked("mnuStretchFilterMitchell"));

    // Off again: the picture's nearest filter is back.
    viewer.Action("mnuStretchFilterGlobal")->trigger();
    EXPECT_FALSE(viewer.Settings().GlobalStretchFilter);
    EXPECT_TRUE(viewer.MenuChecked("mnuStretchFilterNearest"));
    EXPECT_EQ(viewer.Action("mnuStretchfilter")->text(), QStringLiteral("&Stretch filter"));
    EXPECT_TRUE(ColumnsRepeatInThrees(viewer.Engine().DisplayBuffer()));
}

}  // namespace
}  // namespace lmv::test
