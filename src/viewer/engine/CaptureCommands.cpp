// The main window's side of the capture: the two capture commands with the
// values the dialog proposes for the picture shown, and the capture run that
// shows each position and hands it to the files, with its progress window.
#include <cstring>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

#include "platform/Image32View.h"
#include "platform/ModalResponder.h"
#include "shared/FolderNameConv.h"
#include "viewer/engine/CaptureProgress_fm.h"
#include "viewer/engine/CaptureRun.h"
#include "viewer/engine/Dimensions_fm.h"
#include "viewer/engine/Movie_fm.h"
#include "viewer/engine/ViewerThreads.h"
#include "viewer/shell/Lumivista_fm.h"

namespace lmv {
namespace {

// Eight upper-case hex digits, padded with zeros: 28 gives 0000001C. The cast to unsigned lets a
// negative code come out as its bit pattern, without a minus sign.
QString HexCode(int code) { return QStringLiteral("%1").arg(unsigned(code), 8, 16, QLatin1Char('0')).toUpper(); }

// Takes error.code as an errno value, since strerror turns it into the reason. The file, stream
// and format failures show the code in hex, a frame failure in decimal, and a bitmap failure shows
// the reason alone. Without a failure the text is empty.
QString CaptureErrorText(const TViewerTexts& t, const TCaptureError& error) {
    // The system's own words follow the code, so that a full disk says so.
    const QString reason = QStringLiteral("\r(") + QString::fromLocal8Bit(std::strerror(error.code)) + QLatin1Char(')');
    switch (error.failure) {
        case TCaptureFailure::CreateFile: return t.txtAviFileError + HexCode(error.code) + reason;
        case TCaptureFailure::CreateStream: return t.txtAviStreamError + HexCode(error.code) + reason;
        case TCaptureFailure::SetFormat: return t.txtAviFormatError + HexCode(error.code) + reason;
        case TCaptureFailure::AddFrame: return t.txtAviFrameError + QString::number(error.code) + reason;
        case TCaptureFailure::WriteBitmap: return t.txtBitmapFileError + reason;
        case TCaptureFailure::None: break;
    }
    return {};
}

}  // namespace

void TfrmLumivista::mnuCaptureMultipleImagesClick() { mnuCaptureClick(false); }
void TfrmLumivista::mnuMakeAviFileClick() { mnuCaptureClick(true); }

// Fills the dialog before each showing. While CaptureDefaultsPending is set, all values are
// derived from the picture and the flag is cleared; after that the user's values stay and only
// what depends on auto reverse or slide mode is adjusted. Auto reverse counts for a video only.
void TfrmLumivista::ProposeCaptureValues(TfrmMovie& dialog, bool video) {
    const int length = ScaledLength();
    const int visible = VisibleLength();
    const bool autoReverse = AutoReverseInForce() && video;
    const int withoutLastView = std::max(length - visible, 0);
    if (CaptureDefaultsPending) {
        CaptureDefaultsPending = false;
        if (ScrollAxis == 2)
            dialog.SetCaptureSize(ImageAffichee->width(), VisibleHeight);
        else
            dialog.SetCaptureSize(VisibleWidth, ImageAffichee->height());
        // With a length of 1000 and 300 visible, the last position is 700 under auto reverse,
        // where the view reaches the picture's end, and 999 otherwise. A picture shorter than the
        // view gives 0 under auto reverse.
        const int end = autoReverse ? withoutLastView : std::max(length - 1, 0);
        dialog.SetCaptureLimit(end);
        dialog.SetCaptureStart(0);
        dialog.SetCaptureEnd(end);
        // In slide mode a frame advances by a whole view, otherwise by the scroll increment, so
        // that the video moves as the screen does.
        dialog.SetAviStep(IncrementFromWidth ? visible : ScrollIncrement);
        dialog.SetBmpStep(visible);
        dialog.SetCaptureDirection(ScrollDirection);
        dialog.SetFrameDuration(IncrementFromWidth ? ScrollTimer : 40);
        const std::filesystem::path picture(ImageFileName);
        const auto folderOf = [](const std::string& name) { return std::filesystem::path(name).parent_path(); };
        // The folder of the previous capture is kept and only the name follows the picture:
        // /a/old.avi and /b/lake.jpg give /a/lake.avi, and for bitmaps the base name /a/lake.
        dialog.SetAviFileName((folderOf(dialog.AviFileName) / picture.filename()).replace_extension(".avi").string());
        dialog.SetBmpBaseName((folderOf(dialog.BmpBaseName) / picture.stem()).string());
        dialog.ProposedSlideMode = IncrementFromWidth;
    } else {
        // The values stay; the last position follows the auto reverse in force.
        const int end = dialog.CaptureEnd;
        if (autoReverse) {
            dialog.SetCaptureLimit(withoutLastView);
        } else {
            dialog.SetCaptureLimit(std::max(length - 1, 0));
            // An end that stood at the auto-reverse limit moves to the full one, 700 to 999 in a
            // length of 1000 with 300 visible; an end of 500 stays.
            if (end == withoutLastView) dialog.SetCaptureEnd(std::max(length - 1, 0));
        }
        // A new step is proposed only when slide mode was switched since the last proposal, so a
        // step the user entered survives a reopening of the dialog.
        if (dialog.ProposedSlideMode != IncrementFromWidth) {
            dialog.SetAviStep(IncrementFromWidth ? visible : ScrollIncrement);
            dialog.ProposedSlideMode = IncrementFromWidth;
        }
    }
    dialog.SetDirectionAxis(ScrollAxis);
    dialog.UpdateCaptureEstimate();
}

// Shows the capture dialog in a loop that only a retry repeats. Ok keeps the names and the frame
// duration, Yes also runs the capture, and any other result puts back the state saved before the
// loop. The commands stay disabled from before the first showing until the end.
void TfrmLumivista::mnuCaptureClick(bool video) {
    TfrmMovie& dialog = *frmMovie;
    dialog.ApplyTexts(Texts());
    dialog.setWindowTitle(DialogCaptionFromMenu(Action("mnuMovie")->text()));
    dialog.SetCaptureMode(video);
    if (CheckContextHelp(video ? "lblHelp820" : "lblHelp810")) return;
    // Saved before ProposeCaptureValues clears the flag and overwrites the dialog's values; read
    // later, they could not undo a cancelled dialog.
    const bool defaultsPending = CaptureDefaultsPending;
    const TfrmMovie::TMovieValues before = dialog.Values();
    const TfrmDimensions::Values dimensionsBefore = frmDimensions->Current();
    EnableCommands(false);
    for (;;) {
        ProposeCaptureValues(dialog, video);
        dialog.PictureShown = ImageFileName;
        QPoint placed;
        PlaceDialogOverImage(dialog, dialog.sbtCapture, placed, true);
        // Centred on the dialog here, once its place is known, so that RunCapture only has to show
        // the progress window.
        frmCaptureProgress->move(dialog.x() + (dialog.width() - frmCaptureProgress->width()) / 2,
                                 dialog.y() + (dialog.height() - frmCaptureProgress->height()) / 2);
        const int result = ExecModal(dialog, {"capture", dialog.windowTitle().toStdString(), {}, {}, &dialog});
        if (result == TfrmMovie::kResultRetry) {
            // The dimensions dialog in the capture's look, then the capture dialog again.
            DimensionsDialogMode = video ? 2 : 1;
            mnuSetImageDimensionsClick();
            DimensionsDialogMode = 0;
            continue;
        }
        if (result == TfrmMovie::kResultOk || result == TfrmMovie::kResultYes) {
            CaptureBmpFilename = dialog.BmpBaseName;
            CaptureAviFilename = dialog.AviFileName;
            AviFrameDuration = dialog.FrameDuration;
            if (result == TfrmMovie::kResultYes) RunCapture(dialog.Plan(ScrollAxis));
        } else {
            CaptureDefaultsPending = defaultsPending;
            dialog.RestoreValues(before);
            // Dimensions changed on the way go back, with the picture.
            if (frmDimensions->Current() != dimensionsBefore) {
                frmDimensions->SetValues(dimensionsBefore);
                frmDimensions->SaveDimensions();
                FitWindowToDimensions();
                RebuildCurrentPicture(PositionInImage);
                // Set again after the rebuild, so that the flag ends as it was before the command
                // whatever the rebuild does to it.
                CaptureDefaultsPending = defaultsPending;
            }
        }
        break;
    }
    if (DirectDisplay) DisplayAtPosition(PositionInImage, false);
    EnableCommands(true);
}

// RunCapture tests the flag after handling events, so the picture in hand is still completed. The
// main window is enabled at once, ahead of the end of the run.
void TfrmLumivista::CancelCapture() {
    CaptureCancelled = true;
    setEnabled(true);
}

// Shows the number of the picture about to be captured, as in "3 / 12", and must therefore be
// called before that picture is added.
void TfrmLumivista::ShowCaptureProgress(const TCaptureRun& run) {
    TfrmCaptureProgress& progress = *frmCaptureProgress;
    const TCapturePlan& plan = run.Plan();
    progress.lblCapturing->setText((plan.video ? Texts().txtCapturingFrame : Texts().txtCapturingImage) +
                                   QString::number(run.NextPicture()) + QStringLiteral(" / ") +
                                   QString::number(plan.pictureCount));
    progress.lblFilename->setText(QString::fromStdString(CompressFolderName(run.CurrentFileName(), true)));
}

// Runs the whole capture on the main thread: each position is drawn, handed to the files and
// followed by event handling. The main window is disabled meanwhile, and the scroll is paused so
// that no tick moves the picture between two captures.
void TfrmLumivista::RunCapture(const TCapturePlan& plan) {
    // Remembered so that the end of the run resumes only a scroll that was running.
    const bool scrolling = AutoScrollActive;
    if (scrolling) PauseScrolling();
    CaptureRunning = true;
    repaint();
    setEnabled(false);
    TfrmCaptureProgress& progress = *frmCaptureProgress;
    progress.ApplyTexts(Texts());
    progress.SetCaptureCancelled(false);
    progress.pbCapture->setRange(plan.start, plan.end);
    progress.pbCapture->setValue(plan.start);
    progress.setEnabled(true);  // over the disabled main window
    CaptureCancelled = false;

    TCaptureRun run(plan);
    ShowCaptureProgress(run);
    progress.show();
    TCaptureError error = run.Begin();
    int position = run.FirstPosition();
    // A failed Begin skips the loop but still passes through Finish and the clean-up below.
    bool more = !error;
    while (more) {
        progress.pbCapture->setValue(run.Progress(position));
        // AddPicture reads the display buffer, so the position has to be drawn first.
        DisplayAtPosition(position, false);
        error = run.AddPicture(DisplayBuffer(), position);
        if (error || progress.Cancelled) break;
        // After the last picture the next number exceeds the count; the test keeps "13 / 12" off
        // the screen.
        if (run.NextPicture() <= plan.pictureCount) ShowCaptureProgress(run);
        // Lets a click on Cancel through; the loop holds the main thread and would otherwise not
        // notice it before the end.
        QApplication::processEvents();
        more = run.Advance(position) && !CaptureCancelled && !progress.Cancelled;
    }
    // The files written so far are completed whatever stopped the run.
    progress.sbtCancel->setEnabled(false);
    const TCaptureError finishing = run.Finish();
    // The first error is the one reported; an error from Finish counts only when the run itself
    // had none.
    if (!error) error = finishing;
    progress.hide();
    setEnabled(true);
    CaptureRunning = false;
    if (error) Message(CaptureErrorText(Texts(), error), kMessageError, kMessageButtonOk);
    // The loop moved a local position only, so PositionInImage still holds the place the user was
    // at.
    DisplayAtPosition(PositionInImage, false);
    if (scrolling) ResumeScrolling();
}

}  // namespace lmv
