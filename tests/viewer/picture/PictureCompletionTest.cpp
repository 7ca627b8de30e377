// A picture the decoder reduces: its 360-degree test's lines and the overview
// of the hidden complete-image window are made after its first frame, and
// the auto reverse and the overview then follow them.
#include <QAction>

#include "../ViewerWindowFixture.h"
#include "../WindowTestHelpers.h"
#include "EventPump.h"
#include "Fixtures.h"
#include "viewer/display/PositionBar.h"
#include "viewer/overview/CompleteImage_fm.h"

namespace lmv::test {
namespace {

class PictureCompletion : public ViewerWindowTest {
protected:
    // A round panorama the decoder reduces by 2 for a 200-pixel view, shown at start.
    std::filesystem::path StoreRoundPicture() {
        const auto picture = ProductFolder() / "Round.jpg";
        std::filesystem::create_directories(picture.parent_path());
        WriteJpegFile(picture, MakeClosedPanorama(4000, 800));
        StoreString("ImageFileName", picture.string());
        StoreInteger("ImageWidth", 600);
        StoreInteger("ImageHeight", 200);
        StoreInteger("AutoScroll", 0);
        StoreInteger("AutoReverse", 2);
        return picture;
    }
};

TEST_F(PictureCompletion, TheTestOfAReducedPictureAndTheHiddenOverviewFollowItsFirstFrame) {
    StoreRoundPicture();
    TfrmLumivista& viewer = Create();
    const auto* overview = viewer.findChild<TfrmCompleteImage*>("frmCompleteImage");
    ASSERT_NE(overview, nullptr);
    // Before the frame: the test waits for its lines, the overview for its picture.
    EXPECT_EQ(viewer.DisplayGeometry().ScaledWidth, 1000);
    EXPECT_FALSE(viewer.DisplayGeometry().PictureIs360);
    EXPECT_TRUE(viewer.Scroll().IsAutoReverseActive());
    EXPECT_TRUE(overview->Empty());

    viewer.show();
    ASSERT_TRUE(WaitFor([&] { return viewer.DisplayGeometry().PictureIs360 && !overview->Empty(); }));
    EXPECT_FALSE(viewer.Scroll().IsAutoReverseActive());
    EXPECT_FALSE(viewer.MenuChecked("mnuAutoReverse"));
    EXPECT_FALSE(viewer.findChild<QWidget*>("shpLeftStop")->isVisible());
    EXPECT_GT(overview->CompleteImageWidth(), 0);

}

// What a picture left for after its frame is dropped when another one is
// opened before: the round picture's answer never reaches the next one.
TEST_F(PictureCompletion, APictureOpenedBeforeTheFrameDropsWhatThePreviousOneLeft) {
    StoreRoundPicture();
    const auto seamed = WritePicture("Seamed.jpg", 4000, 800);
    TfrmLumivista& viewer = Create();
    viewer.FileOpening().OpenFile(seamed.string());
    viewer.show();
    const auto* overview = viewer.findChild<TfrmCompleteImage*>("frmCompleteImage");
    ASSERT_TRUE(WaitFor([&] { return !overview->Empty(); }));
    PumpFor(200);
    EXPECT_FALSE(viewer.DisplayGeometry().PictureIs360);
    EXPECT_TRUE(viewer.Scroll().IsAutoReverseActive());
}

}  // namespace
}  // namespace lmv::test
