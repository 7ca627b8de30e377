// The slide show: the dialog that picks the slide count from the aspect
// ratio and sizes the view to one slide, slide mode stepping slide by slide
// with "n / 5", switching it off again, and "Scroll auto off".
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "../ViewerWindowFixture.h"
#include "../WindowTestHelpers.h"
#include "EventPump.h"
#include "platform/Image32View.h"
#include "platform/Registry.h"
#include "viewer/fullscreen/FullScreen_fm.h"
#include "viewer/overview/SlideShowGeometry.h"
#include "viewer/overview/SlideShow_fm.h"
#include "viewer/window/Dimensions_fm.h"

namespace lmv::test {
namespace {

// Checks the slide show from the dialog's arithmetic up to slides stepping in a viewer window. The
// SlideShowDialog tests give a dialog without a parent its inputs, run InitSlideShowDialog and
// read the count, slide size, labels and enabled states. The SlideShowWindow tests start the
// viewer on a picture, answer the dialog through whileOpen or with real clicks and keys, and then
// read the settings, menu marks and scroll position. Inputs have to be set before
// InitSlideShowDialog, and stored options before the window starts.
class SlideShowDialog : public ::testing::Test {
protected:
    // A view of 600 x 300 in a window 16 x 152 larger, on a 1920 x 1040 work area.
    void Open(int pictureWidth, int pictureHeight, bool slideShow = true, bool exactRatio = true,
              int orientation = 0) {
        // The view's size goes in through the same two fields in which the dialog later leaves the
        // slide's size, so they must be set again before a further opening.
        dialog.SlideWidth = 600;
        dialog.SlideHeight = 300;
        dialog.PictureWidth = pictureWidth;
        dialog.PictureHeight = pictureHeight;
        dialog.SlideShowEnabled = slideShow;
        dialog.ExactRatio = exactRatio;
        dialog.OrientationChoice = orientation;
        // Window less view gives the frame, 616 - 600 = 16 and 452 - 300 = 152. The largest slide
        // on the work area is therefore 1920 - 16 = 1904 by 1040 - 152 = 888.
        dialog.MainWindowSize = QSize(616, 452);
        dialog.WorkAreaSize = QSize(1920, 1040);
        // Comes last, because it works from the fields set above.
        dialog.InitSlideShowDialog();
    }
    QSize Slide() const { return {dialog.SlideWidth, dialog.SlideHeight}; }

