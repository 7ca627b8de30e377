// The title or logo over the screen saver's pictures: its size for the
// screen, its text, its corner and the shadow's colour.
#pragma once

#include <cstdint>
#include <functional>

#include <QPoint>
#include <QSize>
#include <QString>

#include "platform/Bitmap32.h"

namespace lmv {

inline constexpr int kTopLeft = 1;
inline constexpr int kFourCorners = 7;

struct TTitleScale {
    int fontHeight = 0;  // pixels
    int shadowOffset = 0;
};

// For the smaller of the screen height and the picture area's height, the
// title's size (0 Tiny .. 4 Huge) and whether it has a shadow.
TTitleScale TitleScaleFor(int shortSide, int fontSize, bool shadow);

// "%" marks places where a long title may be cut: the text is cut before the
// first one while it is too wide for maxWidth, else that mark becomes a blank.
QString FitTitleText(QString text, int maxWidth, int shadowOffset, const std::function<int(const QString&)>& textWidth);

// The text under a picture: "#" none, empty the file name without extension.
QString PictureTitleSource(const std::string& description, const std::string& fileName);

// The info panel's description: the same text, its first "%" a line break.
QString InfoPanelDescription(const std::string& description, const std::string& fileName);

// What the title shows at each tick in debug mode: length L, step s, the
// three switches, the passes left and the position p.
struct TTickFigures {
    bool vertical = false;
    int length = 0;
    int step = 0;
    bool reverse = false;
    bool incrementFromSize = false;
    bool synchronize = false;
    int timesLeft = 0;
    int position = 0;
};
QString DebugTickTitle(const TTickFigures& figures);

// Title text origin at corner 1..6 of an area, bx and by the bands across the axis.
QPoint TitleTextOrigin(int corner, QSize area, QSize title, int bx, int by);
// Logo origin at corner 1..6; margins in tenths of a percent, -1 for the fixed few pixels.
QPoint LogoOrigin(int corner, QSize area, QSize logo, int bx, int by, int xMargin, int yMargin);
// The corner after this one in a four-corner turn (clockwise; centres go to a side).
int NextTitleCorner(int corner);
// The logo resampled to ratio percent of the area, its shape kept.
QSize LogoSizeFor(QSize area, QSize logo, int ratio);

// Black under a light title (and always under a vertical picture's), else white.
Color32 TitleShadowColour(std::uint32_t storedTitleColour, bool vertical);

}  // namespace lmv
