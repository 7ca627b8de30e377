/*
 * Prepares the current picture into a buffer and moves a viewing position along it on each tick of
 * one timer. LoadAndPrepareImage stops the timers, empties and refills the buffer, has the title
 * built, then starts either scrolling or the no-picture display. A tick goes through AdvanceScroll
 * to DrawFrameAt, which only records the position and asks for a repaint; PaintFrame does the
 * copying later. An empty display buffer is the shared sign for "no picture". Connect and
 * CreateEngineControls have to run before the first preparation, which uses the hooks and both
 * controls without testing them.
 */
#include "screensaver/show/SaverScrollEngine.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "platform/PictureLoader.h"
#include "platform/RegularFiles.h"
#include "screensaver/bubbles/RunBubbles.h"
#include "screensaver/settings/SaverRun.h"
#include "screensaver/settings/SaverServices.h"
#include "screensaver/settings/ScreenSaverSettings.h"
#include "screensaver/settings/VirtualDisplay.h"
#include "screensaver/show/LoadingList_fm.h"
#include "screensaver/show/NoPictureDisplay.h"
#include "screensaver/show/PictureChanges.h"
#include "screensaver/show/PictureGeometry.h"
#include "screensaver/show/PreviewHost.h"
#include "screensaver/show/RunLabel.h"
#include "screensaver/show/SaverTitle.h"
#include "screensaver/show/ShowListLoading.h"
#include "screensaver/show/ShowSound.h"
#include "screensaver/show/TitleLayout.h"
#include "screensaver/texts/ScreenSaverTexts.h"
#include "screensaver/texts/ShowTexts.h"
#include "shared/BufferGeometry.h"
#include "shared/FirstFrameTiming.h"
#include "shared/PanoramaBuffer.h"
#include "shared/VexoUtils.h"

