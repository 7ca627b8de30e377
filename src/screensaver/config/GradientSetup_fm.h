// The gradient setup: how the no-picture gradient of a run looks (saturation,
// brightness, direction, middle colour), whether its message shows and how
// it is buffered, with a live sample. Opened modally from the configuration
// panel; without OK the values it opened with come back.
#pragma once

#include <cstdint>
#include <functional>

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

namespace lmv {

class TGradient;
class TRadioGroup;
struct TScreenSaverTexts;

// The six values the dialog edits.
struct TGradientSetupValues {
    double saturation = 0.5;
    double brightness = 1.0;
    std::int32_t orientation = 0;  // 0 vertical, 1 horizontal
    bool doubleGradient = true;
    bool messageIfNoImage = true;
    std::int32_t doubleBuffering = 1;  // 0 off, 1 auto, 2 on
    bool operator==(const TGradientSetupValues&) const = default;  // doubles exactly
};

// The no-picture text reads in white on a dark enough gradient, else in black.
bool NoPictureTextIsWhite(double brightness, double saturation);

// The gradient's three colours ($00BBGGRR) from their hues at that saturation and brightness.
struct TGradientColours {
    std::uint32_t start = 0, middle = 0, end = 0;
};
TGradientColours GradientColoursFor(double saturation, double brightness);

class TfrmGradientSetup : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGradientSetup(QWidget* owner);

    void ApplyLanguage(const TScreenSaverTexts& texts);
    // Before it shows: the values, kept as the opening ones.
    void Open(const TGradientSetupValues& values);
    const TGradientSetupValues& Values() const { return Values_; }
    bool OkPressed() const { return OkPressed_; }
    QPoint OkButtonPosition() const;  // top-left of OK in the dialog

    void SetSaturation(double x);
    void SetBrightness(double x);
    void SetGradientOrientation(std::int32_t orientation);
    void SetDoubleGradient(bool on);
    void SetMessageIfNoImage(bool on);
    void SetDoubleBuffering(std::int32_t mode);
    void UpdateGradientSample();

    void tbrSaturationChange();
    void tbrBrightnessChange();
    void sbtOkClick();
    void sbtCancelClick();
    void sbtContextHelpClick();
    void SetContextHelpMode(bool on);
    bool ContextHelpMode() const { return ContextHelpMode_; }
    // A click on the background in context-help mode: the topic under the point.
    void pnlGradientSetupClick(QPoint position);
    const char* ContextHelpTopicAt(QPoint position) const;

    // Opens the help window at a paragraph.
    std::function<void(const char* label)> OnShowHelp;
    // The question before closing with changes; true closes.
    std::function<bool()> OnAskExit;

    QFrame* pnlGradientSetup;
    QLabel* lblSaturation;
    QLabel* lblBrightness;
    QSlider* tbrSaturation;
    QSlider* tbrBrightness;
    QLabel* lblSaturationValue;
    QLabel* lblBrightnessValue;
    QFrame* pnlSample;
    TGradient* grdSample;
    QLabel* lblSample;
    QFrame* pnlOrientation;
    QRadioButton* rbHorizontal;
    QRadioButton* rbVertical;
    QFrame* pnlGradientKind;
    QRadioButton* rbSingleGradient;
    QRadioButton* rbDoubleGradient;
    QCheckBox* chbMessageIfNoImage;
    TRadioGroup* rgDoubleBuffering;
    QPushButton* sbtContextHelp;
    QPushButton* sbtOk;
    QPushButton* sbtCancel;

    // True while the sample panel would be double-buffered.
    bool SampleDoubleBuffered() const { return SampleDoubleBuffered_; }

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyBufferingRule();
    void SetControlsEnabled(bool on);

    TGradientSetupValues Values_;
    TGradientSetupValues Opening_;
    bool OkPressed_ = false;
    bool ContextHelpMode_ = false;
    bool SampleDoubleBuffered_ = false;
};

}  // namespace lmv
