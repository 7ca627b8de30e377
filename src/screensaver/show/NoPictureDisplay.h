// What a run or a show shows without a picture: a gradient whose hues turn
// slowly, with the no-picture text bouncing over it, on the window's
// animation timer.
#pragma once

#include <array>
#include <random>

#include <QElapsedTimer>

#include "screensaver/show/NoPictureMotion.h"

class QLabel;
class QString;
class QTimer;

namespace lmv {

class TGradient;
class TSaverServices;

class TNoPictureDisplay {
public:
    // Makes the gradient and the text on the main window, hidden, the text
    // above the gradient.
    TNoPictureDisplay(TSaverServices& services, QTimer& animation);
    TNoPictureDisplay(const TNoPictureDisplay&) = delete;
    TNoPictureDisplay& operator=(const TNoPictureDisplay&) = delete;

    // The text for the window's width; it shows once the display starts.
    void SetText(const QString& text);
    void StartNoPictureDisplay();
    void StopNoPictureDisplay();
    // One tick of the animation timer.
    void NoPictureTick();
    bool Showing() const { return NoPictureShowing_; }

    TGradient* const grdNoPicture;
    QLabel* const lblNoPicture;

private:
    void SetNoPictureDoubleBuffered(bool on);
    void ShowNoPictureDebugText(int elapsed);

    TSaverServices& services_;
    QTimer& tmrAnimation_;
    std::mt19937 Random{std::random_device{}()};
    std::array<double, 3> GradientHues{};
    bool NoPictureShowing_ = false;
    bool NoPictureDoubleBuffered_ = false;
    TBouncingLabel NoPictureLabel_;
    TDoubleBufferChoice DoubleBufferChoice_;
    int NoPictureTicks_ = 0;
    QElapsedTimer LastNoPictureTick_;
};

}  // namespace lmv