    // One dialog serves the whole test, so a second Open finds it as the first one left it.
    TfrmSlideShow dialog{nullptr};
};

TEST_F(SlideShowDialog, ThreeSlidesOfASixToOnePanoramaFittedIntoTheWorkArea) {
    Open(6000, 1000);
    EXPECT_FALSE(dialog.Vertical);
    // The picture is 6 to 1 and a slide 2 to 1, and 6 / 2 gives three slides.
    EXPECT_EQ(dialog.SlideCount(), 3);
    EXPECT_EQ(dialog.lblAspectRatio->text(), "Aspect ratio = 2 / 1");
    EXPECT_EQ(dialog.trbAspectRatio->value(), 12);
    // The tighter side sets the scale: 1904 / 2000 is 0.952 and 888 / 1000 is 0.888, so 0.888
    // applies to both sides.
    EXPECT_EQ(Slide(), QSize(1776, 888));  // 2000 x 1000 in at most 1904 x 888
    EXPECT_TRUE(dialog.SlideSizeChanged());
    EXPECT_TRUE(dialog.rbtHorizontal->isChecked());
    EXPECT_TRUE(dialog.rbtVertical->isEnabled());
    EXPECT_TRUE(dialog.lblWarning->isHidden());
}

TEST_F(SlideShowDialog, ACountThatDoesNotDivideThePictureWarnsAndKeepsTheFittedSize) {
    Open(6000, 1000);
    // 6000 / 7 is about 857.14, so the slides cannot have a whole number of pixels in the
    // original.
    dialog.speSlideCount->setValue(7);
    EXPECT_FALSE(dialog.lblWarning->isHidden());
    EXPECT_TRUE(dialog.lblWarning->isEnabled());
    // The same input is worked out again outside the dialog, and the fitted size of that result is
    // what the dialog must show in spite of the warning.
    SlideSizeInput fittedOnly;
    fittedOnly.pictureWidth = 6000;
    fittedOnly.pictureHeight = 1000;
    fittedOnly.count = 7;
    fittedOnly.maxWidth = 1904;
    fittedOnly.maxHeight = 888;
    EXPECT_EQ(Slide(), QSize(ComputeSlideSizes(fittedOnly).fitted.width, ComputeSlideSizes(fittedOnly).fitted.height));
    // 6000 / 6 is exactly 1000, so the warning goes away.
    dialog.speSlideCount->setValue(6);
    EXPECT_TRUE(dialog.lblWarning->isHidden());
    // Without the slide show the warning does not show.
    dialog.speSlideCount->setValue(7);
    dialog.chbSlideShow->setChecked(false);
    EXPECT_TRUE(dialog.lblWarning->isHidden());
    EXPECT_FALSE(dialog.speSlideCount->isEnabled());
    EXPECT_FALSE(dialog.trbAspectRatio->isEnabled());
}

TEST_F(SlideShowDialog, ACountGivingSlidesUnder25PixelsGoesBackToTheLastValidOne) {
    Open(6000, 1000);
    // The height limit scales both sides by 0.888: a width of 30 becomes 26.64, rounded to 27, and
    // a width of 15 would become 13.32.
    dialog.speSlideCount->setValue(200);  // 30 x 1000, fitted to 27 x 888: still shown
    EXPECT_EQ(dialog.SlideCount(), 200);
    dialog.speSlideCount->setValue(400);  // 15 x 1000 would be 13 pixels wide
    // The refused 400 is replaced in the control itself, so the count shown and LastValidCount
    // agree again.
    EXPECT_EQ(dialog.SlideCount(), 200);
    EXPECT_EQ(dialog.LastValidCount, 200);
    EXPECT_FALSE(SlideTooSmall({dialog.SlideWidth, dialog.SlideHeight}));
}

TEST_F(SlideShowDialog, PicturesTooSmallForAnySlideOpenAndKeepTheViewOnOk) {
    // Even a single slide of these pictures is under the limit of 25 on some side, so there is no
    // valid count to fall back on. 24 x 600 misses it by one pixel in the width alone.
    for (const QSize picture : {QSize(1, 1), QSize(20, 10), QSize(24, 600)}) {
        Open(picture.width(), picture.height());  // returns: the count cannot revert for ever
        EXPECT_GE(dialog.SlideCount(), 1);
        EXPECT_GE(dialog.SlideWidth, 1);
        EXPECT_GE(dialog.SlideHeight, 1);
        dialog.sbtOkClick();
        EXPECT_EQ(dialog.result(), 1);
        // OK hands back the view's own size in place of a slide that is too small, which is why no
        // size change is reported.
        EXPECT_EQ(Slide(), QSize(600, 300)) << picture.width() << "x" << picture.height();
        EXPECT_FALSE(dialog.SlideSizeChanged());
    }
}

TEST_F(SlideShowDialog, TrackBarOrientationAndAdjustSize) {
    Open(8000, 1500);
    // 8000 / 1500 is 5.33, and divided by 1.3333 it gives 4.
    dialog.trbAspectRatio->setValue(8);  // 4 / 3: round(8000 / 1500 / 1.3333)
    EXPECT_EQ(dialog.SlideCount(), 4);
    EXPECT_EQ(dialog.lblAspectRatio->text(), "Aspect ratio = 4 / 3");

    dialog.rbtVertical->click();
    EXPECT_TRUE(dialog.Vertical);
    // The count is held at one at least, since a count of zero would leave no slide to size.
    EXPECT_EQ(dialog.SlideCount(), 1);  // round(2 / 5.33) would be 0
    dialog.rbtHorizontal->click();
    // Choosing an orientation does not keep the 4 / 3 set above: the count comes from 2 / 1, 2.67
    // rounded to 3, where 4 / 3 would give 4 again.
    EXPECT_EQ(dialog.SlideCount(), 3);  // round(5.33 / 2)

    // With the size adjustment off, the count has nothing to act on and OK returns the view's 600
    // x 300.
    dialog.chbAdjustSize->setChecked(false);
    EXPECT_FALSE(dialog.speSlideCount->isEnabled());
    dialog.sbtOkClick();
    EXPECT_EQ(Slide(), QSize(600, 300));
    EXPECT_EQ(dialog.OrientationChoice, 1);
}

TEST_F(SlideShowDialog, TextsOfTheLanguage) {
    // The texts go in before the dialog is opened, so the ratio label put together on opening must
    // already use them.
    dialog.ApplyTexts(ViewerTextsFor(1));
    Open(6000, 1000);
    EXPECT_EQ(dialog.chbSlideShow->text(), QString::fromUtf8("Diaporama activé"));
    EXPECT_EQ(dialog.lblAspectRatio->text(), "Proportions = 2 / 1");
    EXPECT_EQ(dialog.lblWarning->text(),
              QString::fromUtf8("Attention: la taille de l'image originale n'est\npas un multiple du nombre de "
                                "diapositives."));
    EXPECT_EQ(dialog.sbtCancel->text(), "Annuler");
    // The count row stays centred in its group whatever the labels' widths.
    const int left = std::min(dialog.lblSlideShowTimer->x(), dialog.lblSlideCount->x());
    // The free space on the right, measured from the end of the last label. It may differ by one
    // pixel from the left, as an odd remainder cannot be halved evenly.
    const int right = dialog.gbxSlideShow->width() - (dialog.lblMs->x() + dialog.lblMs->width());
    EXPECT_LE(std::abs(left - right), 1);
    EXPECT_EQ(dialog.lblSlideCount->x() + dialog.lblSlideCount->width() + 5, dialog.speSlideCount->x());
}

class SlideShowWindow : public ViewerWindowTest {
protected:
    TfrmLumivista& StartWith(int pictureWidth, int pictureHeight, int viewWidth, int viewHeight) {
        TfrmLumivista& viewer = StartStill(WritePicture("Slides.jpg", pictureWidth, pictureHeight), viewWidth,
                                           viewHeight);
        // The viewer owns the dialog and the fixture only borrows it, so the pointer is good as
        // long as the window lives. The cast gives null if there is no such window.
        dialog = dynamic_cast<TfrmSlideShow*>(viewer.OwnedWindow("frmSlideShow"));
        return viewer;
    }
    QString PositionText() { return window->findChild<QLabel*>("pnlPosition")->text(); }

