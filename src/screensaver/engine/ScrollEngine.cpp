// The run's and the show's scroll engine: a picture prepared into a display
// buffer that holds it scaled and repeated along its axis, so every frame is
// one block copy; the title or logo drawn into the buffer around each copy.
#include <filesystem>

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "platform/PictureLoader.h"
#include "platform/SpecialFolders.h"
#include "screensaver/engine/LoadingList_fm.h"
#include "screensaver/engine/NoPictureDisplay.h"
#include "screensaver/engine/PictureGeometry.h"
#include "screensaver/engine/ScrollTick.h"
#include "screensaver/engine/TitleLayout.h"
#include "screensaver/shell/Panorama_fm.h"
#include "screensaver/texts/ScreenSaverTexts.h"
#include "screensaver/texts/ShowTexts.h"
#include "shared/BufferGeometry.h"
#include "shared/FirstFrameTiming.h"
#include "shared/PanoramaBuffer.h"
#include "shared/VexoUtils.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

// Prepares one picture at a time for scrolling and paints it frame by frame. LoadAndPrepareImage
// stops the timers, has PrepareDisplayBuffer fill DisplayBuffer, lays out the title and then
// starts what comes next: the animation, the picture change or the no-picture display. Each tick
// goes through AdvanceScrollPosition, which moves a copy of the scroll state and then changes the
// picture or calls DrawFrameAt. DrawFrameAt only notes the position and asks for a repaint;
// PaintFrame draws later. PictureArea, ScaledLength, BandThickness and ReverseAtEnds describe the
// buffer and must be set before the title is laid out.
constexpr int kNarrowWindow = 480;
constexpr int kFourCornersInterval = 10000;

// The error_code overload keeps is_regular_file from throwing, so a path that cannot be examined
// counts as missing, like an empty path or a folder.
bool FileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

QString WithLineBreaks(QString text) { return text.replace(QLatin1Char('\r'), QLatin1Char('\n')); }

// The logo a user may drop beside the pictures, in the first form that exists.
std::string DroppedLogoFile() {
    // The order is the precedence: with both a .bmp and a .jpg in the folder, the .bmp is taken.
    // If none exists the result is empty and PrepareLogo turns to the built-in logo.
    for (const char* extension : {".bmp", ".jpg", ".jpeg", ".jpe"}) {
        const fs::path candidate = ProductFolder() / (std::string("VexoLogo") + extension);
        if (FileExists(candidate.string())) return candidate.string();
    }
    return {};
}

// The program's own logo: the product name on a dark plate.
Bitmap32 BuiltInLogo() {
    QImage image(240, 64, QImage::Format_RGB32);
    image.fill(QColor(16, 24, 48));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 204, 0), 3));
    // The pen is 3 wide and centred on the outline, so the frame covers x from 1 to 239 and y from
    // 1 to 63 and is not cut off at the edge of the image.
    painter.drawRoundedRect(QRectF(2.5, 2.5, 235, 59), 10, 10);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(34);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Lumivista"));
    painter.end();
    return Bitmap32::FromImage(image);
}

}  // namespace

// The global filter, when switched on, goes before StretchFilter. The clamp keeps the cast within
// the known filters: -1 gives 0, and a number past the end gives the last one.
StretchFilterKind TfrmScreenSaver::CurrentStretchFilter() const {
    const int filter = GlobalStretchFilter ? GlobalStretchFilterValue : StretchFilter;
    return StretchFilterKind(std::clamp(filter, 0, kStretchFilterCount - 1));
}

// A window 479 wide gets the narrow texts and the small font, one 480 wide the full ones. With
// ShowWaitMessage off the loading label is empty; a custom no-picture text goes before the
// standard ones at either width.
void TfrmScreenSaver::SetLoadingTexts() {
    const bool narrow = width() < kNarrowWindow;
    QFont font = lblLoadingImage->font();
    font.setPointSize(narrow ? 12 : 24);
    lblLoadingImage->setFont(font);
    lblLoadingImage->setText(
        ShowWaitMessage ? WithLineBreaks(narrow ? Texts().txtLoadingImageNarrow : Texts().txtLoadingImage) : QString());
    lblLoadingImage->adjustSize();
    const QString custom = CustomNoPictureText(GradientMessage, GradientMessage2, GradientMessage3);
    NoPicture_->SetText(
        WithLineBreaks(!custom.isEmpty() ? custom : narrow ? Texts().txtNoPictureNarrow : Texts().txtNoPicture));
}

