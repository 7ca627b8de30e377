// The border drag: the new size kept within its limits, at the picture's
// aspect in slide mode, a size from the screen held, the size held while the
// picture is dragged under the complete image; and maximising, which asks
// for full screen.
#include <QLabel>
#include <QTimer>

#include "../LayoutWindowFixture.h"
#include "shared/DesktopFunctions.h"
#include "viewer/window/Dimensions_fm.h"

namespace lmv::test {
namespace {

class BorderDrag : public LayoutWindowTest {
protected:
    // A border drag as the window manager makes it: one resize, then the
    // button is up and the end of the drag is found.
    void DragTo(QSize size) {
        window->resize(size);
        ASSERT_TRUE(window->BorderDrag().BorderDragRunning());
        ASSERT_TRUE(WaitFor([&] { return !window->BorderDrag().BorderDragRunning() && !window->Preparation().Busy(); }));
    }
};

TEST_F(BorderDrag, ADragStoresTheNewSizeWithinItsLimitsAndShowsThePictureAgain) {
    TfrmLumivista& viewer = StartWithPicture();
    const int others = viewer.height() - Picture().height();
    viewer.resize(viewer.width() + 100, viewer.height());
    EXPECT_TRUE(viewer.BorderDrag().BorderDragRunning());
    EXPECT_TRUE(viewer.PictureControl()->isHidden());
    EXPECT_EQ(viewer.findChild<QLabel*>("lblResizeDimensions")->text(), QStringLiteral("700 x 300"));
    EXPECT_FALSE(ToolButton("tlbTopLeft")->isEnabled());
    ASSERT_TRUE(WaitFor([&] { return !viewer.BorderDrag().BorderDragRunning() && !viewer.Preparation().Busy(); }));
    EXPECT_EQ(Picture(), QSize(700, 300));
    EXPECT_TRUE(viewer.PictureControl()->isVisible());
    EXPECT_EQ(Stored("ImageWidth"), 700);
    EXPECT_TRUE(ToolButton("tlbTopLeft")->isEnabled());
    EXPECT_TRUE(viewer.DisplayReady());

    DragTo({100, others + 10});  // too small both ways
    EXPECT_EQ(Picture(), QSize(400, 25));
    DragTo({GetWorkArea().width() + 500, viewer.height()});
    EXPECT_EQ(viewer.frameGeometry().width(), GetWorkArea().width());
}

TEST_F(BorderDrag, InSlideModeADragKeepsThePicturesAspect) {
    TfrmLumivista& viewer = StartWithPicture(600, 300);
    viewer.Settings().IncrementFromWidth = true;
    const int others = viewer.height() - Picture().height();
    DragTo({700, viewer.height()});
    EXPECT_EQ(Picture(), QSize(700, 350));
    EXPECT_EQ(viewer.height(), others + 350);
    EXPECT_EQ(Stored("ImageHeight"), 350);
}

TEST_F(BorderDrag, AWidthFromTheScreenIsNotChangedByADrag) {
    StoreInteger("AutoWidth", 1);
    TfrmLumivista& viewer = StartWithPicture();
    const int width = viewer.width();
    viewer.resize(width - 300, viewer.height() + 40);
    EXPECT_EQ(viewer.width(), width);  // held during the drag
    ASSERT_TRUE(WaitFor([&] { return !viewer.BorderDrag().BorderDragRunning() && !viewer.Preparation().Busy(); }));
    EXPECT_EQ(viewer.frameGeometry().width(), GetWorkArea().width());
    EXPECT_EQ(Picture().height(), 340);
    EXPECT_TRUE(viewer.Dimensions()->AutoWidth);
}

// The refusal comes first: a preparation under the complete image, which
// would otherwise let any size through, keeps the window's size too.
TEST_F(BorderDrag, WhileThePictureIsDraggedUnderTheCompleteImageEvenAPreparationKeepsTheSize) {
    StoreInteger("ImageDraggingWhileCompleteImageVisible", 1);
    TfrmLumivista& viewer = StartWithPicture();
    viewer.Action("mnuCompleteImage")->trigger();
    ASSERT_TRUE(WaitFor([&] { return viewer.findChild<QWidget*>("frmCompleteImage")->isVisible(); }));
    const QSize before = viewer.size();
    bool duringPreparation = false;
    QTimer::singleShot(0, &viewer, [&] {
        duringPreparation = viewer.Preparation().LoadInProgress();
        viewer.resize(before + QSize(120, 0));
    });
    viewer.Action("mnuRefreshimage")->trigger();
    ASSERT_TRUE(duringPreparation);
    EXPECT_EQ(viewer.size(), before);
    EXPECT_FALSE(viewer.BorderDrag().BorderDragRunning());
}

TEST_F(BorderDrag, MaximisingNeverLeavesTheWindowMaximised) {
    TfrmLumivista& viewer = StartWithPicture();
    viewer.showMaximized();
    ASSERT_TRUE(WaitFor([&] { return !viewer.isMaximized() && !viewer.Preparation().Busy(); }));
    EXPECT_FALSE(viewer.BorderDrag().MaximizingToFullScreen());
    EXPECT_TRUE(viewer.DisplayReady());
}

}  // namespace
}  // namespace lmv::test
