/*
 * Builds a title text or a logo for each picture, works out its place, and draws it into the
 * scroll engine's buffer for the length of one copy. PrepareTitle sizes TitleBitmap and places it
 * through tmrTitleTimer; DrawInto then saves the buffer's pixels in that bitmap before drawing,
 * and TakeOut restores them. An empty TitleBitmap therefore means that there is no title. Connect
 * has to come first, since the other steps use the frame and the timer it sets, and the frame must
 * outlive their use.
 */
#include "screensaver/show/SaverTitle.h"

#include <algorithm>
#include <filesystem>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "platform/PictureLoader.h"
#include "platform/RegularFiles.h"
#include "platform/SpecialFolders.h"
#include "screensaver/settings/SaverServices.h"
#include "screensaver/settings/ScreenSaverSettings.h"
#include "screensaver/show/SaverScrollEngine.h"
#include "screensaver/show/TitleLayout.h"
#include "shared/PictureInfo.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

constexpr int kFourCornersInterval = 10000;

// The logo a user may drop beside the pictures, in the first form that exists.
std::string DroppedLogoFile() {
    // The order decides when several exist: a .bmp is taken before a .jpg.
    for (const char* extension : {".bmp", ".jpg", ".jpeg", ".jpe"}) {
        const fs::path candidate = ProductFolder() / (std::string("VexoLogo") + extension);
        if (IsRegularFile(candidate)) return candidate.string();
    }
    // An empty name makes PrepareLogo fall back to the built-in logo.
    return {};
}

// The program's own logo: the product name on a dark plate.
Bitmap32 BuiltInLogo() {
    QImage image(240, 64, QImage::Format_RGB32);
    image.fill(QColor(16, 24, 48));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 204, 0), 3));
    // The half pixels put the edges of the 3 pixel pen on whole ones: the left stroke covers 1 to
    // 4, the right one 236 to 239, inside the width of 240.
    painter.drawRoundedRect(QRectF(2.5, 2.5, 235, 59), 10, 10);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(34);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Lumivista"));
    // Painting has to be finished before the image is read for the conversion.
    painter.end();
    return Bitmap32::FromImage(image);
}

}  // namespace

TSaverTitle::TSaverTitle(TSaverServices& services) : services_(services) {}

void TSaverTitle::Connect(QObject& owner, const TSaverFrame& frame) {
    frame_ = &frame;
    const int position = services_.Settings().TitleDisplay;
    // Four corners is a mode and not a place, so it begins with the top left corner.
    TitleCorner = position == kFourCorners ? kTopLeft : position;
    tmrTitle = new QTimer(&owner);
    tmrTitle->setObjectName("tmrTitle");
    tmrTitle->setInterval(kFourCornersInterval);
    // The owner is both parent of the timer and context of the connection, so both end with that
    // window.
    QObject::connect(tmrTitle, &QTimer::timeout, &owner, [this] { tmrTitleTimer(); });
}

void TSaverTitle::StopCornerTurns() { tmrTitle->stop(); }

void TSaverTitle::PrepareTitle(StretchFilterKind logoFilter) {
    const TScreenSaverSettings& s = services_.Settings();
    // Emptied first, so that without a title, or with an empty text, Area() is empty and
    // PaintFrame draws none.
    TitleBitmap.SetSize(0, 0);
    if (s.TitleDisplay == 0) return;
    const TSaverFrame& frame = *frame_;
    // The smaller height sets the scale: a screen of 1080 with a picture area of 600 gives 600.
    // Without a screen the window's height stands in.
    const int shortSide = std::min(QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size().height()
                                                                   : services_.Windows().MainWindow().height(),
                                   frame.PictureArea.height());
    const TTitleScale scale = TitleScaleFor(shortSide, s.TitleFontSize, s.TitleShadow);
    ShadowOffset = scale.shadowOffset;
    if (s.LogoDisplay) {
        PrepareLogo(logoFilter);
        TitleBitmap.SetSize(LogoBitmap.Width(), LogoBitmap.Height());
    } else {
        TitleFont = QFont(QStringLiteral("Liberation Sans"));
        // QFont takes only pixel sizes above 0.
        TitleFont.setPixelSize(std::max(1, scale.fontHeight));
        TitleFont.setBold(true);
        const QFontMetrics metrics(TitleFont);
        // Bands lie left and right only for a horizontal picture. With a band of 40 in an area of
        // 1920 the text gets 1920 - 80 - 8 = 1832 pixels.
        const int bx = frame.VerticalPicture ? 0 : frame.BandThickness;
        TitleText = FitTitleText(PictureTitleSource(PictureDescription(), s.ImageFileName),
                                 frame.PictureArea.width() - 2 * bx - 8, ShadowOffset,
                                 [&metrics](const QString& text) { return metrics.horizontalAdvance(text); });
        // The bars mark a picture that turns at its ends instead of wrapping round.
        if (s.TitleShow360 && frame.ReverseAtEnds && !TitleText.isEmpty())
            TitleText = QStringLiteral("| ") + TitleText + QStringLiteral(" |");
        // Room for the shadow too, as this is the block saved and put back: text of 300 by 40 with
        // an offset of 2 needs 302 by 42, or the shadow's edge would stay in the buffer.
        if (!TitleText.isEmpty())
            TitleBitmap.SetSize(metrics.horizontalAdvance(TitleText) + ShadowOffset, metrics.height() + ShadowOffset);
    }
    // "4 corners" goes on from the corner it reached: each picture shows the next one.
    if (s.TitleDisplay == kFourCorners) tmrTitle->start(kFourCornersInterval);
    else TitleCorner = s.TitleDisplay;
    // Called directly so that the place is right for the first frame; it needs the bitmap's size
    // and the corner set above.
    tmrTitleTimer();
}

