// The window's layout: full screen over two monitors, the stored dimensions
// and the dimensions dialog.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "../LayoutWindowFixture.h"
#include "TestInChild.h"
#include "platform/Image32View.h"
#include "platform/Registry.h"
#include "shared/DesktopFunctions.h"
#include "shared/VirtualScreen_fm.h"
#include "viewer/capture/Movie_fm.h"
#include "viewer/fullscreen/FullScreen_fm.h"
#include "viewer/window/Dimensions_fm.h"

namespace lmv::test {
namespace {

// Checks the sizes and positions that come out of full screen, the stored dimensions and the
// dimensions dialog. DimensionsDialog builds on WindowLayout and adds Open, which shows the dialog
// without waiting for an answer, so that a test can call its handlers itself. Other tests go
// through the viewer's commands, where whileOpen plays the user and answer gives the dialog's
// result. The last two let a dialog run its own event loop and send it keys from a timer set
// beforehand.
class WindowLayout : public LayoutWindowTest {};

// Two unequal monitors and the virtual screen on as it stands ready: full
// screen covers the desktop and no more, with its panel on it, and the
// complete image stays on the desktop too.
TEST_F(WindowLayout, OnTwoUnequalMonitorsFullScreenAndTheCompleteImageStayOnTheDesktop) {
    // Without a true result from OnMonitors the test ends here and checks nothing on this path.
    if (!OnMonitors({{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}})) return;
    // The rectangle around both monitors: 1920 + 1280 = 3200 wide and as high as the taller one,
    // 1080.
    const QRect desktop(0, 0, 3200, 1080);
    StoreInteger("VirtualScreenAdvancedSettings", 1);
    StoreInteger("VirtualDisplayEnabled", 1);
    TfrmLumivista& viewer = StartWithPicture();
    viewer.Action("mnuFullScreen")->trigger();
    QWidget& full = *viewer.FullScreenWindow();
    ASSERT_TRUE(full.isVisible());
    EXPECT_EQ(full.geometry(), desktop);
    viewer.FullScreenWindow()->ToggleFullScreenPanel();
    const auto* panel = full.findChild<QWidget*>("pnlFullScreenControlPanel");
    ASSERT_TRUE(panel->isVisible());
    // The panel's place is relative to the full-screen window, so the window's own position is
    // added to compare it with the desktop.
    EXPECT_TRUE(desktop.contains(QRect(panel->mapTo(&full, QPoint(0, 0)) + full.pos(), panel->size())))
        << panel->x() << "," << panel->y();
    // Toggled a second time to take the panel away before the next command.
    viewer.FullScreenWindow()->ToggleFullScreenPanel();

    QRect overview;
    whileOpen = [&](const ModalRequest& request) {
        // The frame is noted while the window is open, as the request's window may not be usable
        // afterwards.
        if (request.kind == "complete-image") overview = request.window->frameGeometry();
    };
    viewer.Action("mnuCompleteImage")->trigger();
    // An empty rectangle means that the complete image was never shown, and the containment check
    // would then prove nothing.
    ASSERT_FALSE(overview.isEmpty());
    EXPECT_TRUE(desktop.contains(overview)) << overview.x() << "," << overview.y() << " " << overview.width() << " x "
                                            << overview.height();
}

TEST_F(WindowLayout, StoredDimensionsOutOfRangeAreClampedWhenRead) {
    StoreInteger("ImageWidth", 1000000);
    StoreInteger("ImageHeight", -5);
    TfrmLumivista& viewer = StartWithPicture(1000000, -5);
    EXPECT_EQ(viewer.Dimensions()->ImageWidth, PrimaryScreenSize().width());
    // A height below the range is raised to 25, just as the width of 1000000 is cut to that of the
    // primary screen.
    EXPECT_EQ(viewer.Dimensions()->ImageHeight, 25);
    // The picture on the window is held to the work area, which can be narrower than the screen
    // width kept in the dimensions.
    EXPECT_LE(Picture().width(), GetWorkArea().width());
}

// ---- the dimensions dialog

class DimensionsDialog : public WindowLayout {
protected:
    TfrmDimensions& Open() {
        TfrmDimensions& d = *window->Dimensions();
        // The controls are filled, the copies are taken, and then show returns at once, unlike
        // exec, so the test stays in control.
        d.ShowValues();
        d.SaveCopies();
        d.show();
        return d;
    }
};

TEST_F(DimensionsDialog, TypedSizesAreKeptInRangeAndOkWithoutAChangeIsCancel) {
    StartWithPicture();
    TfrmDimensions& d = Open();
    d.edtImageWidth->setText(QStringLiteral("x1"));
    // The handler for leaving the box is called by hand, because setText moves no focus.
    d.edtImageWidthExit();
    EXPECT_EQ(d.edtImageWidth->text(), QStringLiteral("600"));  // the last accepted value
    d.sbtOkClick();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(Stored("ImageWidth"), 600);
    d.show();
    // The exit handlers are not called this time, so OK has to bring both values into range
    // itself: 10 becomes 25, and 99999 becomes the virtual screen's height.
    d.edtImageWidth->setText(QStringLiteral("10"));
    d.edtImageHeight->setText(QStringLiteral("99999"));
    d.sbtOkClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Stored("ImageWidth"), 25);
    EXPECT_EQ(Stored("ImageHeight"), frmVirtualScreen()->GetVirtualHeight());
}

TEST_F(DimensionsDialog, InSlideModeAChangeAsksAndCancelRestoresAllSixAndStaysOpen) {
    StartWithPicture();
    TfrmDimensions& d = Open();
    d.SlideModeConfirm = true;
    // The answer to the question that OK raises: 2 is Cancel, and 1 further down is OK.
    answer = 2;
    d.chbAutoWidth->click();
    d.edtImageHeight->setText(QStringLiteral("200"));
    d.sbtOkClick();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].text.find("slide show will not work"), std::string::npos);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.AutoWidth);
    EXPECT_EQ(d.ImageHeight, 300);
    // The refused change has not reached the store either; the value does not even exist there.
    EXPECT_FALSE(Registry().ValueExists(ProductKey("Lumivista"), "AutoWidth"));
    // Closing with a change asks too; OK closes.
    d.chbOriginalHeight->click();
    answer = 1;
    // The dialog's own Cancel button asks as well when something has changed, and the answer 1
    // lets it close.
    d.sbtCancelClick();
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(DimensionsDialog, TheWindowsCloseButtonAsksOnceAboutAChange) {
    StartWithPicture();
    TfrmDimensions& d = Open();
    d.chbOriginalHeight->click();
    answer = 2;
    d.close();
    // Closing the window must raise the question once, and not a second time on its way out.
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_TRUE(d.isVisible()) << "Cancel keeps the dialog";
    answer = 1;
    d.close();
    EXPECT_EQ(requests.size(), 2u) << "one question for each close";
    EXPECT_FALSE(d.isVisible());
}