namespace lmv {
namespace {

// Windows below this width get the short texts and the small face: 479 is narrow, 480 is not.
constexpr int kNarrowWindow = 480;
// In milliseconds, so 25 ticks a second to begin with; AnimationTimer() hands the timer out, so
// its pace can be set from outside.
constexpr int kFirstTickInterval = 40;

// Each carriage return becomes one line feed, so a CR LF pair would give two line breaks.
QString WithLineBreaks(QString text) { return text.replace(QLatin1Char('\r'), QLatin1Char('\n')); }

}  // namespace

TSaverScrollEngine::TSaverScrollEngine(TSaverServices& services, TSaverRun& run, TPictureChanges& changes,
                                       TSaverTitle& title, TShowListLoading& listLoading, TShowSound& sound,
                                       TRunBubbles& bubbles)
    : services_(services),
      settings_(services.Settings()),
      window_(services.Windows().MainWindow()),
      run_(run),
      changes_(changes),
      title_(title),
      listLoading_(listLoading),
      sound_(sound),
      bubbles_(bubbles) {
    tmrAnimation.setObjectName("tmrAnimation");
    tmrAnimation.setInterval(kFirstTickInterval);
    QObject::connect(&tmrAnimation, &QTimer::timeout, [this] { tmrAnimationTimer(); });
    tmrReverseDelay.setObjectName("tmrReverseDelay");
    tmrReverseDelay.setSingleShot(true);
    QObject::connect(&tmrReverseDelay, &QTimer::timeout, [this] { EndReverseDelay(); });
}

// Defined here, where TNoPictureDisplay is a complete type; the unique_ptr could not delete it
// from the header, which only declares it.
TSaverScrollEngine::~TSaverScrollEngine() = default;

void TSaverScrollEngine::Connect(TScrollEngineHooks hooks) { hooks_ = std::move(hooks); }

void TSaverScrollEngine::CreateEngineControls() {
    // The display is given the scroll timer because both share it: tmrAnimationTimer passes a tick
    // to one or the other. The engine owns this display, while the label belongs to the window.
    NoPicture_ = std::make_unique<TNoPictureDisplay>(services_, tmrAnimation);
    lblLoadingImage = MakeRunLabel(window_, "lblLoadingImage");
}

// The values are stored unchecked, since the length of the picture they belong to may not be known
// yet; LoadAndPrepareImage brings the position into range.
void TSaverScrollEngine::TakePlace(int position, int direction) {
    State_.position = position;
    State_.direction = direction;
}

void TSaverScrollEngine::tmrAnimationTimer() {
    // A file name alone is not enough: the buffer is empty after a failed load, and then the tick
    // goes to the no-picture display if that is showing.
    if (!settings_.ImageFileName.empty() && !Frame_.DisplayBuffer.Empty()) {
        AdvanceScrollPosition();
    } else if (NoPicture_ && NoPicture_->Showing()) {
        NoPicture_->NoPictureTick();
    }
}

StretchFilterKind TSaverScrollEngine::CurrentStretchFilter() const {
    const int filter = settings_.GlobalStretchFilter ? settings_.GlobalStretchFilterValue : settings_.StretchFilter;
    // The stored number is clamped before the cast, so a value out of range still gives a valid
    // filter: -1 becomes 0.
    return StretchFilterKind(std::clamp(filter, 0, kStretchFilterCount - 1));
}

void TSaverScrollEngine::SetLoadingTexts() {
    const TScreenSaverTexts& texts = services_.Texts();
    const bool narrow = window_.width() < kNarrowWindow;
    QFont font = lblLoadingImage->font();
    font.setPointSize(narrow ? 12 : 24);
    lblLoadingImage->setFont(font);
    // With the wait message off the label is still shown by the first preparation, but with an
    // empty text.
    lblLoadingImage->setText(settings_.ShowWaitMessage
                                 ? WithLineBreaks(narrow ? texts.txtLoadingImageNarrow : texts.txtLoadingImage)
                                 : QString());
    // The size has to be settled here, because CentreAsInfoPanel places the label by its current
    // size.
    lblLoadingImage->adjustSize();
    // A custom text takes precedence at both window widths; only when it is empty does the width
    // choose between the two standard texts.
    const QString custom =
        CustomNoPictureText(settings_.GradientMessage, settings_.GradientMessage2, settings_.GradientMessage3);
    NoPicture_->SetText(
        WithLineBreaks(!custom.isEmpty() ? custom : narrow ? texts.txtNoPictureNarrow : texts.txtNoPicture));
}

void TSaverScrollEngine::CentreAsInfoPanel(QWidget& widget) const {
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Without a primary screen an empty rectangle is passed instead of reading through a null
    // pointer.
    widget.move(LoadingLabelPosition(window_.geometry(), services_.Windows().VirtualDisplay().OpenPopupsInFirstScreen(),
                                     primary ? primary->geometry() : QRect(), widget.size()));
}

void TSaverScrollEngine::LoadAndPrepareImage(bool firstCall) {
    const TScreenSaverSettings& s = settings_;
    State_.slideChangePending = false;
    title_.StopCornerTurns();
    changes_.PreparationStarts();
    // A hosted preview keeps the geometry it already has; otherwise the window takes the display
    // rectangle before texts and picture are fitted to its size.
    if (firstCall && !services_.PreviewHost().Hosted())
        window_.setGeometry(services_.Windows().VirtualDisplay().DisplayRect());
    SetLoadingTexts();
    if (firstCall && !s.ImageFileName.empty()) {
        CentreAsInfoPanel(*lblLoadingImage);
        lblLoadingImage->show();
        window_.show();
        // Loading below blocks this thread, so pending events are handled now to let the window
        // and its wait message appear first.
        QApplication::processEvents();
    }
    // A pause begun at the end of the previous picture would otherwise hold the new one still, as
    // AdvanceScroll does nothing while reversePause is set.
    EndReverseDelay();
    tmrAnimation.stop();
    // Emptied before loading, so that if nothing can be loaded the old picture does not count as
    // the current one.
    Frame_.DisplayBuffer.SetSize(0, 0);
    NoPicture_->StopNoPictureDisplay();
    changes_.TakeAutoScrollSetting();

    if (!s.ImageFileName.empty()) {
        const bool missing = !IsRegularFile(s.ImageFileName);
        if (!missing && PrepareDisplayBuffer()) {
            changes_.PictureShown();
        } else {
            // PrepareDisplayBuffer sizes the buffer before it decodes, so a failed load can leave
            // it non-empty; it must be emptied again for the tests of havePicture and of the tick.
            Frame_.DisplayBuffer.SetSize(0, 0);
            if (changes_.PictureFailed(missing) == TFailedPicture::EndShow) {
                listLoading_.EndWithNothingToShow();  // a show with nothing it can show says so
                return;
            }
        }
    }

    // Taken after the load, so it is false alike for no file name, a missing file and one that
    // could not be decoded.
    const bool havePicture = !s.ImageFileName.empty() && !Frame_.DisplayBuffer.Empty();
    if (!changes_.ChangeAtOncePending() && havePicture) {
        // The position may come from another picture or from the store. It must lie within one
        // scaled copy: with a length of 1000, both 1200 and -5 become 0.
        if (State_.position >= Frame_.ScaledLength || State_.position < 0) State_.position = 0;
        lblLoadingImage->hide();
        // The parameter file is read before the title is built, because the title takes its
        // description from the same picture values.
        services_.PictureValues().ReadPictureParameterFile(true);
        title_.PrepareTitle(CurrentStretchFilter());
        hooks_.describePicture();
    }
    const bool countingPasses = changes_.AutoScrollActive() && s.ImageChangeByTimes &&
                                changes_.AutomaticChangeActive() && s.ImageChangeTimes > 0;
    // Counted passes begin at the start and go forward, otherwise the first one would be cut
    // short.
    if (countingPasses) {
        State_.position = 0;
        State_.direction = 1;
    }
    // Outside a show a picture that does not go back and forth runs forward only, so a direction
    // left from an earlier turn is dropped.
    if (!run_.PanoramaShowMode() && !s.BackAndForthForNon360) State_.direction = 1;

    lblLoadingImage->hide();
    hooks_.renewInfoPanel();
    if (havePicture) DrawFrameAt(State_.position);

    TimesModeActive_ = false;
    const bool changeAtOnce = changes_.ChangeAtOncePending();  // the change timer takes it up
    // The change timer and the counting of passes exclude each other. The timer serves a change at
    // once, a picture that stands still and a change by time; otherwise passes are counted if the
    // count is above 0. With a count of 0 neither is started here.
    if (changeAtOnce || !changes_.AutoScrollActive() || !s.ImageChangeByTimes) {
        changes_.StartImageChangeTimer();
    } else if (havePicture && s.ImageChangeTimes > 0 && changes_.AutomaticChangeActive()) {
        TimesModeActive_ = true;
        State_.timesLeft = s.ImageChangeTimes;
        State_.position = 0;
        if (Frame_.ReverseAtEnds) State_.direction = 1;
    }
    if (changeAtOnce) return;  // the next picture comes at once
    // Only now may ticks run, with buffer, title, position and counting mode all settled.
    if (!havePicture) NoPicture_->StartNoPictureDisplay();
    else if (changes_.AutoScrollActive()) tmrAnimation.start();
    if (run_.PanoramaShowMode() && run_.Flags().ShowSound) sound_.PlayShowSound();
}

bool TSaverScrollEngine::PrepareDisplayBuffer() {
    const TScreenSaverSettings& s = settings_;
    TSaverFrame& f = Frame_;
    try {
        const PictureFile file(s.ImageFileName);
        const QSize picture(file.Size().width, file.Size().height);
        // A picture without width or height gives no length to scale or scroll along, so it counts
        // as failed.
        if (picture.isEmpty()) return false;
        const QSize window = window_.size();
        // AutoScrollOff stops scrolling just for a picture whose proportions match the window's,
        // which has nothing more to reveal by moving.
        if (s.AutoScrollOff && AspectRatioMatches(picture.width(), picture.height(), window.width(), window.height())) {
            changes_.StopAutoScrollForPicture();
            State_.position = 0;
        }
        f.PictureArea = PictureAreaFor(window, s.IncrementFromWidth, s.AspectRatioNumerator, s.AspectRatioDenominator);
        f.VerticalPicture = IsVerticalPicture(s.Orientation, s.IncrementFromWidth, picture, s.AspectRatioNumerator,
                                              s.AspectRatioDenominator, window);
        // From here sizes are named by the scroll axis: length runs along it, thickness across it.
        // A vertical picture of 1000 by 8000 in an area of 1920 by 1080 has source length 8000,
        // source thickness 1000, area length 1080 and area thickness 1920.
        const int pictureLength = f.VerticalPicture ? picture.height() : picture.width();
        const int sourceLength = s.AddMirror ? MirroredLength(pictureLength) : pictureLength;
        const int sourceThickness = f.VerticalPicture ? picture.width() : picture.height();
        const int areaLength = f.VerticalPicture ? f.PictureArea.height() : f.PictureArea.width();
        const int areaThickness = f.VerticalPicture ? f.PictureArea.width() : f.PictureArea.height();
        // Mind the order of the arguments: the source gives length then thickness, the area
        // thickness then length.
        const BufferGeometry geometry =
            ComputeBufferGeometry(sourceLength, sourceThickness, areaThickness, areaLength, 0, kMaxBufferLength);
        if (f.VerticalPicture) f.DisplayBuffer.SetSize(geometry.thickness, geometry.bufferLength);
        else f.DisplayBuffer.SetSize(geometry.bufferLength, geometry.thickness);
        PanoramaRequest request;
        request.vertical = f.VerticalPicture;
        request.mirror = s.AddMirror;
        request.filter = CurrentStretchFilter();
        // This is the size of one copy, while the buffer may be longer to hold repeats. PaintFrame
        // reads a whole area from the position on: with a scaled length of 1000 and an area of
        // 400, position 990 needs the columns 990 to 1389.
        request.scaled = f.VerticalPicture ? QSize(geometry.thickness, geometry.scaledLength)
                                           : QSize(geometry.scaledLength, geometry.thickness);
        request.buffer = &f.DisplayBuffer;
        request.seamTest = !s.AddMirror && s.AutoReverse == 2;  // only auto reverse asks it
        const PanoramaResult result = LoadPanoramaBuffer(file, request);
        f.ScaledLength = geometry.scaledLength;
        // A picture turns only if it is longer than the area: 1000 in 400 leaves 600 to travel,
        // while 300 in 400 wraps round instead. This keeps scaledLength - areaLength above 0
        // whenever reverseAtEnds is set.
        f.ReverseAtEnds = ReverseAtEndsFor(s.AddMirror, s.AutoReverse, result.is360) && areaLength < f.ScaledLength;
        f.BandThickness = BandThicknessFor(s.IncrementFromWidth, geometry.thickness, sourceThickness);
        return true;
    } catch (const PictureLoadError&) {
    } catch (const std::bad_alloc&) {  // a buffer too large for the memory
    }
    // Load errors and lack of memory both end here as a plain failure; other exceptions pass on to
    // the caller. The frame's fields may be partly renewed by then, so the caller goes by the
    // emptied buffer.
    return false;
}

// Built anew for each tick, so changed settings take effect at the next one without a new
// preparation.
TScrollRules TSaverScrollEngine::CurrentScrollRules() const {
    const TScreenSaverSettings& s = settings_;
    const int areaLength = Frame_.VerticalPicture ? Frame_.PictureArea.height() : Frame_.PictureArea.width();
    const std::size_t pictures = changes_.WorkingList().size();
    const bool singleShowPicture = pictures == 1 && run_.PanoramaShowMode() && !run_.Flags().ShowLoop;
    // Passes count only if they lead somewhere: to another picture, or to the end of a one-picture
    // show that does not loop. A single looping picture just goes on.
    const bool countPasses = TimesModeActive_ && (pictures > 1 || singleShowPicture);
    // A show that ends such pictures at their end also sets backAndForth. That makes AdvanceScroll
    // stop at the far end and call ReverseAtEnd, which then changes the picture instead of
    // turning.
    return {.scaledLength = Frame_.ScaledLength,
            .areaLength = areaLength,
            .step = ScrollStepFor(s.IncrementFromWidth, areaLength, s.GlobalIncrement, s.GlobalIncrementValue,
                                  s.ScrollIncrement),
            .slideMode = s.IncrementFromWidth,
            .synchronizeOnFrame = s.SynchronizeOnFrame,
            .reverseAtEnds = Frame_.ReverseAtEnds,
            .backAndForth = s.BackAndForthForNon360 || (run_.PanoramaShowMode() && s.ShowEndsNon360AtEnd),
            .show = run_.PanoramaShowMode(),
            .autoScroll = changes_.AutoScrollActive(),
            .countPasses = countPasses};
}

void TSaverScrollEngine::AdvanceScrollPosition() {
    bool changed = false;
    // AdvanceScroll calls back in the middle of its work, so the result is also kept in changed;
    // it tells a change already arranged by ReverseAtEnd from an ordinary tick.
    const TTickOutcome outcome = AdvanceScroll(CurrentScrollRules(), State_, [&] {
        changed = ReverseAtEnd();
        return changed;
    });
    if (changed) return;  // the picture has gone
    if (outcome.changePicture) {
        changes_.tmrImageChangeTimer();
        return;
    }
    if (!outcome.draw) return;
    // The figures are set before the frame is drawn, so that DrawFrameAt reports their area to the
    // bubbles.
    if (services_.DebugMode() && !settings_.LogoDisplay && settings_.TitleDisplay != 0) ShowTickFigures();
    DrawFrameAt(State_.position);
}

// In debug mode the title gives way to the figures of the tick.
void TSaverScrollEngine::ShowTickFigures() {
    const TScreenSaverSettings& s = settings_;
    const QString figures = DebugTickTitle({.vertical = Frame_.VerticalPicture,
                                            .length = Frame_.ScaledLength,
                                            .step = CurrentScrollRules().step,
                                            .reverse = Frame_.ReverseAtEnds,
                                            .incrementFromSize = s.IncrementFromWidth,
                                            .synchronize = s.SynchronizeOnFrame,
                                            .timesLeft = State_.timesLeft,
                                            .position = State_.position});
    // ShowFigures places the text 10 pixels in, so 20 less leaves the same margin on the right:
    // 1900 for an area of 1920.
    title_.ShowFigures(figures, std::max(1, Frame_.PictureArea.width() - 20));
}

bool TSaverScrollEngine::ReverseAtEnd() {
    // True means that the picture change is arranged and the caller must leave the tick; false
    // means that the scroll goes on in the other direction.
    if (run_.PanoramaShowMode() && settings_.ShowEndsNon360AtEnd) {
        // The end stays one tick, then the next picture comes.
        DrawFrameAt(State_.position);
        tmrAnimation.stop();
        // The timer object is the context of the call, so the call is dropped if the engine is
        // destroyed within that tick.
        QTimer::singleShot(tmrAnimation.interval(), &tmrAnimation, [this] { changes_.tmrImageChangeTimer(); });
        return true;
    }
    if (settings_.ReverseDelay > 0) {
        // The direction turns at once and the pause only holds the position, so when
        // EndReverseDelay clears the flag the next tick already moves back.
        State_.reversePause = true;
        tmrReverseDelay.start(settings_.ReverseDelay);
    }
    TurnAtEnd(State_, TimesModeActive_);
    return false;
}

void TSaverScrollEngine::EndReverseDelay() {
    tmrReverseDelay.stop();
    State_.reversePause = false;
}

void TSaverScrollEngine::DrawFrameAt(int position) {
    // PaintFrame reads this later, and RedrawFrame uses it to repeat the frame.
    Frame_.Position = position;
    const Bitmap32& buffer = Frame_.DisplayBuffer;
    if (!buffer.Empty())
        ExitAfterFirstFrameWhenTimed(&window_, QSize(0, 0), QSize(buffer.Width(), buffer.Height()),
                                     int(CurrentStretchFilter()));
    const QRect title = title_.Area();
    // The title's area is relative to the picture area, the bubbles work in window coordinates: a
    // title at 10,10 in an area starting at 0,140 is excluded at 10,150.
    if (!title.isEmpty()) bubbles_.ExcludeTitleArea(title.translated(Frame_.PictureArea.topLeft()));
    window_.update();
}

void TSaverScrollEngine::RedrawFrame() {
    if (!Frame_.DisplayBuffer.Empty()) DrawFrameAt(Frame_.Position);
}

void TSaverScrollEngine::PaintFrame(QPainter& painter) {
    Bitmap32& buffer = Frame_.DisplayBuffer;
    const bool vertical = Frame_.VerticalPicture;
    const QRect area = Frame_.PictureArea;
    for (const QRect& margin : QRegion(window_.rect()).subtracted(QRegion(area))) painter.fillRect(margin, Qt::black);
    const int p = Frame_.Position;
    // Read once, so that drawing and taking out use the same place and size.
    const QRect title = title_.Area();
    // The title moves along the buffer with the position: at position 300 a title at x 20 is drawn
    // at 320, and the copy starting at 300 brings it back to x 20 in the area.
    const QPoint at = vertical ? QPoint(title.x(), p + title.y()) : QPoint(p + title.x(), title.y());
    if (!title.isEmpty()) title_.DrawInto(buffer, at, changes_.AutoScrollActive());
    const QRect source = vertical ? QRect(QPoint(0, p), area.size()) : QRect(QPoint(p, 0), area.size());
    painter.drawImage(area.topLeft(), buffer.View(), source);
    // The bands are painted after the copy because they cover its edges, at the two ends of the
    // scroll axis.
    if (Frame_.BandThickness > 0) {
        const int t = Frame_.BandThickness;
        if (vertical) {
            painter.fillRect(QRect(area.left(), area.top(), area.width(), t), Qt::black);
            // QRect::bottom() is the last row inside, hence the 1: an area of rows 0 to 1079 with
            // a band of 40 starts it at 1040.
            painter.fillRect(QRect(area.left(), area.bottom() + 1 - t, area.width(), t), Qt::black);
        } else {
            painter.fillRect(QRect(area.left(), area.top(), t, area.height()), Qt::black);
            painter.fillRect(QRect(area.right() + 1 - t, area.top(), t, area.height()), Qt::black);
        }
    }
    // Must follow the copy. Without it the title would stay in the buffer and scroll along with
    // the picture in later frames.
    if (!title.isEmpty()) title_.TakeOut(buffer, at);
}

}  // namespace lmv
