/*
 * Builds the strip of shapes that shows where the view lies in the picture. The constructor lays
 * out the fixed 100 by 12 area and gives the two markers the width that means no picture, so
 * marker arithmetic stays idle until a real width is set.
 */
#include "viewer/display/PositionBar.h"

namespace lmv {

TPositionBar::TPositionBar(QWidget* parent)
    : QWidget(parent),
      shpImage(new TShape(this, "shpImage")),
      shpMiroir(new TShape(this, "shpMiroir")),
      shpScope1(new TShape(this, "shpScope1")),
      shpScope2(new TShape(this, "shpScope2")),
      shpLeftStop(new TShape(this, "shpLeftStop")),
      shpRightStop(new TShape(this, "shpRightStop")) {
    setObjectName("pnlPosInImage");
    setFixedSize(kBarWidth, 12);
    shpImage->setGeometry(0, 2, kBarWidth, 8);
    shpMiroir->setGeometry(kBarWidth / 2, 2, kBarWidth - kBarWidth / 2, 8);
    for (TShape* scope : {shpScope1, shpScope2}) {
        scope->setGeometry(0, 0, kNoPictureMarkerWidth, 12);
        scope->SetBrushColor(Qt::transparent);
        scope->SetPenColor(Qt::red);
    }
    shpLeftStop->setGeometry(0, 0, 2, 12);
    shpRightStop->setGeometry(kBarWidth - 2, 0, 2, 12);
    for (TShape* stop : {shpLeftStop, shpRightStop}) {
        stop->SetBrushColor(Qt::black);
        stop->SetPenColor(Qt::black);
    }
    // Only shpImage stays visible at first; code outside the constructor has to show the others
    // when a picture calls for them.
    for (TShape* shape : {shpMiroir, shpScope1, shpScope2, shpLeftStop, shpRightStop}) shape->hide();
}

}  // namespace lmv