    TfrmSlideShow* dialog = nullptr;
};

TEST_F(SlideShowWindow, ShownForRealFiveSlidesStepOneByOneWithTheirNumbers) {
    TfrmLumivista& viewer = StartWith(3000, 500, 600, 300);
    // An empty responder takes the place of the fixture's scripted answers, so the dialog really
    // appears and has to be closed by input.
    const ScopedModalResponder shownForReal(ModalResponder{});
    // Must be queued before the command is triggered, because trigger does not return until the
    // dialog closes. The timer then fires inside the dialog's event loop.
    QTimer::singleShot(0, [&] {
        // A failed ASSERT leaves the lambda early. The guard's destructor then closes the dialog,
        // which would otherwise stay open and keep trigger from returning.
        struct CloseWhenDone {
            TfrmSlideShow* d;
            ~CloseWhenDone() {
                if (d->isVisible()) d->done(2);
            }
        } guard{dialog};
        ASSERT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->windowTitle(), "Slide show");
        EXPECT_EQ(dialog->SlideCount(), 3);
        EXPECT_FALSE(dialog->rbtHorizontal->isEnabled());
        QTest::mouseClick(dialog->chbSlideShow, Qt::LeftButton, {}, QPoint(8, dialog->chbSlideShow->height() / 2));
        EXPECT_TRUE(dialog->chbSlideShow->isChecked());
        EXPECT_TRUE(dialog->rbtHorizontal->isEnabled());
        dialog->speSlideCount->setFocus();
        // The old 3 is selected so that typing replaces it; otherwise the 5 could join it as
        // another digit.
        dialog->speSlideCount->selectAll();
        QTest::keyClicks(dialog->speSlideCount, "x5");  // only digits pass
        EXPECT_EQ(dialog->SlideCount(), 5);
        // 3000 / 5 gives slides of 600 x 500, a ratio of 1.2, which lies below 5 / 4 = 1.25 and so
        // is shown with a less-than sign.
        EXPECT_EQ(dialog->lblAspectRatio->text(), "Aspect ratio < 5 / 4");  // 600 x 500
        QTest::keyClick(dialog, Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible());
    });
    viewer.Action("mnuSlideShow")->trigger();
    ASSERT_TRUE(viewer.Settings().IncrementFromWidth);
    EXPECT_TRUE(viewer.MenuChecked("mnuSlideShow"));
    EXPECT_TRUE(viewer.MenuChecked("mnuIncrementfromImageWidth"));
    EXPECT_TRUE(viewer.Settings().SynchronizeOnFrame);
    EXPECT_EQ(viewer.Settings().ScrollTimer, viewer.Settings().DefaultSlideShowTimer);
    EXPECT_EQ(viewer.Settings().ScrollDirection, 1);
    EXPECT_EQ(viewer.Settings().PositionInImageDisplay, pdFrameNumber);
    EXPECT_TRUE(viewer.CommandEnabling().CommandsEnabled());
    // The view is one slide: the picture is five views long.
    const int slide = viewer.PictureControl()->width();
    EXPECT_EQ(viewer.Dimensions()->ImageWidth, slide);
    EXPECT_EQ(viewer.Dimensions()->ImageHeight, viewer.PictureControl()->height());
    EXPECT_NEAR(double(slide) / viewer.PictureControl()->height(), 1.2, 0.01);
    // Five slides of whole pixels need not add up exactly to the scaled width, hence the tolerance
    // of two.
    EXPECT_NEAR(viewer.DisplayGeometry().ScaledWidth, 5 * slide, 2);
    // The scroll increment equals the view's width, so one tick moves by one whole slide.
    EXPECT_EQ(window->findChild<QLabel*>("lblScrollIncrement")->text(), QString::number(slide));