// Serves both the loading label and the info panel. The widget's size goes into the position, so
// it must have its final size before this call.
void TfrmScreenSaver::CentreAsInfoPanel(QWidget& widget) const {
    const QScreen* primary = QGuiApplication::primaryScreen();
    widget.move(LoadingLabelPosition(geometry(), VirtualDisplay_.OpenPopupsInFirstScreen(),
                                     primary ? primary->geometry() : QRect(), widget.size()));
}

// Replaces the picture in view by the one named in ImageFileName. The old timers and buffer go
// first, then come the new buffer, the title, the first frame and last whatever will end the
// picture's stay. firstCall concerns only the window's place and the loading label. A failed load
// leaves the buffer empty, which the rest of the method takes as having no picture.
void TfrmScreenSaver::LoadAndPrepareImage(bool firstCall) {
    SlideChangePending = false;
    tmrTitle->stop();
    Changes_.PreparationStarts();
    if (firstCall && !HostWindow_) setGeometry(VirtualDisplay_.DisplayRect());
    SetLoadingTexts();
    if (firstCall && !ImageFileName.empty()) {
        CentreAsInfoPanel(*lblLoadingImage);
        lblLoadingImage->show();
        show();
        // Loading blocks the event loop, so the label has to be painted now or it would not be
        // seen while the user waits.
        QApplication::processEvents();
    }
    EndReverseDelay();
    tmrAnimation->stop();
    DisplayBuffer.SetSize(0, 0);
    NoPicture_->StopNoPictureDisplay();
    Changes_.TakeAutoScrollSetting();

    if (!ImageFileName.empty()) {
        const bool missing = !FileExists(ImageFileName);
        if (!missing && PrepareDisplayBuffer()) {
            Changes_.PictureShown();
        } else {
            // A load can fail after the buffer was given its size. Emptying it makes havePicture
            // false below, so that a half-filled buffer is not drawn.
            DisplayBuffer.SetSize(0, 0);
            if (Changes_.PictureFailed(missing) == TFailedPicture::EndShow) {
                ShowListLoading_.EndWithNothingToShow();  // a show with nothing it can show says so
                return;
            }
        }
    }

    const bool havePicture = !ImageFileName.empty() && !DisplayBuffer.Empty();
    if (!Changes_.ChangeAtOncePending() && havePicture) {
        // The position may have been stored at another window size, where the scaled length
        // differed. With a ScaledLength of 4000, 3999 is kept, while 4000 or -1 starts again at 0.
        if (PositionInImage >= ScaledLength || PositionInImage < 0) PositionInImage = 0;
        lblLoadingImage->hide();
        ReadPictureParameterFile(true);
        PrepareTitle();
        DescriptionText = InfoPanelDescription(PictureDescription(), ImageFileName);
    }
    const bool countingPasses =
        Changes_.AutoScrollActive() && ImageChangeByTimes && Changes_.AutomaticChangeActive() && ImageChangeTimes > 0;
    // Passes are counted from the start of the picture; a stored position would cut the first one
    // short.
    if (countingPasses) {
        PositionInImage = 0;
        ScrollDirection = 1;
    }
    if (!Run_.PanoramaShowMode() && !BackAndForthForNon360) ScrollDirection = 1;

    lblLoadingImage->hide();
    // Has to follow the renewal of DescriptionText and ReverseAtEnds, from which the panel takes
    // its text and colour.
    RenewInfoPanel();
    if (havePicture) DrawFrameAt(PositionInImage);

    TimesModeActive = false;
    const bool changeAtOnce = Changes_.ChangeAtOncePending();  // the change timer takes it up
    // A change by passes needs a moving picture. With auto scroll off no pass would end, so the
    // change timer takes over with ImageChangeInterval. A pending change at once goes through the
    // same timer, with an interval of 1 ms.
    if (changeAtOnce || !Changes_.AutoScrollActive() || !ImageChangeByTimes) {
        Changes_.StartImageChangeTimer();
    } else if (havePicture && ImageChangeTimes > 0 && Changes_.AutomaticChangeActive()) {
        TimesModeActive = true;
        TimesLeft = ImageChangeTimes;
        PositionInImage = 0;
        if (ReverseAtEnds) ScrollDirection = 1;
    }
    // Returning here keeps the no-picture display from flashing up between a failed picture and
    // the next one.
    if (changeAtOnce) return;  // the next picture comes at once
    if (!havePicture) NoPicture_->StartNoPictureDisplay();
    else if (Changes_.AutoScrollActive()) tmrAnimation->start();
    if (Run_.PanoramaShowMode() && Run_.Flags().ShowSound) Sound_.PlayShowSound();
}

