/*
 * Shows the stretch of the display buffer that starts at a scroll position, either by shifting the
 * picture control or by painting straight onto the client area or the full-screen window, and owns
 * the worker threads that send the viewer its ticks. DisplayAtPosition is the centre: it picks the
 * drawing path, then refreshes the position number, the scope marker and the frame count. Direct
 * drawing stores the position in DirectPosition, which PaintDirectDisplay reads when the surface
 * paints. Connect has to come before the methods that use controls_, and CreateThreads before
 * those that use a thread without testing it.
 */
#include "viewer/display/DisplayEngine.h"

#include <algorithm>
#include <initializer_list>

#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QToolButton>
#include <QScopedValueRollback>

#include "platform/Image32View.h"
#include "shared/FirstFrameTiming.h"
#include "viewer/display/DirectionGlyphs.h"
#include "viewer/display/FrameRateMeter.h"
#include "viewer/display/PositionBar.h"
#include "viewer/display/PositionNumbers.h"
#include "viewer/display/Scrolling.h"
#include "viewer/display/ViewerThreads.h"
#include "viewer/fullscreen/FullScreen_fm.h"
#include "viewer/overview/CompleteImageOverview.h"
#include "viewer/picture/PicturePreparation.h"
#include "viewer/settings/ViewerServices.h"
#include "viewer/settings/ViewerSettings.h"
#include "viewer/texts/ViewerTexts.h"
#include "viewer/window/BorderDrag.h"
#include "viewer/window/WindowLayout.h"

