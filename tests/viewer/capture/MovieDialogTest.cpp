// The capture dialog on its own: its read-outs, the free-space check and the
// question before an earlier capture's files are overwritten.
#include <filesystem>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "TestEnvironment.h"
#include "shared/VexoUtils.h"
#include "viewer/capture/Movie_fm.h"
#include "viewer/texts/ViewerTexts.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

class MovieDialog : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder);
        dialog.ApplyTexts(ViewerTextsFor(0));
        // Errors are collected, so that a test can count them and no message box waits for a
        // click.
        dialog.ShowError = [this](const QString& text) { errors.push_back(text); };
        dialog.SetBmpBaseName((folder / "pano").string());
        dialog.SetAviFileName((folder / "pano.avi").string());
        dialog.SetCaptureSize(64, 48);
        // The limit comes before the end, which has to stay within it. The range 0 to 999 then
        // gives 100 frames at step 10, or 10 bitmaps at step 100.
        dialog.SetCaptureLimit(999);
        dialog.SetCaptureEnd(999);
        dialog.SetAviStep(10);
        dialog.SetBmpStep(100);
    }
    QString Question() const { return dialog.lblFileExists->text(); }

    fs::path folder = TestFolder() / "captures";
    TfrmMovie dialog{nullptr};
    std::vector<QString> errors;
};

TEST_F(MovieDialog, ShowsWhatTheCaptureWillTake) {
    dialog.SetCaptureMode(true);
    dialog.SetFrameDuration(400);
    EXPECT_EQ(dialog.height(), TfrmMovie::kVideoClientHeight);
    // The dialog is never shown here, so isVisible would be false for every control. isVisibleTo
    // tells whether it would appear if the dialog did.
    EXPECT_TRUE(dialog.speFrameDuration->isVisibleTo(&dialog));
    // One field serves both steps: it shows the video's 10 now and the bitmaps' 100 after the
    // change of mode.
    EXPECT_EQ(dialog.speStep->value(), 10);
    // 1000 / 400 gives 2.5 frames a second. The two ends are checked apart, which leaves the
    // decimal sign open.
    EXPECT_TRUE(dialog.lblFramesPerSecond->text().startsWith(QStringLiteral("(2")));
    EXPECT_TRUE(dialog.lblFramesPerSecond->text().endsWith(QStringLiteral("5 fr/s)")));
    // 100 frames of 400 ms.
    EXPECT_EQ(dialog.lblNumberOfPictures->text(), QStringLiteral("100 frames     64 x 48 pixels     (40s)"));
    EXPECT_EQ(dialog.lblTitleTotalSize->text(), QStringLiteral("Size of AVI animation:"));
    EXPECT_TRUE(dialog.sbtCapture->isEnabled());

    dialog.SetCaptureMode(false);
    EXPECT_EQ(dialog.height(), TfrmMovie::kBitmapClientHeight);
    EXPECT_FALSE(dialog.speFrameDuration->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.speStep->value(), 100);
    // Bitmaps have no playing time, so the seconds are missing. The count runs from position 0 to
    // 900 in steps of 100.
    EXPECT_EQ(dialog.lblNumberOfPictures->text(), QStringLiteral("10 picture files     64 x 48 pixels"));
    EXPECT_EQ(dialog.lblTitleTotalSize->text(), QStringLiteral("Total captured BMP files size:"));
    // The name shown in one line: its end always, its middle left out past 53 characters.
    EXPECT_TRUE(dialog.edtRootName->text().endsWith(QStringLiteral("captures/pano")));
    EXPECT_LE(dialog.edtRootName->text().size(), 55);
}