// False means that the picture has no size, cannot be loaded or needs too much memory. The buffer
// and the fields may be partly changed by then, so the caller has to empty the buffer.
bool TfrmScreenSaver::PrepareDisplayBuffer() {
    try {
        const PictureFile file(ImageFileName);
        const QSize picture(file.Size().width, file.Size().height);
        if (picture.isEmpty()) return false;
        const QSize window = size();
        if (AutoScrollOff && AspectRatioMatches(picture.width(), picture.height(), window.width(), window.height())) {
            Changes_.StopAutoScrollForPicture();
            PositionInImage = 0;
        }
        PictureArea = PictureAreaFor(window, IncrementFromWidth, AspectRatioNumerator, AspectRatioDenominator);
        VerticalPicture =
            IsVerticalPicture(Orientation, IncrementFromWidth, picture, AspectRatioNumerator, AspectRatioDenominator, window);
        // Length runs along the scroll axis, thickness across it. A vertical picture of 1000 by
        // 6000 and a horizontal one of 6000 by 1000 both give length 6000 and thickness 1000, so
        // the geometry needs no second case.
        const int pictureLength = VerticalPicture ? picture.height() : picture.width();
        const int sourceLength = AddMirror ? MirroredLength(pictureLength) : pictureLength;
        const int sourceThickness = VerticalPicture ? picture.width() : picture.height();
        const int areaLength = VerticalPicture ? PictureArea.height() : PictureArea.width();
        const int areaThickness = VerticalPicture ? PictureArea.width() : PictureArea.height();
        const BufferGeometry geometry =
            ComputeBufferGeometry(sourceLength, sourceThickness, areaThickness, areaLength, 0, MaxBufferLength);
        // The buffer is longer than the picture where it has to be, so that a frame near the end
        // is still one unbroken block: with a scaled length of 4000 and an area of 1000, the frame
        // at 3999 reads up to pixel 4998.
        if (VerticalPicture) DisplayBuffer.SetSize(geometry.thickness, geometry.bufferLength);
        else DisplayBuffer.SetSize(geometry.bufferLength, geometry.thickness);
        PanoramaRequest request;
        request.vertical = VerticalPicture;
        request.mirror = AddMirror;
        request.filter = CurrentStretchFilter();
        request.scaled = VerticalPicture ? QSize(geometry.thickness, geometry.scaledLength)
                                         : QSize(geometry.scaledLength, geometry.thickness);
        request.buffer = &DisplayBuffer;
        request.seamTest = !AddMirror && AutoReverse == 2;  // only auto reverse asks it
        const PanoramaResult result = LoadPanoramaBuffer(file, request);
        ScaledLength = geometry.scaledLength;
        // Turning back needs a picture longer than the area. With an area of 1920, a scaled length
        // of 1920 is wholly in view and does not reverse; 1921 can.
        ReverseAtEnds = ReverseAtEndsFor(AddMirror, AutoReverse, result.is360) && areaLength < ScaledLength;
        BandThickness = BandThicknessFor(IncrementFromWidth, geometry.thickness, sourceThickness);
        return true;
    } catch (const PictureLoadError&) {
    } catch (const std::bad_alloc&) {  // a buffer too large for the memory
    }
    return false;
}

