// The progress of a capture: which picture, into which file, and a Cancel
// that stops the capture after the current picture.
#pragma once

#include <functional>

#include "viewer/texts/ViewerDialog.h"

class QLabel;
class QProgressBar;
class QToolButton;

namespace lmv {

struct TViewerTexts;

class TfrmCaptureProgress final : public TViewerDialog {
    Q_OBJECT
public:
    explicit TfrmCaptureProgress(QWidget* owner);

    void ApplyTexts(const TViewerTexts& texts);
    // Cancelled, with the Cancel button disabled while set.
    void SetCaptureCancelled(bool cancelled);

    bool Cancelled = false;
    // Run when the window closes (the main window's CancelCapture).
    std::function<void()> OnClose;

    QLabel* lblCapturing = nullptr;
    QProgressBar* pbCapture = nullptr;
    QLabel* lblTitleFilename = nullptr;
    QLabel* lblFilename = nullptr;
    QLabel* lblRemainingTime = nullptr;
    QToolButton* sbtCancel = nullptr;

    void reject() override { SetCaptureCancelled(true); }

protected:
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace lmv
