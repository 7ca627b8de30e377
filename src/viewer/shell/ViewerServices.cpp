// The services the main window provides to its concerns, where they are not
// its own methods of the same names.
#include <QAction>
#include <QLabel>
#include <QToolButton>

#include "platform/Image32View.h"
#include "shared/DesktopFunctions.h"
#include "viewer/engine/Dimensions_fm.h"
#include "viewer/help/Help_fm.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/ToolBarPanel.h"
#include "viewer/texts/InfoWindows_fm.h"

namespace lmv {

QString TfrmLumivista::MenuCaption(const char* item) const { return Action(QString::fromLatin1(item))->text(); }

QString TfrmLumivista::ToolButtonHint(const char* button) const {
    return ToolBar->Button(QString::fromLatin1(button))->toolTip();
}

QToolButton* TfrmLumivista::ToolButton(const QString& name) const { return ToolBar->Button(name); }

void TfrmLumivista::RunAfterStart(std::function<void()> task) { AfterStart.Add(std::move(task)); }

QSize TfrmLumivista::PictureControlSize() const { return ImageAffichee->size(); }

void TfrmLumivista::RunDimensionsDialog(int captureMode) {
    DimensionsDialogMode = captureMode;
    mnuSetImageDimensionsClick();
    DimensionsDialogMode = 0;
}

TDimensionValues TfrmLumivista::DimensionValues() const { return frmDimensions->Current(); }

QString TfrmLumivista::WaitText() const { return frmWaiting->WaitText(); }

void TfrmLumivista::ShowSlideIncrement() { lblScrollIncrement->setText(QString::number(VisibleLength())); }

QWidget& TfrmLumivista::ImageControl() { return *ImageAffichee; }

void TfrmLumivista::ReturnScrollPanel() {
    pnlScroll->setParent(pnlControl);
    pnlScroll->move(pnlScroll->x(), 1);
    pnlScroll->show();
    PlaceControlPanel();
}

void TfrmLumivista::ReturnImageControl() {
    ImageAffichee->setParent(ClientArea);
    ImageAffichee->setVisible(!DirectDisplay);
}

void TfrmLumivista::PlaceImageControl(const QRect& geometry) {
    ImageAffichee->setGeometry(geometry);
    ImageAffichee->move((ClientWidth() - ImageAffichee->width() + 1) / 2, ImageAffichee->y());
}

void TfrmLumivista::CentreWindow() {
    move((WorkAreaWidth() - WindowWidth() + 1) / 2 + WorkAreaLeft(),
         (WorkAreaHeight() - WindowHeight() + 1) / 2 + WorkAreaTop());
}

std::optional<QPoint> TfrmLumivista::HelpWindowPlace() const {
    if (!frmHelp.IsVisible()) return std::nullopt;
    return frmHelp->pos();
}

void TfrmLumivista::MoveHelpWindow(QPoint place) { frmHelp->move(place); }

void TfrmLumivista::RestoreDimensions(const TDimensionValues& values) {
    frmDimensions->SetValues(values);
    frmDimensions->SaveDimensions();
    FitWindowToDimensions();
    RebuildCurrentPicture(PositionInImage);
}

}  // namespace lmv
