// The run's and the show's scroll engine: the current picture prepared into
// a display buffer that holds it scaled and repeated along its axis, so that
// every frame is one block copy; the animation tick with its step, turn and
// pause at the ends; the no-picture display when there is none. It owns the
// scroll position and direction while it exists: the settings and the list
// entries take them from it when they are written.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QRect>
#include <QTimer>

#include "platform/Bitmap32.h"
#include "screensaver/show/ScrollTick.h"

class QLabel;
class QPainter;
class QWidget;

namespace lmv {

class TNoPictureDisplay;
class TPictureChanges;
class TRunBubbles;
class TSaverRun;
class TSaverServices;
class TSaverTitle;
class TShowListLoading;
class TShowSound;
struct TScreenSaverSettings;

// The current picture in the display buffer and where the frame stands.
struct TSaverFrame {
    Bitmap32 DisplayBuffer;
    QRect PictureArea;
    bool VerticalPicture = false;
    std::int32_t ScaledLength = 0;  // one scaled copy along the axis
    bool ReverseAtEnds = false;
    std::int32_t BandThickness = 0;  // the black bands over a slide's edges
    int Position = 0;                // of the frame drawn last
};

// What stays the window's, called in the order of a preparation and a frame.
struct TScrollEngineHooks {
    // The picture is in the buffer with its title or logo: its description is made.
    std::function<void()> describePicture;
    // The information panel follows the new picture.
    std::function<void()> renewInfoPanel;
};

class TSaverScrollEngine {
public:
    // The longest display buffer along its axis; a longer picture is shown smaller.
    static constexpr std::int32_t kMaxBufferLength = 200000;

    TSaverScrollEngine(TSaverServices& services, TSaverRun& run, TPictureChanges& changes, TSaverTitle& title,
                       TShowListLoading& listLoading, TShowSound& sound, TRunBubbles& bubbles);
    ~TSaverScrollEngine();
    TSaverScrollEngine(const TSaverScrollEngine&) = delete;
    TSaverScrollEngine& operator=(const TSaverScrollEngine&) = delete;

    void Connect(TScrollEngineHooks hooks);
    // A run's or a show's controls on the window: the wait message and the no-picture display.
    void CreateEngineControls();

    // Prepares the current picture (the first call at the start of a run or
    // show), or the no-picture display when there is none.
    void LoadAndPrepareImage(bool firstCall);
    void AdvanceScrollPosition();
    void EndReverseDelay();
    void DrawFrameAt(int position);
    // The current frame drawn again where it stands; nothing without a picture.
    void RedrawFrame();
    void PaintFrame(QPainter& painter);
    StretchFilterKind CurrentStretchFilter() const;
    // Centred as the information panel is.
    void CentreAsInfoPanel(QWidget& widget) const;

    const TSaverFrame& Frame() const { return Frame_; }
    const TScrollState& ScrollState() const { return State_; }
    bool TimesModeActive() const { return TimesModeActive_; }
    // A position and direction read from the store, a list entry or a parameter file.
    void TakePlace(int position, int direction);

    // The scroll tick.
    QTimer& AnimationTimer() { return tmrAnimation; }
    const QTimer& ReverseDelayTimer() const { return tmrReverseDelay; }
    QLabel* LoadingLabel() const { return lblLoadingImage; }
    // What a run shows without a picture (a run's only).
    const TNoPictureDisplay& NoPicture() const { return *NoPicture_; }

private:
    void tmrAnimationTimer();
    void SetLoadingTexts();
    bool PrepareDisplayBuffer();
    TScrollRules CurrentScrollRules() const;
    bool ReverseAtEnd();
    void ShowTickFigures();

    TSaverServices& services_;
    TScreenSaverSettings& settings_;
    QWidget& window_;
    TSaverRun& run_;
    TPictureChanges& changes_;
    TSaverTitle& title_;
    TShowListLoading& listLoading_;
    TShowSound& sound_;
    TRunBubbles& bubbles_;
    TScrollEngineHooks hooks_;

    TSaverFrame Frame_;
    TScrollState State_;
    bool TimesModeActive_ = false;
    QTimer tmrAnimation;
    QTimer tmrReverseDelay;
    QLabel* lblLoadingImage = nullptr;  // a child of the window
    std::unique_ptr<TNoPictureDisplay> NoPicture_;
};

}  // namespace lmv
