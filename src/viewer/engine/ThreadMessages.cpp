// The handlers of the worker threads' messages: each runs on the main
// thread, where all drawing and engine state live.
#include <QLabel>

#include "platform/Image32View.h"
#include "viewer/engine/FullScreen_fm.h"
#include "viewer/engine/ViewerThreads.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/texts/OptionDialogs_fm.h"

namespace lmv {

// The title dialog's sample shows the part of the moving picture behind it,
// repeated when the sample is larger than a tile.
void TfrmLumivista::WMSampleBackgroundTick() {
    Image32View* sample = frmTitleOptions->imgSampleBackground;
    const Bitmap32& buffer = ImageAffichee->Bitmap();
    if (!DisplayReady() || buffer.Empty()) return;
    // With auto reverse in force a tile is one view, else the whole buffer.
    const bool reverse = Scrolling_.AutoReverseInForce();
    const int tileWidth = reverse ? ImageAffichee->width() : buffer.Width();
    const int tileHeight = reverse ? ImageAffichee->height() : buffer.Height();
    if (tileWidth <= 0 || tileHeight <= 0) return;
    // Where the sample lies over the picture control, kept inside it.
    const QPoint offset = sample->mapToGlobal(QPoint(0, 0)) - ImageAffichee->mapToGlobal(QPoint(0, 0));
    const int x = std::max(0, std::min(offset.x(), ImageAffichee->width() - sample->width()));
    const int y = std::max(0, std::min(offset.y(), ImageAffichee->height() - sample->height()));
    Bitmap32& into = sample->Bitmap();
    into.SetSize(sample->width(), sample->height());
    const QRect block = DisplayGeometry().ScrollAxis == 2
                            ? QRect(x, y + PositionInImage, sample->width(), sample->height())
                            : QRect(x + PositionInImage, y, sample->width(), sample->height());
    for (int ty = 0; ty < sample->height(); ty += tileHeight)
        for (int tx = 0; tx < sample->width(); tx += tileWidth) into.CopyBlock(tx, ty, buffer, block);
    sample->BitmapChanged();
}

void TfrmLumivista::WMSecondTick() { SecondTimer(); }

void TfrmLumivista::WMSplashEnd() {
    thrSplashTimer.reset();
    SplashTimer();
}

void TfrmLumivista::WMRepeatKey() {
    // A copy: the action may end the repeat, which clears RepeatAction.
    if (const auto action = RepeatAction) action();
}

void TfrmLumivista::WMHideIncrementDisplay() {
    SuspendIfRunning(thrOnScreenIncrementDisplayTimer.get());
    pnlOnScreenIncrementDisplay->hide();
}

void TfrmLumivista::SuspendEngineThreads() {
    SuspendIfRunning(thrSecondTimer.get());
    SuspendIfRunning(thrImageDisplay.get());
    SuspendIfRunning(thrSampleBackgroundDisplay.get());
}

void TfrmLumivista::HoldEngineThreadsWhileIconified() {
    const QWidget* full = FullScreenWindow();
    const bool iconified = full && full->isVisible() ? full->isMinimized() : isVisible() && isMinimized();
    if (iconified == EngineThreadsHeld_) return;
    EngineThreadsHeld_ = iconified;
    for (TThread* thread : std::initializer_list<TThread*>{thrImageDisplay.get(), thrSecondTimer.get(),
                                                           thrSampleBackgroundDisplay.get()})
        if (thread) thread->SetHeld(iconified);
    // The frame rate starts afresh: the time away is no frame time.
    if (!iconified) ResetFrameRate();
}

}  // namespace lmv
