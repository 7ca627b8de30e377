// How a preparation leaves the window: a hidden control panel stays hidden,
// the empty window takes the size of the dimension settings, and the Scroll
// box that goes off without a picture takes the controls with it.
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

#include "../ViewerWindowFixture.h"
#include "Fixtures.h"
#include "platform/Image32View.h"

namespace lmv::test {
namespace {

class PreparationLayout : public ViewerWindowTest {
protected:
    template <class T = QWidget>
    T* Child(const char* name) {
        return window->findChild<T*>(name);
    }
};

TEST_F(PreparationLayout, AHiddenControlPanelStaysHiddenWhenTheWidthComesFromThePicture) {
    for (const bool widthFromPicture : {false, true}) {
        SCOPED_TRACE(widthFromPicture ? "width from the picture" : "width from the settings");
        StoreInteger("HideControlPanel", 1);
        StoreInteger("OriginalWidth", widthFromPicture ? 1 : 0);
        StoreString("ImageFileName", WritePicture("Some.bmp", 900, 150).string());
        TfrmLumivista& viewer = Start();
        ASSERT_TRUE(viewer.DisplayReady());
        EXPECT_TRUE(Child("pnlControl")->isHidden());
        window.reset();
    }
}

// 1200 x 150 with the height from the picture: the control is 150 high; the
// empty window after a discard is the stored 300 high again.
TEST_F(PreparationLayout, TheEmptyWindowTakesTheStoredDimensions) {
    StoreInteger("OriginalHeight", 1);
    StoreInteger("ImageHeight", 300);
    StoreInteger("ImageWidth", 600);
    StoreString("ImageFileName", WritePicture("Low.bmp", 1200, 150).string());
    TfrmLumivista& viewer = Start();
    ASSERT_EQ(viewer.PictureControl()->height(), 150);
    viewer.Action("MnuDiscardimage")->trigger();
    ASSERT_TRUE(viewer.Settings().ImageFileName.empty());
    EXPECT_EQ(viewer.PictureControl()->height(), 300);
    EXPECT_EQ(viewer.PictureControl()->width(), 600);
    const QWidget* label = Child<QLabel>("lblNoPicture");
    EXPECT_TRUE(label->isVisible());
    EXPECT_NEAR(label->geometry().center().y(), viewer.PictureControl()->geometry().center().y(), 1);
    EXPECT_NEAR(label->geometry().center().x(), viewer.PictureControl()->geometry().center().x(), 1);
}

TEST_F(PreparationLayout, WithoutAPictureTheScrollBoxGoesOffAndTakesItsControlsAlong) {
    StoreInteger("AutoScroll", 1);
    StoreInteger("ScrollTimer", 60000);
    StoreString("ImageFileName", WritePicture("Some.bmp", 1200, 300).string());
    TfrmLumivista& viewer = Start();
    auto* left = Child<QToolButton>("sbtASLeft");
    auto* right = Child<QToolButton>("sbtASRight");
    ASSERT_TRUE(Child<QCheckBox>("chbAutoScroll")->isChecked());
    ASSERT_NE(left->isChecked(), right->isChecked());  // grouped while scrolling

    viewer.Action("MnuDiscardimage")->trigger();
    EXPECT_FALSE(Child<QCheckBox>("chbAutoScroll")->isChecked());
    EXPECT_FALSE(viewer.Scroll().IsAutoScrollActive());
    EXPECT_FALSE(viewer.Settings().AutoScroll);
    EXPECT_FALSE(left->isChecked());
    EXPECT_FALSE(right->isChecked());
    for (const char* name : {"lblTimer", "sbtTimerPlus", "sbtTimerMoins", "lblScrollTimer", "lblImagesPerSecond"})
        EXPECT_FALSE(Child(name)->isEnabled()) << name;
}

}  // namespace
}  // namespace lmv::test
