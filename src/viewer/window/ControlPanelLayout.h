// Where the scroll controls stand inside pnlScroll: the wide layout of the
// window and of full screen, and the narrow one of a screen under 404 pixels.
// The increment and timer rows keep their place inside pnlIncrementHorloge;
// the rest is placed here.
#pragma once

#include <QRect>
#include <QSize>

namespace lmv {

struct TScrollPanelLayout {
    QSize panel;
    QRect chbAutoScroll;
    QRect lblDisableScreenSaverDebug;
    QRect lblImagesPerSecond;
    QPoint pnlPosInImage;  // the bar has its own fixed size
    QRect prbAccuracy;     // in the bar's place when the bar is hidden
    QRect lblZoom;
    QRect imgDD;
    QRect imgSSDisabled;
    QRect sbtASLeft;
    QRect sbtResetPosition;
    QRect sbtASRight;
    QRect pnlPosition;
    QRect pnlIncrementHorloge;
};

// The screen width from which the full-screen panel has the wide layout.
inline constexpr int kWideFullScreenFrom = 404;
// What the full-screen control panel adds around pnlScroll.
inline constexpr int kFullScreenPanelMargin = 16;

// The reset button is wider when the position panel beside it is hidden.
TScrollPanelLayout ScrollPanelLayout(bool narrow, bool positionShown);

}  // namespace lmv
