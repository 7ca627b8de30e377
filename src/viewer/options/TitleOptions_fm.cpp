/*
 * Lets the user choose the title's size, colour and shadow, and shows the choice at once on a
 * sample. The radio buttons and the check box hold their own state, while the colour lives in
 * colour_; a change to any of them ends in ShowSample, which restyles both sample labels. The
 * Given values are the ones last agreed on: OK overwrites them with the current choice, and
 * RestoreGivenValues puts them back into the controls.
 */
#include "viewer/options/TitleOptions_fm.h"

#include <algorithm>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include "viewer/texts/DialogControls.h"

namespace lmv {
namespace {

constexpr int kTitleFontSizes = 5;
constexpr int kSamplePixelSizes[kTitleFontSizes] = {9, 12, 15, 19, 24};

}  // namespace

// Red is the lowest byte. Any one test makes the shadow black: 0x00FFFF has red 255 and gets
// black, while pure blue 0xFF0000 passes none (sum 255) and gets white. The limits are strict:
// grey 0x7F7F7F sums to exactly 381 and still gets white, 0x808080 gets black.
int TitleShadowColor(int colour) {
    const int red = colour & 0xFF;
    const int green = (colour >> 8) & 0xFF;
    const int blue = (colour >> 16) & 0xFF;
    return red > 190 || green > 170 || red + green + blue > 381 ? 0x000000 : 0xFFFFFF;
}

TfrmTitleOptions::TfrmTitleOptions(QWidget* owner)
    : TKeptValuesDialog(owner, "frmTitleOptions", 362, 200),
      imgSampleBackground(new Image32View(this)),
      rgTitleFontSize(MakeRadioGroup(this, "rgTitleFontSize", kTitleFontSizes, QRect(12, 10, 178, 150))),
      sbtColor(MakeSpeedButton(this, "sbtColor", QString(), QRect(202, 84, 70, 24))),
      chbShadow(new QCheckBox(this)),
      lblTitleSampleShadow(MakeLabel(this, "lblTitleSampleShadow", QString(),
                                     QRect(204, 22, kSampleWidth, kSampleHeight), Qt::AlignCenter)),
      lblTitleSample(MakeLabel(this, "lblTitleSample", QString(), QRect(202, 20, kSampleWidth, kSampleHeight),
                               Qt::AlignCenter)) {
    imgSampleBackground->setObjectName("imgSampleBackground");
    imgSampleBackground->setGeometry(202, 20, kSampleWidth, kSampleHeight);
    chbShadow->setObjectName("chbShadow");
    chbShadow->setGeometry(202, 116, 150, 22);
    // Without this the upper label's background could cover the shadow and the picture beneath it.
    for (QLabel* label : {lblTitleSampleShadow, lblTitleSample}) label->setAttribute(Qt::WA_TranslucentBackground);
    sbtOk->move(sbtOk->x(), 168);
    sbtCancel->move(sbtCancel->x(), 168);
    connect(sbtColor, &QToolButton::clicked, this, [this] {
        // A cancelled colour choice comes back invalid and leaves colour_ as it was.
        const QColor chosen = ChooseColour(this, ColourFromStored(colour_));
        if (chosen.isValid()) SetTitleColor(StoredFromColour(chosen));
    });
    connect(chbShadow, &QCheckBox::toggled, this, [this] { ShowSample(); });
    // Choosing a size switches one button on and the old one off, so ShowSample can run twice for
    // one click.
    for (QObject* button : rgTitleFontSize->children())
        if (auto* radio = qobject_cast<QAbstractButton*>(button))
            connect(radio, &QAbstractButton::toggled, this, [this] { ShowSample(); });
}

void TfrmTitleOptions::SetTitleFontSize(int size) { SetRadioIndex(*rgTitleFontSize, size); }
void TfrmTitleOptions::SetTitleShadow(bool on) { chbShadow->setChecked(on); }
int TfrmTitleOptions::TitleFontSize() const { return RadioIndex(*rgTitleFontSize); }
bool TfrmTitleOptions::TitleShadow() const { return chbShadow->isChecked(); }

// No control holds the colour, so nothing signals its change and the sample must be redrawn here.
void TfrmTitleOptions::SetTitleColor(int colour) {
    colour_ = colour;
    ShowSample();
}

void TfrmTitleOptions::ShowSample() {
    // The shadow copies the sample's text each time, so a text set on lblTitleSample alone is
    // enough.
    lblTitleSampleShadow->setText(lblTitleSample->text());
    QFont font = lblTitleSample->font();
    // The clamp keeps the table index within 0 to 4 even if the radio group reports none chosen.
    font.setPixelSize(kSamplePixelSizes[std::clamp(TitleFontSize(), 0, kTitleFontSizes - 1)]);
    font.setBold(true);
    lblTitleSample->setFont(font);
    lblTitleSampleShadow->setFont(font);
    lblTitleSample->setStyleSheet(QStringLiteral("color: %1;").arg(ColourFromStored(colour_).name()));
    lblTitleSampleShadow->setStyleSheet(
        QStringLiteral("color: %1;").arg(ColourFromStored(TitleShadowColor(colour_)).name()));
    lblTitleSampleShadow->setVisible(TitleShadow());
}

void TfrmTitleOptions::showEvent(QShowEvent* event) {
    TKeptValuesDialog::showEvent(event);
    Bitmap32& sample = imgSampleBackground->Bitmap();
    sample.SetSize(kSampleWidth, kSampleHeight);
    sample.Clear(MakeColor32(160, 208, 255));
    imgSampleBackground->BitmapChanged();
    ShowSample();
    // The order matters: the shadow, two pixels right and down, goes above the background, then
    // the title above the shadow.
    lblTitleSampleShadow->raise();
    lblTitleSample->raise();
}

bool TfrmTitleOptions::ValuesChanged() const {
    return TitleFontSize() != GivenTitleFontSize || colour_ != GivenTitleColor || TitleShadow() != GivenTitleShadow;
}

void TfrmTitleOptions::RestoreGivenValues() {
    SetTitleFontSize(GivenTitleFontSize);
    SetTitleColor(GivenTitleColor);
    SetTitleShadow(GivenTitleShadow);
}

// The choice becomes the new given values before closing, so ValuesChanged is false from here on.
void TfrmTitleOptions::sbtOkClick() {
    GivenTitleFontSize = TitleFontSize();
    GivenTitleColor = colour_;
    GivenTitleShadow = TitleShadow();
    accept();
}

}  // namespace lmv
