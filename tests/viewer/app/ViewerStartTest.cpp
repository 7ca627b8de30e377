#include <QLabel>

#include "../ViewerWindowFixture.h"
#include "Fixtures.h"
#include "platform/Image32View.h"
#include "platform/Registry.h"

namespace lmv::test {
namespace {

using ViewerStart = ViewerWindowTest;

TEST_F(ViewerStart, OpensThePictureScaledToTheControlHeight) {
    const auto picture = WritePicture("Wide.jpg", 3000, 400);
    StoreString("ImageFileName", picture.string());
    TfrmLumivista& viewer = Start();
    const int controlHeight = viewer.PictureControl()->height();
    ASSERT_GT(controlHeight, 0);
    EXPECT_EQ(viewer.Engine().DisplayBuffer().Height(), controlHeight);
    EXPECT_EQ(viewer.DisplayGeometry().ScaledWidth, 3000 * controlHeight / 400);
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Lumivista  Wide.jpg   (%1) %2 x %3")
                                        .arg(viewer.DisplayGeometry().ScaledWidth)
                                        .arg(viewer.PictureControl()->width())
                                        .arg(controlHeight));
    EXPECT_EQ(Registry().ReadString(ProductKey("Lumivista"), "ApplicationTitle"),
              viewer.windowTitle().toStdString());
}

// The start's first picture shows before the settings are stored; they are
// stored all the same, once it shows.
TEST_F(ViewerStart, ThePictureOpenedAtTheStartReachesTheStore) {
    const auto picture = WritePicture("Given.jpg", 900, 200);
    Start({picture.string()});
    EXPECT_EQ(Registry().ReadString(ProductKey("Lumivista"), "ImageFileName"), picture.string());
}

// A pre-release viewer showing a locked picture drops the marker from its
// caption; the stored caption is the one shown, so the close removes it.
TEST_F(ViewerStart, ALockedPicturesCaptionIsStoredWithoutThePreReleaseMarkerAndRemovedAtClose) {
    const auto picture = WritePicture("Locked.jpg", 1600, 300);
    WriteBytes(picture.parent_path() / "Locked_jpg.lmv", "[Misc]\nLockedPosition=0\n");
    TfrmLumivista& viewer = Start();
    viewer.SetBaseCaption(viewer.BaseCaption() + QStringLiteral(" <beta 0>"));
    viewer.FileOpening().OpenFile(picture.string());
    ASSERT_EQ(viewer.Engine().LockedPosition(), 0);
    ASSERT_TRUE(viewer.windowTitle().contains(QStringLiteral("Locked.jpg")));
    EXPECT_FALSE(viewer.windowTitle().contains(QStringLiteral("<beta 0>")));
    EXPECT_EQ(Registry().ReadString(ProductKey("Lumivista"), "ApplicationTitle"),
              viewer.windowTitle().toStdString());
    ASSERT_TRUE(viewer.close());
    EXPECT_FALSE(Registry().ReadString(ProductKey("Lumivista"), "ApplicationTitle")) << "left stale by the close";
}

}  // namespace
}  // namespace lmv::test