TEST_F(MovieDialog, ACaptureLargerThanTheDiskCanOnlyKeepTheValues) {
    dialog.SetCaptureMode(true);
    // A million frames of 64 million pixels each: even one byte a pixel would make 64 TB, more
    // than the test expects of a disk.
    dialog.SetCaptureSize(8000, 8000);
    dialog.SetCaptureLimit(999999);
    dialog.SetCaptureEnd(999999);
    dialog.SetAviStep(1);
    EXPECT_GT(dialog.Estimate.fileCount, 1);
    EXPECT_TRUE(dialog.lblTotalPicturesSize->text().endsWith(QStringLiteral(" files)")));
    EXPECT_EQ(dialog.lblTotalPicturesSize->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    EXPECT_FALSE(dialog.sbtCapture->isEnabled());
    // The bar stops at the full width inside the panel, however far the size goes beyond the disk.
    EXPECT_EQ(dialog.shpSize->width(), dialog.pnlDisk->width() - 2);
    // Turning the capture off makes the button usable again, as keeping the values needs no space.
    // The click then ends with OK, not with the Yes that starts a run.
    dialog.ToggleCapture();
    EXPECT_TRUE(dialog.sbtCapture->isEnabled());
    dialog.sbtCaptureClick();
    EXPECT_EQ(dialog.result(), TfrmMovie::kResultOk);
}

TEST_F(MovieDialog, GoingDownPutsTheStartFieldRight) {
    dialog.SetCaptureMode(true);
    dialog.SetCaptureDirection(0);
    EXPECT_TRUE(dialog.rbtRight->isChecked());
    // The two fields change places: the start goes to the right at 252, the end to the left at
    // 148.
    EXPECT_EQ(dialog.speStartCapture->x(), 252);
    EXPECT_EQ(dialog.speEndCapture->x(), 148);
    dialog.SetCaptureMode(false);  // bitmaps always go up
    // The start is back on the left without a new call to SetCaptureDirection; the mode alone
    // moves it.
    EXPECT_EQ(dialog.speStartCapture->x(), 148);
}

TEST_F(MovieDialog, TheRangeKeepsTheStartAtMostTheEndAndBothWithinTheLimit) {
    dialog.SetCaptureMode(false);
    dialog.SetCaptureStart(500);
    dialog.SetCaptureEnd(200);
    // An end of 200 below the start of 500 is raised to the start; the start does not give way.
    EXPECT_EQ(dialog.CaptureEnd, 500);
    dialog.SetCaptureLimit(300);
    // A lower limit pulls both values down with it, and the fields' maximum as well, so that
    // nothing larger can be typed.
    EXPECT_EQ(dialog.CaptureStart, 300);
    EXPECT_EQ(dialog.CaptureEnd, 300);
    EXPECT_EQ(dialog.speEndCapture->maximum(), 300);
    EXPECT_EQ(dialog.speStartCapture->maximum(), 300);
}

TEST_F(MovieDialog, NoEarlierFilesCapturesAtOnce) {
    dialog.SetCaptureMode(false);
    WriteBytes(folder / "pano.bmp", "x");  // not one of the numbered files
    dialog.sbtCaptureClick();
    // Yes tells the caller to run the capture. The dialog itself writes no picture.
    EXPECT_EQ(dialog.result(), TfrmMovie::kResultYes);
    EXPECT_FALSE(dialog.pnlOverwrite->isVisibleTo(&dialog));
}

TEST_F(MovieDialog, EarlierBitmapsAreDeletedOnlyOnYes) {
    dialog.SetCaptureMode(false);
    for (const char* name : {"pano_01.bmp", "pano_7.bmp", "pano_x.bmp", "pano.bmp"}) WriteBytes(folder / name, "x");
    dialog.sbtCaptureClick();
    ASSERT_TRUE(dialog.pnlOverwrite->isVisibleTo(&dialog));
    const QString pattern = QString::fromStdString((folder / "pano_*.bmp").string());
    EXPECT_EQ(Question(), QStringLiteral("Files\n\"") + pattern + QStringLiteral("\"\nalready exist.\nDo you want to overwrite them?"));
    // FormKeyPress answers true for a key it has used up. While the question is open C is
    // swallowed, and the check box keeps its state.
    EXPECT_TRUE(dialog.FormKeyPress(Qt::Key_C));  // every key waits for the answer
    EXPECT_TRUE(dialog.chbCapture->isChecked());
    EXPECT_TRUE(dialog.FormKeyPress(Qt::Key_N));  // No: the dialog stays, nothing deleted
    EXPECT_FALSE(dialog.pnlOverwrite->isVisibleTo(&dialog));
    // A result of 0 means the dialog has not been closed.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(fs::exists(folder / "pano_01.bmp"));
    dialog.sbtCaptureClick();
    dialog.FormKeyPress(Qt::Key_Return);  // Yes
    EXPECT_EQ(dialog.result(), TfrmMovie::kResultYes);
    EXPECT_FALSE(fs::exists(folder / "pano_01.bmp"));
    // Deleted although its number has one digit and the new files have two: any count of digits
    // makes it an earlier capture.
    EXPECT_FALSE(fs::exists(folder / "pano_7.bmp"));
    EXPECT_TRUE(fs::exists(folder / "pano_x.bmp"));
    EXPECT_TRUE(fs::exists(folder / "pano.bmp"));
}

TEST_F(MovieDialog, TheVideoAndItsNumberedPartsAreAskedForTogether) {
    dialog.SetCaptureMode(true);
    // The plain video alone gives the question in the singular, with the full name and no pattern.
    WriteBytes(folder / "pano.avi", "x");
    dialog.sbtCaptureClick();
    const QString video = QString::fromStdString((folder / "pano.avi").string());
    EXPECT_EQ(Question(), QStringLiteral("The file\n\"") + video + QStringLiteral("\"\nalready exists.\nDo you want to overwrite it?"));
    // Escape gives up the whole dialog, while N closes just the question. Neither deletes a file.
    dialog.FormKeyPress(Qt::Key_Escape);  // Cancel
    EXPECT_EQ(dialog.result(), TfrmMovie::kResultCancel);
    EXPECT_TRUE(fs::exists(folder / "pano.avi"));

    WriteBytes(folder / "pano_2.avi", "x");
    // The dialog is used a second time, so the result of the Cancel is cleared first.
    dialog.setResult(0);
    dialog.sbtCaptureClick();
    // The plain name and the pattern for the parts are both named, since one Yes deletes both
    // kinds.
    EXPECT_EQ(Question(), QStringLiteral("Files\n\"") + video + QStringLiteral("\"\nand\n\"") +
                              QString::fromStdString((folder / "pano_*.avi").string()) +
                              QStringLiteral("\"\nalready exist.\nDo you want to overwrite them?"));
    dialog.sbtOverwriteClick();
    EXPECT_FALSE(fs::exists(folder / "pano.avi"));
    EXPECT_FALSE(fs::exists(folder / "pano_2.avi"));
}

TEST_F(MovieDialog, TheCaptureNeverWritesOverThePictureShown) {
    dialog.SetCaptureMode(false);
    // Ten bitmaps are numbered with two digits, pano_01 to pano_10, so the fifth would land on
    // this file.
    WriteBytes(folder / "pano_05.bmp", "picture");
    dialog.PictureShown = folder / "pano_05.bmp";
    dialog.sbtCaptureClick();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("pano_05.bmp"))) << errors[0].toStdString();
    // The capture is refused outright: the dialog stays open, and no question is asked that a Yes
    // could answer.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_FALSE(dialog.pnlOverwrite->isVisibleTo(&dialog));
    // A numbered file the capture does not write is left as it is, when the others go.
    dialog.SetBmpStep(500);  // two pictures: _1 and _2
    dialog.sbtCaptureClick();
    dialog.sbtOverwriteClick();
    // It still matches the numbered pattern, so what keeps it through the Yes is being the picture
    // shown.
    EXPECT_EQ(ReadBytes(folder / "pano_05.bmp"), "picture");
}

}  // namespace
}  // namespace lmv::test
