/*
 * Runs the two capture commands from the dialog to the finished files. A command proposes values
 * from the picture's geometry, shows the dialog until it ends with something other than a retry,
 * and on Yes hands the resulting plan to the run. The run draws one position after another and
 * passes the display buffer to TCaptureRun, which does the writing. CaptureDefaultsPending links
 * the parts: a picture preparation raises it, the next proposal uses it up, and a cancelled dialog
 * puts it back. Two cancel flags, one here and one in the progress window, are polled between
 * pictures.
 */
#include "viewer/capture/Capture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

#include "platform/ModalResponder.h"
#include "shared/FolderNameConv.h"
#include "viewer/capture/CaptureProgress_fm.h"
#include "viewer/capture/CaptureRun.h"
#include "viewer/capture/Movie_fm.h"
#include "viewer/settings/ViewerServices.h"
#include "viewer/settings/ViewerSettings.h"
#include "viewer/texts/ViewerTexts.h"

namespace lmv {
namespace {

// Eight digits with leading zeros: 28 gives 0000001C. The cast to unsigned shows a negative code
// as its two's complement, so -1 gives FFFFFFFF instead of a minus sign.
QString HexCode(int code) { return QStringLiteral("%1").arg(unsigned(code), 8, 16, QLatin1Char('0')).toUpper(); }

// A frame error shows its code in decimal, the other AVI errors in hexadecimal, and a bitmap error
// just the system's words. TCaptureFailure::None gives an empty text.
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

TCapture::TCapture(TViewerServices& services) : services_(services) {}

TCapture::~TCapture() = default;

// The functions handed over here can run long after this method has returned. [&windows] then
// refers to the service object itself, not to the local name, so the services have to outlive both
// windows.
void TCapture::MakeWindowsOnUse() {
    TWindowServices& windows = services_.Windows();
    MakeOnUse(
        windows, frmMovie, [&windows] { return new TfrmMovie(&windows.MainWindow()); },
        [this](TfrmMovie& made) {
            made.ShowError = [this](const QString& text) {
                services_.Dialogs().Message(text, kMessageError, kMessageButtonOk);
            };
            TakeSettings(made);
        });
    MakeOnUse(
        windows, frmCaptureProgress, [&windows] { return new TfrmCaptureProgress(&windows.MainWindow()); },
        [this](TfrmCaptureProgress& made) { made.OnClose = [this] { CancelCapture(); }; });
}

// The names and the frame duration the settings keep (a dialog made later takes them when made).
void TCapture::ApplySettingsRead() {
    if (TfrmMovie* movie = frmMovie.IfMade()) TakeSettings(*movie);
}

void TCapture::TakeSettings(TfrmMovie& dialog) {
    const ViewerSettings& settings = services_.Settings();
    dialog.SetBmpBaseName(settings.CaptureBmpFilename);
    dialog.SetAviFileName(settings.CaptureAviFilename);
    dialog.SetFrameDuration(settings.AviFrameDuration);
}

// A null `only` means both windows. IfMade gives null for a window not made yet, which `wanted`
// rejects, so a change of texts never creates a window.
void TCapture::ApplyTexts(const TViewerTexts& texts, const QWidget* only) {
    const auto wanted = [only](const QWidget* window) { return window && (!only || window == only); };
    if (TfrmMovie* movie = frmMovie.IfMade(); wanted(movie)) {
        movie->ApplyTexts(texts);
        // The hint is built from the tool button's text, so it has to be composed anew after the
        // dialog has taken other texts.
        ShowDimensionsHint();
    }
    if (TfrmCaptureProgress* progress = frmCaptureProgress.IfMade(); wanted(progress)) progress->ApplyTexts(texts);
}

TfrmMovie* TCapture::MovieWindow() const { return frmMovie.IfMade(); }

void TCapture::ShowDimensionsHint() {
    if (TfrmMovie* movie = frmMovie.IfMade())
        movie->sbtImageDimensions->setToolTip(services_.Menus().ToolButtonHint("tlbDimIm") + QStringLiteral(" <D>"));
}

// The first call after a picture preparation fills in a full set of defaults. Later calls keep
// what the user entered and adjust just what depends on the auto reverse and the slide mode.
void TCapture::ProposeCaptureValues(bool video) {
    TfrmMovie& dialog = *frmMovie;
    const ViewerSettings& settings = services_.Settings();
    const TDisplayGeometry& geometry = services_.Display().DisplayGeometry();
    const QSize control = services_.Display().PictureControlSize();
    const int length = geometry.ScaledLength();
    const int visible = geometry.LengthOf(control);
    const bool autoReverse = services_.Scrolling().AutoReverseInForce() && video;
    // The last position at which the view is still filled. A picture of 5000 with 1000 visible
    // gives 4000, the end under auto reverse; without it the end is 4999. A picture shorter than
    // the view gives 0.
    const int withoutLastView = std::max(length - visible, 0);
    if (CaptureDefaultsPending) {
        // Used up here, before the user has confirmed anything, which is why mnuCaptureClick saves
        // the flag first and restores it on cancel.
        CaptureDefaultsPending = false;
        const QSize view = geometry.ViewIn(control);
        dialog.SetCaptureSize(view.width(), view.height());
        const int end = autoReverse ? withoutLastView : std::max(length - 1, 0);
        dialog.SetCaptureLimit(end);
        dialog.SetCaptureStart(0);
        dialog.SetCaptureEnd(end);
        // In slide mode a frame advances by a whole view, otherwise by the scroll increment. The
        // bitmaps below advance by a whole view in either mode, so they adjoin without overlap.
        dialog.SetAviStep(settings.IncrementFromWidth ? visible : settings.ScrollIncrement);
        dialog.SetBmpStep(visible);
        dialog.SetCaptureDirection(settings.ScrollDirection);
        // Outside slide mode the proposal is 40 ms a frame, which is 25 frames per second.
        dialog.SetFrameDuration(settings.IncrementFromWidth ? settings.ScrollTimer : 40);
        const std::filesystem::path picture(settings.ImageFileName);
        const auto folderOf = [](const std::string& name) { return std::filesystem::path(name).parent_path(); };
        // The folder of the previous capture stays and the name follows the picture:
        // /video/old.avi with pano.jpg becomes /video/pano.avi. The bitmap base takes the bare
        // stem, pano, because numbers are added to it later.
        dialog.SetAviFileName((folderOf(dialog.AviFileName) / picture.filename()).replace_extension(".avi").string());
        dialog.SetBmpBaseName((folderOf(dialog.BmpBaseName) / picture.stem()).string());
        dialog.ProposedSlideMode = settings.IncrementFromWidth;
    } else {
        // The values stay; the last position follows the auto reverse in force.
        const int end = dialog.CaptureEnd;
        if (autoReverse) {
            dialog.SetCaptureLimit(withoutLastView);
        } else {
            dialog.SetCaptureLimit(std::max(length - 1, 0));
            // An end that stood at the auto reverse limit moves out with the new limit, as from
            // 4000 to 4999. Another end, such as 3000, was chosen by the user and stays.
            if (end == withoutLastView) dialog.SetCaptureEnd(std::max(length - 1, 0));
        }
        // The step is proposed again only when the slide mode differs from the one it was last
        // proposed for; otherwise a step the user typed would be lost each time the dialog opens.
        if (dialog.ProposedSlideMode != settings.IncrementFromWidth) {
            dialog.SetAviStep(settings.IncrementFromWidth ? visible : settings.ScrollIncrement);
            dialog.ProposedSlideMode = settings.IncrementFromWidth;
        }
    }
    dialog.SetDirectionAxis(geometry.ScrollAxis);
    dialog.UpdateCaptureEstimate();
}

// The dialog may be shown several times in one command, because its dimensions button closes it
// with a retry. The copies of the values are taken before the first round, so a cancel after
// several rounds still goes back to where the command began.
void TCapture::mnuCaptureClick(bool video) {
    TfrmMovie& dialog = *frmMovie;
    TMenuServices& menus = services_.Menus();
    TCommandServices& commands = services_.Commands();
    TDimensionServices& dimensions = services_.ImageDimensions();
    ViewerSettings& settings = services_.Settings();
    dialog.ApplyTexts(services_.Texts());
    dialog.setWindowTitle(DialogCaptionFromMenu(menus.MenuCaption("mnuMovie")));
    dialog.SetCaptureMode(video);
    // When this call was a request for help the command ends here, before the commands are
    // disabled and before a proposal uses up the pending flag.
    if (menus.CheckContextHelp(video ? "lblHelp820" : "lblHelp810")) return;
    const bool defaultsPending = CaptureDefaultsPending;
    const TfrmMovie::TMovieValues before = dialog.Values();
    const TDimensionValues dimensionsBefore = dimensions.DimensionValues();
    // Paired with the last line of this method. A return added between the two would leave the
    // commands disabled.
    commands.EnableCommands(false, false);
    for (;;) {
        // Repeated in each round, since the dimensions dialog can change the scaled length on
        // which the limits depend.
        ProposeCaptureValues(video);
        dialog.PictureShown = settings.ImageFileName;
        services_.Dialogs().PlaceDialogOverImage(dialog, dialog.sbtCapture);
        frmCaptureProgress->move(dialog.x() + (dialog.width() - frmCaptureProgress->width()) / 2,
                                 dialog.y() + (dialog.height() - frmCaptureProgress->height()) / 2);
        const int result = ExecModal(dialog, {"capture", dialog.windowTitle().toStdString(), {}, {}, &dialog});
        if (result == TfrmMovie::kResultRetry) {
            // The dimensions dialog in the capture's look, then the capture dialog again.
            dimensions.RunDimensionsDialog(video ? 2 : 1);
            continue;
        }
        // Ok keeps the names and the frame duration without capturing; Yes keeps them and
        // captures. Any other result except a retry counts as a cancel.
        if (result == TfrmMovie::kResultOk || result == TfrmMovie::kResultYes) {
            settings.CaptureBmpFilename = dialog.BmpBaseName;
            settings.CaptureAviFilename = dialog.AviFileName;
            settings.AviFrameDuration = dialog.FrameDuration;
            if (result == TfrmMovie::kResultYes) RunCapture(dialog.Plan(services_.Display().DisplayGeometry().ScrollAxis));
        } else {
            CaptureDefaultsPending = defaultsPending;
            dialog.RestoreValues(before);
            // Dimensions changed on the way go back, with the picture.
            if (dimensions.DimensionValues() != dimensionsBefore) {
                dimensions.RestoreDimensions(dimensionsBefore);
                // Set a second time because a picture preparation begun by the restore would raise
                // the flag through PreparationStarted.
                CaptureDefaultsPending = defaultsPending;
            }
        }
        break;
    }
    if (settings.DirectDisplay) services_.Display().DisplayAtPosition(settings.PositionInImage, false);
    commands.EnableCommands(true, false);
}

// Nothing is stopped here: the loop in RunCapture reads the flag after its next processEvents and
// then completes the files.
void TCapture::CancelCapture() {
    CaptureCancelled = true;
    services_.Windows().MainWindow().setEnabled(true);
}

void TCapture::ShowCaptureProgress(const TCaptureRun& run) {
    TfrmCaptureProgress& progress = *frmCaptureProgress;
    const TCapturePlan& plan = run.Plan();
    const TViewerTexts& texts = services_.Texts();
    progress.lblCapturing->setText((plan.video ? texts.txtCapturingFrame : texts.txtCapturingImage) +
                                   QString::number(run.NextPicture()) + QStringLiteral(" / ") +
                                   QString::number(plan.pictureCount));
    progress.lblFilename->setText(QString::fromStdString(CompressFolderName(run.CurrentFileName(), true)));
}

// Runs on the window's own thread, with the main window disabled so that no other command can
// start from it. Whatever ends the loop, the code after it completes the files, enables the
// window, restores the position and resumes a scroll that was active.
void TCapture::RunCapture(const TCapturePlan& plan) {
    TScrollServices& scroll = services_.Scrolling();
    TDisplayServices& display = services_.Display();
    QWidget& mainWindow = services_.Windows().MainWindow();
    const bool scrolling = scroll.IsAutoScrollActive();
    if (scrolling) scroll.PauseScrolling();
    CaptureRunning = true;
    // repaint() draws at once. A mere update request would wait for the event loop, which the run
    // first serves after its first picture.
    mainWindow.repaint();
    mainWindow.setEnabled(false);
    TfrmCaptureProgress& progress = *frmCaptureProgress;
    progress.ApplyTexts(services_.Texts());
    progress.SetCaptureCancelled(false);
    // The bar counts positions along the picture, not pictures, so its values come from
    // run.Progress.
    progress.pbCapture->setRange(plan.start, plan.end);
    progress.pbCapture->setValue(plan.start);
    progress.setEnabled(true);  // over the disabled main window
    // Both cancel flags are cleared before the run; one left from an earlier capture would end
    // this one after a single picture.
    CaptureCancelled = false;

    TCaptureRun run(plan);
    ShowCaptureProgress(run);
    progress.show();
    TCaptureError error = run.Begin();
    int position = run.FirstPosition();
    // A failed Begin skips the loop but still passes through Finish and the message below.
    bool more = !error;
    while (more) {
        progress.pbCapture->setValue(run.Progress(position));
        // Must come before AddPicture, which takes the display buffer as this call leaves it.
        display.DisplayAtPosition(position, false);
        error = run.AddPicture(display.DisplayBuffer(), position);
        if (error || progress.Cancelled) break;
        // After the last picture the next number can exceed the count; the test keeps the text
        // from reading "11 / 10".
        if (run.NextPicture() <= plan.pictureCount) ShowCaptureProgress(run);
        // Lets the progress window redraw and its cancel or close arrive; without it neither flag
        // could change during the run.
        QApplication::processEvents();
        more = run.Advance(position) && !CaptureCancelled && !progress.Cancelled;
    }
    // The files written so far are completed whatever stopped the run.
    progress.sbtCancel->setEnabled(false);
    const TCaptureError finishing = run.Finish();
    // The first error is the one reported; a failure in finishing counts only when the run itself
    // had none.
    if (!error) error = finishing;
    progress.hide();
    mainWindow.setEnabled(true);
    CaptureRunning = false;
    if (error)
        services_.Dialogs().Message(CaptureErrorText(services_.Texts(), error), kMessageError, kMessageButtonOk);
    // The run has moved the display but not PositionInImage, so this brings back the view from
    // before the capture, ahead of any resumed scroll.
    display.DisplayAtPosition(services_.Settings().PositionInImage, false);
    if (scrolling) scroll.ResumeScrolling();
}

}  // namespace lmv
