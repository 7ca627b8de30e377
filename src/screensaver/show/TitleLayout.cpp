/*
 * Computes where the title and logo go, how large they are and what the title says, as plain
 * functions that keep no state between calls. Sizes come from a table by screen height and from
 * rounded integer percentages; origins are given by a corner number, 1 to 3 along the top and 4 to
 * 6 along the bottom, each from left to right. Text measuring is passed in by the caller, so
 * nothing here needs a font or a window.
 */
#include "screensaver/show/TitleLayout.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "shared/RGBHSV.h"

namespace lmv {
namespace {

struct TBaseRow {
    int upTo;  // the short side, inclusive
    TTitleScale scale;
};

// The rows must stay in ascending order of upTo, since the first one that fits is taken; a short
// side above 2400 gets kLargestScale.
constexpr std::array<TBaseRow, 15> kBaseScales{{{240, {8, 1}},
                                                {480, {12, 1}},
                                                {600, {14, 1}},
                                                {768, {16, 1}},
                                                {800, {17, 1}},
                                                {854, {18, 1}},
                                                {864, {18, 1}},
                                                {900, {19, 1}},
                                                {960, {19, 1}},
                                                {1024, {20, 2}},
                                                {1050, {21, 2}},
                                                {1200, {24, 2}},
                                                {1536, {28, 2}},
                                                {1600, {29, 2}},
                                                {2400, {32, 3}}}};
constexpr TTitleScale kLargestScale{40, 4};

}  // namespace

// Takes the base size for the screen, then multiplies it by the title size's factor. For 1080,
// size 2 and a shadow, the row up to 1200 gives 24 and 2, so the font is 24 * 4 / 2 = 48 pixels
// and the shadow 2 * 4 / 2 = 4. Halves keep the factor 1.5 in integers, rounded down: 21 becomes
// 31.
TTitleScale TitleScaleFor(int shortSide, int fontSize, bool shadow) {
    TTitleScale base = kLargestScale;
    for (const TBaseRow& row : kBaseScales)
        if (shortSide <= row.upTo) {
            base = row.scale;
            break;
        }
    // Font factor and shadow factor in halves.
    static constexpr std::array<int, 5> kFontHalves{2, 3, 4, 6, 8};
    // The shadow stops growing at twice its base, while the font goes on to four times.
    static constexpr std::array<int, 5> kShadowHalves{2, 3, 4, 4, 4};
    const std::size_t size = std::size_t(std::clamp(fontSize, 0, 4));
    return {base.fontHeight * kFontHalves[size] / 2, shadow ? base.shadowOffset * kShadowHalves[size] / 2 : 0};
}

QString FitTitleText(QString text, int maxWidth, int shadowOffset, const std::function<int(const QString&)>& textWidth) {
    // Each pass removes a mark, so the loop ends. The whole remaining text is measured:
    // "Bay%Nice%France" becomes "Bay" if too wide, else "Bay Nice%France" is measured next. A text
    // without marks is returned as it is, even when too wide.
    for (qsizetype mark = text.indexOf(QLatin1Char('%')); mark >= 0; mark = text.indexOf(QLatin1Char('%'))) {
        if (textWidth(text) + shadowOffset > maxWidth) text.truncate(mark);
        else text[mark] = QLatin1Char(' ');
    }
    return text;
}

QString PictureTitleSource(const std::string& description, const std::string& fileName) {
    if (description == "#") return {};
    // Only the last extension goes: "a.b.jpg" gives "a.b".
    if (description.empty()) return QString::fromStdString(std::filesystem::path(fileName).stem().string());
    return QString::fromStdString(description);
}

QString InfoPanelDescription(const std::string& description, const std::string& fileName) {
    QString text = PictureTitleSource(description, fileName);
    if (const qsizetype cut = text.indexOf(QLatin1Char('%')); cut >= 0) text[cut] = QLatin1Char('\n');
    return text;
}

QString DebugTickTitle(const TTickFigures& f) {
    const auto flag = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    return (f.vertical ? QStringLiteral("Height: ") : QStringLiteral("Width: ")) + QString::number(f.length) +
           QStringLiteral("   Incr: ") + QString::number(f.step) + QStringLiteral("   Reverse: ") + flag(f.reverse) +
           (f.vertical ? QStringLiteral("   Incr from height: ") : QStringLiteral("   Incr from width: ")) +
           flag(f.incrementFromSize) + QStringLiteral("   Synch: ") + flag(f.synchronize) +
           QStringLiteral("   Times left: ") + QString::number(f.timesLeft) + QStringLiteral("   Pos: ") +
           QString::number(f.position);
}

// The added 1 rounds an odd gap up: width 50 in 101 starts at 26. Left and right keep 4 pixels
// beyond the band, the bottom 3 and the top none; centred titles ignore bx. An unknown corner
// counts as top left.
QPoint TitleTextOrigin(int corner, QSize area, QSize title, int bx, int by) {
    const int W = area.width(), H = area.height(), w = title.width(), h = title.height();
    const int left = bx + 4, centre = (W - w + 1) / 2, right = W - w - bx - 4;
    const int top = by, bottom = H - 3 - h - by;
    switch (corner) {
        case 2: return {centre, top};
        case 3: return {right, top};
        case 4: return {left, bottom};
        case 5: return {centre, bottom};
        case 6: return {right, bottom};
        default: return {left, top};
    }
}

QPoint LogoOrigin(int corner, QSize area, QSize logo, int bx, int by, int xMargin, int yMargin) {
    const int W = area.width(), H = area.height(), w = logo.width(), h = logo.height();
    // A margin is a share of the area in thousandths, rounded to the nearest pixel: 25 of a width
    // of 1920 gives (48000 + 500) / 1000 = 48.
    const int mx = xMargin == -1 ? 4 : (xMargin * W + 500) / 1000;
    const int top = by + (yMargin == -1 ? 4 : (yMargin * H + 500) / 1000);
    const int bottom = H - (yMargin == -1 ? 3 : (yMargin * H + 500) / 1000) - h - by;
    const int left = bx + mx, centre = (W - w + 1) / 2, right = W - mx - w - bx;
    switch (corner) {
        case 2: return {centre, top};
        case 3: return {right, top};
        case 4: return {left, bottom};
        case 5: return {centre, bottom};
        case 6: return {right, bottom};
        default: return {left, top};
    }
}

// The turn runs 1, 3, 6, 4 and back to 1. A centre joins it at the next corner clockwise, 2 at 3
// and 5 at 4, and is not visited again.
int NextTitleCorner(int corner) {
    switch (corner) {
        case 1: return 3;
        case 2: return 3;
        case 3: return 6;
        case 5: return 4;
        case 6: return 4;
        default: return 1;  // from 4, bottom left
    }
}

QSize LogoSizeFor(QSize area, QSize logo, int ratio) {
    const int lw = logo.width(), lh = logo.height();
    // An empty logo goes back unchanged, which also keeps the divisions below from dividing by
    // zero.
    if (lw <= 0 || lh <= 0) return logo;
    // The side that would fill the area first takes the percentage, and the other follows from the
    // logo's shape. With area 1000 x 800, logo 200 x 100 and ratio 10, 8 >= 5 picks the width:
    // 100, and the height becomes 50.
    if (double(area.height()) / lh >= double(area.width()) / lw) {
        const int width = (area.width() * ratio + 50) / 100;
        return {width, (width * lh + lw / 2) / lw};
    }
    const int height = (area.height() * ratio + 50) / 100;
    return {(height * lw + lh / 2) / lh, height};
}

Color32 TitleShadowColour(std::uint32_t stored, bool vertical) {
    // The stored colour holds red in its lowest byte, then green, then blue, so 0x0000FF is pure
    // red.
    const QColor title(int(stored & 0xFF), int((stored >> 8) & 0xFF), int((stored >> 16) & 0xFF));
    const QColor shadow = vertical ? QColor(Qt::black) : TitleShadowColor(title);
    return MakeColor32(shadow.red(), shadow.green(), shadow.blue());
}

}  // namespace lmv