TEST_F(DimensionsDialog, BothSizesFromTheScreenPressFitToDesktop) {
    StartWithPicture();
    TfrmDimensions& d = Open();
    d.chbAutoWidth->click();
    // One size taken from the screen is not enough; the button goes down when both are and comes
    // up as soon as one is released.
    EXPECT_FALSE(ToolButton("tlbFitToScreen")->isChecked());
    // A width taken from the screen leaves nothing to choose, so the other two width controls are
    // disabled.
    EXPECT_FALSE(d.chbOriginalWidth->isEnabled());
    EXPECT_FALSE(d.edtImageWidth->isEnabled());
    d.chbAutoHeight->click();
    EXPECT_TRUE(ToolButton("tlbFitToScreen")->isChecked());
    d.chbAutoHeight->click();
    EXPECT_FALSE(ToolButton("tlbFitToScreen")->isChecked());
}

TEST_F(DimensionsDialog, TheVideoLookOffersTheFormatsAndAFormatButtonConfirms) {
    StartWithPicture();
    TfrmDimensions& d = Open();
    d.SetDimensionsMode(0);
    EXPECT_EQ(d.width(), 240);
    // isVisibleTo asks whether the button would show together with the dialog, whatever the state
    // of the dialog itself.
    EXPECT_FALSE(d.sbtFormat[0]->isVisibleTo(&d));
    d.SetDimensionsMode(2);
    EXPECT_EQ(d.width(), 412);
    EXPECT_TRUE(d.bvlDimensions->isVisibleTo(&d));
    EXPECT_EQ(d.sbtFormat[1]->text(), QStringLiteral("DV NTSC\n720x480"));
    // A format button stores its size and accepts the dialog in one click, with no OK after it.
    d.sbtFormat[5]->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Stored("ImageWidth"), 352);
    EXPECT_EQ(Stored("ImageHeight"), 240);
    // Without any visible format the video look keeps the narrow layout.
    for (TMovieFormat& format : d.Formats) format.visible = false;
    // The mode is set again, although it is 2 already, because the layout is worked out in this
    // call.
    d.SetDimensionsMode(2);
    EXPECT_EQ(d.width(), 240);
    EXPECT_FALSE(d.bvlDimensions->isVisibleTo(&d));
}

