/*
 * Connects the picture information window with the settings, menus and display of the viewer.
 * FillImageInfo gathers the values, the window is then shown modally or only its map button is
 * pressed, and the map mode it ends with goes back through SetMapMode. SetMapMode is the one place
 * here that stores the mode and updates the menu checks. The window is made on use, so the query
 * methods must cope with its absence.
 */
#include "viewer/web/PictureInformation.h"

#include <cmath>

#include <QAction>
#include <QPushButton>
#include <QToolButton>

#include "platform/Image32View.h"
#include "shared/Is360.h"
#include "shared/ProductSiteSettings.h"
#include "viewer/menus/ViewerMenus.h"
#include "viewer/settings/ViewerServices.h"
#include "viewer/settings/ViewerSettings.h"
#include "viewer/settings/ViewerSettingsStore.h"
#include "viewer/texts/ViewerDialog.h"
#include "viewer/texts/ViewerTexts.h"
#include "viewer/texts/WebTexts.h"
#include "viewer/web/GMap_fm.h"
#include "viewer/web/ImageInfo_fm.h"
#include "viewer/web/MapModes.h"
#include "viewer/web/WebServices.h"

namespace lmv {
namespace {

// The map-mode items of the debug submenu, by mode.
const char* const kMapModeItems[] = {"mnuMapEnabledOff", "mnuMapEnabledLumivistaWindow", "mnuMapEnabledUseWebBrowser",
                                     "mnuMapEnabledForceLumivistaWindow", "mnuMapEnabledForceUseWebBrowser"};

}  // namespace

TPictureInformation::TPictureInformation(TViewerServices& services, TViewerMenus& menus, TWebServices& web)
    : services_(services), menus_(menus), web_(web) {}

// Supplies the factory for the information window, whose parent is the main window. The browser
// opener is taken now and copied into the factory; the window services are held by reference.
void TPictureInformation::MakeWindowsOnUse() {
    TWindowServices& windows = services_.Windows();
    MakeOnUse(
        windows, frmImageInfo,
        [&windows, browser = web_.BrowserOpener()] { return new TfrmImageInfo(&windows.MainWindow(), browser); },
        nullptr);
}

// A null argument means no restriction; otherwise the texts are set only if the given window is
// this one. A window not yet made is skipped.
void TPictureInformation::ApplyTexts(const QWidget* only) {
    const TWebTexts& texts = WebTextsFor(services_.Settings().Language);
    if (auto* info = frmImageInfo.IfMade(); info && (!only || info == only)) {
        info->SetTexts(texts.imageInfo, texts.mapWindow);
        info->setWindowTitle(DialogCaptionFromMenu(menus_.Action(QStringLiteral("mnuImageInfo"))->text()));
    }
}

bool TPictureInformation::AnyWindowVisible() const {
    // The map window is made at its first use, as the window around it may be.
    const QWidget* windows[] = {frmImageInfo.IfMade(), MapWindow()};
    for (const QWidget* window : windows)
        if (window && window->isVisible()) return true;
    return false;
}

QWidget* TPictureInformation::ImageInfoWindow() const { return frmImageInfo.IfMade(); }

// The map window is reached through the information window, so there is none before that one
// exists.
QWidget* TPictureInformation::MapWindow() const {
    return frmImageInfo.IfMade() ? frmImageInfo->MapWindow() : nullptr;
}

void TPictureInformation::RedrawPictureAfterDialog() {
    TDisplayServices& display = services_.Display();
    const ViewerSettings& settings = services_.Settings();
    // Without a ready display or a loaded picture there is nothing to redraw.
    if (display.DisplayReady() && !settings.ImageFileName.empty())
        display.DisplayAtPosition(settings.PositionInImage, false);
}

void TPictureInformation::EnableCommands(bool enable) { services_.Commands().EnableCommands(enable, false); }

void TPictureInformation::FillImageInfo() {
    const ViewerSettings& settings = services_.Settings();
    TDisplayServices& display = services_.Display();
    TImageInfoValues values;
    values.language = settings.Language;
    const std::filesystem::path file(settings.ImageFileName);
    values.pictureName = file.stem().string();
    values.fileName = file.filename().string();
    values.info = settings.PictureInfo;
    // The global map parameters win over the picture's.
    if (settings.GlobalMapTypeEnabled) values.info.MapType = settings.GlobalMapTypeValue;
    if (settings.GlobalZoomLevelEnabled) values.info.ZoomLevel = settings.GlobalZoomLevelValue;
    if (settings.GlobalShowMarkerEnabled) values.info.Marker = settings.GlobalShowMarkerValue;
    // Read from the picture itself, since the global parameters replace type, zoom and marker but
    // not the coordinates.
    values.coordinatesAvailable = settings.PictureInfo.ShowMap && settings.PictureInfo.CoordinatesSource != csNone;
    const TDisplayGeometry& g = display.DisplayGeometry();
    values.width = g.SourceWidth;
    values.height = g.SourceHeight;
    values.fileSize = g.PictureFileSize;
    // The number of visible widths in the scaled picture, at least 1, or -1 when it does not
    // apply. In the default rounding mode halves go to the even number: 2500 / 1000 gives 2 and
    // 3500 / 1000 gives 4.
    values.slideCount = settings.IncrementFromWidth && display.VisibleLength() > 0
                            ? std::max(1, int(std::nearbyint(double(g.ScaledLength()) / display.VisibleLength())))
                            : -1;
    values.scrollAxis = g.ScrollAxis;
    values.show360 = settings.Display360Coefficient;
    values.score360 = Coefficient360();
    values.viewerDebug = services_.Program().IsViewerDebug();
    values.mapMode = settings.MapEnabled;
    values.connection = web_.Connection();
    values.site = web_.ProductSite();
    values.mapArea = services_.WindowPlacement().DialogArea();
    values.separators = SystemNumberSeparators();
    values.bytesWord = services_.Texts().txtByteUnit.toStdString();
    frmImageInfo->SetValues(values);
}

// Shows the information window modally and takes over its map mode afterwards. The values are
// filled in first, because the state of the map button is read before the window is shown.
void TPictureInformation::mnuImageInfoClick() {
    if (services_.Menus().CheckContextHelp("lblHelp722")) return;
    FillImageInfo();
    // Remembered once, so the commands are enabled again exactly when they were disabled here.
    const bool complete = services_.Windows().IsCompleteImageVisible();
    const bool onMap = services_.Settings().MapEnabled != mmOff && !frmImageInfo->sbtGMap->isHidden() &&
                       frmImageInfo->sbtGMap->isEnabled();
    // The dialog is placed with regard to the map button if that can be used, otherwise the OK
    // button.
    services_.Dialogs().PlaceDialogOverImage(
        *frmImageInfo, onMap ? static_cast<QWidget*>(frmImageInfo->sbtGMap) : frmImageInfo->sbtOk);
    if (!complete) EnableCommands(false);
    services_.Menus().ToolButton(QStringLiteral("tlbImageInfo"))->setDown(true);
    frmImageInfo->ShowModal();
    // The mode may have changed in the window, so settings and menu are brought into line with it.
    SetMapMode(frmImageInfo->MapMode());
    services_.Menus().ToolButton(QStringLiteral("tlbImageInfo"))->setDown(false);
    if (!complete) EnableCommands(true);
    RedrawPictureAfterDialog();
}

// Goes straight to the map by pressing the window's map button, with the same fresh values and the
// same return of the mode.
void TPictureInformation::ShowImageMap() {
    FillImageInfo();
    frmImageInfo->PressMapButton();
    SetMapMode(frmImageInfo->MapMode());
}

void TPictureInformation::SetMapMode(int mode) {
    ViewerSettings& settings = services_.Settings();
    // Outside debug mode a request for mode 1 is stored as 2. The result is always 0 to 4, which
    // the table lookup below relies on.
    settings.MapEnabled = EffectiveMapMode(mode, services_.Program().IsViewerDebug());
    menus_.SetMenuChecked(QStringLiteral("mnuMapEnabled"), settings.MapEnabled != mmOff);
    menus_.SetMenuChecked(QStringLiteral("mnuMapEnabledDebug"), settings.MapEnabled != mmOff);
    menus_.SetMenuChecked(QString::fromLatin1(kMapModeItems[settings.MapEnabled]), true);
}

// The main item toggles between off and the browser; an item of the debug submenu sets the mode at
// its place in the table. An unknown item leaves the mode alone, but the settings are written in
// each case.
void TPictureInformation::mnuMapEnabledClick() {
    if (services_.Menus().CheckContextHelp("lblHelp685")) return;
    const QAction* triggered = menus_.TriggeredAction();
    const QString item = triggered ? triggered->objectName() : QString();
    if (item == QStringLiteral("mnuMapEnabled")) {
        SetMapMode(services_.Settings().MapEnabled == mmOff ? mmBrowser : mmOff);
    } else {
        for (int mode = mmOff; mode <= mmForcedBrowser; ++mode)
            if (item == QLatin1String(kMapModeItems[mode])) SetMapMode(mode);
    }
    services_.SettingsStore().WriteSettings(TSettingsWrite::ShowSubset);
}

// Closes a visible information window, as its values describe the picture being left. Accepting it
// ends the modal display, after which mnuImageInfoClick does its remaining steps.
void TPictureInformation::PictureLeft() {
    if (frmImageInfo.IsVisible()) {
        frmImageInfo->accept();
        services_.Menus().ToolButton(QStringLiteral("tlbImageInfo"))->setChecked(false);
    }
}

}  // namespace lmv
