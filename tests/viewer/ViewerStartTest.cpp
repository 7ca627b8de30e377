/*
 * Checks that a picture named in the settings opens scaled to the picture control's height, and
 * that the caption and its stored copy report the resulting sizes.
 */
#include <QLabel>

#include "ViewerWindowFixture.h"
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
    // A height of 0 would let the comparisons below hold without any picture shown.
    ASSERT_GT(controlHeight, 0);
    EXPECT_EQ(viewer.DisplayBuffer().Height(), controlHeight);
    // The width keeps the picture's proportions in whole pixels: a control 200 high gives 3000 *
    // 200 / 400 = 1500.
    EXPECT_EQ(viewer.ScaledWidth, 3000 * controlHeight / 400);
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Lumivista  Wide.jpg   (%1) %2 x %3")
                                        .arg(viewer.ScaledWidth)
                                        .arg(viewer.PictureControl()->width())
                                        .arg(controlHeight));
    EXPECT_EQ(Registry().ReadString(ProductKey("Lumivista"), "ApplicationTitle"),
              viewer.windowTitle().toStdString());
}

}  // namespace
}  // namespace lmv::test
