// Setters of display options that other features change: the panels, the
// position read-out and the background. The window-layout
// commands that move and resize the window come with the layout options;
// here each setter keeps its menus and controls in step.
#include <QLabel>
#include <QToolButton>

#include "platform/Image32View.h"
#include "viewer/engine/PositionBar.h"
#include "viewer/engine/ViewerThreads.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/ToolBarPanel.h"

namespace lmv {

void TfrmLumivista::SetControlPanelHidden(bool hidden) {
    HideControlPanel = hidden;
    Action("mnuHideControlPanel")->setVisible(!hidden);
    Action("mnuShowControlPanel")->setVisible(hidden);
    pnlControl->setVisible(!hidden);
    if (!hidden) {
        SuspendIfRunning(thrOnScreenIncrementDisplayTimer.get());
        pnlOnScreenIncrementDisplay->hide();
    }
    if (!SettingsLoading) FitWindowToDimensions();
}

void TfrmLumivista::SetToolbarHidden(bool hidden) {
    HideToolbar = hidden;
    Action("mnuHideToolbar")->setVisible(!hidden);
    Action("mnuShowToolbar")->setVisible(hidden);
    ToolBar->setVisible(!hidden);
    SuspendIfRunning(thrOnScreenIncrementDisplayTimer.get());
    pnlOnScreenIncrementDisplay->hide();
    if (!SettingsLoading) FitWindowToDimensions();
}

void TfrmLumivista::SetPositionInImageDisplay(TPositionDisplay value) {
    PositionInImageDisplay = value;
    static const char* const kItems[] = {"mnuDisplayPositionInImageNone", "mnuDisplayPositionInImagePixels",
                                         "mnuDisplayPositionInImageFrame"};
    SetMenuChecked(kItems[std::min<int>(value, 2)], true);
    pnlPosition->setVisible(value != pdNone);
    if (value == pdNone) pnlPosition->clear();
}

void TfrmLumivista::SetBackgroundColor(std::int32_t colour) {
    BackgroundColor = colour;
    ImageAffichee->SetBackgroundColor(Color32FromStored(std::uint32_t(colour)));
    QPalette palette = ClientArea->palette();
    palette.setColor(QPalette::Window, BackgroundQColor());
    ClientArea->setPalette(palette);
}

QColor TfrmLumivista::BackgroundQColor() const {
    const Color32 pixel = Color32FromStored(std::uint32_t(BackgroundColor));
    return QColor(RedOf(pixel), GreenOf(pixel), BlueOf(pixel));
}

void TfrmLumivista::SetZoomLabel(int percent) {
    ZoomPercentValue = percent;
    lblZoom->setText(percent < 0 ? QString() : QString::number(percent) + QStringLiteral("%"));
}

const Bitmap32& TfrmLumivista::DisplayBuffer() const { return ImageAffichee->Bitmap(); }

}  // namespace lmv
