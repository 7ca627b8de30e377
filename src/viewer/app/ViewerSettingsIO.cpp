/*
 * Carries the viewer's settings between the store, the settings object and the menus, windows and
 * parts that show them, and does the same for the parameters kept with a picture. At the start,
 * Connect has to come first; then the settings are read, ApplySettingsRead pushes them out, and
 * the window is told that the start can go on. Writing runs the other way: the window's live
 * position goes into the settings before a full set is stored. A store that could not be read is
 * marked as withheld, and both the normal write and the restart write ask for that mark before
 * touching it. For a picture, ReadImageParameters gets the values and ApplyDisplayState spreads
 * them, while the save command collects them again from the settings, the window and the
 * dimensions dialog.
 */
#include "viewer/app/ViewerSettingsIO.h"

#include <algorithm>

#include <QThread>
#include <QWidget>

#include "platform/Image32View.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "shared/DesktopFunctions.h"
#include "shared/ExifData.h"
#include "shared/FileVersionInfo.h"
#include "shared/FolderNameConv.h"
#include "shared/ProductSiteSettings.h"
#include "viewer/app/DebugMode.h"
#include "viewer/capture/Capture.h"
#include "viewer/desktop/FileAssociations.h"
#include "viewer/desktop/ViewerSound.h"
#include "viewer/display/DisplayEngine.h"
#include "viewer/display/Scrolling.h"
#include "viewer/fullscreen/FullScreenDisplayModes.h"
#include "viewer/fullscreen/FullScreenMode.h"
#include "viewer/fullscreen/FullScreen_fm.h"
#include "viewer/help/ViewerHelp.h"
#include "viewer/menus/MainMenuTable.h"
#include "viewer/menus/ViewerMenus.h"
#include "viewer/options/About_fm.h"
#include "viewer/options/DefaultValues_fm.h"
#include "viewer/options/Languages.h"
#include "viewer/options/OptionCommands.h"
#include "viewer/overview/SlideShow.h"
#include "viewer/picture/FileOpening.h"
#include "viewer/picture/PictureHistory.h"
#include "viewer/picture/PicturePreparation.h"
#include "viewer/saverlink/ScreenSaverEntry.h"
#include "viewer/saverlink/ScreenSaverLink.h"
#include "viewer/settings/RestartSettings.h"
#include "viewer/texts/ApplicationMessage_fm.h"
#include "viewer/texts/ViewerTexts.h"
#include "viewer/web/PictureInformation.h"
#include "viewer/window/Dimensions_fm.h"
#include "viewer/window/ViewerDialogs.h"
#include "viewer/window/WindowLayout.h"