TEST_F(DimensionsDialog, TheCommandRefitsOnOkAndGivesBackTheStoredValuesOtherwise) {
    TfrmLumivista& viewer = StartWithPicture();
    whileOpen = [&](const ModalRequest& request) {
        if (request.kind != "dimensions") return;
        auto* d = static_cast<TfrmDimensions*>(request.window);
        EXPECT_TRUE(ToolButton("tlbDimIm")->isDown());
        d->SetImageWidth(700);
        d->SetImageHeight(200);
        // answer is read when the dialog opens, so the same lambda serves both the cancelled and
        // the accepted pass.
        if (answer == 1) d->SaveDimensions();
    };
    answer = 2;
    viewer.Action("mnuSetimagedimensions")->trigger();
    // The 700 set inside the dialog is undone, since the pass ended with Cancel and nothing was
    // saved.
    EXPECT_EQ(viewer.Dimensions()->ImageWidth, 600);
    EXPECT_EQ(Picture(), QSize(600, 300));
    answer = 1;
    // The accepted pass starts from the tool button, which must lead to the same dialog as the
    // menu item.
    ToolButton("tlbDimIm")->click();
    EXPECT_EQ(Picture(), QSize(700, 200));
    EXPECT_FALSE(ToolButton("tlbDimIm")->isDown());
    EXPECT_TRUE(viewer.DisplayReady());
    EXPECT_TRUE(viewer.Action("mnuTopLeft")->isEnabled());
}

// The capture dialog's D: the dimensions dialog in the video look, the capture
// dialog again for the new view, and Cancel there gives the old size back.
TEST_F(DimensionsDialog, TheCaptureDialogOpensItAndItsCancelRestoresTheDimensions) {
    TfrmLumivista& viewer = StartWithPicture();
    std::vector<std::string> kinds;
    int proposedWidth = 0;
    whileOpen = [&](const ModalRequest& request) {
        kinds.push_back(request.kind);
        if (request.kind == "dimensions") {
            auto* d = static_cast<TfrmDimensions*>(request.window);
            EXPECT_EQ(d->DimensionsMode, 2);
            EXPECT_EQ(d->width(), 412);
            // The click stores the format's size, so the Cancel that follows in the capture dialog
            // has a stored change to take back.
            d->sbtFormat[4]->click();  // VCD PAL: 352 x 288, stored
            answer = 1;
        } else if (request.kind == "capture") {
            auto* movie = static_cast<TfrmMovie*>(request.window);
            proposedWidth = movie->CaptureWidth;
            // The first request is the capture dialog, answered as if D had been pressed; when it
            // comes back as the third, it is cancelled. proposedWidth is overwritten then, so it
            // holds the value of the second showing.
            answer = kinds.size() == 1 ? TfrmMovie::kResultRetry : TfrmMovie::kResultCancel;
        }
    };
    viewer.Action("mnuMakeAviFile")->trigger();
    EXPECT_EQ(kinds, (std::vector<std::string>{"capture", "dimensions", "capture"}));
    EXPECT_EQ(proposedWidth, 352);  // proposed again for the new view
    // The video look was meant for this one use, so the mode is 0 again afterwards.
    EXPECT_EQ(viewer.Layout().DimensionsMode(), 0);
    EXPECT_EQ(Picture(), QSize(600, 300));
    EXPECT_EQ(Stored("ImageWidth"), 600);
    EXPECT_EQ(Stored("ImageHeight"), 300);
    EXPECT_TRUE(viewer.Action("mnuTopLeft")->isEnabled());
}

TEST_F(DimensionsDialog, DInTheCaptureDialogAsksForTheDimensions) {
    StartWithPicture();
    AnswerDialogsForReal();
    TfrmMovie* movie = dynamic_cast<TfrmMovie*>(window->OwnedWindow("frmMovie"));
    ASSERT_NE(movie, nullptr);
    // Queued before exec, which blocks until the dialog closes; the key is then sent from inside
    // its event loop.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitFor([&] { return movie->isVisible(); }));
        movie->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(movie));
        QTest::keyClick(movie, Qt::Key_D);
    });
    // Retry is the result that the test above feeds in by hand to bring up the dimensions dialog.
    EXPECT_EQ(movie->exec(), TfrmMovie::kResultRetry);
}

// The dialog shown for real, answered with keys.
TEST_F(DimensionsDialog, ShownForRealATypedWidthAndEnterResizeThePicture) {
    TfrmLumivista& viewer = StartWithPicture();
    AnswerDialogsForReal();
    TfrmDimensions& d = *viewer.Dimensions();
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitFor([&] { return d.isVisible(); }));
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        QTest::mouseClick(d.edtImageWidth, Qt::LeftButton);
        // Selecting the old width makes the typed text replace it. The box drops the letter, so
        // "7a20" leaves 720.
        d.edtImageWidth->selectAll();
        QTest::keyClicks(d.edtImageWidth, QStringLiteral("7a20"));
        EXPECT_EQ(d.edtImageWidth->text(), QStringLiteral("720"));
        QTest::keyClick(d.edtImageWidth, Qt::Key_Return);
    });
    viewer.Action("mnuSetimagedimensions")->trigger();
    EXPECT_FALSE(d.isVisible());
    // Only the width was typed, so the height stays at 300.
    EXPECT_EQ(Picture(), QSize(720, 300));
    EXPECT_EQ(Stored("ImageWidth"), 720);
}

}  // namespace
}  // namespace lmv::test
