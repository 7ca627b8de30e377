// The slide-show dialog: it chooses the number of slides from the aspect
// ratio wanted, sizes the view to one slide within the work area and sets
// the slide duration. The main window fills its fields, runs it, and reads
// the result back.
#pragma once

#include <QSize>

#include "viewer/texts/ViewerDialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;

namespace lmv {

struct TViewerTexts;

class TfrmSlideShow final : public TViewerDialog {
    Q_OBJECT
public:
    explicit TfrmSlideShow(QWidget* owner);

    void ApplyTexts(const TViewerTexts& texts);
    void InitSlideShowDialog();
    int SlideShowTimer() const;
    void SetSlideShowTimer(int milliseconds);
    int SlideCount() const;
    // The slide size differs from the display size at opening.
    bool SlideSizeChanged() const;

    // In from the main window before InitSlideShowDialog.
    bool SlideShowEnabled = false;
    int OrientationChoice = 0;  // 0 automatic, 1 horizontal, 2 vertical; out as 1 or 2
    bool KeysInverted = false;
    bool ExactRatio = false;
    int PictureWidth = 1;
    int PictureHeight = 1;
    int SlideWidth = 1;   // in the display size, out the slide size
    int SlideHeight = 1;
    QSize MainWindowSize;  // the main window's outer size, for the room the work area leaves
    QSize WorkAreaSize;

    // The dialog's own state.
    bool Vertical = false;
    bool Updating = false;
    int DisplayWidthAtOpen = 1;
    int DisplayHeightAtOpen = 1;
    double DisplayRatio = 1;
    double PictureRatio = 1;
    int LastValidCount = 1;
    QString AspectRatioWord;

    QCheckBox* chbSlideShow = nullptr;
    QCheckBox* chbAdjustSize = nullptr;
    QGroupBox* gbxSlideShow = nullptr;
    QRadioButton* rbtHorizontal = nullptr;
    QRadioButton* rbtVertical = nullptr;
    QLabel* imgDirection = nullptr;
    QLabel* lblSlideCount = nullptr;
    QSpinBox* speSlideCount = nullptr;
    QLabel* lblSlideShowTimer = nullptr;
    QSpinBox* speSlideshowTimer = nullptr;
    QLabel* lblMs = nullptr;
    QLabel* lblAspectRatio = nullptr;
    QLabel* imgRatioNarrow = nullptr;
    QSlider* trbAspectRatio = nullptr;
    QLabel* imgRatioWide = nullptr;
    QLabel* lblWarning = nullptr;
    QPushButton* sbtOk = nullptr;
    QPushButton* sbtCancel = nullptr;

    void speSlideCountChange();
    void trbAspectRatioChange();
    void rbtClick();
    void chbSlideShowClick();
    void chbAdjustSizeClick();
    void UpdateSlideOrientation();
    void EnableSlideControls();
    QString AspectRatioText(double ratio, double classRatio) const;
    void sbtOkClick();
    void sbtCancelClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    // The count and timer row centred in the group box whatever the labels' widths.
    void PlaceSlideShowRow();
    void SetCountQuietly(int count);
    int CountForOrientation() const;
};

}  // namespace lmv
