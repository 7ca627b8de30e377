// The display engine: the six worker threads that clock the viewer and the
// handlers of their messages (the window's event() hands these on), the
// scrolling held while a picture changes, press-and-hold, and the frame rate
// with its read-out.
#pragma once

#include <functional>
#include <memory>

#include "viewer/engine/PressAndHold.h"

class QLabel;
class QObject;
class QProgressBar;
class QWidget;

namespace lmv {

class FrameRateMeter;
class Image32View;
class TPicturePreparation;
class TScrolling;
class TThreadImageDisplay;
class TThreadOnScreenIncrementDisplayTimer;
class TThreadRepeatKeyTimer;
class TThreadSampleBackgroundDisplay;
class TThreadSecondTimer;
class TThreadSplashTimer;
class TViewerServices;

// The controls it shows its read-outs in; the window made them and keeps them.
struct TDisplayEngineControls {
    Image32View* ImageAffichee = nullptr;
    QLabel* lblImagesPerSecond = nullptr;
    QProgressBar* prbAccuracy = nullptr;
    QWidget* pnlOnScreenIncrementDisplay = nullptr;
};

class TDisplayEngine {
public:
    TDisplayEngine(TViewerServices& services, TScrolling& scrolling, const TPicturePreparation& preparation);
    ~TDisplayEngine();
    TDisplayEngine(const TDisplayEngine&) = delete;
    TDisplayEngine& operator=(const TDisplayEngine&) = delete;

    // Once the window has made its controls; the end of the splash is the window's.
    void Connect(const TDisplayEngineControls& controls, std::function<void()> splashEnded);

    // ---- the worker threads; their messages go to the window (form)
    void CreateThreads(QObject& form);
    void FreeThreads();
    void StartSplashTimer(QObject& form);
    TThreadImageDisplay* ScrollThread() const { return thrImageDisplay.get(); }
    TThreadSampleBackgroundDisplay* SampleThread() const { return thrSampleBackgroundDisplay.get(); }
    TThreadOnScreenIncrementDisplayTimer* IncrementDisplayThread() const {
        return thrOnScreenIncrementDisplayTimer.get();
    }
    // No tick, frame count or title sample.
    void SuspendThreads();
    // Held while the picture's window is iconified.
    void HoldThreadsWhileIconified();
    // The scrolling is held while a picture changes.
    bool Suspended() const { return EngineSuspended; }
    void SetSuspended(bool suspended) { EngineSuspended = suspended; }

    TPressAndHold& PressAndHold() { return PressAndHold_; }

    // ---- the frame rate and its read-out
    void CountDisplayedFrame();
    void ClearFrameRateReadOut();
    void ResetFrameRate();
    double AverageFrameRate();
    void SecondTimer();

    // ---- the threads' messages
    void WMSampleBackgroundTick(Image32View& sample);
    void WMSecondTick() { SecondTimer(); }
    void WMSplashEnd();
    void WMRepeatKey() { PressAndHold_.Tick(); }
    void WMHideIncrementDisplay();

private:
    TViewerServices& services_;
    TScrolling& scrolling_;
    const TPicturePreparation& preparation_;
    TDisplayEngineControls controls_;
    std::function<void()> splashEnded_;
    std::unique_ptr<FrameRateMeter> FrameRate;
    bool EngineSuspended = false;
    bool EngineThreadsHeld_ = false;
    TPressAndHold PressAndHold_;
    std::unique_ptr<TThreadImageDisplay> thrImageDisplay;
    std::unique_ptr<TThreadSampleBackgroundDisplay> thrSampleBackgroundDisplay;
    std::unique_ptr<TThreadSecondTimer> thrSecondTimer;
    std::unique_ptr<TThreadSplashTimer> thrSplashTimer;
    std::unique_ptr<TThreadRepeatKeyTimer> thrRepeatKeyTimer;
    std::unique_ptr<TThreadOnScreenIncrementDisplayTimer> thrOnScreenIncrementDisplayTimer;
};

}  // namespace lmv
