// Setters of display state that other features change: the background, the
// zoom read-out, and the picture giving way to a border drag.
#include <QLabel>

#include "platform/Image32View.h"
#include "shared/DesktopFunctions.h"
#include "shared/Gradient.h"
#include "shared/RGBHSV.h"
#include "viewer/engine/FullScreen_fm.h"
#include "viewer/engine/PositionBar.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/texts/InfoWindows_fm.h"

namespace lmv {

void TfrmLumivista::SetBackgroundColor(std::int32_t colour) {
    BackgroundColor = colour;
    ImageAffichee->SetBackgroundColor(Color32FromStored(std::uint32_t(colour)));
    const QColor background = BackgroundQColor();
    for (QWidget* surface : {ClientArea, static_cast<QWidget*>(FullScreenWindow()), static_cast<QWidget*>(frmWaiting),
                             static_cast<QWidget*>(shpBorder1), static_cast<QWidget*>(shpBorder2)}) {
        QPalette palette = surface->palette();
        palette.setColor(QPalette::Window, background);
        palette.setColor(QPalette::WindowText, TitleShadowColor(background));
        surface->setPalette(palette);
        surface->setAutoFillBackground(true);
    }
}

// A border drag: the background colour shows where the picture was, and the
// read-outs that follow the picture are cleared until the rebuild.
void TfrmLumivista::HidePictureForResize() {
    pnlPosition->clear();
    ImageAffichee->hide();
    grdBackground->hide();
    ResetFrameRate();
    SuspendEngineThreads();
    setWindowTitle(BaseCaption);
    pnlPosInImage->shpMiroir->hide();
    pnlPosInImage->shpImage->SetBrushColor(PositionBarColourNoMirror);
    for (QWidget* mark : {static_cast<QWidget*>(pnlPosInImage->shpLeftStop),
                          static_cast<QWidget*>(pnlPosInImage->shpRightStop),
                          static_cast<QWidget*>(pnlPosInImage->shpScope1),
                          static_cast<QWidget*>(pnlPosInImage->shpScope2)})
        mark->hide();
    SetZoomLabel(-1);
    imgDD->hide();
    Preparation_.SetBusy(true);
}

void TfrmLumivista::ShowPictureAgain() {
    Preparation_.SetBusy(false);
    ImageAffichee->show();
}

QColor TfrmLumivista::BackgroundQColor() const {
    const Color32 pixel = Color32FromStored(std::uint32_t(BackgroundColor));
    return QColor(RedOf(pixel), GreenOf(pixel), BlueOf(pixel));
}

void TfrmLumivista::SetZoomLabel(int percent) {
    Preparation_.State().SetZoom(percent);
    lblZoom->setText(percent < 0 ? QString() : QStringLiteral("Zoom: ") + QString::number(percent) + QStringLiteral("%"));
}

const Bitmap32& TfrmLumivista::DisplayBuffer() const { return ImageAffichee->Bitmap(); }

}  // namespace lmv