// TitleBitmap does not hold the title but the buffer pixels beneath it, which PaintFrame saves
// there. It must therefore cover the text with its shadow, or the logo. Left empty, it means that
// no title is drawn, as with TitleDisplay 0 or an empty text.
void TfrmScreenSaver::PrepareTitle() {
    TitleBitmap.SetSize(0, 0);
    if (TitleDisplay == 0) return;
    const int shortSide = std::min(QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size().height()
                                                                   : height(),
                                   PictureArea.height());
    const TTitleScale scale = TitleScaleFor(shortSide, TitleFontSize, TitleShadow);
    ShadowOffset = scale.shadowOffset;
    if (LogoDisplay) {
        PrepareLogo();
        TitleBitmap.SetSize(LogoBitmap.Width(), LogoBitmap.Height());
    } else {
        TitleFont = QFont(QStringLiteral("Liberation Sans"));
        TitleFont.setPixelSize(std::max(1, scale.fontHeight));
        TitleFont.setBold(true);
        const QFontMetrics metrics(TitleFont);
        const int bx = VerticalPicture ? 0 : BandThickness;
        // The bands of a horizontal picture lie left and right and take width from the title: an
        // area of 1920 with bands of 100 leaves 1920 - 200 - 8 = 1712 pixels.
        TitleText = FitTitleText(PictureTitleSource(PictureDescription(), ImageFileName),
                                 PictureArea.width() - 2 * bx - 8, ShadowOffset,
                                 [&metrics](const QString& text) { return metrics.horizontalAdvance(text); });
        if (TitleShow360 && ReverseAtEnds && !TitleText.isEmpty()) TitleText = QStringLiteral("| ") + TitleText + QStringLiteral(" |");
        if (!TitleText.isEmpty())
            TitleBitmap.SetSize(metrics.horizontalAdvance(TitleText) + ShadowOffset, metrics.height() + ShadowOffset);
    }
    // "4 corners" goes on from the corner it reached: each picture shows the next one.
    if (TitleDisplay == kFourCorners) tmrTitle->start(kFourCornersInterval);
    else TitleCorner = TitleDisplay;
    // Places the title at once; a fixed title has no timer that would do it later, and one going
    // round the corners would wait ten seconds.
    tmrTitleTimer();
}

// A logo of fixed size is loaded once and kept. An auto-sized one is made again only when the
// picture area has another size.
void TfrmScreenSaver::PrepareLogo() {
    const QSize area = PictureArea.size();
    if (area == LogoAreaSize_ || (!LogoAutoSize && !LogoBitmap.Empty())) return;
    LogoAreaSize_ = area;
    Bitmap32 logo;
    const std::string file = FileExists(LogoFilename) ? LogoFilename : DroppedLogoFile();
    try {
        if (!file.empty()) LoadPicture(file, logo);
    } catch (const PictureLoadError&) {
        // A logo file that cannot be loaded must not spoil the picture: emptied here, it is
        // replaced by the built-in logo.
        logo.SetSize(0, 0);
    }
    if (logo.Empty()) logo = BuiltInLogo();
    if (!LogoAutoSize) {
        LogoBitmap = std::move(logo);
        return;
    }
    const QSize sized = LogoSizeFor(area, QSize(logo.Width(), logo.Height()), LogoRatio);
    LogoBitmap.SetSize(std::max(1, sized.width()), std::max(1, sized.height()));
    logo.StretchFilter = CurrentStretchFilter();
    LogoBitmap.Draw(QRect(0, 0, LogoBitmap.Width(), LogoBitmap.Height()), QRect(0, 0, logo.Width(), logo.Height()),
                    logo);
}

std::string TfrmScreenSaver::PictureDescription() const {
    switch (Language) {
        case 1: return PictureInfo.PictureDescriptionF;
        case 2: return PictureInfo.PictureDescriptionG;
        case 3: return PictureInfo.PictureDescriptionD;
        case 4: return PictureInfo.PictureDescriptionSw;
        case 5: return PictureInfo.PictureDescriptionI;
        case 6: return PictureInfo.PictureDescriptionSp;
        default: return PictureInfo.PictureDescriptionE;
    }
}

// The origin is worked out before the corner moves on; the other way round the first corner would
// be skipped. It is relative to the picture area, so PaintFrame has to add the scroll position.
void TfrmScreenSaver::tmrTitleTimer() {
    const QSize title(TitleBitmap.Width(), TitleBitmap.Height());
    const int bx = VerticalPicture ? 0 : BandThickness, by = VerticalPicture ? BandThickness : 0;
    TitleOrigin = LogoDisplay ? LogoOrigin(TitleCorner, PictureArea.size(), title, bx, by, LogoXMargin, LogoYMargin)
                              : TitleTextOrigin(TitleCorner, PictureArea.size(), title, bx, by);
    if (TitleDisplay == kFourCorners) TitleCorner = NextTitleCorner(TitleCorner);
}

