// The display engine: putting the visible window of the display buffer on the
// screen (by the picture control's offset or by direct display onto the
// window) with the position read-outs; the six worker threads that clock the
// viewer and the handlers of their messages (the window's event() hands these
// on); the scrolling held while a picture changes, press-and-hold, and the
// frame rate with its read-out.
#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "platform/DirectBlit.h"
#include "viewer/display/PressAndHold.h"
#include "viewer/settings/ViewerServices.h"

class QFrame;
class QLabel;
class QObject;
class QPoint;
class QProgressBar;
class QRegion;
class QToolButton;
class QWidget;

namespace lmv {

class FrameRateMeter;
class TCompleteImageOverview;
class Image32View;
class TPicturePreparation;
class TPositionBar;
class TScrolling;
class TThreadImageDisplay;
class TThreadOnScreenIncrementDisplayTimer;
class TThreadRepeatKeyTimer;
class TThreadSampleBackgroundDisplay;
class TThreadSecondTimer;
class TThreadSplashTimer;
class TViewerServices;
class TBorderDrag;
class TWindowLayout;
struct ViewerSettings;

// The controls it shows its read-outs in; the window made them and keeps them.
struct TDisplayEngineControls {
    QWidget* ClientArea = nullptr;
    Image32View* ImageAffichee = nullptr;
    QFrame* shpBorder1 = nullptr;
    QFrame* shpBorder2 = nullptr;
    QLabel* pnlPosition = nullptr;
    TPositionBar* pnlPosInImage = nullptr;
    QLabel* imgDD = nullptr;
    QLabel* lblImagesPerSecond = nullptr;
    QProgressBar* prbAccuracy = nullptr;
    QLabel* lblScrollIncrement = nullptr;
    QToolButton* sbtASLeft = nullptr;
    QToolButton* sbtASRight = nullptr;
    QToolButton* sbtResetPosition = nullptr;
    QWidget* pnlOnScreenIncrementDisplay = nullptr;
    QLabel* lblOnScreenIncrementDisplay = nullptr;
};

class TDisplayEngine final : public TDisplayServices, public TScrollServices {
public:
    TDisplayEngine(TViewerServices& services, TScrolling& scrolling, TWindowLayout& layout, TBorderDrag& borderDrag,
                   TPicturePreparation& preparation, TCompleteImageOverview& overview);
    ~TDisplayEngine();
    TDisplayEngine(const TDisplayEngine&) = delete;
    TDisplayEngine& operator=(const TDisplayEngine&) = delete;

    // Once the window has made its controls; the end of the splash is the window's.
    void Connect(const TDisplayEngineControls& controls, std::function<void()> splashEnded);

    // ---- the picture on the screen
    const TDisplayGeometry& DisplayGeometry() const override;
    bool DisplayReady() const override;
    QSize PictureControlSize() const override;
    const Bitmap32& DisplayBuffer() const override;
    void DisplayAtPosition(int position, bool markerOnly) override;
    int VisibleLength() const override;
    // Direct display paints the surface (the client area or the full-screen window) itself.
    void PaintDirectDisplay(QWidget* surface, const QPoint& at, const QRegion& exposed);
    void SetDirectDisplay(bool on);
    // The indicator and the surfaces it paints, as the settings read at the start have it.
    void ShowDirectDisplayAsRead();
    void UpdateAutoDirectDisplay();
    void GetPositionNumbers(int position, int& number, int& total);
    const QString& PositionSeparator() const { return PositionSeparator_; }
    void UpdateScopeMarker(int position);
    // The direction buttons' glyphs follow the scroll axis.
    void LoadDirectionGlyphs();
    // A locked picture is always shown at that position; -1 none.
    int LockedPosition() const { return LockedPosition_; }
    void SetLockedPosition(int position) { LockedPosition_ = position; }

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

    // ---- the scroll as other commands see it
    bool IsAutoScrollActive() const override;
    bool AutoReverseInForce() const override;
    void PauseScrolling() override;
    void ResumeScrolling() override;
    void ShowSlideIncrement() override;
    void HideOnScreenIncrement() override { WMHideIncrementDisplay(); }

    // ---- the frame rate and its read-out
    void CountDisplayedFrame();
    void ClearFrameRateReadOut() override;
    void ResetFrameRate();
    double AverageFrameRate();
    void SecondTimer();

    // ---- the threads' messages
    void WMScrollTick();
    void WMSampleBackgroundTick(Image32View& sample);
    void WMSecondTick() { SecondTimer(); }
    void WMSplashEnd();
    void WMRepeatKey() { PressAndHold_.Tick(); }
    void WMHideIncrementDisplay();
    // The increment over the picture's top left corner while no panel shows it;
    // the increment-display thread hides it again.
    void ShowOnScreenIncrement();

private:
    bool SlideEdgesHidden() const;
    void DrawDirect(int position);

    TViewerServices& services_;
    ViewerSettings& settings_;
    TScrolling& scrolling_;
    TWindowLayout& layout_;
    TBorderDrag& borderDrag_;
    TPicturePreparation& preparation_;
    TCompleteImageOverview& overview_;
    TDisplayEngineControls controls_;
    std::function<void()> splashEnded_;
    std::unique_ptr<FrameRateMeter> FrameRate;
    bool EngineSuspended = false;
    bool EngineThreadsHeld_ = false;
    int LockedPosition_ = -1;
    int PreviousScrollTimer = -1;
    int PositionDigitClass = 2;
    QString PositionSeparator_ = QStringLiteral(" / ");
    int DirectPosition = 0;
    // A scroll tick draws: direct display may put its frame straight on the screen.
    bool TickDrawing_ = false;
    DirectBlit Blit_;
    TPressAndHold PressAndHold_;
    std::unique_ptr<TThreadImageDisplay> thrImageDisplay;
    std::unique_ptr<TThreadSampleBackgroundDisplay> thrSampleBackgroundDisplay;
    std::unique_ptr<TThreadSecondTimer> thrSecondTimer;
    std::unique_ptr<TThreadSplashTimer> thrSplashTimer;
    std::unique_ptr<TThreadRepeatKeyTimer> thrRepeatKeyTimer;
    std::unique_ptr<TThreadOnScreenIncrementDisplayTimer> thrOnScreenIncrementDisplayTimer;
};

}  // namespace lmv