namespace lmv {

// Keeps what it is given and makes the Exif object that ReadImageParameters later passes to its
// reader. Nothing is read or shown here; that waits for Connect and a first read. The settings
// come from the services, not as an argument of their own.
TViewerSettingsIO::TViewerSettingsIO(QWidget& window, TViewerServices& services, TViewerMenus& menus,
                                     TViewerDialogs& dialogs, TDebugMode& debug, TFileAssociations& fileAssociations,
                                     TFileOpening& fileOpening, TPictureHistory& history,
                                     TPicturePreparation& preparation, TDisplayEngine& engine, TScrolling& scrolling,
                                     TWindowLayout& layout, TFullScreenMode& fullScreenMode,
                                     TFullScreenDisplayModes& displayModes, TCapture& capture, TSlideShow& slideShow,
                                     TScreenSaverLink& screenSaverLink, TViewerSound& sound,
                                     TPictureInformation& pictureInformation, TViewerHelp& help, TLanguages& languages,
                                     TOptionCommands& options)
    : window_(window),
      services_(services),
      settings_(services.Settings()),
      menus_(menus),
      dialogs_(dialogs),
      debug_(debug),
      fileAssociations_(fileAssociations),
      fileOpening_(fileOpening),
      history_(history),
      preparation_(preparation),
      engine_(engine),
      scrolling_(scrolling),
      layout_(layout),
      fullScreenMode_(fullScreenMode),
      displayModes_(displayModes),
      capture_(capture),
      slideShow_(slideShow),
      screenSaverLink_(screenSaverLink),
      sound_(sound),
      pictureInformation_(pictureInformation),
      help_(help),
      languages_(languages),
      options_(options),
      Exif(std::make_unique<TExifInfo>()) {}

// Defined here, where ExifData.h is included, so that TExifInfo is a complete type when the
// unique_ptr deletes it.
TViewerSettingsIO::~TViewerSettingsIO() = default;

// Second half of the construction. It must run before ReadParametersFromRegistry, which calls back
// through windowTold_ and reaches the about window through controls_.
void TViewerSettingsIO::Connect(const TViewerSettingsIOControls& controls, TViewerSettingsIOWindow window) {
    controls_ = controls;
    windowTold_ = std::move(window);
}

const std::string& TViewerSettingsIO::ProgramName() const { return services_.Program().ProgramName(); }

// A locked position of -1 means that none is locked; ReadImageParameters sets the same value
// before each read.
void TViewerSettingsIO::UnlockPosition() { engine_.SetLockedPosition(-1); }

// Tries up to two sources in turn. A copy started for a restart first looks for settings handed to
// it; if there are none, or for an ordinary start, the store is read. If that fails too, the user
// gets a message and the start goes on with the defaults. All three ways end in the same apply
// step.
void TViewerSettingsIO::ReadParametersFromRegistry() {
    Registry registry;
    // The defaults depend on the system, so the work area and the product site address are
    // gathered before either source is tried.
    const TDefaultContext context =
        SystemDefaultContext(GetWorkArea(), ReadProductSiteSettings(registry).ProductSiteAddress);
    // The order of the two conditions matters: TakeRestartSettings is not called at all in a copy
    // that was not started for a restart.
    if (windowTold_.startedForRestart() && TakeRestartSettings(settings_, ProgramName(), context)) {
        // The session whose store could not be read goes on: the store stays as it is, as the user was told then.
        registry.WithholdWrites();
    } else if (!lmv::ReadParametersFromRegistry(settings_, registry, ProgramName(), context)) {
        // The defaults held now must not replace what the store holds, should it come back.
        registry.WithholdWrites();
        // In the language the viewer is about to take: the system's, as nothing was read.
        dialogs_.Message(ViewerTextsFor(settings_.Language).txtRegistryReadError, kMessageError, kMessageButtonOk);
    }
    // Applied whichever way the settings came, and before settingsApplied, so that the rest of the
    // start finds menus and parts already in line with them.
    ApplySettingsRead();
    // The start-up continues.
    windowTold_.settingsApplied();
}

// Pushes the whole settings object out to the menus and parts. It is mostly one-way, but a few
// values are put in order on the way: DirectDisplay is cleared under the automatic mode, a
// language out of range becomes 0, and vanished files are dropped. A new setting that has a menu
// item or a part depending on it needs its line here, or the stored value will not show after a
// start.
void TViewerSettingsIO::ApplySettingsRead() {
    // The debug switches first: several values below depend on them.
    debug_.SettingsRead();
    // IfMade gives null while the window does not exist, so applying a setting does not build a
    // window just to tell it a flag. The default values window further down is treated the same
    // way.
    if (TfrmAbout* about = controls_.frmAbout->IfMade()) about->SetScrollFlag(settings_.ScrollInAboutPanel);
    // The complete-image position items.
    menus_.SetMenuChecked(settings_.ShowPositionInCompleteImage ? "mnuShowPositionYes" : "mnuShowPositionNo", true);
    // The check follows its own setting even while the item is disabled, so the choice is still
    // there when the complete-image position is switched on again.
    menus_.SetMenuChecked("mnuShowPositionDoubleBuffer", settings_.ShowPositionDoubleBuffer);
    menus_.Action("mnuShowPositionDoubleBuffer")->setEnabled(settings_.ShowPositionInCompleteImage);
    displayModes_.ApplyDisplayModeSettings();
    // Vanished files are forgotten (the store gave full paths).
    ForgetVanishedFiles(settings_);
    capture_.ApplySettingsRead();
    // Menu checks.
    menus_.SetMenuChecked("mnuGlobalTimer", settings_.GlobalTimer);
    menus_.SetMenuChecked("mnuGlobalIncrement", settings_.GlobalIncrement);
    menus_.SetMenuChecked("mnuShow360", settings_.TitleShow360);
    menus_.SetMenuChecked("mnuBackAndForthForNon360", settings_.BackAndForthForNon360);
    // One setting drives two menu items, so both have to be checked together.
    menus_.SetMenuChecked("mnuPSGlobalSoundEnabled", settings_.PanoramaShowGlobalSoundEnabled);
    menus_.SetMenuChecked("mnuPSGlobalSound", settings_.PanoramaShowGlobalSoundEnabled);
    screenSaverLink_.SetRandomShow(settings_.RandomShow);
    screenSaverLink_.SetTitleDisplayPosition(settings_.TitleDisplay);
    menus_.SetMenuChecked("mnuAskForListName", settings_.AskForListName);
    screenSaverLink_.SetShowLogo(settings_.LogoDisplay);
    menus_.SetMenuChecked("mnuContextHelpEnabled", settings_.ContextHelp);
    if (TfrmDefaultValues* values = options_.DefaultValuesWindow().IfMade())
        values->SetContextHelpAvailable(settings_.ContextHelp);
    history_.UpdateHistoryMenu();
    fullScreenMode_.ApplySettingsRead();
    menus_.SetMenuChecked("mnuRestoreImageParameters", settings_.RestoreImageParameters);
    menus_.SetMenuChecked("mnuImagepreviewwhenloading", settings_.ImagePreview);
    menus_.SetMenuChecked("mnuSplashDisplay", settings_.SplashDisplay);
    menus_.SetMenuChecked("mnuShowWaitMessage", settings_.ShowWaitMessage);
    menus_.SetMenuChecked("mnuStartWithNoPanorama", settings_.StartWithNoPanorama);
    // The parent item is checked as soon as one of its three settings is on: with the zoom level
    // alone enabled it shows a check, with none it is clear.
    menus_.SetMenuChecked("mnuGlobalMapParameters", settings_.GlobalMapTypeEnabled ||
                                                        settings_.GlobalZoomLevelEnabled ||
                                                        settings_.GlobalShowMarkerEnabled);
    menus_.SetMenuChecked("mnuExifCoordinates", settings_.UseExifCoordinates);
    layout_.ApplyBorderStyle();
    layout_.ShowBorderOptions();
    menus_.SetMenuChecked("mnuAllowimagedragginginfullscreen", settings_.ImageDraggingInFullScreen);
    menus_.SetMenuChecked("mnuAllowDraggingWhileCompleteImageVisible",
                          settings_.ImageDraggingWhileCompleteImageVisible);
    // Direct display.
    if (settings_.AutoDirectDisplay) {
        // Automatic and fixed direct display exclude each other, and the automatic one wins: if
        // the store holds both as on, DirectDisplay is turned off in the settings as well as in
        // the menu.
        settings_.DirectDisplay = false;
        menus_.SetMenuChecked("mnuDirectDisplayAuto", true);
    } else {
        menus_.SetMenuChecked(settings_.DirectDisplay ? "mnuDirectDisplayOn" : "mnuDirectdisplayOff", true);
    }
    // The parent item stands for either kind, so it is clear only when both the automatic and the
    // fixed mode are off.
    menus_.SetMenuChecked("mnuDirectdisplay", settings_.AutoDirectDisplay || settings_.DirectDisplay);
    engine_.ShowDirectDisplayAsRead();
    // Step and timer.
    options_.ShowScrollIncrement();
    options_.SetScrollTimer(settings_.ScrollTimer);
    debug_.ApplyDebugCode(settings_.Debug);
    // The interface language (2 to 6 show the English texts); the first
    // application always runs.
    const int storedLanguage = settings_.Language > 6 ? 0 : settings_.Language;
    // 7 lies outside the range 0 to 6 that storedLanguage can have, so the language set next
    // always differs from the one held. A stored 3 is applied as 3, a stored 9 as 0. The stored
    // value must be copied out before this line overwrites it.
    settings_.Language = TLanguageCode(7);
    languages_.SetLanguage(storedLanguage);
    pictureInformation_.SetMapMode(settings_.MapEnabled);
    help_.ApplyHelpSettings();
    // Scrolling, reversal, orientation and the picture's look.
    options_.SetAutoScrollChecked(settings_.AutoScroll);
    // Must come before the direction buttons are grouped below, because that step asks scrolling_
    // whether automatic scrolling is active instead of reading the setting.
    scrolling_.SetAutoScrollActive(settings_.AutoScroll);
    menus_.SetMenuChecked("mnuFullScreenLoading", settings_.FullScreenLoading);
    static const char* const kReverseItems[] = {"mnuAutoReverseOff", "mnuAutoReverseOn", "mnuAutoReverseAuto"};
    // Values above 2 fall back to the last item: 1 checks mnuAutoReverseOn, while 5 becomes index
    // 2 and checks mnuAutoReverseAuto. The setting itself keeps its value.
    menus_.SetMenuChecked(kReverseItems[std::min<int>(settings_.AutoReverse, 2)], true);
    menus_.SetMenuChecked("mnuLinkMirrorToAutoReverse", settings_.LinkMirrorToAutoReverse);
    menus_.SetMenuChecked("mnuSynchronizeOnFrame", settings_.SynchronizeOnFrame);
    menus_.SetMenuChecked("mnuAutoScrollOff", settings_.AutoScrollOff);
    options_.SetDirectionButtonsGrouped(scrolling_.IsAutoScrollActive());
    menus_.SetMenuChecked("mnuInvertscrolldirectionkeys", settings_.ScrollDirectionKeysInverted);
    static const char* const kOrientationItems[] = {"mnuOrientationAuto", "mnuOrientationHorizontal",
                                                    "mnuOrientationVertical"};
    menus_.SetMenuChecked(kOrientationItems[std::min<int>(settings_.Orientation, 2)], true);
    preparation_.State().SettingsRead(settings_.Orientation);
    engine_.LoadDirectionGlyphs();
    options_.UpdateStretchFilterMenu();
    options_.SetMirrorAdded(settings_.AddMirror);
    options_.SetPositionDisplayMode(settings_.PositionInImageDisplay);
    slideShow_.SetIncrementFromWidth(settings_.IncrementFromWidth);
    layout_.SetBackgroundColor(settings_.BackgroundColor);
    layout_.SetControlPanelHidden(settings_.HideControlPanel);
    layout_.SetToolbarHidden(settings_.HideToolbar);
    // The clamp keeps a stored value inside the three items: -1 checks the first and 7 the last,
    // without changing the setting.
    menus_.SetMenuChecked(kControlPanelLocationItems[std::clamp(settings_.ControlPanelLocation, 0, 2)], true);
    layout_.LayoutToolbar();
    // Option items.
    menus_.SetMenuChecked("mnuAdaptWindowsTimer", settings_.AdaptWindowsTimer);
    menus_.SetMenuChecked("mnuUnloadimageforscreensaverpreview", settings_.UnloadImageForScreenSaverPreview);
    screenSaverLink_.SetAutoSelectScreenSaver(settings_.AutoSelectScreenSaver);
    screenSaverLink_.SetDisableScreenSaverMode(settings_.DisableScreenSaver);
    screenSaverLink_.SetShowLogo(settings_.LogoDisplay);
    screenSaverLink_.UpdatePanoramaShowCaption();
    static const char* const kExactItems[] = {"mnuExactAspectRatioOff", "mnuExactAspectRatioWindow",
                                              "mnuExactAspectRatioFullScreen", "mnuExactAspectRatioAlways"};
    // The parent shows whether the option is on at all, the item below it which kind is chosen. A
    // value of 2 checks the parent and mnuExactAspectRatioFullScreen; 0 clears the parent and
    // checks the Off item. The slide edges below work the same way.
    menus_.SetMenuChecked("mnuExactAspectRatioForSlideShow", settings_.ExactAspectRatio != 0);
    menus_.SetMenuChecked(kExactItems[std::clamp(settings_.ExactAspectRatio, 0, 3)], true);
    static const char* const kEdgeItems[] = {"mnuHideSlidesEdgesOff", "mnuHideSlidesEdgesWindow",
                                             "mnuHideSlidesEdgesFullScreen", "mnuHideSlidesEdgesAlways"};
    menus_.SetMenuChecked("mnuHideSlidesEdges", settings_.HideSlidesEdges != 0);
    menus_.SetMenuChecked(kEdgeItems[std::clamp(settings_.HideSlidesEdges, 0, 3)], true);
    menus_.SetMenuChecked("mnu360Coefficientdisplay", settings_.Display360Coefficient);
    sound_.ApplySoundCardSetting();
    sound_.UpdateShowSoundCaption();
    // The stored position, kept on the work area.
    window_.move(
        KeptOnWorkArea({settings_.XPosition, settings_.YPosition}, window_.frameGeometry().size(), GetWorkArea()));
    // The move above reckoned with the frame size the window had before this fitting. The new size
    // can reach past the work area, so the window is brought back onto it afterwards.
    layout_.FitWindowToDimensions();
    layout_.KeepWindowOnWorkArea();
    options_.PlaceSplash();
}

// Has a side effect besides the options it returns: the positions of the window and the splash are
// put into the settings, from where the full write takes them. It therefore has to run before the
// settings are stored or handed to a restarted copy.
TFullWriteOptions TViewerSettingsIO::PrepareFullWrite(bool deleteApplicationTitle) {
    settings_.XPosition = window_.x();
    settings_.YPosition = window_.y();
    options_.StoreSplashPosition();
    TFullWriteOptions options;
    options.version = RunningProgramVersion();
    if (deleteApplicationTitle) options.applicationTitleToDelete = window_.windowTitle().toStdString();
    return options;
}

// A partial write passes empty options and leaves the stored window position in the settings
// alone; the full set gathers both first. While writes are withheld the store is not touched and
// no error is shown.
void TViewerSettingsIO::WriteParametersToRegistry(TSettingsWrite which, bool deleteApplicationTitle) {
    Registry registry;
    const TFullWriteOptions options = which == TSettingsWrite::FullSet ? PrepareFullWrite(deleteApplicationTitle)
                                                                       : TFullWriteOptions{};
    // Withheld since the store could not be read at start, which the user was told then.
    if (!registry.WritesWithheld() &&
        !lmv::WriteParametersToRegistry(settings_, registry, ProgramName(), which, options))
        dialogs_.Message(services_.Texts().txtRegistryWriteError, kMessageError, kMessageButtonOk);
    // Done even when nothing was written or the write failed, as the caption goes by the settings
    // held now.
    screenSaverLink_.UpdatePanoramaShowCaption();
}

// Chooses between the store and a direct hand-over. The fresh Registry object asked here must know
// of a withholding set on another one during the read, so that mark has to outlast the object it
// was set on.
void TViewerSettingsIO::WriteSettingsForRestart() {
    if (!Registry().WritesWithheld()) {
        WriteParametersToRegistry(TSettingsWrite::FullSet, true);
        // Only this restart's copy may find settings handed to it.
        DiscardRestartSettings(ProgramName());
        return;
    }
    // The store was not written this session: the new copy gets the session's values another way.
    if (!HandSettingsToRestart(settings_, ProgramName(), PrepareFullWrite(true)))
        dialogs_.Message(services_.Texts().txtRegistryWriteError, kMessageError, kMessageButtonOk);
}

// Has three ends: the settings are deleted silently, an error is shown, or, in debug mode, the
// programs whose settings would be cleared are listed. Debug mode also skips the removal of the
// associations and of the screen saver entry.
void TViewerSettingsIO::ClearParametersFromRegistry() {
    // The associations go first; while one remains the settings stay.
    if (!debug_.IsViewerDebug()) {
        fileAssociations_.RemoveAllAssociations();
        RemoveScreenSaverEntry(XdgFolders::FromEnvironment(), ProgramName());
        // The removals report nothing here, so what is left is looked up afterwards. Returning at
        // this point keeps the settings whole for another attempt.
        if (fileAssociations_.AnyAssociationExists()) {
            dialogs_.Message(services_.Texts().txtAdminForReset, kMessageError, kMessageButtonOk);
            return;
        }
    }
    Registry registry;
    // The lmv:: prefix is needed: inside the class the plain name would find the member function
    // instead of the free one.
    const TResetResult result = lmv::ClearParametersFromRegistry(registry, ProgramName(), debug_.IsViewerDebug());
    if (result.deleted) return;
    if (!debug_.IsViewerDebug()) {
        dialogs_.Message(services_.Texts().txtRegistryWriteError, kMessageError, kMessageButtonOk);
        return;
    }
    // The text and the first name are separated by two returns, later names by one: programs A and
    // B give the text, two returns, A, one return, B.
    QString list = services_.Texts().txtDebugResetList + QStringLiteral("\r");
    for (const std::string& program : result.wouldClear) list += QStringLiteral("\r") + QString::fromStdString(program);
    dialogs_.Message(list, kMessageInformation, kMessageButtonOk);
}

// ---- the picture's parameters

void TViewerSettingsIO::ReadImageParameters(bool applyDisplay, bool ignoreFile) {
    // The lock of the previous picture must not carry over to this one. It is set again below only
    // if a parameter file was read and its display values are applied.
    engine_.SetLockedPosition(-1);
    const TImageParametersRead read =
        lmv::ReadImageParameters(settings_, settings_.ImageFileName, ignoreFile, settings_.PictureInfo, *Exif);
    // Without applyDisplay the display values just read are dropped: window, menus and scrolling
    // stay as they are, and the position stays unlocked.
    if (applyDisplay) {
        TImageParameters display = read.display;
        // Applying the defaults to the current picture keeps its sound.
        if (ignoreFile) {
            // The sound goes into the copy, because ApplyDisplayState overwrites both sound
            // settings with whatever it is given.
            display.SoundFilename = settings_.SoundFilename;
            display.SoundEnabled = settings_.SoundEnabled;
        }
        // Without a parameter file the mirror is set even if it equals the current setting; with
        // one, only a difference sets it.
        ApplyDisplayState(display, !read.fromFile);
        if (read.fromFile) engine_.SetLockedPosition(read.display.LockedPosition);
    }
    // Under a global sound the item is left alone, as it then does not stand for this picture's
    // own setting.
    if (!settings_.GlobalSound) menus_.SetMenuChecked("mnuSoundEnabled", settings_.SoundEnabled);
}

// Spreads a picture's values over settings, menus, window and scrolling. Where a step runs only on
// a difference, the comparison needs the old value, so the setting must not be assigned before it.
// Steps that take no value, such as ShowScrollIncrement and UpdateDisplayModeMenus, need the
// opposite: their settings are assigned first.
void TViewerSettingsIO::ApplyDisplayState(const TImageParameters& display, bool alwaysSetMirror) {
    if (alwaysSetMirror || display.AddMirror != settings_.AddMirror) options_.SetMirrorAdded(display.AddMirror);
    settings_.AutoScroll = display.AutoScroll;
    // Compared with the running state, not with the setting, which the line above has already
    // overwritten.
    if (display.AutoScroll != scrolling_.IsAutoScrollActive()) options_.SetAutoScrollChecked(display.AutoScroll);
    if (display.HideControlPanel != settings_.HideControlPanel) layout_.SetControlPanelHidden(display.HideControlPanel);
    if (display.HideToolbar != settings_.HideToolbar) layout_.SetToolbarHidden(display.HideToolbar);
    // Keeps width and height at 25 or more: a stored 0 becomes 25, a stored 640 stays.
    layout_.DimensionsDialog()->SetImageWidth(std::max(25, display.ImageWidth));
    layout_.DimensionsDialog()->SetImageHeight(std::max(25, display.ImageHeight));
    layout_.DimensionsDialog()->SetAutoWidth(display.AutoWidth);
    layout_.DimensionsDialog()->SetAutoHeight(display.AutoHeight);
    layout_.DimensionsDialog()->SetOriginalWidth(display.OriginalWidth);
    layout_.DimensionsDialog()->SetOriginalHeight(display.OriginalHeight);
    // While the full-screen window is visible the picture starts at 0 whatever was stored; a
    // stored 480 counts only outside full screen.
    settings_.PositionInImage = fullScreenMode_.Window()->isVisible() ? 0 : display.PositionInImage;
    settings_.ScrollIncrement = display.ScrollIncrement;
    settings_.FullScreenLoading = display.FullScreenLoading;
    menus_.SetMenuChecked("mnuFullScreenLoading", settings_.FullScreenLoading);
    settings_.AutoReverse = display.AutoReverse;
    settings_.FullScreenDisplayHeight = display.FullScreenDisplayHeight;
    settings_.FullScreenDisplayDepth = display.FullScreenDisplayDepth;
    displayModes_.UpdateDisplayModeMenus(false);
    static const char* const kReverseItems[] = {"mnuAutoReverseOff", "mnuAutoReverseOn", "mnuAutoReverseAuto"};
    menus_.SetMenuChecked(kReverseItems[std::min<int>(settings_.AutoReverse, 2)], true);
    options_.ShowReversalStops(scrolling_.AutoReverseInForce());
    options_.ShowScrollIncrement();
    settings_.ReverseDelay = display.ReverseDelay;
    options_.SetScrollTimer(display.ScrollTimer);
    settings_.ScrollDirection = display.ScrollDirection;
    if (scrolling_.IsAutoScrollActive()) options_.SetDirectionButtonsGrouped(true);
    settings_.SynchronizeOnFrame = display.SynchronizeOnFrame;
    menus_.SetMenuChecked("mnuSynchronizeOnFrame", settings_.SynchronizeOnFrame);
    slideShow_.SetIncrementFromWidth(display.IncrementFromWidth);
    if (display.PosInImageDisplay != settings_.PositionInImageDisplay)
        options_.SetPositionDisplayMode(display.PosInImageDisplay);
    if (display.Orientation != settings_.Orientation) {
        settings_.Orientation = display.Orientation;
        static const char* const kItems[] = {"mnuOrientationAuto", "mnuOrientationHorizontal",
                                             "mnuOrientationVertical"};
        menus_.SetMenuChecked(kItems[std::min<int>(settings_.Orientation, 2)], true);
    }
    if (display.StretchFilter != settings_.StretchFilter) {
        settings_.StretchFilter = display.StretchFilter;
        options_.UpdateStretchFilterMenu();
    }
    layout_.SetBackgroundColor(display.BgColor);
    settings_.SoundFilename = display.SoundFilename;
    settings_.SoundEnabled = display.SoundEnabled;
    // The size has to be settled before the placing below, which centres the window or keeps it on
    // the work area by its frame size.
    layout_.FitWindowToDimensions();
    // One centred coordinate is enough to centre the window both ways; a number stored for the
    // other one is then ignored.
    const bool centred = display.XPosition == kCentredPosition || display.YPosition == kCentredPosition;
    if (centred)
        layout_.CentreWindow();
    else
        window_.move(
            KeptOnWorkArea({display.XPosition, display.YPosition}, window_.frameGeometry().size(), GetWorkArea()));
    fullScreenMode_.WindowPlacedForPicture(centred);
}

// Starts from the settings and then replaces position and dimensions with what the window and the
// dialog hold now. The position is always the window's actual one, so a picture that was opened
// centred is saved with plain coordinates. Errors are not shown here but returned for the caller
// to report.
TParameterSave TViewerSettingsIO::WriteImageParametersOfPicture() {
    TImageParameters display = ImageParametersFromSettings(settings_);
    display.XPosition = window_.x();
    display.YPosition = window_.y();
    display.ImageWidth = layout_.DimensionsDialog()->ImageWidth;
    display.ImageHeight = layout_.DimensionsDialog()->ImageHeight;
    display.AutoWidth = layout_.DimensionsDialog()->AutoWidth;
    display.AutoHeight = layout_.DimensionsDialog()->AutoHeight;
    display.OriginalWidth = layout_.DimensionsDialog()->OriginalWidth;
    display.OriginalHeight = layout_.DimensionsDialog()->OriginalHeight;
    return WritePictureParameters(settings_.ImageFileName, display);
}

// Saves the parameters with scrolling paused and the display suspended, and undoes both at the end
// whatever the result. A help request or a picture that is gone ends the command before anything
// is paused.
void TViewerSettingsIO::mnuSaveparametersClick() {
    if (help_.CheckContextHelp("lblHelp425")) return;
    if (fileOpening_.ReportGonePicture()) return;
    // Remembered now, so that the end resumes scrolling only if it was running before.
    const bool scrolling = scrolling_.IsAutoScrollActive();
    if (scrolling) engine_.PauseScrolling();
    // The saving notice over the picture.
    engine_.SetSuspended(true);
    (*controls_.frmApplicationMessage)->ShowOver(*controls_.ImageAffichee, services_.Texts().txtSavingParameters);
    const TParameterSave saved = WriteImageParametersOfPicture();
    // Holds the notice for one second so that it can be read after a quick save. This blocks the
    // calling thread; a failed save skips it, as its own message follows at once.
    if (saved == TParameterSave::Saved) QThread::msleep(1000);
    (*controls_.frmApplicationMessage)->HideMessage();
    // Both cases concern the parameter file, so its shortened name is shown and filled into the
    // text chosen below.
    if (saved == TParameterSave::NotAParameterFile || saved == TParameterSave::LinkOfAnotherUser) {
        const QString shown =
            QString::fromStdString(CompressFolderName(GetParameterFileName(settings_.ImageFileName), true));
        const QString& text = saved == TParameterSave::LinkOfAnotherUser
                                  ? services_.Texts().txtSaveParametersLinkOfAnotherUser
                                  : services_.Texts().txtSaveParametersNotAFile;
        dialogs_.Message(text.arg(shown), kMessageError, kMessageButtonOk);
    } else if (saved == TParameterSave::PictureMissing) {
        // Here the picture itself is missing, so its own name is shown, not that of the parameter
        // file.
        const QString shown = QString::fromStdString(CompressFolderName(settings_.ImageFileName, true));
        dialogs_.Message(services_.Texts().txtFile + shown + services_.Texts().txtNotFound, kMessageWarning,
                         kMessageButtonCancel);
    } else if (saved == TParameterSave::Failed) {
        dialogs_.Message(services_.Texts().txtSaveParametersError, kMessageError, kMessageButtonOk);
    }
    // Lifted only after the messages are closed, and before the redraw and the scrolling that
    // follow.
    engine_.SetSuspended(false);
    if (settings_.DirectDisplay) engine_.DisplayAtPosition(settings_.PositionInImage, false);
    if (scrolling) engine_.ResumeScrolling();
}

}  // namespace lmv
