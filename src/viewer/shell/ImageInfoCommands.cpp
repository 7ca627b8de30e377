// The picture information command, the map key and the map modes of the
// main window; the window's own logic is in ImageInfo_fm.
#include <cmath>

#include <QPushButton>
#include <QToolButton>

#include "platform/Image32View.h"
#include "shared/Is360.h"
#include "shared/ProductSiteSettings.h"
#include "viewer/engine/CompleteImage_fm.h"
#include "viewer/shell/ImageInfo_fm.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/MapModes.h"
#include "viewer/shell/ToolBarPanel.h"
#include "viewer/texts/WebTexts.h"

namespace lmv {
namespace {

// The map-mode items of the debug submenu, by mode.
const char* const kMapModeItems[] = {"mnuMapEnabledOff", "mnuMapEnabledLumivistaWindow", "mnuMapEnabledUseWebBrowser",
                                     "mnuMapEnabledForceLumivistaWindow", "mnuMapEnabledForceUseWebBrowser"};

}  // namespace

// Gathers what the information window needs in one go. Both the dialog and ShowImageMap call it
// first, so the window works from the current picture and not from values of an earlier one.
void TfrmLumivista::FillImageInfo() {
    TImageInfoValues values;
    values.language = Language;
    const std::filesystem::path file(ImageFileName);
    values.pictureName = file.stem().string();
    values.fileName = file.filename().string();
    // The overrides below are written into this member of values, so PictureInfo keeps the
    // picture's own map settings.
    values.info = PictureInfo;
    // The global map parameters win over the picture's.
    if (GlobalMapTypeEnabled) values.info.MapType = GlobalMapTypeValue;
    if (GlobalZoomLevelEnabled) values.info.ZoomLevel = GlobalZoomLevelValue;
    if (GlobalShowMarkerEnabled) values.info.Marker = GlobalShowMarkerValue;
    values.coordinatesAvailable = PictureInfo.ShowMap && PictureInfo.CoordinatesSource != csNone;
    const TDisplayGeometry& g = DisplayGeometry();
    values.width = g.SourceWidth;
    values.height = g.SourceHeight;
    values.fileSize = g.PictureFileSize;
    // Number of screenfuls, rounded to the nearest and at least 1: a scaled length of 2600 over a
    // visible length of 1000 gives 3, and 300 over 1000 gives 1 instead of 0. The value is -1 when
    // the increment doesn't follow the width or nothing is visible, which also avoids dividing by
    // zero.
    values.slideCount = IncrementFromWidth && VisibleLength() > 0
                            ? std::max(1, int(std::nearbyint(double(g.ScaledLength()) / VisibleLength())))
                            : -1;
    values.scrollAxis = g.ScrollAxis;
    values.show360 = Display360Coefficient;
    values.score360 = Coefficient360();
    values.viewerDebug = IsViewerDebug();
    values.mapMode = MapEnabled;
    values.connection = Connection();
    values.site = ProductSite();
    values.mapArea = Layout_.DialogArea();
    values.separators = SystemNumberSeparators();
    values.bytesWord = Texts().txtByteUnit.toStdString();
    frmImageInfo->SetValues(values);
}

void TfrmLumivista::mnuImageInfoClick() {
    if (CheckContextHelp("lblHelp722")) return;
    FillImageInfo();
    // Read once before the dialog, so that the later EnableCommands(true) matches the lock taken
    // here even if the other window's visibility changes meanwhile.
    const bool complete = frmCompleteImage->isVisible();
    // Asks isHidden() because the dialog isn't shown yet: isVisible() is false for a child of a
    // hidden window, even if the button itself was never hidden.
    const bool onMap = MapEnabled != mmOff && !frmImageInfo->sbtGMap->isHidden() && frmImageInfo->sbtGMap->isEnabled();
    PlaceDialogOverImage(*frmImageInfo, onMap ? static_cast<QWidget*>(frmImageInfo->sbtGMap) : frmImageInfo->sbtOk);
    if (!complete) EnableCommands(false);
    ToolBar->Button("tlbImageInfo")->setDown(true);
    frmImageInfo->ShowModal();
    // The mode can change while the window is open, so it is taken back after ShowModal returns.
    SetMapMode(frmImageInfo->MapMode());
    ToolBar->Button("tlbImageInfo")->setDown(false);
    if (!complete) EnableCommands(true);
    RedrawPictureAfterDialog();
}

void TfrmLumivista::ShowImageMap() {
    FillImageInfo();
    frmImageInfo->PressMapButton();
    SetMapMode(frmImageInfo->MapMode());
}

void TfrmLumivista::SetMapMode(int mode) {
    // The result is used below as an index into kMapModeItems, so it has to stay within that
    // table.
    MapEnabled = EffectiveMapMode(mode, IsViewerDebug());
    SetMenuChecked("mnuMapEnabled", MapEnabled != mmOff);
    SetMenuChecked("mnuMapEnabledDebug", MapEnabled != mmOff);
    SetMenuChecked(kMapModeItems[MapEnabled], true);
}

void TfrmLumivista::mnuMapEnabledClick() {
    if (CheckContextHelp("lblHelp685")) return;
    const QString item = TriggeredAction_ ? TriggeredAction_->objectName() : QString();
    // The whole name is compared, as the debug items begin with the same text. The main item is a
    // toggle: whatever mode is on goes to off, and off goes to mmBrowser.
    if (item == QStringLiteral("mnuMapEnabled")) {
        SetMapMode(MapEnabled == mmOff ? mmBrowser : mmOff);
    } else {
        // Relies on the modes being consecutive and in the order of kMapModeItems. A name not in
        // the table changes nothing.
        for (int mode = mmOff; mode <= mmForcedBrowser; ++mode)
            if (item == QLatin1String(kMapModeItems[mode])) SetMapMode(mode);
    }
    WriteParametersToRegistry(TSettingsWrite::ShowSubset);
}

}  // namespace lmv