// Built anew at each tick, so that an increment changed by a key takes effect with the next one.
TScrollRules TfrmScreenSaver::CurrentScrollRules() const {
    const int areaLength = VerticalPicture ? PictureArea.height() : PictureArea.width();
    const bool singleShowPicture = Changes_.WorkingList().size() == 1 && Run_.PanoramaShowMode() && !Run_.Flags().ShowLoop;
    const bool countPasses = TimesModeActive && (Changes_.WorkingList().size() > 1 || singleShowPicture);
    return {.scaledLength = ScaledLength,
            .areaLength = areaLength,
            .step = ScrollStepFor(IncrementFromWidth, areaLength, GlobalIncrement, GlobalIncrementValue, ScrollIncrement),
            .slideMode = IncrementFromWidth,
            .synchronizeOnFrame = SynchronizeOnFrame,
            .reverseAtEnds = ReverseAtEnds,
            .backAndForth = BackAndForthForNon360 || (Run_.PanoramaShowMode() && ShowEndsNon360AtEnd),
            .show = Run_.PanoramaShowMode(),
            .autoScroll = Changes_.AutoScrollActive(),
            .countPasses = countPasses};
}

void TfrmScreenSaver::AdvanceScrollPosition() {
    TScrollState state{PositionInImage, ScrollDirection, ReversePause, TimesLeft, SlideChangePending};
    bool changed = false;
    const TTickOutcome outcome = AdvanceScroll(CurrentScrollRules(), state, [&] {
        // When ReverseAtEnd returns true the copying back below is skipped, so the position
        // reached is stored first.
        PositionInImage = state.position;
        changed = ReverseAtEnd(state);
        return changed;
    });
    if (changed) return;  // the picture in state has gone
    PositionInImage = state.position;
    ScrollDirection = state.direction;
    ReversePause = state.reversePause;
    TimesLeft = state.timesLeft;
    SlideChangePending = state.slideChangePending;
    if (outcome.changePicture) {
        // This can run LoadAndPrepareImage within the call and replace buffer, lengths and
        // position, so nothing of the old tick may be drawn afterwards.
        Changes_.tmrImageChangeTimer();
        return;
    }
    if (!outcome.draw) return;
    if (ScreenSaverDebug && !LogoDisplay && TitleDisplay != 0) ShowTickFigures();
    DrawFrameAt(PositionInImage);
}

// In debug mode the title gives way to the figures of the tick, cut to the
// title's width so that nothing is drawn outside the pixels put back.
void TfrmScreenSaver::ShowTickFigures() {
    const QFontMetrics metrics(TitleFont);
    const int width = std::max(1, PictureArea.width() - 20);
    const QString figures = DebugTickTitle({.vertical = VerticalPicture,
                                            .length = ScaledLength,
                                            .step = CurrentScrollRules().step,
                                            .reverse = ReverseAtEnds,
                                            .incrementFromSize = IncrementFromWidth,
                                            .synchronize = SynchronizeOnFrame,
                                            .timesLeft = TimesLeft,
                                            .position = PositionInImage});
    TitleText = metrics.elidedText(figures, Qt::ElideRight, std::max(1, width - ShadowOffset));
    const int height = metrics.height() + ShadowOffset;
    // The saved pixels must cover the strip the figures may fill. An area of 1920 gives a width of
    // 1900, which leaves 10 pixels free on either side.
    if (TitleBitmap.Width() != width || TitleBitmap.Height() != height) TitleBitmap.SetSize(width, height);
    TitleOrigin = QPoint(10, 10);
}

// True means that the picture is about to be replaced and the caller must drop its state; false
// means that the turn was made in state and the tick goes on.
bool TfrmScreenSaver::ReverseAtEnd(TScrollState& state) {
    if (Run_.PanoramaShowMode() && ShowEndsNon360AtEnd) {
        // The end stays one tick, then the next picture comes.
        DrawFrameAt(state.position);
        tmrAnimation->stop();
        QTimer::singleShot(tmrAnimation->interval(), this, [this] { Changes_.tmrImageChangeTimer(); });
        return true;
    }
    if (ReverseDelay > 0) {
        // Set in both places, because AdvanceScrollPosition copies state back over the field: a
        // pause set in the field alone would be lost at the end of the tick.
        state.reversePause = true;
        ReversePause = true;
        tmrReverseDelay->start(ReverseDelay);
    }
    TurnAtEnd(state, TimesModeActive);
    return false;
}

