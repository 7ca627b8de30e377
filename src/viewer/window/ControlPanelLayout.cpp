#include "viewer/window/ControlPanelLayout.h"

namespace lmv {
namespace {

constexpr int kPanelHeight = 64;
constexpr int kIncrementWidth = 183;

// Three columns: the scroll switch over the frame rate, the position bar and
// the zoom; the direction buttons over the reset button and the position;
// the increment and timer rows.
TScrollPanelLayout Wide(bool positionShown) {
    TScrollPanelLayout l;
    l.panel = {388, kPanelHeight};
    l.chbAutoScroll = {4, 1, 56, 19};
    l.lblDisableScreenSaverDebug = {60, 4, 55, 13};
    l.lblImagesPerSecond = {4, 20, 108, 16};
    l.pnlPosInImage = {6, 36};
    l.prbAccuracy = {6, 37, 100, 10};
    l.lblZoom = {4, 48, 76, 16};
    l.imgDD = {80, 48, 17, 16};
    l.imgSSDisabled = {97, 48, 16, 16};
    l.sbtASLeft = {117, 3, 42, 28};
    l.sbtASRight = {163, 3, 42, 28};
    l.sbtResetPosition = positionShown ? QRect(117, 35, 27, 26) : QRect(143, 35, 32, 26);
    l.pnlPosition = {147, 35, 58, 26};
    l.pnlIncrementHorloge = {205, 0, kIncrementWidth, kPanelHeight};
    return l;
}

// The first two columns folded into one: small direction buttons beside the
// switch, the position beside the frame rate.
TScrollPanelLayout Narrow() {
    TScrollPanelLayout l;
    l.panel = {304, kPanelHeight};
    l.chbAutoScroll = {4, 1, 54, 19};
    l.sbtASLeft = {59, 1, 20, 19};
    l.sbtResetPosition = {80, 1, 20, 19};
    l.sbtASRight = {101, 1, 20, 19};
    l.lblImagesPerSecond = {4, 20, 57, 16};
    l.pnlPosition = {62, 20, 59, 17};
    l.pnlPosInImage = {6, 37};
    l.prbAccuracy = {6, 38, 100, 10};
    l.imgDD = {106, 37, 15, 12};
    l.lblZoom = {3, 49, 69, 15};
    l.imgSSDisabled = {72, 49, 14, 15};
    l.lblDisableScreenSaverDebug = {86, 50, 35, 13};
    l.pnlIncrementHorloge = {121, 0, kIncrementWidth, kPanelHeight};
    return l;
}

}  // namespace

TScrollPanelLayout ScrollPanelLayout(bool narrow, bool positionShown) {
    return narrow ? Narrow() : Wide(positionShown);
}

}  // namespace lmv
