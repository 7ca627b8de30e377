// Setters of display state that other features change: the background, the
// zoom read-out, and the picture giving way to a border drag.
#include <QLabel>

#include "platform/Image32View.h"
#include "shared/DesktopFunctions.h"
#include "shared/Gradient.h"
#include "shared/RGBHSV.h"
#include "viewer/engine/FullScreen_fm.h"
#include "viewer/engine/PicturePreparation.h"
#include "viewer/engine/PositionBar.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/texts/InfoWindows_fm.h"

namespace lmv {

void TfrmLumivista::SetBackgroundColor(std::int32_t colour) {
    Settings_.BackgroundColor = colour;
    ImageAffichee->SetBackgroundColor(Color32FromStored(std::uint32_t(colour)));
    const QColor background = BackgroundQColor();
    for (QWidget* surface : {ClientArea, static_cast<QWidget*>(FullScreenWindow()), static_cast<QWidget*>(shpBorder1),
                             static_cast<QWidget*>(shpBorder2)})
        PaintWithBackground(*surface, background);
    // A waiting window made later takes the colour when it is made.
    if (TfrmWaiting* waiting = Preparation_.WaitingWindowIfMade()) PaintWithBackground(*waiting, background);
}

QColor TfrmLumivista::BackgroundQColor() const {
    return QColorFromStored(Settings_.BackgroundColor);
}

}  // namespace lmv