namespace lmv {

TDisplayEngine::TDisplayEngine(TViewerServices& services, TScrolling& scrolling, TWindowLayout& layout,
                               TBorderDrag& borderDrag, TPicturePreparation& preparation,
                               TCompleteImageOverview& overview)
    : services_(services),
      settings_(services.Settings()),
      scrolling_(scrolling),
      layout_(layout),
      borderDrag_(borderDrag),
      preparation_(preparation),
      overview_(overview),
      FrameRate(std::make_unique<FrameRateMeter>()) {}

// Defined here and not in the header, because the unique_ptr members need the complete thread and
// meter types to delete them, and the header only declares those types.
TDisplayEngine::~TDisplayEngine() = default;

// Copies the control pointers, so the controls must outlive their use here. WMSplashEnd calls
// splashEnded without testing it, so it must hold a callable: an empty std::function throws when
// called.
void TDisplayEngine::Connect(const TDisplayEngineControls& controls, std::function<void()> splashEnded) {
    controls_ = controls;
    splashEnded_ = std::move(splashEnded);
}

// Makes five of the six threads and gives each the form that receives its messages. The splash
// timer is made apart, in StartSplashTimer.
void TDisplayEngine::CreateThreads(QObject& form) {
    thrImageDisplay = CreateThread<TThreadImageDisplay>(true);
    thrImageDisplay->SetImageDisplayForm(&form);
    thrSampleBackgroundDisplay = CreateThread<TThreadSampleBackgroundDisplay>(true);
    thrSampleBackgroundDisplay->SetSampleBackgroundForm(&form);
    thrSecondTimer = CreateThread<TThreadSecondTimer>(true);
    thrSecondTimer->SetSecondTimerForm(&form);
    thrRepeatKeyTimer = CreateThread<TThreadRepeatKeyTimer>(true);
    thrRepeatKeyTimer->SetRepeatKeyForm(&form);
    // PressAndHold_ only borrows this pointer; FreeThreads takes it back before the thread goes.
    PressAndHold_.SetTimer(thrRepeatKeyTimer.get());
    thrOnScreenIncrementDisplayTimer = CreateThread<TThreadOnScreenIncrementDisplayTimer>(true);
    thrOnScreenIncrementDisplayTimer->SetIncrementDisplayForm(&form);
    thrOnScreenIncrementDisplayTimer->SetIncrementDisplayDuration(3000);
}

void TDisplayEngine::FreeThreads() {
    // Each thread is freed on its own: a failure is reported and the others still go.
    auto free = [](auto& thread, const char* message, auto beforeFree) {
        // A thread that was never made or is already gone is skipped. That is the usual case for
        // the splash timer, which WMSplashEnd frees early.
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
    // Must come before the repeat-key thread is freed, or PressAndHold_ would keep a pointer to a
    // destroyed object.
    PressAndHold_.SetTimer(nullptr);
    free(thrRepeatKeyTimer, "Error destroying  thread \"thrRepeatKeyTimer\"", nothing);
    free(thrOnScreenIncrementDisplayTimer, "Error destroying  thread \"thrOnScreenIncrementDisplayTimer\"", nothing);
}

// The splash timer runs from here until WMSplashEnd or FreeThreads destroys it.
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
    // With no picture ready the sample keeps what it last showed. The test on the buffer also
    // comes before its size is used as the tile size below.
    if (!preparation_.State().DisplayReady() || buffer.Empty()) return;
    // With auto reverse in force a tile is one view, else the whole buffer.
    const bool reverse = scrolling_.AutoReverseInForce();
    const int tileWidth = reverse ? controls_.ImageAffichee->width() : buffer.Width();
    const int tileHeight = reverse ? controls_.ImageAffichee->height() : buffer.Height();
    if (tileWidth <= 0 || tileHeight <= 0) return;
    // Where the sample lies over the picture control, kept inside it.
    const QPoint offset = sample->mapToGlobal(QPoint(0, 0)) - controls_.ImageAffichee->mapToGlobal(QPoint(0, 0));
    // The sample's offset is limited so that it ends inside the control. With a control 800 wide,
    // a sample 200 wide and an offset of 700, x becomes 600. A sample wider than the control makes
    // the upper limit negative, and the outer max then gives 0.
    const int x = std::max(0, std::min(offset.x(), controls_.ImageAffichee->width() - sample->width()));
    const int y = std::max(0, std::min(offset.y(), controls_.ImageAffichee->height() - sample->height()));
    Bitmap32& into = sample->Bitmap();
    into.SetSize(sample->width(), sample->height());
    // The block is in buffer coordinates: the place over the control, moved by the scroll position
    // along the scroll axis only. Axis 2 is the vertical one, so there the position is added to y.
    const QRect block = DisplayGeometry().ScrollAxis == 2
                            ? QRect(x, y + settings.PositionInImage, sample->width(), sample->height())
                            : QRect(x + settings.PositionInImage, y, sample->width(), sample->height());
    // The copies start one tile apart. A sample 700 wide over tiles 300 wide gets copies at 0, 300
    // and 600.
    for (int ty = 0; ty < sample->height(); ty += tileHeight)
        for (int tx = 0; tx < sample->width(); tx += tileWidth) into.CopyBlock(tx, ty, buffer, block);
    sample->BitmapChanged();
}

void TDisplayEngine::WMSplashEnd() {
    // The thread is destroyed first, so the callback already runs without a splash timer.
    thrSplashTimer.reset();
    splashEnded_();
}

// Serves both the timer's message and HideOnScreenIncrement. The timer is stopped as well, so it
// does not run on with no panel to hide.
void TDisplayEngine::WMHideIncrementDisplay() {
    SuspendIfRunning(thrOnScreenIncrementDisplayTimer.get());
    controls_.pnlOnScreenIncrementDisplay->hide();
}

// The timer is stopped while the panel is laid out and restarted once it is on the screen, so a
// new increment begins its own display time instead of using up the rest of the previous one.
void TDisplayEngine::ShowOnScreenIncrement() {
    SuspendIfRunning(IncrementDisplayThread());
    QLabel& text = *controls_.lblOnScreenIncrementDisplay;
    QWidget& panel = *controls_.pnlOnScreenIncrementDisplay;
    text.setText(services_.Texts().txtIncrementPrefix + QString::number(settings_.ScrollIncrement));
    text.adjustSize();
    const QSize label = text.size();
    // The label gets a small margin and is centred with integer division. A label of 40 by 16
    // gives a panel of 51 by 21 with the label at 5, 2.
    panel.resize(label.width() + 11, label.height() + 5);
    text.move((panel.width() - label.width()) / 2, (panel.height() - label.height()) / 2);
    // Normally the panel is a child of the picture control. SetDirectDisplay hides that control,
    // and a child of a hidden widget cannot show, so under direct display the panel moves to the
    // surface that is painted instead.
    QWidget* parent = controls_.ImageAffichee;
    QPoint at(0, 0);
    if (settings_.DirectDisplay) {
        if (services_.Windows().FullScreenWindow()->isVisible()) {
            parent = services_.Windows().FullScreenWindow();
        } else {
            parent = controls_.ClientArea;
            at = QPoint(0, controls_.ImageAffichee->y());
        }
    }
    // Qt hides a widget when setParent is called, even with the same parent, so the call is made
    // only on a real change, and move and show have to follow it.
    if (panel.parentWidget() != parent) panel.setParent(parent);
    panel.move(at);
    panel.show();
    panel.raise();
    // Paints the panel now, without waiting for the event loop.
    panel.repaint();
    IncrementDisplayThread()->RestartIncrementDisplay();
    ResumeIfSuspended(IncrementDisplayThread());
}

// The repeat-key, increment and splash timers are left alone here.
void TDisplayEngine::SuspendThreads() {
    SuspendIfRunning(thrSecondTimer.get());
    SuspendIfRunning(thrImageDisplay.get());
    SuspendIfRunning(thrSampleBackgroundDisplay.get());
}

void TDisplayEngine::HoldThreadsWhileIconified() {
    const QWidget* full = services_.Windows().FullScreenWindow();
    const QWidget& window = services_.Windows().MainWindow();
    // A visible full-screen window decides; otherwise the main window does. A main window that is
    // not visible does not count as iconified.
    const bool iconified = full && full->isVisible() ? full->isMinimized() : window.isVisible() && window.isMinimized();
    // Only a change goes further, so repeated calls in the same state do not reset the frame rate.
    if (iconified == EngineThreadsHeld_) return;
    EngineThreadsHeld_ = iconified;
    for (TThread* thread : std::initializer_list<TThread*>{thrImageDisplay.get(), thrSecondTimer.get(),
                                                           thrSampleBackgroundDisplay.get()})
        if (thread) thread->SetHeld(iconified);
    // The frame rate starts afresh: the time away is no frame time.
    if (!iconified) ResetFrameRate();
}

void TDisplayEngine::CountDisplayedFrame() { FrameRate->CountDisplayedFrame(); }

// Changes the read-out only; the counts in the meter stay until ResetFrameRate.
void TDisplayEngine::ClearFrameRateReadOut() {
    controls_.lblImagesPerSecond->setEnabled(false);
    controls_.lblImagesPerSecond->setText(ResetFrameRateText(services_.Texts().txtFrameRateUnit));
    controls_.prbAccuracy->setValue(0);
}

void TDisplayEngine::ResetFrameRate() {
    FrameRate->Reset();
    ClearFrameRateReadOut();
    // The meter and its read-out are reset even when there is no second timer yet. With one, it is
    // left running only while the auto scroll is active.
    if (!thrSecondTimer) return;
    if (scrolling_.IsAutoScrollActive()) {
        ResumeIfSuspended(thrSecondTimer.get());
        thrSecondTimer->ResetSecondTimer();
    } else {
        thrSecondTimer->ResetSecondTimer();
        SuspendIfRunning(thrSecondTimer.get());
    }
}

// This is no plain query: it closes the current second in the meter and moves on to the next slot,
// so each call counts as one elapsed second. It returns 0 without a picture and on the first call
// after a reset.
double TDisplayEngine::AverageFrameRate() {
    const FrameRateMeter::Average average = FrameRate->AverageFrameRate(!settings_.ImageFileName.empty());
    if (average.measured) controls_.lblImagesPerSecond->setEnabled(true);
    return average.framesPerSecond;
}

void TDisplayEngine::SecondTimer() {
    // During a drag the second is not closed and the read-out stays as it is, while drawn frames
    // go on counting into the open slot.
    if (!scrolling_.IsDragging()) {
        const FrameRateMeter::SecondReading reading =
            FrameRate->SecondElapsed(!settings_.ImageFileName.empty(), services_.Texts().txtFrameRateUnit);
        if (reading.measured) controls_.lblImagesPerSecond->setEnabled(true);
        // False for the first second after a reset, when the label and the bar keep their reset
        // values.
        if (reading.show) {
            controls_.lblImagesPerSecond->setText(reading.text);
            controls_.prbAccuracy->setValue(reading.accuracy);
        }
    }
    // The panel follows a change of the screen or of its location setting.
    TfrmFullScreen& fullScreen = *services_.Windows().FullScreenWindow();
    if (fullScreen.ControlPanelVisible()) fullScreen.PlaceFullScreenPanel(false);
}


// Asked of preparation_ at each call, so the engine holds no geometry of its own that could go out
// of date.
const TDisplayGeometry& TDisplayEngine::DisplayGeometry() const { return preparation_.State().Geometry(); }

bool TDisplayEngine::DisplayReady() const { return preparation_.State().DisplayReady(); }

int TDisplayEngine::VisibleLength() const {
    return DisplayGeometry().LengthOf(controls_.ImageAffichee->size());
}

QSize TDisplayEngine::PictureControlSize() const { return controls_.ImageAffichee->size(); }

const Bitmap32& TDisplayEngine::DisplayBuffer() const { return controls_.ImageAffichee->Bitmap(); }

// TickDrawing_ is true only while this call runs, which lets DrawDirect put the frame straight on
// the screen. The rollback restores the flag on every way out, exceptions included.
void TDisplayEngine::WMScrollTick() {
    const QScopedValueRollback drawing(TickDrawing_, true);
    scrolling_.WMScrollTick();
}

// True when the slide edges are to be covered, which needs slide mode and a resampled picture.
// HideSlidesEdges 1 covers them outside full screen, 2 in full screen, 3 in both, and other values
// not at all. So 1 with FullScreen set gives false.
bool TDisplayEngine::SlideEdgesHidden() const {
    return settings_.IncrementFromWidth && !DisplayGeometry().NoResample &&
           (settings_.HideSlidesEdges == 3 || (settings_.HideSlidesEdges == 1 && !settings_.FullScreen) || (settings_.HideSlidesEdges == 2 && settings_.FullScreen));
}

// Draws the picture at a position, then brings the read-outs up to date. With markerOnly just the
// frame in the complete image can move; the picture, the numbers and the frame count stay. Nothing
// happens until a picture is ready.
void TDisplayEngine::DisplayAtPosition(int position, bool markerOnly) {
    if (!DisplayReady()) return;
    // A locked picture is always shown at that position.
    if (LockedPosition_ != -1) {
        // The setting is overwritten too, because the position number below is computed from it
        // and not from the parameter.
        settings_.PositionInImage = LockedPosition_;
        position = LockedPosition_;
    }
    // The frame of the complete image.
    const TDisplayGeometry& g = DisplayGeometry();
    if ((markerOnly || overview_.Visible()) && settings_.ShowPositionInCompleteImage) {
        services_.Windows().MainWindow().repaint();
        TfrmCompleteImage& overview = overview_.Window();
        // The overview is measured along the scroll axis, to match the position and the scaled
        // length it is compared with.
        const int completeLength = g.ScrollAxis == 2 ? overview.ShownHeight : overview.ShownWidth;
        overview.SetVisiblePartPosition(
            CompleteImageFramePosition(position, g.ScaledLength(), completeLength, settings_.AddMirror, VisibleLength()));
    }
    if (markerOnly) return;
    if (settings_.DirectDisplay) {
        DrawDirect(position);
    } else {
        // The buffer moves against the scroll. Position 120 on the vertical axis gives the offset
        // 0, -120, which brings buffer row 120 to the top of the control.
        if (g.ScrollAxis == 2)
            controls_.ImageAffichee->SetOffset(0, -position);
        else
            controls_.ImageAffichee->SetOffset(-position, 0);
        // The border controls cover the edges only on this path; under direct display
        // PaintDirectDisplay fills them itself.
        const bool borders = SlideEdgesHidden();
        controls_.shpBorder1->setVisible(borders);
        controls_.shpBorder2->setVisible(borders);
    }
    if (settings_.PositionInImageDisplay != pdNone) {
        int number = 0, total = -1;
        // Must run before the panel text is built, since it may also change PositionSeparator_ and
        // the panel's font.
        GetPositionNumbers(settings_.PositionInImage, number, total);
        controls_.pnlPosition->setText(PositionPanelText({number, total}, PositionSeparator_, settings_.PositionInImageDisplay,
                                               settings_.IncrementFromWidth, settings_.SynchronizeOnFrame, !settings_.ImageFileName.empty()));
    }
    UpdateScopeMarker(position);
    CountDisplayedFrame();
    const Bitmap32& buffer = DisplayBuffer();
    TfrmFullScreen* fullScreen = services_.Windows().FullScreenWindow();
    ExitAfterFirstFrameWhenTimed(fullScreen->isVisible() ? static_cast<QWidget*>(fullScreen) : &services_.Windows().MainWindow(),
                                 QSize(g.SourceWidth, g.SourceHeight), QSize(buffer.Width(), buffer.Height()),
                                 preparation_.EffectiveStretchFilter());
}

namespace {

// A control shown over that part of the surface, which a block transfer would paint over.
bool ChildOver(const QWidget& surface, const QRect& area) {
    // Direct children are enough, as Qt clips deeper ones to their parents. Their geometry is in
    // the surface's coordinates, like the area. Child windows are left out because they are
    // positioned on the screen and not within the surface.
    for (const QObject* child : surface.children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (widget != nullptr && !widget->isWindow() && widget->isVisible() && widget->geometry().intersects(area))
            return true;
    }
    return false;
}

}  // namespace

void TDisplayEngine::DrawDirect(int position) {
    // Stored before any drawing: a repaint passes no position, so PaintDirectDisplay takes it from
    // here, also when the surface is exposed later without a scroll.
    DirectPosition = position;
    // Covered edges are painted as part of the surface, so the border controls have no part in
    // direct display.
    controls_.shpBorder1->hide();
    controls_.shpBorder2->hide();
    TfrmFullScreen* fullScreen = services_.Windows().FullScreenWindow();
    QWidget* surface = fullScreen->isVisible() ? static_cast<QWidget*>(fullScreen) : controls_.ClientArea;
    const TDisplayGeometry& g = DisplayGeometry();
    // The picture's top left corner on the surface. Full screen takes it from the slide offsets,
    // the client area from the control's x and the toolbar height, or 0 with the toolbar hidden.
    const QPoint at = fullScreen->isVisible()
                          ? QPoint(g.SlideOffsetX, g.SlideOffsetY)
                          : QPoint(controls_.ImageAffichee->x(), settings_.HideToolbar ? 0 : layout_.ToolBarHeight());
    // The transfer below is the last term of its condition because testing it is what draws. A Put
    // that returns false falls through to the ordinary repaint.
    const QRect area(at, controls_.ImageAffichee->size());
    // A tick's frame goes straight onto the screen where nothing of the
    // toolkit's stands over it; otherwise, as every other draw, the surface
    // paints the buffer's window at once (a synchronous block transfer).
    if (TickDrawing_ && !SlideEdgesHidden() && !borderDrag_.BorderDragRunning() && !ChildOver(*surface, area) &&
        Blit_.Put(*surface, area, controls_.ImageAffichee->Bitmap(),
                  g.ScrollAxis == 2 ? QPoint(0, position) : QPoint(position, 0)))
        return;
    surface->repaint(area);
}

// Paints the direct display onto a surface (the client area or the full-screen
// window). The surface draws no background of its own under direct display
// (a frame's worth of filling at every tick), so every exposed pixel is painted here.
void TDisplayEngine::PaintDirectDisplay(QWidget* surface, const QPoint& at, const QRegion& exposed) {
    QPainter painter(surface);
    // Starts as the whole exposed region. What the picture covers is taken out, and the rest is
    // filled at the end, so no exposed pixel is left unpainted.
    QRegion uncovered = exposed;
    const Bitmap32& buffer = controls_.ImageAffichee->Bitmap();
    // A border drag shows the background where the picture will be.
    if (settings_.DirectDisplay && DisplayReady() && !borderDrag_.BorderDragRunning() && !buffer.Empty()) {
        const TDisplayGeometry& g = DisplayGeometry();
        const QSize size = controls_.ImageAffichee->size();
        const QRect source = g.ScrollAxis == 2 ? QRect(0, DirectPosition, size.width(), size.height())
                                               : QRect(DirectPosition, 0, size.width(), size.height());
        painter.drawImage(at, buffer.View(), source);
        // The source may reach past the end of the buffer, and only the part inside it counts as
        // covered. A buffer 1000 high at position 900 with a control 300 high covers 100 rows, and
        // the remaining 200 are filled with the background.
        uncovered -= QRect(at, source.intersected(QRect(0, 0, buffer.Width(), buffer.Height())).size());
        // The edge bands lie inside the picture's rectangle and are painted over it, so they have
        // to come after drawImage. With a height of 600 and an edge of 10 the lower band starts
        // 590 below the top.
        if (SlideEdgesHidden()) {
            const QColor background = QColorFromStored(settings_.BackgroundColor);
            const int edge = g.SlideEdgeWidth;
            if (g.ScrollAxis == 2) {
                painter.fillRect(QRect(at, QSize(size.width(), edge)), background);
                painter.fillRect(QRect(at.x(), at.y() + size.height() - edge, size.width(), edge), background);
            } else {
                painter.fillRect(QRect(at, QSize(edge, size.height())), background);
                painter.fillRect(QRect(at.x() + size.width() - edge, at.y(), edge, size.height()), background);
            }
        }
    }
    // The surface's own background, which is separate from the BackgroundColor setting used for
    // the slide edges.
    const QBrush background = surface->palette().brush(surface->backgroundRole());
    for (const QRect& area : uncovered) painter.fillRect(area, background);
}

// Computes the number and total for a position. It also restyles the position panel when the total
// moves into another digit class, so a call can change the font and the separator.
void TDisplayEngine::GetPositionNumbers(int position, int& number, int& total) {
    PositionNumberInput in;
    in.mode = settings_.PositionInImageDisplay;
    in.position = position;
    in.scaledLength = DisplayGeometry().ScaledLength();
    in.visibleLength = DisplayGeometry().VisibleAlongAxis();
    in.controlLength = VisibleLength();
    in.slideMode = settings_.IncrementFromWidth;
    in.scrollIncrement = settings_.ScrollIncrement;
    // The qualification is needed because the member of the same name hides the free function.
    const PositionNumbers numbers = lmv::GetPositionNumbers(in);
    number = numbers.number;
    total = numbers.total;
    const int digitClass = PositionDigitClassFor(total);
    // The font is set only when the class changes and not at every frame. The fields start at
    // class 2 with its separator, so that first style is not applied until another class has come
    // between.
    if (digitClass != PositionDigitClass) {
        PositionDigitClass = digitClass;
        const PositionPanelStyle style = PositionPanelStyleFor(digitClass);
        QFont font = controls_.pnlPosition->font();
        font.setPointSize(style.pointSize);
        font.setBold(style.bold);
        controls_.pnlPosition->setFont(font);
        PositionSeparator_ = QString::fromLatin1(style.separator);
    }
}

void TDisplayEngine::UpdateScopeMarker(int position) {
    // isHidden asks whether the bar itself was hidden, so the markers are still placed while only
    // its window is out of sight.
    if (controls_.pnlPosInImage->isHidden()) return;
    const auto lefts = ScopeMarkerPlacement(position, DisplayGeometry().ScaledLength(), controls_.pnlPosInImage->width(),
                                            controls_.pnlPosInImage->shpScope1->width(), settings_.IncrementFromWidth);
    // Without a placement the markers stay where they are.
    if (!lefts) return;
    controls_.pnlPosInImage->shpScope1->SetLeft(lefts->scope1Left);
    controls_.pnlPosInImage->shpScope2->SetLeft(lefts->scope2Left);
}

// ---- direct display

void TDisplayEngine::SetDirectDisplay(bool on) {
    if (settings_.DirectDisplay == on) return;
    // Set before drawing, because DisplayAtPosition chooses its path by this setting.
    settings_.DirectDisplay = on;
    // The direct display paints the whole client area itself.
    controls_.ClientArea->setAttribute(Qt::WA_OpaquePaintEvent, on);
    services_.Windows().FullScreenWindow()->setAttribute(Qt::WA_OpaquePaintEvent, on);
    // Draws by the new path before the picture control is switched. When direct display ends, the
    // control thus already has the right offset as it appears. When it starts, the second call
    // below paints the surface again after the control has gone from over it.
    DisplayAtPosition(settings_.PositionInImage, false);
    controls_.ImageAffichee->setVisible(!on);
    controls_.imgDD->setVisible(on);
    DisplayAtPosition(settings_.PositionInImage, false);
}

// SetDirectDisplay returns early when the setting already has the wanted value, so a value read at
// the start needs this way to reach the indicator and the surfaces. It draws nothing and leaves
// the picture control's visibility alone.
void TDisplayEngine::ShowDirectDisplayAsRead() {
    controls_.imgDD->setVisible(settings_.DirectDisplay);
    // The direct display paints them whole.
    controls_.ClientArea->setAttribute(Qt::WA_OpaquePaintEvent, settings_.DirectDisplay);
    services_.Windows().FullScreenWindow()->setAttribute(Qt::WA_OpaquePaintEvent, settings_.DirectDisplay);
}

// Acts only when the timer crosses 200. A change from 250 to 150 turns direct display on and one
// from 150 to 250 turns it off, while 150 to 120 leaves a choice made by hand as it is. Turning it
// on also needs a loaded picture.
void TDisplayEngine::UpdateAutoDirectDisplay() {
    if (settings_.AutoDirectDisplay && scrolling_.IsAutoScrollActive() && settings_.ScrollTimer != PreviousScrollTimer) {
        if (PreviousScrollTimer >= 200 && settings_.ScrollTimer < 200 && !settings_.ImageFileName.empty()) SetDirectDisplay(true);
        if (PreviousScrollTimer < 200 && settings_.ScrollTimer >= 200) SetDirectDisplay(false);
    }
    // Kept up to date even when nothing was switched, so the next crossing is judged from the
    // latest value. The initial -1 counts as below 200, so a first value of 150 is no crossing.
    PreviousScrollTimer = settings_.ScrollTimer;
}

// The icons are chosen once per call, so this has to be called again after the scroll axis
// changes.
void TDisplayEngine::LoadDirectionGlyphs() {
    const bool vertical = DisplayGeometry().ScrollAxis == 2;
    controls_.sbtASLeft->setIcon(QIcon(DirectionGlyph(vertical ? "HAUT" : "GAUCHE")));
    controls_.sbtASRight->setIcon(QIcon(DirectionGlyph(vertical ? "BAS" : "DROITE")));
    controls_.sbtResetPosition->setIcon(QIcon(DirectionGlyph(vertical ? "DEBUT_HAUT" : "DEBUT_GAUCHE")));
}

bool TDisplayEngine::IsAutoScrollActive() const { return scrolling_.IsAutoScrollActive(); }

bool TDisplayEngine::AutoReverseInForce() const { return scrolling_.AutoReverseInForce(); }

// Leaves direct display if it is automatic, so the picture control shows the picture during the
// pause. The frame counts themselves are reset by ResumeScrolling.
void TDisplayEngine::PauseScrolling() {
    SetSuspended(true);
    if (settings_.AutoDirectDisplay) SetDirectDisplay(false);
    SuspendThreads();
    ClearFrameRateReadOut();
}

void TDisplayEngine::ResumeScrolling() {
    ResumeIfSuspended(ScrollThread());
    // Judged by the current timer and not by a crossing, since PauseScrolling switched direct
    // display off without a change of the timer.
    if (settings_.AutoDirectDisplay && settings_.ScrollTimer < 200 && !settings_.ImageFileName.empty())
        SetDirectDisplay(true);
    SetSuspended(false);
    // Starts the frame rate afresh so the pause does not lower the average, and resumes the second
    // timer if the auto scroll is active.
    ResetFrameRate();
}

// Shows the length of one view along the scroll axis, not settings_.ScrollIncrement.
void TDisplayEngine::ShowSlideIncrement() { controls_.lblScrollIncrement->setText(QString::number(VisibleLength())); }

}  // namespace lmv
