// The viewer's capture of the scroll to files: the two capture commands with
// the values the dialog proposes for the picture shown, and the capture run
// that shows each position and hands it to the files. It owns the capture
// dialog and the progress window, and reaches the rest of the viewer only
// through its services.
#pragma once

#include "platform/MadeOnUse.h"

class QWidget;

namespace lmv {

class TCaptureRun;
class TfrmCaptureProgress;
class TfrmMovie;
class TViewerServices;
struct TCapturePlan;
struct TViewerTexts;

class TCapture {
public:
    explicit TCapture(TViewerServices& services);
    ~TCapture();
    TCapture(const TCapture&) = delete;
    TCapture& operator=(const TCapture&) = delete;

    // The dialog and the progress window, children of the main window made on use.
    void MakeWindowsOnUse();

    void mnuCaptureMultipleImagesClick() { mnuCaptureClick(false); }
    void mnuMakeAviFileClick() { mnuCaptureClick(true); }
    void mnuCaptureClick(bool video);
    // The progress window's close: the run stops after the current picture.
    void CancelCapture();

    bool Running() const { return CaptureRunning; }
    // A picture preparation begins: the next capture proposes its values again.
    void PreparationStarted() { CaptureDefaultsPending = true; }
    // The names and the frame duration the settings keep.
    void ApplySettingsRead();
    // The texts of its windows made so far, or of `only` among them.
    void ApplyTexts(const TViewerTexts& texts, const QWidget* only);
    // The dialog's dimensions button runs the tool button's command, under the key D.
    void ShowDimensionsHint();
    // Closed before a second viewer's command runs; none before it is made.
    TfrmMovie* MovieWindow() const;

private:
    void TakeSettings(TfrmMovie& dialog);
    void ProposeCaptureValues(bool video);
    void RunCapture(const TCapturePlan& plan);
    void ShowCaptureProgress(const TCaptureRun& run);

    TViewerServices& services_;
    TMadeOnUse<TfrmMovie> frmMovie{"frmMovie"};
    TMadeOnUse<TfrmCaptureProgress> frmCaptureProgress{"frmCaptureProgress"};
    bool CaptureRunning = false;
    bool CaptureCancelled = false;
    // A picture was prepared since the last capture dialog.
    bool CaptureDefaultsPending = false;
};

}  // namespace lmv
