// The title of the panorama show: its size, its colour and its shadow.
#pragma once

#include "platform/Image32View.h"
#include "viewer/options/KeptValuesDialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QToolButton;

namespace lmv {

// Black on a light title colour, white on a dark one (colour as $00BBGGRR).
int TitleShadowColor(int colour);

// The title dialog's sample shows the moving picture behind it; the display
// buffer keeps room for it.
class TfrmTitleOptions final : public TKeptValuesDialog {
public:
    explicit TfrmTitleOptions(QWidget* owner);
    static constexpr int kSampleWidth = 150;
    static constexpr int kSampleHeight = 50;
    void SetTitleFontSize(int size);
    void SetTitleColor(int colour);
    void SetTitleShadow(bool on);
    int TitleFontSize() const;
    int TitleColor() const { return colour_; }
    bool TitleShadow() const;
    int GivenTitleFontSize = 0;
    int GivenTitleColor = 0;
    bool GivenTitleShadow = false;
    Image32View* imgSampleBackground;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool ValuesChanged() const override;
    void RestoreGivenValues() override;
    void sbtOkClick() override;
    void ShowSample();
    QGroupBox* rgTitleFontSize;
    QToolButton* sbtColor;
    QCheckBox* chbShadow;
    QLabel* lblTitleSampleShadow;
    QLabel* lblTitleSample;
    int colour_ = 0;
};

}  // namespace lmv