    // The tick after a rebuild is skipped; not the point here.
    if (viewer.Scroll().NextTickSkipped()) SendScrollTick(viewer);
    EXPECT_EQ(PositionText(), "1 / 5");
    // Five ticks from the first slide go through the rest and come round to the first again.
    for (const char* expected : {"2 / 5", "3 / 5", "4 / 5", "5 / 5", "1 / 5"}) {
        const int before = viewer.Settings().PositionInImage;
        SendScrollTick(viewer);
        EXPECT_EQ(PositionText(), expected);
        EXPECT_EQ(viewer.Settings().PositionInImage % slide, 0);
        // The exact step is asked for only while the next position still lies inside the scaled
        // picture; from the last slide the show returns to the start.
        if (before + slide < viewer.DisplayGeometry().ScaledWidth) {
            EXPECT_EQ(viewer.Settings().PositionInImage, before + slide);
        }
    }
}

TEST_F(SlideShowWindow, SlidesOfAResampledPictureLeaveTheMenuBarItsColours) {
    StoreInteger("IncrementFromWidth", 1);
    // The low byte is red: 0x0000FF is expected below as QColor(255, 0, 0).
    StoreInteger("BackgroundColor", 0x0000FF);
    TfrmLumivista& viewer = StartWith(3000, 600, 600, 300);
    ASSERT_TRUE(viewer.Settings().IncrementFromWidth);
    // A picture 600 high in a view 300 high has to be scaled; without that the test would not
    // reach the case it is about.
    ASSERT_FALSE(viewer.DisplayGeometry().NoResample);
    EXPECT_EQ(viewer.menuBar()->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    EXPECT_EQ(viewer.FullScreenWindow()->palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST_F(SlideShowWindow, SwitchedOffItGoesBackToTheDefaultScrolling) {
    StoreInteger("IncrementFromWidth", 1);
    StoreInteger("SynchronizeOnFrame", 1);
    StoreInteger("PositionInImageDisplay", 2);
    // These stored defaults are what switching off must bring back: the 40 here is expected as
    // ScrollTimer below, and the direction, auto reverse and orientation come over in the same
    // way.
    StoreInteger("DefaultScrollTimer", 40);
    StoreInteger("DefaultScrollDirection", 0);
    StoreInteger("DefaultAutoReverse", 1);
    StoreInteger("DefaultOrientation", 1);
    TfrmLumivista& viewer = StartWith(3000, 300, 600, 300);
    ASSERT_TRUE(viewer.Settings().IncrementFromWidth);
    whileOpen = [&](const ModalRequest& request) {
        ASSERT_EQ(request.window, dialog);
        EXPECT_TRUE(dialog->chbSlideShow->isChecked());
        dialog->chbSlideShow->setChecked(false);
        dialog->sbtOkClick();
    };
    viewer.Action("mnuSlideShow")->trigger();
    // Exactly one dialog was asked for; without this check, a command that opened none would skip
    // the expectations inside whileOpen.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(viewer.Settings().IncrementFromWidth);
    EXPECT_FALSE(viewer.MenuChecked("mnuSlideShow"));
    EXPECT_FALSE(viewer.Settings().SynchronizeOnFrame);
    EXPECT_EQ(viewer.Settings().ScrollTimer, 40);
    EXPECT_EQ(viewer.Settings().ScrollDirection, 0);
    EXPECT_EQ(viewer.Settings().AutoReverse, arOn);
    EXPECT_TRUE(viewer.MenuChecked("mnuAutoReverseOn"));
    EXPECT_EQ(viewer.Settings().Orientation, omHorizontal);
    EXPECT_EQ(viewer.Settings().PositionInImageDisplay, pdNone);
    // The commands must be usable again once the dialog has closed.
    EXPECT_TRUE(viewer.CommandEnabling().CommandsEnabled());
}

TEST_F(SlideShowWindow, CancelChangesNothing) {
    TfrmLumivista& viewer = StartWith(3000, 300, 600, 300);
    const int timer = viewer.Settings().ScrollTimer;
    answer = 2;
    // The box is changed in the dialog and the answer is Cancel, so the change must not reach the
    // settings.
    whileOpen = [&](const ModalRequest&) { dialog->chbSlideShow->setChecked(true); };
    viewer.Action("mnuSlideShow")->trigger();
    EXPECT_FALSE(viewer.Settings().IncrementFromWidth);
    EXPECT_EQ(viewer.Settings().ScrollTimer, timer);
    EXPECT_EQ(viewer.Dimensions()->ImageWidth, 600);
    EXPECT_TRUE(viewer.CommandEnabling().CommandsEnabled());
}

TEST_F(SlideShowWindow, ScrollAutoOffStopsAPictureThatFitsAndKeepsTheUsersChoice) {
    // A large timer value, so that no scroll tick of its own moves the position while the test
    // compares it.
    StoreInteger("ScrollTimer", 60000);
    TfrmLumivista& viewer = StartWith(600, 300, 600, 300);
    ASSERT_TRUE(viewer.DisplayGeometry().WholeImageFits);
    viewer.Options().SetAutoScrollChecked(true);
    ASSERT_TRUE(viewer.Scroll().IsAutoScrollActive());
    // Set directly to something other than zero, so that the return to the start can be seen.
    viewer.Settings().PositionInImage = 120;
    viewer.Action("mnuAutoScrollOff")->trigger();
    EXPECT_TRUE(viewer.Settings().AutoScrollOff);
    EXPECT_TRUE(viewer.MenuChecked("mnuAutoScrollOff"));
    EXPECT_FALSE(viewer.Scroll().IsAutoScrollActive());
    EXPECT_EQ(viewer.Settings().PositionInImage, 0);
    EXPECT_EQ(viewer.PictureControl()->OffsetHorz(), 0);
    // The user's choice and the running state are kept apart: AutoScroll stays true while
    // scrolling is stopped, and the next click resumes from it.
    EXPECT_TRUE(viewer.Settings().AutoScroll);
    EXPECT_EQ(Registry().ReadInteger(ProductKey("Lumivista"), "AutoScrollOff"), 1);
    viewer.Action("mnuAutoScrollOff")->trigger();
    EXPECT_TRUE(viewer.Scroll().IsAutoScrollActive());  // the user's choice was to scroll
    // With the user's choice off, switching the option off does not start it.
    viewer.Options().SetAutoScrollChecked(false);
    // Two clicks switch the option on and off again, and scrolling must still be off after the
    // second.
    viewer.Action("mnuAutoScrollOff")->trigger();
    viewer.Action("mnuAutoScrollOff")->trigger();
    EXPECT_FALSE(viewer.Scroll().IsAutoScrollActive());
}

}  // namespace
}  // namespace lmv::test
