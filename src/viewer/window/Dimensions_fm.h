// The six values that say how large the viewer shows a picture, kept in the
// viewer's settings key by this window itself, and the dialog that edits
// them; the capture commands open it in their own look with six video formats.
#pragma once

#include <array>
#include <functional>
#include <string>

#include <QDialog>

#include "viewer/capture/MovieFormats.h"
#include "viewer/settings/DimensionValues.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace lmv {

class TfrmDimensions : public QDialog {
    Q_OBJECT
public:
    TfrmDimensions(QWidget* owner, const std::string& programName);

    // Read freely; changed through the setters, which keep the controls in step.
    int ImageWidth = 600;
    int ImageHeight = 300;
    bool AutoWidth = false;
    bool AutoHeight = false;
    bool OriginalWidth = false;
    bool OriginalHeight = false;
    // The copies a change is measured against.
    int SavedImageWidth = 600;
    int SavedImageHeight = 300;
    bool SavedAutoWidth = false;
    bool SavedAutoHeight = false;
    bool SavedOriginalWidth = false;
    bool SavedOriginalHeight = false;
    int LastValidWidth = 600;
    int LastValidHeight = 300;

    // 0 picture display, 1 bitmap capture, 2 video capture.
    int DimensionsMode = 0;
    bool InCaptureMode() const { return DimensionsMode != 0; }
    // A change must be confirmed (slide mode).
    bool SlideModeConfirm = false;
    TMovieFormats Formats;

    void SetImageWidth(int width);
    void SetImageHeight(int height);
    void SetAutoWidth(bool on);
    void SetAutoHeight(bool on);
    void SetOriginalWidth(bool on);
    void SetOriginalHeight(bool on);
    void SetSavedImageWidth(int width);
    void SetSavedImageHeight(int height);
    void SetSavedAutoWidth(bool on) { SavedAutoWidth = on; }
    void SetSavedAutoHeight(bool on) { SavedAutoHeight = on; }
    void SetSavedOriginalWidth(bool on) { SavedOriginalWidth = on; }
    void SetSavedOriginalHeight(bool on) { SavedOriginalHeight = on; }
    // The six values together.
    using Values = TDimensionValues;
    Values Current() const;
    // Sets the six through their setters.
    void SetValues(const Values& values);
    // The controls show the six current values (set from outside as fields).
    void ShowValues();
    // The saved copies take the six current values.
    void SaveCopies();
    // The six current values go back to their saved copies.
    void RestoreCopies();
    bool DiffersFromCopies() const;

    // The defaults, then the stored values that exist.
    void LoadDimensions();
    // Writes all six when one differs from what the store holds.
    void SaveDimensions();
    void SetDimensionsMode(int mode);
    // Texts: French for language 1, English otherwise.
    void ApplyLanguage(int language);

    // The main window's "Fit to desktop" button, pressed exactly when both
    // sizes come from the screen.
    std::function<void(bool pressed)> ShowFitToDesktop;

    // Handlers.
    void chbAutoWidthClick();
    void chbAutoHeightClick();
    void chbOriginalWidthClick();
    void chbOriginalHeightClick();
    void edtImageWidthExit();
    void edtImageHeightExit();
    void sbtOkClick();
    void sbtCancelClick();
    void sbtVideoFormatClick(int tag);

    QWidget* pnlDimensions = nullptr;
    QLabel* imgMode = nullptr;
    QLabel* lblImageWidth = nullptr;
    QLineEdit* edtImageWidth = nullptr;
    QCheckBox* chbAutoWidth = nullptr;
    QCheckBox* chbOriginalWidth = nullptr;
    QLabel* lblImageHeight = nullptr;
    QLineEdit* edtImageHeight = nullptr;
    QCheckBox* chbAutoHeight = nullptr;
    QCheckBox* chbOriginalHeight = nullptr;
    QFrame* bvlDimensions = nullptr;
    QLabel* lblMovieFormats = nullptr;
    std::array<QToolButton*, 6> sbtFormat{};
    QPushButton* sbtOk = nullptr;
    QPushButton* sbtCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void BuildControls();
    void EnableEdits();
    void ShowFitToDesktopState();
    bool CloseQuery();

    std::string key_;
    Values stored_{};
    QString exitQuestion_;
    QString slideQuestion_;
};

}  // namespace lmv
