// The capture dialog: what to capture (from, to, step, direction, frame
// duration), where (the bitmaps' base name or the video file), what it will
// take (pictures, files, bytes, frame rate, duration) against the free disk
// space, and the question before files of an earlier capture are overwritten.
// The main window proposes the values, runs it and captures on Yes.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "viewer/capture/CaptureEstimate.h"
#include "viewer/capture/CaptureFiles.h"
#include "viewer/capture/CaptureRun.h"
#include "viewer/texts/ViewerDialog.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QToolButton;
class QWidget;

namespace lmv {

struct TViewerTexts;

class TfrmMovie final : public TViewerDialog {
    Q_OBJECT
public:
    // Modal results: keep the values without capturing, cancel, capture.
    static constexpr int kResultOk = 1;
    static constexpr int kResultCancel = 2;
    static constexpr int kResultRetry = 4;  // the caller opens the dimensions dialog
    static constexpr int kResultYes = 6;
    static constexpr int kVideoClientHeight = 377;
    static constexpr int kBitmapClientHeight = 341;

    explicit TfrmMovie(QWidget* owner);

    void ApplyTexts(const TViewerTexts& texts);

    // The values the dialog edits; Cancel in the main window puts them back.
    struct TMovieValues {
        int start = 0, end = 0, aviStep = 1, bmpStep = 1, direction = 1, frameDuration = 50;
        std::string bmpBaseName, aviFileName;
        bool operator==(const TMovieValues&) const = default;
    };
    TMovieValues Values() const;
    void RestoreValues(const TMovieValues& values);

    void SetCaptureMode(bool video);
    void SetCaptureLimit(int n);
    void SetCaptureStart(int n);
    void SetCaptureEnd(int n);
    void SetAviStep(int n);
    void SetBmpStep(int n);
    void SetFrameDuration(int n);
    void SetCaptureDirection(int d);
    void SetBmpBaseName(const std::string& name);
    void SetAviFileName(const std::string& name);
    void SetCaptureSize(int width, int height);
    // The direction pictures and buttons of the scroll axis (1 horizontal, 2 vertical).
    void SetDirectionAxis(int axis);
    void UpdateCaptureEstimate();
    // The capture the values describe, pictures cut along the axis.
    TCapturePlan Plan(int axis) const;

    // Dialog state.
    bool CaptureMode = false;  // true video
    int CaptureStart = 0;
    int CaptureEnd = 0;
    int CaptureLimit = 0;
    int AviStep = 1;
    int BmpStep = 1;
    int CaptureDirection = 1;  // 1 increasing positions, 0 decreasing
    int FrameDuration = 50;
    std::string BmpBaseName;
    std::string AviFileName;
    int CaptureWidth = 0;
    int CaptureHeight = 0;
    TCaptureEstimate Estimate;
    bool ProposedSlideMode = false;  // slide mode at the last proposal
    TExistingCaptureFiles FilesToOverwrite;
    bool WaitingForAnswer = false;
    // The picture shown: never deleted, never written over.
    std::filesystem::path PictureShown;
    // Shows an error message over the dialog (the main window's message dialog).
    std::function<void(const QString&)> ShowError;

    QLabel* imgTitle = nullptr;
    QToolButton* sbtBmpName = nullptr;
    QToolButton* sbtAviName = nullptr;
    QLineEdit* edtRootName = nullptr;
    QLabel* lblCaptureFrom = nullptr;
    QSpinBox* speStartCapture = nullptr;
    QLabel* lblTo = nullptr;
    QSpinBox* speEndCapture = nullptr;
    QRadioButton* rbtLeft = nullptr;
    QRadioButton* rbtRight = nullptr;
    QLabel* imgDirectionLeft = nullptr;
    QLabel* imgDirectionRight = nullptr;
    QLabel* lblBySteps = nullptr;
    QSpinBox* speStep = nullptr;
    QLabel* lblFrameDuration = nullptr;
    QSpinBox* speFrameDuration = nullptr;
    QLabel* lblMs = nullptr;
    QLabel* lblFramesPerSecond = nullptr;
    QLabel* lblNumberOfPictures = nullptr;
    QLabel* lblTitleTotalSize = nullptr;
    QLabel* lblTotalPicturesSize = nullptr;
    QLabel* lblTitleAvailableSpace = nullptr;
    QLabel* lblAvailableSpace = nullptr;
    QFrame* pnlDisk = nullptr;
    QFrame* shpSize = nullptr;
    QLabel* imgCapture = nullptr;
    QCheckBox* chbCapture = nullptr;
    QLabel* lblCapture = nullptr;
    QToolButton* sbtCapture = nullptr;
    QToolButton* sbtCancel = nullptr;
    QToolButton* sbtImageDimensions = nullptr;
    QFrame* pnlOverwrite = nullptr;
    QLabel* lblFileExists = nullptr;
    QToolButton* sbtOverwrite = nullptr;
    QToolButton* sbtNoOverwrite = nullptr;
    QToolButton* sbtCancelCapture = nullptr;

    void sbtCaptureClick();
    void sbtCancelClick();
    void sbtImageDimensionsClick();
    void sbtBmpNameClick();
    void sbtAviNameClick();
    void sbtOverwriteClick();
    void sbtNoOverwriteClick();
    void sbtCancelCaptureClick();
    void ToggleCapture();
    // Enter, Esc and the letters; true when the key was used.
    bool FormKeyPress(int key);

    void reject() override { sbtCancelClick(); }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void PlaceRows();
    void UpdateCaptureRangeLimits();
    void ShowRootName();
    void ShowCapturePicture();
    QString OverwriteQuestion() const;
    std::filesystem::path TargetFolder() const;
    std::string ChooseFile(const std::string& current, const QString& filter);
    bool WouldOverwritePicture() const;

    const TViewerTexts* texts_ = nullptr;
};

}  // namespace lmv