void TSaverTitle::PrepareLogo(StretchFilterKind filter) {
    const TScreenSaverSettings& s = services_.Settings();
    const QSize area = frame_->PictureArea.size();
    // The work is skipped while the area keeps its size, and a logo of fixed size is loaded just
    // once.
    if (area == LogoAreaSize_ || (!s.LogoAutoSize && !LogoBitmap.Empty())) return;
    LogoAreaSize_ = area;
    Bitmap32 logo;
    const std::string file = IsRegularFile(s.LogoFilename) ? s.LogoFilename : DroppedLogoFile();
    try {
        if (!file.empty()) LoadPicture(file, logo);
    } catch (const PictureLoadError&) {
        // A logo that cannot be read is treated as none, so the built-in one takes its place.
        logo.SetSize(0, 0);
    }
    if (logo.Empty()) logo = BuiltInLogo();
    if (!s.LogoAutoSize) {
        LogoBitmap = std::move(logo);
        return;
    }
    const QSize sized = LogoSizeFor(area, QSize(logo.Width(), logo.Height()), s.LogoRatio);
    // At least one pixel each way, since an empty bitmap would count as no title at all.
    LogoBitmap.SetSize(std::max(1, sized.width()), std::max(1, sized.height()));
    logo.StretchFilter = filter;
    LogoBitmap.Draw(QRect(0, 0, LogoBitmap.Width(), LogoBitmap.Height()), QRect(0, 0, logo.Width(), logo.Height()),
                    logo);
}

std::string TSaverTitle::PictureDescription() const {
    return DescriptionInLanguage(services_.PictureValues().PictureInformation(), services_.Settings().Language);
}

void TSaverTitle::tmrTitleTimer() {
    const TScreenSaverSettings& s = services_.Settings();
    const TSaverFrame& frame = *frame_;
    const QSize title(TitleBitmap.Width(), TitleBitmap.Height());
    // The bands take room at the ends of the scroll axis, so one of the two insets is 0.
    const int bx = frame.VerticalPicture ? 0 : frame.BandThickness;
    const int by = frame.VerticalPicture ? frame.BandThickness : 0;
    const QSize area = frame.PictureArea.size();
    TitleOrigin = s.LogoDisplay ? LogoOrigin(TitleCorner, area, title, bx, by, s.LogoXMargin, s.LogoYMargin)
                                : TitleTextOrigin(TitleCorner, area, title, bx, by);
    // Moved on after use: with four corners TitleCorner holds the corner to come, while
    // TitleOrigin holds the present one.
    if (s.TitleDisplay == kFourCorners) TitleCorner = NextTitleCorner(TitleCorner);
}

QRect TSaverTitle::Area() const {
    if (services_.Settings().TitleDisplay == 0 || TitleBitmap.Empty()) return {};
    return QRect(TitleOrigin, QSize(TitleBitmap.Width(), TitleBitmap.Height()));
}

void TSaverTitle::DrawInto(Bitmap32& buffer, QPoint at, bool scrolling) {
    const TScreenSaverSettings& s = services_.Settings();
    // The pixels must be saved before anything is drawn over them; TakeOut needs the same point to
    // put them back.
    TitleBitmap.CopyBlock(0, 0, buffer, QRect(at, QSize(TitleBitmap.Width(), TitleBitmap.Height())));
    const bool vertical = frame_->VerticalPicture;
    if (s.LogoDisplay) {
        if (scrolling || vertical)
            buffer.CopyBlock(at.x(), at.y(), LogoBitmap, QRect(0, 0, LogoBitmap.Width(), LogoBitmap.Height()));
    } else {
        const Color32 colour = Color32FromStored(std::uint32_t(s.TitleColor));
        // The shadow goes first so that the text lies over it.
        if (ShadowOffset > 0)
            buffer.TextOut(at.x() + ShadowOffset, at.y() + ShadowOffset, TitleText, TitleFont,
                           TitleShadowColour(std::uint32_t(s.TitleColor), vertical));
        buffer.TextOut(at.x(), at.y(), TitleText, TitleFont, colour);
    }
}

void TSaverTitle::TakeOut(Bitmap32& buffer, QPoint at) const {
    buffer.CopyBlock(at.x(), at.y(), TitleBitmap, QRect(0, 0, TitleBitmap.Width(), TitleBitmap.Height()));
}

void TSaverTitle::ShowFigures(const QString& figures, int width) {
    const QFontMetrics metrics(TitleFont);
    // Measured with the font PrepareTitle set for a text title, and shortened so that text and
    // shadow together fit the width.
    TitleText = metrics.elidedText(figures, Qt::ElideRight, std::max(1, width - ShadowOffset));
    const int height = metrics.height() + ShadowOffset;
    // The full width is kept however short the figures are, so the bitmap need not be resized as
    // their text changes from tick to tick.
    if (TitleBitmap.Width() != width || TitleBitmap.Height() != height) TitleBitmap.SetSize(width, height);
    TitleOrigin = QPoint(10, 10);
}

}  // namespace lmv
