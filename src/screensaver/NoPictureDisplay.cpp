// What a run or a show shows without a picture: a gradient whose hues turn
// slowly, with the no-picture text bouncing over it.
#include <QLabel>
#include <QTimer>

#include "screensaver/GradientSetup_fm.h"
#include "screensaver/Panorama_fm.h"
#include "shared/Gradient.h"
#include "shared/RGBHSV.h"

namespace lmv {
namespace {

// 40 ms gives up to 25 ticks a second, 100 ms up to 10. The slow one serves the moving text while
// no double buffer is in use.
constexpr int kFastInterval = 40;
constexpr int kSlowInterval = 100;

}  // namespace

void TfrmScreenSaver::SetNoPictureDoubleBuffered(bool on) {
    NoPictureDoubleBuffered_ = on;
    grdNoPicture->SetNoFlicker(!on);  // without double buffering it paints at once
}

// Needs the controls that CreateEngineControls makes. Label position, hues, tick count and clock
// are set afresh, so a second start does not go on from where the first one stopped.
void TfrmScreenSaver::StartNoPictureDisplay() {
    SetNoPictureDoubleBuffered(MessageIfNoImage && DoubleBuffering == 2);
    if (MessageIfNoImage) {
        const QSize label = lblNoPicture->size();
        if (ScreenSaverDebug) {
            NoPictureLabel_ = {QPoint(5, 0), QPoint(1, 1)};
        } else {
            // The distribution needs a lower bound no greater than its upper one, hence std::max.
            // A label 300 wide in an 800 wide window starts at an x from 5 to 495; one 800 wide
            // would give -5, so its x is 5.
            std::uniform_int_distribution<int> x(5, std::max(5, width() - label.width() - 5));
            std::uniform_int_distribution<int> y(0, std::max(0, height() - label.height() - 5));
            std::bernoulli_distribution sign;
            NoPictureLabel_ = {QPoint(x(Random), y(Random)), QPoint(sign(Random) ? 1 : -1, sign(Random) ? 1 : -1)};
        }
        QPalette palette = lblNoPicture->palette();
        palette.setColor(QPalette::WindowText,
                         NoPictureTextIsWhite(GradientBrightness, GradientSaturation) ? Qt::white : Qt::black);
        lblNoPicture->setPalette(palette);
        lblNoPicture->move(NoPictureLabel_.position);
        lblNoPicture->show();
        lblNoPicture->raise();
    }
    // With DoubleBuffering 1 the ticks start fast although no double buffer is on yet;
    // NoPictureTick slows them if the choice goes against it.
    const bool fast = NoPictureDoubleBuffered_ || !MessageIfNoImage || DoubleBuffering == 1;
    tmrAnimation->setInterval(fast ? kFastInterval : kSlowInterval);
    DoubleBufferChoice_ = TDoubleBufferChoice();
    NoPictureTicks_ = 0;
    // An invalid clock makes the first tick count 0 ms, not the time since an earlier display.
    LastNoPictureTick_.invalidate();
    GradientHues = {1.0, 0.17, 0.5};
    grdNoPicture->SetOrientation(GradientOrientation == 1 ? goHorizontal : goVertical);
    grdNoPicture->SetDoubleGradient(DoubleGradient);
    grdNoPicture->SetFlipped(std::bernoulli_distribution()(Random));
    grdNoPicture->SetColors(0, 0, 0);
    grdNoPicture->show();
    NoPictureShowing_ = true;
    tmrAnimation->start();
}

// Leaves tmrAnimation running, since the scrolling uses the same timer; with NoPictureShowing_
// false, tmrAnimationTimer no longer calls NoPictureTick.
void TfrmScreenSaver::StopNoPictureDisplay() {
    NoPictureShowing_ = false;
    grdNoPicture->hide();
    lblNoPicture->hide();
}

void TfrmScreenSaver::NoPictureTick() {
    // restart() returns the milliseconds since the last tick. The first tick finds no valid clock,
    // counts 0 and starts it on the next line. Hues and label get this measured time, not the
    // timer's nominal period.
    const int elapsed = LastNoPictureTick_.isValid() ? int(LastNoPictureTick_.restart()) : 0;
    if (!LastNoPictureTick_.isValid()) LastNoPictureTick_.start();
    ++NoPictureTicks_;
    AdvanceGradientHues(GradientHues, elapsed);
    grdNoPicture->SetColors(HSVToStoredColour(GradientHues[0], GradientSaturation, GradientBrightness),
                            HSVToStoredColour(GradientHues[1], GradientSaturation, GradientBrightness),
                            HSVToStoredColour(GradientHues[2], GradientSaturation, GradientBrightness));
    if (!MessageIfNoImage) return;
    MoveBouncingLabel(NoPictureLabel_, lblNoPicture->size(), size(), elapsed);
    lblNoPicture->move(NoPictureLabel_.position);
    if (DoubleBuffering == 1) {
        switch (DoubleBufferChoice_.Tick(NoPictureTicks_, elapsed)) {
            case TDoubleBufferChoice::TStep::SwitchOn: SetNoPictureDoubleBuffered(true); break;
            case TDoubleBufferChoice::TStep::SwitchOff:
                SetNoPictureDoubleBuffered(false);
                tmrAnimation->setInterval(kSlowInterval);
                break;
            case TDoubleBufferChoice::TStep::Keep: break;
        }
    }
    if (ScreenSaverDebug) ShowNoPictureDebugText(elapsed);
}

void TfrmScreenSaver::ShowNoPictureDebugText(int elapsed) {
    QString text;
    if (DoubleBufferChoice_.Decided())
        text = QStringLiteral("%1 / %2  %3\n").arg(DoubleBufferChoice_.FirstSum()).arg(DoubleBufferChoice_.SecondSum())
                   .arg(NoPictureDoubleBuffered_ ? QStringLiteral("Double buffer") : QStringLiteral("No double buffer"));
    const double period = GradientHueCycleSeconds();
    // Hues are shown in thousandths, cut to whole numbers: a hue of 0.17 reads 170.
    text += QStringLiteral("Interval: %1ms\nHue: %2 %3 %4\nPeriod: %5s")
                .arg(elapsed)
                .arg(int(GradientHues[0] * 1000))
                .arg(int(GradientHues[1] * 1000))
                .arg(int(GradientHues[2] * 1000))
                .arg(period, 0, 'f', 1);
    lblNoPicture->setText(text);
    // The new size counts from the next tick on, when MoveBouncingLabel is given the label's size
    // again.
    lblNoPicture->adjustSize();
}

}  // namespace lmv
