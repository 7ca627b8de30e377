// The services the main window provides to its concerns, where they are not
// its own methods of the same names.
#include <QAction>
#include <QToolButton>

#include "platform/Image32View.h"
#include "viewer/engine/Dimensions_fm.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/ToolBarPanel.h"

namespace lmv {

QString TfrmLumivista::MenuCaption(const char* item) const { return Action(QString::fromLatin1(item))->text(); }

QString TfrmLumivista::ToolButtonHint(const char* button) const {
    return ToolBar->Button(QString::fromLatin1(button))->toolTip();
}

QToolButton* TfrmLumivista::ToolButton(const QString& name) const { return ToolBar->Button(name); }

void TfrmLumivista::RunAfterStart(std::function<void()> task) { AfterStart.Add(std::move(task)); }

TViewGeometry TfrmLumivista::ViewGeometry() const {
    // One view: the visible length along the axis, the picture control across it.
    const QSize view = ScrollAxis == 2 ? QSize(ImageAffichee->width(), VisibleHeight)
                                       : QSize(VisibleWidth, ImageAffichee->height());
    return {ScrollAxis, ScaledLength(), VisibleLength(), view};
}

void TfrmLumivista::RunDimensionsDialog(int captureMode) {
    DimensionsDialogMode = captureMode;
    mnuSetImageDimensionsClick();
    DimensionsDialogMode = 0;
}

TDimensionValues TfrmLumivista::DimensionValues() const { return frmDimensions->Current(); }

void TfrmLumivista::RestoreDimensions(const TDimensionValues& values) {
    frmDimensions->SetValues(values);
    frmDimensions->SaveDimensions();
    FitWindowToDimensions();
    RebuildCurrentPicture(PositionInImage);
}

}  // namespace lmv
