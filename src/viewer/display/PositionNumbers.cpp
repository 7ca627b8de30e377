/*
 * Turns a scroll position into the numbers, text and marker places the window shows. The functions
 * keep no state, so each result depends on the arguments alone. Scaling to the bar or to the
 * complete image goes through one rounding helper, whose callers first rule out a scaled length of
 * zero or less.
 */
#include "viewer/display/PositionNumbers.h"

#include <cstdint>
#include <cstdlib>

namespace lmv {
namespace {

// (a × b + L div 2) div L without overflow for long buffers.
int ScaleRounded(std::int64_t a, std::int64_t b, std::int64_t L) {
    // The 64-bit product is rounded before the division: position 250 of 1000 on a bar of 100
    // gives (25000 + 500) / 1000 = 25.
    return static_cast<int>((a * b + L / 2) / L);
}

}  // namespace

PositionNumbers GetPositionNumbers(const PositionNumberInput& in) {
    PositionNumbers out;
    const int L = in.scaledLength;
    switch (in.mode) {
        case pdPixels:
            out.number = in.position;
            break;
        case pdFrameNumber: {
            int b = in.scrollIncrement;
            if (in.slideMode) {
                // In slide mode a frame is one control length, and the total rounds to the nearest
                // slide: 1000 pixels with slides of 300 give (150 + 1000) / 300 = 3.
                b = in.controlLength;
                // A control of no length counts no slides rather than dividing by zero.
                if (b > 0) out.total = (b / 2 + L) / b;
            }
            if (b <= 1) {
                out.number = in.position + 1;
            } else if (L < 1) {
                out.number = 0;
            } else {
                // The frame under the middle of the view counts, wrapped at the end: position 950,
                // view 200, length 1000 and frames of 100 give 1050 % 1000 = 50, so frame 1.
                out.number = ((in.position + in.visibleLength / 2) % L) / b + 1;
            }
            break;
        }
        default:
            out.number = 0;
            break;
    }
    return out;
}

int PositionDigitClassFor(int total) {
    if (total >= 1000) return 0;
    if (total >= 100) return 1;
    return 2;
}

PositionPanelStyle PositionPanelStyleFor(int digitClass) {
    switch (digitClass) {
        case 0:
            return {8, false, "/"};
        case 1:
            return {10, true, "/"};
        default:
            return {10, true, " / "};
    }
}

QString PositionPanelText(const PositionNumbers& numbers, const QString& separator, int mode, bool slideMode,
                          bool synchronizeOnFrame, bool pictureShown) {
    if (!pictureShown) return {};
    QString text = QString::number(numbers.number);
    if (slideMode && synchronizeOnFrame && mode == pdFrameNumber && numbers.total != -1)
        text += separator + QString::number(numbers.total);
    return text;
}

std::optional<ScopeMarkerLefts> ScopeMarkerPlacement(int position, int scaledLength, int barWidth, int markerWidth,
                                                     bool slideMode) {
    if (markerWidth == kScopeWidthNoPicture || scaledLength <= 0) return std::nullopt;
    int left = ScaleRounded(position, barWidth, scaledLength);
    // Marker width and left are rounded separately and can miss the bar's end by one pixel. Slide
    // 8 of 8 with 100 pixels each gives left 88 and width 13, so left becomes 87.
    if (slideMode && std::abs(left + markerWidth - barWidth) == 1) left = barWidth - markerWidth;
    return ScopeMarkerLefts{left, left - barWidth};
}

ScopeGeometry ScopeGeometryFor(int visibleLength, int scaledLength) {
    if (scaledLength <= 0 || scaledLength < visibleLength) return {true, kScopeWidthNoPicture};
    const int width = ScaleRounded(visibleLength, kPositionBarWidth, scaledLength);
    // A very long picture would round to width 0, so one pixel is kept to leave the marker
    // visible.
    return {false, width < 1 ? 1 : width};
}

int CompleteImageFramePosition(int position, int scaledLength, int completeLength, bool addMirror,
                               int controlLength) {
    const std::int64_t L = scaledLength;
    if (L <= 0) return 0;
    if (!addMirror) return ScaleRounded(position, completeLength, L);
    const int framePosition = ScaleRounded(2 * std::int64_t{position}, completeLength, L);
    // Near the wrap the frame moves back by two picture lengths, so it enters from the start:
    // position 1900 of 2000, complete length 300 and control 200 give 570 - 600 = -30.
    if (position < scaledLength - controlLength) return framePosition;
    return framePosition - 2 * completeLength;
}

}  // namespace lmv
