/*
 * Animates a gradient and, when MessageIfNoImage is set, a label drifting over it.
 * StartNoPictureDisplay resets the motion, the clock and the double-buffering choice before it
 * starts the timer, and each NoPictureTick then moves things by the time measured since the last
 * one, not by the nominal interval. SetText should come before the start, because the label's size
 * limits where it may begin. The timer is borrowed: this code sets its interval and starts it, but
 * neither connects it nor stops it, so StopNoPictureDisplay only hides the widgets and clears the
 * flag.
 */
#include "screensaver/show/NoPictureDisplay.h"

#include <QLabel>
#include <QTimer>

#include "screensaver/config/GradientSetup_fm.h"
#include "screensaver/settings/SaverServices.h"
#include "screensaver/settings/ScreenSaverSettings.h"
#include "screensaver/show/RunLabel.h"
#include "shared/Gradient.h"
#include "shared/RGBHSV.h"

namespace lmv {
namespace {

constexpr int kFastInterval = 40;
constexpr int kSlowInterval = 100;

TGradient* MakeGradient(QWidget& parent) {
    auto* gradient = new TGradient(&parent);
    gradient->setObjectName("grdNoPicture");
    gradient->hide();
    return gradient;
}

}  // namespace

// Members are initialised in the header's order, so the gradient is made before the label; Qt
// stacks a later sibling above an earlier one.
TNoPictureDisplay::TNoPictureDisplay(TSaverServices& services, QTimer& animation)
    : grdNoPicture(MakeGradient(services.Windows().MainWindow())),
      lblNoPicture(MakeRunLabel(services.Windows().MainWindow(), "lblNoPicture")),
      services_(services),
      tmrAnimation_(animation) {}

void TNoPictureDisplay::SetText(const QString& text) {
    lblNoPicture->setText(text);
    lblNoPicture->adjustSize();
}

// Keeps the flag and the gradient's paint mode in step; the flag is read again for the timer
// interval and the debug text.
void TNoPictureDisplay::SetNoPictureDoubleBuffered(bool on) {
    NoPictureDoubleBuffered_ = on;
    grdNoPicture->SetNoFlicker(!on);  // without double buffering it paints at once
}

void TNoPictureDisplay::StartNoPictureDisplay() {
    const TScreenSaverSettings& s = services_.Settings();
    const QWidget& window = services_.Windows().MainWindow();
    // Only the value 2 buffers from the start. The value 1 begins unbuffered and leaves the choice
    // to the ticks.
    SetNoPictureDoubleBuffered(s.MessageIfNoImage && s.DoubleBuffering == 2);
    if (s.MessageIfNoImage) {
        const QSize label = lblNoPicture->size();
        if (services_.DebugMode()) {
            NoPictureLabel_ = {QPoint(5, 0), QPoint(1, 1)};
        } else {
            // A window 1920 wide and a label 300 wide give x from 5 to 1615. For a label too large
            // for the window, max keeps the upper bound from falling below the lower one, which
            // the distribution requires.
            std::uniform_int_distribution<int> x(5, std::max(5, window.width() - label.width() - 5));
            std::uniform_int_distribution<int> y(0, std::max(0, window.height() - label.height() - 5));
            std::bernoulli_distribution sign;
            NoPictureLabel_ = {QPoint(x(Random), y(Random)), QPoint(sign(Random) ? 1 : -1, sign(Random) ? 1 : -1)};
        }
        QPalette palette = lblNoPicture->palette();
        // The ticks turn only the hues, so a text colour picked once from brightness and
        // saturation serves the whole display.
        palette.setColor(QPalette::WindowText,
                         NoPictureTextIsWhite(s.GradientBrightness, s.GradientSaturation) ? Qt::white : Qt::black);
        lblNoPicture->setPalette(palette);
        lblNoPicture->move(NoPictureLabel_.position);
        lblNoPicture->show();
        lblNoPicture->raise();
    }
    // The slow interval is left for a message drawn over an unbuffered gradient. The value 1
    // starts fast as well, and NoPictureTick slows it down if buffering is turned off.
    const bool fast = NoPictureDoubleBuffered_ || !s.MessageIfNoImage || s.DoubleBuffering == 1;
    tmrAnimation_.setInterval(fast ? kFastInterval : kSlowInterval);
    DoubleBufferChoice_ = TDoubleBufferChoice();
    NoPictureTicks_ = 0;
    // An invalid clock makes the first tick count as 0 ms, so a pause between two displays causes
    // no jump.
    LastNoPictureTick_.invalidate();
    GradientHues = {1.0, 0.17, 0.5};
    grdNoPicture->SetOrientation(s.GradientOrientation == 1 ? goHorizontal : goVertical);
    grdNoPicture->SetDoubleGradient(s.DoubleGradient);
    grdNoPicture->SetFlipped(std::bernoulli_distribution()(Random));
    grdNoPicture->SetColors(0, 0, 0);
    grdNoPicture->show();
    NoPictureShowing_ = true;
    tmrAnimation_.start();
}

void TNoPictureDisplay::StopNoPictureDisplay() {
    NoPictureShowing_ = false;
    grdNoPicture->hide();
    lblNoPicture->hide();
}

void TNoPictureDisplay::NoPictureTick() {
    const TScreenSaverSettings& s = services_.Settings();
    // restart() returns the milliseconds since the last tick and begins the next measurement; on
    // the first tick the clock is invalid and the line below starts it.
    const int elapsed = LastNoPictureTick_.isValid() ? int(LastNoPictureTick_.restart()) : 0;
    if (!LastNoPictureTick_.isValid()) LastNoPictureTick_.start();
    ++NoPictureTicks_;
    AdvanceGradientHues(GradientHues, elapsed);
    grdNoPicture->SetColors(HSVToStoredColour(GradientHues[0], s.GradientSaturation, s.GradientBrightness),
                            HSVToStoredColour(GradientHues[1], s.GradientSaturation, s.GradientBrightness),
                            HSVToStoredColour(GradientHues[2], s.GradientSaturation, s.GradientBrightness));
    // Without the message the tick ends here, so neither the double-buffering choice nor the debug
    // text runs.
    if (!s.MessageIfNoImage) return;
    MoveBouncingLabel(NoPictureLabel_, lblNoPicture->size(), services_.Windows().MainWindow().size(), elapsed);
    lblNoPicture->move(NoPictureLabel_.position);
    if (s.DoubleBuffering == 1) {
        switch (DoubleBufferChoice_.Tick(NoPictureTicks_, elapsed)) {
            case TDoubleBufferChoice::TStep::SwitchOn: SetNoPictureDoubleBuffered(true); break;
            case TDoubleBufferChoice::TStep::SwitchOff:
                SetNoPictureDoubleBuffered(false);
                // This setting began at the fast interval, so only the unbuffered outcome has to
                // change the timer.
                tmrAnimation_.setInterval(kSlowInterval);
                break;
            case TDoubleBufferChoice::TStep::Keep: break;
        }
    }
    if (services_.DebugMode()) ShowNoPictureDebugText(elapsed);
}

// Replaces the text given to SetText, and the label's new size is what the next tick passes to
// MoveBouncingLabel.
void TNoPictureDisplay::ShowNoPictureDebugText(int elapsed) {
    QString text;
    if (DoubleBufferChoice_.Decided())
        text = QStringLiteral("%1 / %2  %3\n").arg(DoubleBufferChoice_.FirstSum()).arg(DoubleBufferChoice_.SecondSum())
                   .arg(NoPictureDoubleBuffered_ ? QStringLiteral("Double buffer") : QStringLiteral("No double buffer"));
    const double period = GradientHueCycleSeconds();
    text += QStringLiteral("Interval: %1ms\nHue: %2 %3 %4\nPeriod: %5s")
                .arg(elapsed)
                .arg(int(GradientHues[0] * 1000))
                .arg(int(GradientHues[1] * 1000))
                .arg(int(GradientHues[2] * 1000))
                .arg(period, 0, 'f', 1);
    lblNoPicture->setText(text);
    lblNoPicture->adjustSize();
}

}  // namespace lmv
