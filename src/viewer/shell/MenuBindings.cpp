// Which handler each menu item and tool button runs.
#include <QCheckBox>
#include <QToolButton>

#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/MainMenuTable.h"
#include "viewer/shell/ToolBarPanel.h"

namespace lmv {

// Items whose handler needs no argument go into MenuHandlers_ as a name and a member pointer;
// items that stand for a number are connected directly, with a lambda that passes the number on.
// The menu actions have to exist before this runs, because Action is asked for them by name here.
// Run it once per set of actions: a lambda connection cannot be made unique, so a second run would
// make a click on a directly connected item call its handler twice.
void TfrmLumivista::BindMenuHandlers() {
    // The assignment replaces the whole table, so entries added with insert have to come after it.
    // The keys must match the menu items' names letter for letter, including their mixed case, and
    // a handler's name is no guide to its key: MnuExitAndResetParameters runs mnuRegistryClick,
    // and mnuDirectdisplayOff runs mnuDirectDisplayOffClick.
    MenuHandlers_ = {
        {"MnuLoadimage", &TfrmLumivista::MnuLoadimageClick},
        {"MnuDiscardimage", &TfrmLumivista::MnuDiscardimageClick},
        {"mnuRefreshimage", &TfrmLumivista::mnuRefreshimageClick},
        {"mnuApplydefaultparameters", &TfrmLumivista::mnuApplydefaultparametersClick},
        {"mnuRestoreImageParameters", &TfrmLumivista::mnuRestoreImageParametersClick},
        {"mnuUnloadimageforscreensaverpreview", &TfrmLumivista::mnuUnloadimageforscreensaverpreviewClick},
        {"mnu360Coefficientdisplay", &TfrmLumivista::mnu360CoefficientdisplayClick},
        {"mnuSaveparameters", &TfrmLumivista::mnuSaveparametersClick},
        {"mnuUpdateLmvInfo", &TfrmLumivista::mnuUpdateLmvInfoClick},
        {"MnuExit", &TfrmLumivista::MnuExitClick},
        {"mnuEnglish", &TfrmLumivista::mnuEnglishClick},
        {"mnuFrancais", &TfrmLumivista::mnuFrancaisClick},
        {"mnuImagepreviewwhenloading", &TfrmLumivista::mnuImagepreviewwhenloadingClick},
        {"mnuSplashDisplay", &TfrmLumivista::mnuSplashDisplayClick},
        {"mnuStartWithNoPanorama", &TfrmLumivista::mnuStartWithNoPanoramaClick},
        {"mnuShowWaitMessage", &TfrmLumivista::mnuShowWaitMessageClick},
        {"MnuExitAndResetParameters", &TfrmLumivista::mnuRegistryClick},
        {"mnuViewerDebugEnabled", &TfrmLumivista::mnuViewerDebugEnabledClick},
        {"mnuScreenSaverDebugEnabled", &TfrmLumivista::mnuScreenSaverDebugEnabledClick},
        {"mnuLmvInfoDebugEnabled", &TfrmLumivista::mnuLmvInfoDebugEnabledClick},
        {"mnuDisplaySpeedBuffer", &TfrmLumivista::mnuDisplaySpeedBufferClick},
        {"mnuCancelDebug", &TfrmLumivista::mnuCancelDebugClick},
        {"mnuWebmasterMode", &TfrmLumivista::mnuWebmasterModeClick},
        {"mnuUseScreensaverInViewerFolder", &TfrmLumivista::mnuUseScreensaverInViewerFolderClick},
        {"mnuGlobalTimer", &TfrmLumivista::mnuGlobalTimerClick},
        {"mnuGlobalIncrement", &TfrmLumivista::mnuGlobalIncrementClick},
        {"mnuStillimagedisplayduration", &TfrmLumivista::mnuStillimagedisplaydurationClick},
        {"mnuDebugScreenSaverDisableInterval", &TfrmLumivista::mnuDebugScreenSaverDisableIntervalClick},
        {"mnuExifCoordinates", &TfrmLumivista::mnuExifCoordinatesClick},
        {"mnuTitle", &TfrmLumivista::mnuTitleClick},
        {"mnuDefaultValues", &TfrmLumivista::mnuDefaultValuesClick},
        {"mnuLogo", &TfrmLumivista::mnuLogoClick},
        {"mnuGlobalMapParameters", &TfrmLumivista::mnuGlobalMapParametersClick},
        {"MnuClearHistory", &TfrmLumivista::MnuClearHistoryClick},
        {"mnuOrientationAuto", &TfrmLumivista::mnuOrientationAutoClick},
        {"mnuOrientationHorizontal", &TfrmLumivista::mnuOrientationHorizontalClick},
        {"mnuOrientationVertical", &TfrmLumivista::mnuOrientationVerticalClick},
        {"mnuAddmirrorimage", &TfrmLumivista::mnuAddmirrorimageClick},
        {"mnuRemoveMirrorImage", &TfrmLumivista::mnuRemoveMirrorImageClick},
        {"mnuStretchFilterNearest", &TfrmLumivista::mnuStretchFilterNearestClick},
        {"mnuStretchFilterDraft", &TfrmLumivista::mnuStretchFilterDraftClick},
        {"mnuStretchFilterLinear", &TfrmLumivista::mnuStretchFilterLinearClick},
        {"mnuStretchFilterCosine", &TfrmLumivista::mnuStretchFilterCosineClick},
        {"mnuStretchFilterSpline", &TfrmLumivista::mnuStretchFilterSplineClick},
        {"mnuStretchFilterLanczos", &TfrmLumivista::mnuStretchFilterLanczosClick},
        {"mnuStretchFilterMitchell", &TfrmLumivista::mnuStretchFilterMitchellClick},
        {"mnuStretchFilterGlobal", &TfrmLumivista::mnuStretchFilterGlobalClick},
        {"mnuAutoReverseAuto", &TfrmLumivista::mnuAutoReverseAutoClick},
        {"mnuAutoReverseOff", &TfrmLumivista::mnuAutoReverseOffClick},
        {"mnuAutoReverseOn", &TfrmLumivista::mnuAutoReverseOnClick},
        {"mnuDirectDisplayAuto", &TfrmLumivista::mnuDirectDisplayAutoClick},
        {"mnuDirectdisplayOff", &TfrmLumivista::mnuDirectDisplayOffClick},
        {"mnuDirectDisplayOn", &TfrmLumivista::MnuDirectDisplayOnClick},
        {"mnuFullScreen", &TfrmLumivista::mnuFullScreenClick},
        {"mnuFullScreenLoading", &TfrmLumivista::mnuFullScreenLoadingClick},
        {"mnuGlobal", &TfrmLumivista::mnuGlobalClick},
        {"mnuDisplayFrequencySettings", &TfrmLumivista::mnuDisplayFrequencySettingsClick},
        {"mnuCompleteImage", &TfrmLumivista::mnuCompleteImageClick},
        {"mnuShowPositionNo", &TfrmLumivista::mnuShowPositionNoClick},
        {"mnuShowPositionYes", &TfrmLumivista::mnuShowPositionYesClick},
        {"mnuShowPositionDoubleBuffer", &TfrmLumivista::mnuShowPositionDoubleBufferClick},
        {"mnuSlideShow", &TfrmLumivista::mnuSlideShowClick},
        {"mnuIncrementfromImageWidth", &TfrmLumivista::mnuIncrementfromImageWidthClick},
        {"mnuAutoScrollOff", &TfrmLumivista::mnuAutoScrollOffClick},
        {"mnuInvertscrolldirectionkeys", &TfrmLumivista::mnuInvertscrolldirectionkeysClick},
        {"mnuDisplayPositionInImageNone", &TfrmLumivista::mnuDisplayPositionInImageNoneClick},
        {"mnuDisplayPositionInImagePixels", &TfrmLumivista::mnuDisplayPositionInImagePixelsClick},
        {"mnuDisplayPositionInImageFrame", &TfrmLumivista::mnuDisplayPositionInImageFrameClick},
        {"mnuSynchronizeOnFrame", &TfrmLumivista::mnuSynchronizeOnFrameClick},
        {"mnuAdaptWindowsTimer", &TfrmLumivista::mnuAdaptWindowsTimerClick},
        {"mnuAllowimagedragginginfullscreen", &TfrmLumivista::mnuAllowimagedragginginfullscreenClick},
        {"mnuNoBorders", &TfrmLumivista::mnuNoBordersClick},
        {"mnuAllowDragToResize", &TfrmLumivista::mnuAllowDragToResizeClick},
        {"mnuAllowDraggingWhileCompleteImageVisible", &TfrmLumivista::mnuAllowDraggingWhileCompleteImageVisibleClick},
        {"mnuLinkMirrorToAutoReverse", &TfrmLumivista::mnuLinkMirrorToAutoReverseClick},
        {"mnuReverseDelay", &TfrmLumivista::mnuReverseDelayClick},
        {"mnuBackgroundcolor", &TfrmLumivista::mnuBackgroundcolorClick},
        {"mnuCaptureMultipleImages", &TfrmLumivista::mnuCaptureMultipleImagesClick},
        {"mnuMakeAviFile", &TfrmLumivista::mnuMakeAviFileClick},
        {"MnuAbout", &TfrmLumivista::MnuAboutClick},
        {"mnuVersionHistory", &TfrmLumivista::mnuVersionHistoryClick},
        {"mnuFileAssociations", &TfrmLumivista::mnuFileAssociationsClick},
        {"mnuVirtualScreen", &TfrmLumivista::mnuVirtualScreenClick},
        {"mnuHideControlPanel", &TfrmLumivista::mnuHideControlPanelClick},
        {"mnuShowControlPanel", &TfrmLumivista::mnuShowControlPanelClick},
        {"mnuHideToolbar", &TfrmLumivista::mnuHideToolbarClick},
        {"mnuShowToolbar", &TfrmLumivista::mnuShowToolbarClick},
        {"mnuDesktopCenter", &TfrmLumivista::mnuDesktopCenterClick},
        {"mnuTopLeft", &TfrmLumivista::mnuTopLeftClick},
        {"mnuTopRight", &TfrmLumivista::mnuTopRightClick},
        {"mnuBottomLeft", &TfrmLumivista::mnuBottomLeftClick},
        {"mnuBottomRight", &TfrmLumivista::mnuBottomRightClick},
        {"mnuFitToScreen", &TfrmLumivista::mnuFitToScreenClick},
        {"mnuSetimagedimensions", &TfrmLumivista::mnuSetImageDimensionsClick},
        {"mnuGlobalsound", &TfrmLumivista::mnuGlobalsoundClick},
        {"mnuSoundFilename", &TfrmLumivista::mnuSoundFilenameClick},
        {"mnuRemovesoundfilename", &TfrmLumivista::mnuRemovesoundfilenameClick},
        {"mnuSoundEnabled", &TfrmLumivista::mnuSoundEnabledClick},
        {"mnuSoundCardAutoDetect", &TfrmLumivista::mnuSoundCardAutoDetectClick},
        {"mnuSoundCardOff", &TfrmLumivista::mnuSoundCardOffClick},
        {"mnuSoundCardOn", &TfrmLumivista::mnuSoundCardOnClick},
        {"mnuPSGlobalSoundEnabled", &TfrmLumivista::mnuPSGlobalSoundEnabledClick},
        {"mnuPSSoundFilename", &TfrmLumivista::mnuPSSoundFilenameClick},
        {"mnuPSRemoveSoundFilename", &TfrmLumivista::mnuPSRemoveSoundFilenameClick},
        {"mnuImageInfo", &TfrmLumivista::mnuImageInfoClick},
        {"mnuSearchforimage", &TfrmLumivista::mnuSearchforimageClick},
        {"mnuNetworkSettings", &TfrmLumivista::mnuNetworkSettingsClick},
        {"mnuCheckNewVersion", &TfrmLumivista::mnuCheckNewVersionClick},
        {"mnuHomepage", &TfrmLumivista::mnuHomepageClick},
        {"mnuCheckWebForUpdate", &TfrmLumivista::mnuCheckWebForUpdateClick},
        {"mnuExportToScreenSaver", &TfrmLumivista::mnuExportToScreenSaverClick},
        {"mnuConfigureScreenSaver", &TfrmLumivista::mnuConfigureScreenSaverClick},
        {"mnuPreviewScreenSaver", &TfrmLumivista::mnuPreviewScreenSaverClick},
        {"mnuAutoselectScreenSaver", &TfrmLumivista::mnuAutoselectScreenSaverClick},
        {"mnuPanoramaShow", &TfrmLumivista::mnuPanoramaShowClick},
        {"mnuSelectImageList", &TfrmLumivista::mnuSelectImageListClick},
        {"mnuShow360", &TfrmLumivista::mnuShow360Click},
        {"mnuBackAndForthForNon360", &TfrmLumivista::mnuBackAndForthForNon360Click},
        {"mnuRunInALoop", &TfrmLumivista::mnuRunInALoopClick},
        {"mnuAskForListName", &TfrmLumivista::mnuAskForListNameClick},
    };
    // All six map items run one handler, and the call passes it nothing that tells which item was
    // chosen. A new map item needs its name in this list to reach that handler.
    for (const char* item : {"mnuMapEnabled", "mnuMapEnabledOff", "mnuMapEnabledLumivistaWindow",
                             "mnuMapEnabledUseWebBrowser", "mnuMapEnabledForceLumivistaWindow",
                             "mnuMapEnabledForceUseWebBrowser"})
        MenuHandlers_.insert(QString::fromLatin1(item), &TfrmLumivista::mnuMapEnabledClick);
    // The item names count from 1 and the same number goes to the file handler: n = 3 connects
    // mnuFile3 to mnuFileClick(3). The lambda copies n, since the loop variable is gone by the
    // time an item is clicked. Passing this as the context object makes Qt drop the connection
    // when the window is destroyed.
    for (int n = 1; n <= 10; ++n)
        connect(Action(QStringLiteral("mnuFile%1").arg(n)), &QAction::triggered, this, [this, n] { FileOpening_.mnuFileClick(n); });
    // The four items of each slide option carry their value.
    const char* const exactItems[] = {"mnuExactAspectRatioOff", "mnuExactAspectRatioWindow",
                                      "mnuExactAspectRatioFullScreen", "mnuExactAspectRatioAlways"};
    // Entry for entry the same order as exactItems, because the loop at the end uses one index for
    // both arrays: index 2 is the FullScreen item in each.
    const char* const edgeItems[] = {"mnuHideSlidesEdgesOff", "mnuHideSlidesEdgesWindow",
                                     "mnuHideSlidesEdgesFullScreen", "mnuHideSlidesEdgesAlways"};
    // These three stand for the modes 1 to 3, not 0 to 2, so the loop that connects them subtracts
    // one to find the name.
    const char* const disableItems[] = {"mnuDisableScreenSaverPanoramaShow",
                                        "mnuDisableScreenSaverPanoramaShowFullScreen", "mnuDisableScreenSaverAlways"};
    // The index is the position handed to mnuTitleDisplayClick: 0 is mnuTitleDisplayNone, 4 is
    // mnuTitleDisplayBottomLeft and 7 is mnuTitleDisplay4Corners. Reordering the names for looks
    // would change what the items do.
    const char* const titleItems[] = {"mnuTitleDisplayNone",        "mnuTitleDisplayTopLeft",
                                      "mnuTitleDisplayTopCenter",   "mnuTitleDisplayTopRight",
                                      "mnuTitleDisplayBottomLeft",  "mnuTitleDisplayBottomCenter",
                                      "mnuTitleDisplayBottomRight", "mnuTitleDisplay4Corners"};
    // The bound 8 is the length of titleItems written out; a name added to the array stays
    // unconnected until the bound grows, and a name removed makes the loop read past its end.
    for (int position = 0; position < 8; ++position)
        connect(Action(titleItems[position]), &QAction::triggered, this,
                [this, position] { mnuTitleDisplayClick(position); });
    // Again the place in the array is the value: mnuRandomSequential is entry 2 and calls
    // mnuRandomClick(2).
    const char* const randomItems[] = {"mnuRandomNo", "mnuRandomYes", "mnuRandomSequential"};
    for (int value = 0; value < 3; ++value)
        connect(Action(randomItems[value]), &QAction::triggered, this, [this, value] { mnuRandomClick(value); });
    // Mode 1 takes disableItems[0] and mode 3 takes disableItems[2], which is
    // mnuDisableScreenSaverAlways. No item in this list passes mode 0.
    for (int mode = 1; mode <= 3; ++mode)
        connect(Action(disableItems[mode - 1]), &QAction::triggered, this,
                [this, mode] { mnuDisableScreenSaverClick(mode); });
    // The items of the mode menus carry their mode.
    const std::pair<const char*, int> internetItems[] = {
        {"mnuInternetConnectionNone", 0}, {"mnuInternetConnectionNoLumivistaWebsite", 2}, {"mnuInternetConnectionAll", 1}};
    // The modes are written beside the names because they do not follow the order of the list: the
    // second item passes 2 and the third passes 1. Capturing mode, a structured binding, in a
    // lambda is standard only from C++20 on; the copy also outlives the local array it came from.
    for (const auto& [name, mode] : internetItems)
        connect(Action(name), &QAction::triggered, this, [this, mode] { ChooseInternetConnectionMode(mode); });
    // The order gives the mode: Undefined is 0, Off 1, Final 2 and Beta 3.
    const char* const signalItems[] = {"mnuSignalNewVersionUndefined", "mnuSignalNewVersionOff",
                                       "mnuSignalNewVersionFinal", "mnuSignalNewVersionBeta"};
    for (int mode = 0; mode < 4; ++mode)
        connect(Action(signalItems[mode]), &QAction::triggered, this, [this, mode] { mnuSignalNewVersionClick(mode); });
    // The names come from kControlPanelLocationItems, whose first three entries must stay in the
    // order of the location numbers. The choice goes straight to Layout_ and not through a click
    // handler of the window.
    for (int location = 0; location < 3; ++location)
        connect(Action(kControlPanelLocationItems[location]), &QAction::triggered, this,
                [this, location] { Layout_.SetControlPanelLocation(location); });
    // One pass per value wires one item of each option, so value 3 connects both items whose names
    // end in Always. The bound holds for both arrays; an option with more choices needs a loop of
    // its own.
    for (int value = 0; value < 4; ++value) {
        connect(Action(exactItems[value]), &QAction::triggered, this,
                [this, value] { SlideShow_.mnuExactAspectRatioClick(value); });
        connect(Action(edgeItems[value]), &QAction::triggered, this,
                [this, value] { SlideShow_.mnuHideSlidesEdgesClick(value); });
    }
}

// Makes the panel and ties its buttons to the window's handlers. With the exception of tlbMirror,
// a button runs the same handler as a menu item, so a change to that handler shows in both places.
// ClientArea has to be set first, since the panel is created inside it.
void TfrmLumivista::BuildToolBar() {
    ToolBar = new TToolBarPanel(ClientArea);
    // The pairs hold plain member pointers, so a handler listed here must return nothing and take
    // no argument. The string is the name the panel knows the button by.
    const std::pair<const char*, void (TfrmLumivista::*)()> buttons[] = {
        {"tlbOpen", &TfrmLumivista::MnuLoadimageClick},
        {"tlbCompleteImage", &TfrmLumivista::mnuCompleteImageClick},
        {"tlbMirror", &TfrmLumivista::tlbMirrorClick},
        {"tlbFullScreen", &TfrmLumivista::mnuFullScreenClick},
        {"tlbSoundEnabled", &TfrmLumivista::mnuSoundEnabledClick},
        {"tlbImageInfo", &TfrmLumivista::mnuImageInfoClick},
        {"tlbShow", &TfrmLumivista::mnuPanoramaShowClick},
        {"tlbCenter", &TfrmLumivista::mnuDesktopCenterClick},
        {"tlbTopLeft", &TfrmLumivista::mnuTopLeftClick},
        {"tlbTopRight", &TfrmLumivista::mnuTopRightClick},
        {"tlbBottomLeft", &TfrmLumivista::mnuBottomLeftClick},
        {"tlbBottomRight", &TfrmLumivista::mnuBottomRightClick},
        {"tlbFitToScreen", &TfrmLumivista::mnuFitToScreenClick},
        {"tlbDimIm", &TfrmLumivista::mnuSetImageDimensionsClick},
    };
    for (const auto& [name, handler] : buttons) {
        // The click lambda may keep this pointer: the button is the sender, and Qt drops the
        // connection when the sender is destroyed, so the lambda never runs with a dead button.
        QToolButton* button = ToolBar->Button(QString::fromLatin1(name));
        // Qt flips a checkable button before it emits clicked, so the lambda flips it back and
        // then runs the handler. A raised button is down when the lambda starts, is raised again,
        // and ends down only if the handler sets it so. When the handler declines, the button
        // keeps its old look. setChecked emits toggled, not clicked, so this does not call itself.
        connect(button, &QToolButton::clicked, this, [this, button, handler] {
            // A checkable button shows what the handler decides, not the click.
            if (button->isCheckable()) button->setChecked(!button->isChecked());
            (this->*handler)();
        });
    }
}

void TfrmLumivista::MnuExitClick() {
    // In context-help mode the click is used up by the help and the window stays open. close()
    // sends a close event first, so closeEvent can still refuse.
    if (!CheckContextHelp("lblHelp440")) close();
}

}  // namespace lmv
