// Setters of display options that other features change: the panels, the
// position read-out and the background. The window-layout
// commands that move and resize the window come with the layout options;
// here each setter keeps its menus and controls in step.
#include <QLabel>
#include <QToolButton>

#include "platform/Image32View.h"
#include "shared/DesktopFunctions.h"
#include "shared/RGBHSV.h"
#include "viewer/engine/Dimensions_fm.h"
#include "viewer/engine/FullScreen_fm.h"
#include "viewer/texts/InfoWindows_fm.h"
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
    if (!SettingsLoading) ResizeForPanel(pnlControl->height(), hidden, false);
}

void TfrmLumivista::SetToolbarHidden(bool hidden) {
    HideToolbar = hidden;
    Action("mnuHideToolbar")->setVisible(!hidden);
    Action("mnuShowToolbar")->setVisible(hidden);
    ToolBar->setVisible(!hidden);
    SuspendIfRunning(thrOnScreenIncrementDisplayTimer.get());
    pnlOnScreenIncrementDisplay->hide();
    if (!SettingsLoading) ResizeForPanel(ToolBarHeight(), hidden, true);
}

// The window shrinks or grows by the panel and the picture keeps its size;
// only a window as tall as the work area is refitted (and rebuilt).
void TfrmLumivista::ResizeForPanel(int panelHeight, bool hidden, bool above) {
    LayoutChanging = true;
    const bool refit = hidden ? WindowHeight() >= WorkAreaHeight() : WorkAreaHeight() - panelHeight < WindowHeight();
    if (refit) {
        // Growing, a picture shown at its own height keeps that height.
        const bool ownHeight = !hidden && frmDimensions->OriginalHeight && !frmDimensions->AutoHeight;
        const int savedHeight = frmDimensions->ImageHeight;
        if (ownHeight) {
            frmDimensions->ImageHeight = ImageAffichee->height();
            frmDimensions->OriginalHeight = false;
        }
        FitWindowToDimensions();
        if (ownHeight) {
            frmDimensions->ImageHeight = savedHeight;
            frmDimensions->OriginalHeight = true;
        }
        if (RebuildAllowed) RebuildCurrentPicture(PositionInImage);
    } else {
        SetClientHeight(ClientHeight() + (hidden ? -panelHeight : panelHeight));
        if (above) ImageAffichee->move(ImageAffichee->x(), ImageAffichee->y() + (hidden ? -panelHeight : panelHeight));
        LayoutClientArea();
    }
    LayoutChanging = false;
}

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

void TfrmLumivista::ToggleControlPanelAndToolbar() {
    if (CheckContextHelp("lblHelp635")) return;
    const bool fullHeightBefore = WindowHeight() == WorkAreaHeight();
    const bool rebuildAllowed = RebuildAllowed;
    RebuildAllowed = false;
    const bool show = HideControlPanel;
    if (HideToolbar == show) SetToolbarHidden(!show);
    SetControlPanelHidden(!show);
    RebuildAllowed = rebuildAllowed;
    if (fullHeightBefore || WindowHeight() == WorkAreaHeight()) RebuildCurrentPicture(PositionInImage);
}

QColor TfrmLumivista::BackgroundQColor() const {
    const Color32 pixel = Color32FromStored(std::uint32_t(BackgroundColor));
    return QColor(RedOf(pixel), GreenOf(pixel), BlueOf(pixel));
}

void TfrmLumivista::SetZoomLabel(int percent) {
    Preparation_.SetZoom(percent);
    lblZoom->setText(percent < 0 ? QString() : QStringLiteral("Zoom: ") + QString::number(percent) + QStringLiteral("%"));
}

const Bitmap32& TfrmLumivista::DisplayBuffer() const { return ImageAffichee->Bitmap(); }

}  // namespace lmv
