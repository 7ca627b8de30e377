// The position read-outs of the main window as plain arithmetic: the number
// in the position panel and its font, the markers of the position bar, the
// frame of the complete image. The main window applies the results.
#pragma once

#include <optional>

#include <QString>

#include "viewer/settings/ViewerSettings.h"

namespace lmv {

// Width of the position bar pnlPosInImage, and the width of shpScope1 that
// means "no picture" (UpdateScopeMarker then does nothing).
constexpr int kPositionBarWidth = 100;
constexpr int kScopeWidthNoPicture = 102;

struct PositionNumberInput {
    int mode = pdNone;        // PositionInImageDisplay
    int position = 0;
    int scaledLength = 0;     // L
    int visibleLength = 0;    // VisibleWidth or VisibleHeight
    int controlLength = 0;    // the picture control's length along the axis
    bool slideMode = false;   // IncrementFromWidth
    int scrollIncrement = 1;
};

struct PositionNumbers {
    int number = 0;
    int total = -1;  // the number of slides, -1 when not counted
};

PositionNumbers GetPositionNumbers(const PositionNumberInput& in);

// The panel's digit class for a total: 0 from 1000 on, 1 from 100 to 999, else 2.
int PositionDigitClassFor(int total);

struct PositionPanelStyle {
    int pointSize;
    bool bold;
    const char* separator;  // PositionSeparator
};

// Class 0: 8 pt regular "/"; class 1: 10 pt bold "/"; class 2: 10 pt bold " / ".
PositionPanelStyle PositionPanelStyleFor(int digitClass);

// The panel's text: number + separator + total for counted slides when frames
// are synchronised, else the number alone; empty without a picture.
QString PositionPanelText(const PositionNumbers& numbers, const QString& separator, int mode, bool slideMode,
                          bool synchronizeOnFrame, bool pictureShown);

struct ScopeMarkerLefts {
    int scope1Left;
    int scope2Left;  // the copy that shows the wrapped part at the bar's start
};

// Lefts of shpScope1 and shpScope2 for a position; nothing while the marker
// has the "no picture" width or there is no scaled length.
std::optional<ScopeMarkerLefts> ScopeMarkerPlacement(int position, int scaledLength, int barWidth, int markerWidth,
                                                     bool slideMode);

// Left of shpScope1 when the picture is shorter than the view.
constexpr int kParkedScopeLeft = -1;

struct ScopeGeometry {
    bool parked;  // shpScope1 at kParkedScopeLeft keeping the "no picture" width, shpScope2 hidden
    int width;    // of shpScope1 and shpScope2
};

// Size of the position-bar markers after a preparation.
ScopeGeometry ScopeGeometryFor(int visibleLength, int scaledLength);

// Position of the visible-part frame in a complete image of length R (its
// width on a horizontal axis, its height on a vertical one). With a mirror the
// complete image shows the picture once, the buffer holds it twice.
int CompleteImageFramePosition(int position, int scaledLength, int completeLength, bool addMirror,
                               int controlLength);

}  // namespace lmv
