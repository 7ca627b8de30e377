// The dialog of the 23 default values that a picture without a parameter
// file takes, with their factory settings.
#pragma once

#include <functional>

#include "viewer/options/KeptValuesDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class QToolButton;
class QWidget;

namespace lmv {

struct TDefaultPictureValues {
    bool AutoScroll = true;
    int ScrollDirection = 1;  // 0 left, 1 right
    int ScrollIncrement = 1;
    int ScrollTimer = 10;  // ms
    int SlideShowTimer = 2000;
    bool HideControlPanel = false;
    bool HideToolbar = false;
    bool AddMirrorImage = false;
    int BackgroundColor = 0;  // $00BBGGRR
    int AutoReverse = 2;      // 0 off, 1 on, 2 auto
    int ReverseDelay = 1500;
    int ImageWidth = 600;
    int ImageHeight = 300;
    bool AutoWidth = false;
    bool AutoHeight = false;
    bool OriginalWidth = false;
    bool OriginalHeight = false;
    bool FullScreenLoading = false;
    bool SynchronizeOnFrame = false;
    bool IncrementFromWidth = false;
    int Orientation = 0;       // auto, horizontal, vertical
    int PosInImageDisplay = 0;  // none, pixels, frame number
    int StretchFilter = 2;     // in-memory numbering: Linear
    bool operator==(const TDefaultPictureValues&) const = default;
};

// The program's factory settings: the member initialisers above.
inline constexpr TDefaultPictureValues kFactoryDefaultValues{};

// The list shows Nearest, Draft, Cosine, Linear, Mitchell, Spline, Lanczos;
// a filter outside the seven is Linear.
int StretchFilterToComboIndex(int filter);
int ComboIndexToStretchFilter(int index);
// The auto-reverse items read Auto, Off, On.
inline int AutoReverseToIndex(int value) { return (value + 1) % 3; }
inline int IndexToAutoReverse(int index) { return (index + 2) % 3; }

class TfrmDefaultValues final : public TKeptValuesDialog {
public:
    explicit TfrmDefaultValues(QWidget* owner);
    // Sets the kept values and shows them; the image sizes reach up to the
    // virtual screen.
    void SetDefaultValues(const TDefaultPictureValues& values, QSize virtualScreen);
    // The values kept: after OK, those the controls showed.
    const TDefaultPictureValues& DefaultValues() const { return kept_; }
    // What the controls show now.
    TDefaultPictureValues ShownValues() const;
    bool IsFactoryDefaultValues() const { return ShownValues() == kFactoryDefaultValues; }
    bool DefaultValuesChanged() const { return ShownValues() != kept_; }
    // The help button and its separator; the title takes the room without them.
    void SetContextHelpAvailable(bool on);
    // In context help a click on a control shows its help paragraph instead.
    void SetContextHelpActive(bool on);
    const char* HelpLabelAt(QPoint point) const;
    std::function<void(const char* helpLabel)> ShowHelp;

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    bool ValuesChanged() const override { return DefaultValuesChanged(); }
    void RestoreGivenValues() override { ShowValues(kept_); }
    void sbtOkClick() override;
    void ShowValues(const TDefaultPictureValues& values);
    // A click in context help: the mode ends and the paragraph at the point shows.
    void ContextHelpClick(QPoint point);
    void SetImageSizeRange(QSpinBox* edit, int maximum);
    void SetBackgroundSample(int colour);
    void UpdateFactoryButton();
    TDefaultPictureValues kept_;
    bool contextHelpActive_ = false;
    int colour_ = 0;
    QWidget* pnlDisableControls;
    QLabel* lblTitle;
    QToolButton* sbtDefault;
    QToolButton* sbtContextHelp;
    QCheckBox* chbAutoScroll;
    QGroupBox* rgScrollDirection;
    QSpinBox* speScrollIncrement;
    QSpinBox* speScrollTimer;
    QSpinBox* speSlideShowTimer;
    QCheckBox* chbHideControlPanel;
    QCheckBox* chbHideToolbar;
    QCheckBox* chbAddMirrorImage;
    QToolButton* sbtBackgroundColor;
    QLabel* shpBackgroundColor;
    QGroupBox* rgAutoReverse;
    QSpinBox* speReverseDelay;
    QSpinBox* speImageWidth;
    QSpinBox* speImageHeight;
    QCheckBox* chbAutoWidth;
    QCheckBox* chbAutoHeight;
    QCheckBox* chbOriginalWidth;
    QCheckBox* chbOriginalHeight;
    QCheckBox* chbFullScreenLoading;
    QCheckBox* chbSynchronizeOnFrame;
    QCheckBox* chbIncrementFromWidth;
    QGroupBox* rgOrientation;
    QGroupBox* rgPosInImageDisplay;
    QComboBox* cbxStretchFilter;
};

}  // namespace lmv