void TfrmScreenSaver::EndReverseDelay() {
    tmrReverseDelay->stop();
    ReversePause = false;
}

// Nothing is drawn here. Qt merges update() requests, so several calls before the next paint give
// one frame, at the last position. The bubbles get the title area in window coordinates, hence the
// added corner of PictureArea.
void TfrmScreenSaver::DrawFrameAt(int position) {
    FramePosition_ = position;
    if (!DisplayBuffer.Empty())
        ExitAfterFirstFrameWhenTimed(this, QSize(0, 0), QSize(DisplayBuffer.Width(), DisplayBuffer.Height()),
                                     int(CurrentStretchFilter()));
    if (TitleDisplay != 0 && !TitleBitmap.Empty())
        RunBubbles_.ExcludeTitleArea(QRect(PictureArea.topLeft() + TitleOrigin, QSize(TitleBitmap.Width(), TitleBitmap.Height())));
    update();
}

// Repeats the frame last asked for, even if PositionInImage has been changed since.
void TfrmScreenSaver::RedrawFrame() {
    if (!DisplayBuffer.Empty()) DrawFrameAt(FramePosition_);
}

void TfrmScreenSaver::PaintFrame(QPainter& painter) {
    const QRect area = PictureArea;
    for (const QRect& margin : QRegion(rect()).subtracted(QRegion(area))) painter.fillRect(margin, Qt::black);
    const int p = FramePosition_;
    const bool withTitle = TitleDisplay != 0 && !TitleBitmap.Empty();
    // The title stands still on the screen while the picture moves, so in the buffer it has to
    // move along with p: an origin of x 20 at position 300 is drawn at 320, and the copy starting
    // at 300 brings it back to 20.
    const QPoint at = VerticalPicture ? QPoint(TitleOrigin.x(), p + TitleOrigin.y()) : QPoint(p + TitleOrigin.x(), TitleOrigin.y());
    const QRect under(at, QSize(TitleBitmap.Width(), TitleBitmap.Height()));
    if (withTitle) {
        TitleBitmap.CopyBlock(0, 0, DisplayBuffer, under);
        if (LogoDisplay) {
            if (Changes_.AutoScrollActive() || VerticalPicture)
                DisplayBuffer.CopyBlock(at.x(), at.y(), LogoBitmap, QRect(0, 0, LogoBitmap.Width(), LogoBitmap.Height()));
        } else {
            const Color32 colour = Color32FromStored(std::uint32_t(TitleColor));
            if (ShadowOffset > 0)
                DisplayBuffer.TextOut(at.x() + ShadowOffset, at.y() + ShadowOffset, TitleText, TitleFont,
                                      TitleShadowColour(std::uint32_t(TitleColor), VerticalPicture));
            DisplayBuffer.TextOut(at.x(), at.y(), TitleText, TitleFont, colour);
        }
    }
    const QRect source = VerticalPicture ? QRect(QPoint(0, p), area.size()) : QRect(QPoint(p, 0), area.size());
    painter.drawImage(area.topLeft(), DisplayBuffer.View(), source);
    if (BandThickness > 0) {
        const int t = BandThickness;
        if (VerticalPicture) {
            painter.fillRect(QRect(area.left(), area.top(), area.width(), t), Qt::black);
            // QRect::bottom() is the last row inside, hence the + 1: top 0, height 600 and t 50
            // give 599 + 1 - 50 = 550, so rows 550 to 599 are covered.
            painter.fillRect(QRect(area.left(), area.bottom() + 1 - t, area.width(), t), Qt::black);
        } else {
            painter.fillRect(QRect(area.left(), area.top(), t, area.height()), Qt::black);
            painter.fillRect(QRect(area.right() + 1 - t, area.top(), t, area.height()), Qt::black);
        }
    }
    // Puts back the bare picture after the frame has been copied out. Without it each frame would
    // leave its title in the buffer, and the titles would scroll along as a trail.
    if (withTitle) DisplayBuffer.CopyBlock(under.x(), under.y(), TitleBitmap, QRect(QPoint(0, 0), under.size()));
}

}  // namespace lmv
