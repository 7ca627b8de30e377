/*
 * Builds the small fixed window that accompanies a running capture and records the wish to stop
 * it. A click on Cancel or a reject only sets Cancelled and greys the button; the window stays
 * open, so the code that runs the capture has to look at the flag itself. Closing the window runs
 * OnClose first and then the base class's handling.
 */
#include "viewer/capture/CaptureProgress_fm.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

#include "viewer/texts/DialogControls.h"
#include "viewer/texts/ViewerTexts.h"

namespace lmv {

TfrmCaptureProgress::TfrmCaptureProgress(QWidget* owner) : TViewerDialog(owner, "frmCaptureProgress", 360, 132) {
    setFixedSize(360, 132);
    lblCapturing = MakeLabel(this, "lblCapturing", {}, QRect(12, 8, 336, 20));
    pbCapture = new QProgressBar(this);
    pbCapture->setObjectName(QStringLiteral("pbCapture"));
    pbCapture->setGeometry(12, 30, 336, 18);
    pbCapture->setTextVisible(false);
    lblTitleFilename = MakeLabel(this, "lblTitleFilename", {}, QRect(12, 54, 336, 18));
    lblFilename = MakeLabel(this, "lblFilename", {}, QRect(12, 72, 336, 18));
    lblRemainingTime = MakeLabel(this, "lblRemainingTime", {}, QRect(12, 96, 220, 20));
    lblRemainingTime->hide();  // not shown during captures
    sbtCancel = MakeSpeedButton(this, "sbtCancel", {}, QRect(260, 96, 88, 28));
    connect(sbtCancel, &QToolButton::clicked, this, [this] { SetCaptureCancelled(true); });
    ApplyTexts(ViewerTextsFor(0));
}

void TfrmCaptureProgress::ApplyTexts(const TViewerTexts& texts) {
    lblTitleFilename->setText(texts.txtWritingFile);
    sbtCancel->setText(texts.txtButtonCancel);
}

// Passing false clears the flag and enables the button again, which readies the same window for
// another capture.
void TfrmCaptureProgress::SetCaptureCancelled(bool cancelled) {
    Cancelled = cancelled;
    sbtCancel->setEnabled(!cancelled);
}

void TfrmCaptureProgress::closeEvent(QCloseEvent* event) {
    if (OnClose) OnClose();
    TViewerDialog::closeEvent(event);
}

}  // namespace lmv
