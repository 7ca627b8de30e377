// The position bar of the control panel: a 100-pixel strip standing for the
// whole picture (and its mirror part), with the marker of the visible part,
// its wrapped copy and the two stop marks of auto reverse.
#pragma once

#include <QWidget>

#include "platform/Shape.h"

namespace lmv {

class TPositionBar : public QWidget {
    Q_OBJECT
public:
    explicit TPositionBar(QWidget* parent);

    static constexpr int kBarWidth = 100;
    // The marker width that means "no picture": the marker arithmetic then does nothing.
    static constexpr int kNoPictureMarkerWidth = 102;

    TShape* shpImage;
    TShape* shpMiroir;
    TShape* shpScope1;
    TShape* shpScope2;
    TShape* shpLeftStop;
    TShape* shpRightStop;
};

}  // namespace lmv
