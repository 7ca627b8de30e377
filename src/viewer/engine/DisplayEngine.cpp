/*
 * Owns the worker threads that clock the viewer and answers their messages on behalf of the
 * window. The controls and the splash callback come in through Connect, which must precede the
 * handlers that use them; the threads are made later and take the form as their target. Scrolling
 * state decides whether the second timer runs, and each of its ticks carries frame rate readings
 * to the label and accuracy bar. Preparation state and the scroll position decide which part of
 * the picture the title sample copies.
 */
#include "viewer/engine/DisplayEngine.h"

#include <algorithm>
#include <initializer_list>

#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>

#include "platform/Image32View.h"
#include "viewer/engine/FrameRateMeter.h"
#include "viewer/engine/FullScreen_fm.h"
#include "viewer/engine/PicturePreparation.h"
#include "viewer/engine/Scrolling.h"
#include "viewer/engine/ViewerThreads.h"
#include "viewer/shell/ViewerServices.h"
#include "viewer/shell/ViewerSettings.h"
#include "viewer/texts/ViewerTexts.h"

namespace lmv {

TDisplayEngine::TDisplayEngine(TViewerServices& services, TScrolling& scrolling, const TPicturePreparation& preparation)
    : services_(services), scrolling_(scrolling), preparation_(preparation), FrameRate(std::make_unique<FrameRateMeter>()) {}

TDisplayEngine::~TDisplayEngine() = default;

void TDisplayEngine::Connect(const TDisplayEngineControls& controls, std::function<void()> splashEnded) {
    controls_ = controls;
    splashEnded_ = std::move(splashEnded);
}

void TDisplayEngine::CreateThreads(QObject& form) {
    thrImageDisplay = CreateThread<TThreadImageDisplay>(true);
    thrImageDisplay->SetImageDisplayForm(&form);
    thrSampleBackgroundDisplay = CreateThread<TThreadSampleBackgroundDisplay>(true);
    thrSampleBackgroundDisplay->SetSampleBackgroundForm(&form);
    thrSecondTimer = CreateThread<TThreadSecondTimer>(true);
    thrSecondTimer->SetSecondTimerForm(&form);
    thrRepeatKeyTimer = CreateThread<TThreadRepeatKeyTimer>(true);
    thrRepeatKeyTimer->SetRepeatKeyForm(&form);
    // Press-and-hold keeps a plain pointer to a thread owned here, so FreeThreads has to clear it
    // before that thread goes.
    PressAndHold_.SetTimer(thrRepeatKeyTimer.get());
    thrOnScreenIncrementDisplayTimer = CreateThread<TThreadOnScreenIncrementDisplayTimer>(true);
    thrOnScreenIncrementDisplayTimer->SetIncrementDisplayForm(&form);
    thrOnScreenIncrementDisplayTimer->SetIncrementDisplayDuration(3000);
}

void TDisplayEngine::FreeThreads() {
    // Each thread is freed on its own: a failure is reported and the others still go.
    auto free = [](auto& thread, const char* message, auto beforeFree) {
        // A thread that was never made or is already gone is skipped, as the splash timer is once
        // WMSplashEnd has run.
        if (!thread) return;
        try {
            beforeFree(*thread);
            thread.reset();
        } catch (...) {
            QMessageBox::warning(nullptr, QStringLiteral("Warning"), QString::fromLatin1(message));
        }
    };
    auto nothing = [](auto&) {};
    free(thrImageDisplay, "Error destroying thread \"thrImageDisplay\"", [](TThreadImageDisplay& t) {
        if (!t.Suspended()) t.Suspend();
        t.SetScrollDelay(1);
    });
    free(thrSampleBackgroundDisplay, "Error destroying thread \"thrSampleBackgroundDisplay\"", nothing);
    free(thrSecondTimer, "Error destroying  thread \"thrSecondTimer\"",
         [](TThreadSecondTimer& t) { t.SetSecondTimerInterval(1); });
    free(thrSplashTimer, "Error destroying  thread \"thrSplashTimer\"", nothing);
    PressAndHold_.SetTimer(nullptr);
    free(thrRepeatKeyTimer, "Error destroying  thread \"thrRepeatKeyTimer\"", nothing);
    free(thrOnScreenIncrementDisplayTimer, "Error destroying  thread \"thrOnScreenIncrementDisplayTimer\"", nothing);
}

void TDisplayEngine::StartSplashTimer(QObject& form) {
    thrSplashTimer = CreateThread<TThreadSplashTimer>(true);
    thrSplashTimer->SetSplashTimerForm(&form);
    thrSplashTimer->Resume();
}

// The title dialog's sample shows the part of the moving picture behind it,
// repeated when the sample is larger than a tile.
void TDisplayEngine::WMSampleBackgroundTick(Image32View& title) {
    Image32View* sample = &title;
    const ViewerSettings& settings = services_.Settings();
    const Bitmap32& buffer = controls_.ImageAffichee->Bitmap();
    // Until the picture is ready to show and its buffer has pixels, the sample keeps what it had.
    if (!preparation_.State().DisplayReady() || buffer.Empty()) return;
    // With auto reverse in force a tile is one view, else the whole buffer.
    const bool reverse = scrolling_.AutoReverseInForce();
    const int tileWidth = reverse ? controls_.ImageAffichee->width() : buffer.Width();
    const int tileHeight = reverse ? controls_.ImageAffichee->height() : buffer.Height();
    if (tileWidth <= 0 || tileHeight <= 0) return;
    // Where the sample lies over the picture control, kept inside it.
    const QPoint offset = sample->mapToGlobal(QPoint(0, 0)) - controls_.ImageAffichee->mapToGlobal(QPoint(0, 0));
    // With a control 800 wide and a sample 300 wide, an offset of 600 is cut to 500 and one of -20
    // becomes 0. A sample wider than the control also starts at 0, since the inner limit is then
    // negative and the outer one wins.
    const int x = std::max(0, std::min(offset.x(), controls_.ImageAffichee->width() - sample->width()));
    const int y = std::max(0, std::min(offset.y(), controls_.ImageAffichee->height() - sample->height()));
    Bitmap32& into = sample->Bitmap();
    into.SetSize(sample->width(), sample->height());
    // The scroll position moves the block down the buffer when the scroll axis is 2, otherwise to
    // the right, so the sample moves with the picture.
    const QRect block = preparation_.State().Geometry().ScrollAxis == 2
                            ? QRect(x, y + settings.PositionInImage, sample->width(), sample->height())
                            : QRect(x + settings.PositionInImage, y, sample->width(), sample->height());
    // The same block is copied again at each tile step: a sample 500 wide over tiles of 200 gets
    // copies at 0, 200 and 400.
    for (int ty = 0; ty < sample->height(); ty += tileHeight)
        for (int tx = 0; tx < sample->width(); tx += tileWidth) into.CopyBlock(tx, ty, buffer, block);
    sample->BitmapChanged();
}

void TDisplayEngine::WMSplashEnd() {
    // The timer is destroyed before the window hears of the end, so the callback finds no splash
    // thread left. Connect must have supplied that callback, since calling an empty std::function
    // throws.
    thrSplashTimer.reset();
    splashEnded_();
}

void TDisplayEngine::WMHideIncrementDisplay() {
    // The thread is only suspended, not freed, so it can time the next display of the panel.
    SuspendIfRunning(thrOnScreenIncrementDisplayTimer.get());
    controls_.pnlOnScreenIncrementDisplay->hide();
}

void TDisplayEngine::SuspendThreads() {
    SuspendIfRunning(thrSecondTimer.get());
    SuspendIfRunning(thrImageDisplay.get());
    SuspendIfRunning(thrSampleBackgroundDisplay.get());
}

void TDisplayEngine::HoldThreadsWhileIconified() {
    const QWidget* full = services_.Windows().FullScreenWindow();
    const QWidget& window = services_.Windows().MainWindow();
    // A visible full screen window decides alone; otherwise the main window does, and a hidden
    // main window does not count as iconified.
    const bool iconified = full && full->isVisible() ? full->isMinimized() : window.isVisible() && window.isMinimized();
    // Only a change of state goes further, so repeated calls neither hold the threads twice nor
    // restart the frame rate.
    if (iconified == EngineThreadsHeld_) return;
    EngineThreadsHeld_ = iconified;
    for (TThread* thread : std::initializer_list<TThread*>{thrImageDisplay.get(), thrSecondTimer.get(),
                                                           thrSampleBackgroundDisplay.get()})
        if (thread) thread->SetHeld(iconified);
    // The frame rate starts afresh: the time away is no frame time.
    if (!iconified) ResetFrameRate();
}

void TDisplayEngine::CountDisplayedFrame() { FrameRate->CountDisplayedFrame(); }

void TDisplayEngine::ClearFrameRateReadOut() {
    controls_.lblImagesPerSecond->setEnabled(false);
    controls_.lblImagesPerSecond->setText(ResetFrameRateText(services_.Texts().txtFrameRateUnit));
    controls_.prbAccuracy->setValue(0);
}

void TDisplayEngine::ResetFrameRate() {
    FrameRate->Reset();
    ClearFrameRateReadOut();
    // Before the threads exist, or after they are freed, clearing the count and the read-out is
    // all there is to do.
    if (!thrSecondTimer) return;
    // The second timer runs only during auto scroll. Both branches restart its second, so a part
    // of the old one does not count towards the next reading.
    if (scrolling_.IsAutoScrollActive()) {
        ResumeIfSuspended(thrSecondTimer.get());
        thrSecondTimer->ResetSecondTimer();
    } else {
        thrSecondTimer->ResetSecondTimer();
        SuspendIfRunning(thrSecondTimer.get());
    }
}

double TDisplayEngine::AverageFrameRate() {
    const FrameRateMeter::Average average = FrameRate->AverageFrameRate(!services_.Settings().ImageFileName.empty());
    if (average.measured) controls_.lblImagesPerSecond->setEnabled(true);
    return average.framesPerSecond;
}

void TDisplayEngine::SecondTimer() {
    // During a drag the count is not evaluated and the last read-out stays, but the full screen
    // panel below is still placed.
    if (!scrolling_.IsDragging()) {
        const FrameRateMeter::SecondReading reading =
            FrameRate->SecondElapsed(!services_.Settings().ImageFileName.empty(), services_.Texts().txtFrameRateUnit);
        // The label is enabled by a measured reading, while its text changes only when the meter
        // says to show it. It stays enabled until ClearFrameRateReadOut.
        if (reading.measured) controls_.lblImagesPerSecond->setEnabled(true);
        if (reading.show) {
            controls_.lblImagesPerSecond->setText(reading.text);
            controls_.prbAccuracy->setValue(reading.accuracy);
        }
    }
    // The panel follows a change of the screen or of its location setting.
    TfrmFullScreen& fullScreen = *services_.Windows().FullScreenWindow();
    if (fullScreen.ControlPanelVisible()) fullScreen.PlaceFullScreenPanel(false);
}

}  // namespace lmv
