// Sizing the main window and the picture control from the dimension
// settings and from the picture, and the display's aspect ratio.
#include <QApplication>

#include "platform/Image32View.h"
#include "shared/DesktopFunctions.h"
#include "shared/VirtualScreen_fm.h"
#include "viewer/engine/Dimensions_fm.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/texts/InfoWindows_fm.h"

namespace lmv {

void TfrmLumivista::FitWindowHeightToImage(int height) {
    if (!frmDimensions->OriginalHeight || frmDimensions->AutoHeight) return;
    LayoutChanging = true;
    height = std::max(height, 25);
    SetClientHeight(height + VisiblePanelsHeight());
    if (WindowHeight() > WorkAreaHeight()) {
        SetWindowHeight(WorkAreaHeight());
        height = ClientHeight() - VisiblePanelsHeight();
    }
    ImageAffichee->resize(ImageAffichee->width(), height);
    KeepWindowOnWorkArea();
    CentreWaitingWindow();
    QApplication::processEvents();
    LayoutChanging = false;
}

void TfrmLumivista::FitWindowWidthToImage(int width) {
    if (frmDimensions->OriginalWidth && !frmDimensions->AutoWidth) {
        LayoutChanging = true;
        width = std::max(width, 25);
        SetClientWidth(width);
        if (WindowWidth() > WorkAreaWidth()) {
            SetWindowWidth(WorkAreaWidth());
            width = ClientWidth();
        }
        ImageAffichee->setGeometry((ClientWidth() - width + 1) / 2, ImageAffichee->y(), width,
                                   ImageAffichee->height());
        KeepWindowOnWorkArea();
        CentreWaitingWindow();
        QApplication::processEvents();
        LayoutChanging = false;
    }
    PlaceControlPanel();
}

void TfrmLumivista::FitWindowToDimensions() {
    LayoutChanging = true;
    ImageAffichee->move(0, HideToolbar ? 0 : ToolBarHeight());
    // Width: the work area, or the stored width (at least the minimum client width), never wider than the work area.
    if (frmDimensions->AutoWidth) {
        SetWindowWidth(WorkAreaWidth());
    } else {
        if (!frmDimensions->OriginalWidth) SetClientWidth(std::max(frmDimensions->ImageWidth, kMinimumClientWidth));
        if (WindowWidth() > WorkAreaWidth()) SetWindowWidth(WorkAreaWidth());
    }
    // Height, unless taken from the picture: the stored height, or the work area's.
    if (!frmDimensions->OriginalHeight || frmDimensions->AutoHeight) {
        SetClientHeight(frmDimensions->ImageHeight + VisiblePanelsHeight());
        if (WindowHeight() > WorkAreaHeight() || frmDimensions->AutoHeight) {
            SetWindowHeight(WorkAreaHeight());
            ImageAffichee->resize(ImageAffichee->width(), std::max(1, ClientHeight() - VisiblePanelsHeight()));
        } else {
            ImageAffichee->resize(ImageAffichee->width(), frmDimensions->ImageHeight);
        }
    }
    // The control fills the client width, or stands centred at its own width.
    ImageAffichee->resize(ClientWidth(), ImageAffichee->height());
    if (!frmDimensions->AutoWidth) {
        const bool wasHidden = ImageAffichee->isHidden();
        ImageAffichee->show();
        ImageAffichee->Bitmap().SetSize(0, 0);
        ImageAffichee->BitmapChanged();
        if (wasHidden) ImageAffichee->hide();
        const int width = frmDimensions->ImageWidth;
        ImageAffichee->setGeometry((ClientWidth() - width + 1) / 2, ImageAffichee->y(), width, ImageAffichee->height());
    }
    LayoutClientArea();
    PlaceControlPanelEvenIfHidden();
    KeepWindowOnWorkArea();
    LayoutChanging = false;
}

// The control panel is placed even while hidden, so that it stands right when
// shown; a hidden panel stays hidden.
void TfrmLumivista::PlaceControlPanelEvenIfHidden() {
    const bool panelHidden = pnlControl->isHidden();
    pnlControl->show();
    PlaceControlPanel();
    if (panelHidden) pnlControl->hide();
}

int TfrmLumivista::VisibleLength() const {
    return DisplayGeometry().LengthOf(ImageAffichee->size());
}

double TfrmLumivista::DisplayAspectRatio(int& height, int& width) const {
    if (FullScreen) {
        const int mode = GlobalFullScreenDisplay ? DisplayModes_.AcceptedHeight() : FullScreenDisplayHeight;
        if (mode == 0) {
            height = frmVirtualScreen->GetVirtualHeight();
            width = frmVirtualScreen->GetVirtualWidth();
        } else if (mode == 1024) {
            height = 1024;
            width = 1280;
        } else {
            height = mode;
            width = mode * 4 / 3;
        }
    } else {
        const TDisplayGeometry& g = DisplayGeometry();
        height = frmDimensions->OriginalHeight
                     ? std::min(g.SourceHeight, WorkAreaHeight() + ClientHeight() - WindowHeight() - VisiblePanelsHeight())
                     : ImageAffichee->height();
        width = frmDimensions->OriginalWidth ? std::min(g.SourceWidth, WorkAreaWidth() + ClientWidth() - WindowWidth())
                                             : ImageAffichee->width();
    }
    return width > 0 ? double(height) / width : 0.0;
}

void TfrmLumivista::KeepWindowOnWorkArea() {
    const QRect frame = frameGeometry();
    const QPoint kept = KeptOnWorkArea(frame.topLeft(), frame.size(), GetWorkArea());
    if (kept != frame.topLeft()) move(kept);
}

void TfrmLumivista::CentreWaitingWindow() {
    const QPoint origin = ImageAffichee->mapToGlobal(QPoint(0, 0));
    frmWaiting->move((ImageAffichee->width() - frmWaiting->width() + 1) / 2 + origin.x(),
                     (ImageAffichee->height() - frmWaiting->height() + 1) / 2 + origin.y());
}

}  // namespace lmv
