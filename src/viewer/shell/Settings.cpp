// The main window's side of its settings and of the picture parameter
// files: reading at start and applying what was read, the two write modes,
// the reset, and the display state of a picture.
#include <QCheckBox>
#include <QLocale>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QToolButton>

#include "platform/Image32View.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "shared/DesktopFunctions.h"
#include "shared/ExifData.h"
#include "shared/FolderNameConv.h"
#include "shared/FileVersionInfo.h"
#include "shared/VirtualScreen_fm.h"
#include "viewer/engine/Dimensions_fm.h"
#include "viewer/engine/FullScreen_fm.h"
#include "viewer/engine/PositionBar.h"
#include "viewer/engine/ViewerThreads.h"
#include "viewer/shell/Lumivista_fm.h"
#include "viewer/shell/MainMenuTable.h"
#include "shared/ProductSiteSettings.h"
#include "viewer/shell/ToolBarPanel.h"
#include "viewer/shell/RestartSettings.h"
#include "viewer/shell/ScreenSaverEntry.h"
#include "viewer/shell/ViewerSettingsStore.h"
#include "viewer/texts/DefaultValues_fm.h"
#include "viewer/texts/InfoWindows_fm.h"

namespace lmv {

// Fills Settings_ from one of three sources, in this order: what a restart handed over, the
// registry, or the defaults if the registry cannot be read. Whatever the source, the values are
// then applied to the window before the start-up goes on.
void TfrmLumivista::ReadParametersFromRegistry() {
    Registry registry;
    const TDefaultContext context =
        SystemDefaultContext(GetWorkArea(), ReadProductSiteSettings(registry).ProductSiteAddress);
    // Only a viewer started for a restart looks for handed-over settings; if it cannot take them,
    // the normal read follows. Withholding writes outlasts the local Registry object:
    // WriteParametersToRegistry and WriteSettingsForRestart ask new objects about it.
    if (StartedForRestart() && TakeRestartSettings(Settings_, ProgramName_, context)) {
        // The session whose store could not be read goes on: the store stays as it is, as the user was told then.
        registry.WithholdWrites();
    } else if (!lmv::ReadParametersFromRegistry(Settings_, registry, ProgramName_, context)) {
        // The defaults held now must not replace what the store holds, should it come back.
        registry.WithholdWrites();
        // In the language the viewer is about to take: the system's, as nothing was read.
        Dialogs_.Message(ViewerTextsFor(Settings_.Language).txtRegistryReadError, kMessageError, kMessageButtonOk);
    }
    ApplySettingsRead();
    // The start-up continues.
    RunStartupSequence();
}

// Carries the settings just read into the menus, panels, threads and helper objects. The order
// counts in places: the debug switches come first, and the window is placed near the end, once the
// control panel and toolbar have been hidden or shown.
void TfrmLumivista::ApplySettingsRead() {
    // The debug switches first: several values below depend on them.
    Debug_.SettingsRead();
    if (TfrmAbout* about = frmAbout.IfMade()) about->SetScrollFlag(Settings_.ScrollInAboutPanel);
    // The complete-image position items.
    SetMenuChecked(Settings_.ShowPositionInCompleteImage ? "mnuShowPositionYes" : "mnuShowPositionNo", true);
    SetMenuChecked("mnuShowPositionDoubleBuffer", Settings_.ShowPositionDoubleBuffer);
    Action("mnuShowPositionDoubleBuffer")->setEnabled(Settings_.ShowPositionInCompleteImage);
    DisplayModes_.ApplyDisplayModeSettings();
    // Vanished files are forgotten (the store gave full paths).
    ForgetVanishedFiles(Settings_);
    Capture_.ApplySettingsRead();
    // Menu checks.
    SetMenuChecked("mnuGlobalTimer", Settings_.GlobalTimer);
    SetMenuChecked("mnuGlobalIncrement", Settings_.GlobalIncrement);
    SetMenuChecked("mnuShow360", Settings_.TitleShow360);
    SetMenuChecked("mnuBackAndForthForNon360", Settings_.BackAndForthForNon360);
    SetMenuChecked("mnuPSGlobalSoundEnabled", Settings_.PanoramaShowGlobalSoundEnabled);
    SetMenuChecked("mnuPSGlobalSound", Settings_.PanoramaShowGlobalSoundEnabled);
    ScreenSaverLink_.SetRandomShow(Settings_.RandomShow);
    ScreenSaverLink_.SetTitleDisplayPosition(Settings_.TitleDisplay);
    SetMenuChecked("mnuAskForListName", Settings_.AskForListName);
    ScreenSaverLink_.SetShowLogo(Settings_.LogoDisplay);
    SetMenuChecked("mnuContextHelpEnabled", Settings_.ContextHelp);
    if (TfrmDefaultValues* values = Options_.DefaultValuesWindow().IfMade()) values->SetContextHelpAvailable(Settings_.ContextHelp);
    FileOpening_.UpdateHistoryMenu();
    FullScreenMode_.ApplySettingsRead();
    SetMenuChecked("mnuRestoreImageParameters", Settings_.RestoreImageParameters);
    SetMenuChecked("mnuImagepreviewwhenloading", Settings_.ImagePreview);
    SetMenuChecked("mnuSplashDisplay", Settings_.SplashDisplay);
    SetMenuChecked("mnuShowWaitMessage", Settings_.ShowWaitMessage);
    SetMenuChecked("mnuStartWithNoPanorama", Settings_.StartWithNoPanorama);
    SetMenuChecked("mnuGlobalMapParameters",
                   Settings_.GlobalMapTypeEnabled || Settings_.GlobalZoomLevelEnabled || Settings_.GlobalShowMarkerEnabled);
    SetMenuChecked("mnuExifCoordinates", Settings_.UseExifCoordinates);
    Layout_.ApplyBorderStyle();
    Layout_.ShowBorderOptions();
    SetMenuChecked("mnuAllowimagedragginginfullscreen", Settings_.ImageDraggingInFullScreen);
    SetMenuChecked("mnuAllowDraggingWhileCompleteImageVisible", Settings_.ImageDraggingWhileCompleteImageVisible);
    // Direct display.
    if (Settings_.AutoDirectDisplay) {
        // With the automatic setting the stored DirectDisplay is put aside and starts as false, so
        // the indicator and the opaque-paint attributes below start off too.
        Settings_.DirectDisplay = false;
        SetMenuChecked("mnuDirectDisplayAuto", true);
    } else {
        SetMenuChecked(Settings_.DirectDisplay ? "mnuDirectDisplayOn" : "mnuDirectdisplayOff", true);
    }
    SetMenuChecked("mnuDirectdisplay", Settings_.AutoDirectDisplay || Settings_.DirectDisplay);
    imgDD->setVisible(Settings_.DirectDisplay);
    // The direct display paints them whole.
    ClientArea->setAttribute(Qt::WA_OpaquePaintEvent, Settings_.DirectDisplay);
    // With this attribute Qt no longer fills the background before a paint event, so it must be
    // off whenever the painting code does not cover the whole window.
    FullScreenWindow()->setAttribute(Qt::WA_OpaquePaintEvent, Settings_.DirectDisplay);
    // Step and timer.
    lblScrollIncrement->setText(QString::number(Settings_.ScrollIncrement));
    Engine_.ScrollThread()->SetScrollDelay(Settings_.ScrollTimer);
    lblScrollTimer->setText(TimerLabel(Settings_.ScrollTimer));
    Debug_.ApplyDebugCode(Settings_.Debug);
    // The interface language (2 to 6 show the English texts); the first
    // application always runs.
    const int storedLanguage = Settings_.Language > 6 ? 0 : Settings_.Language;
    // A value over 6 was folded to 0 above, so 7 never equals storedLanguage and SetLanguage meets
    // a difference. With 3 stored, the setting is 7 for this moment and the call then asks for 3.
    Settings_.Language = TLanguageCode(7);
    Languages_.SetLanguage(storedLanguage);
    Web_.SetMapMode(Settings_.MapEnabled);
    Help_.ApplyHelpSettings();
    // Scrolling, reversal, orientation and the picture's look.
    Options_.SetAutoScrollChecked(Settings_.AutoScroll);
    Scrolling_.SetAutoScrollActive(Settings_.AutoScroll);
    SetMenuChecked("mnuFullScreenLoading", Settings_.FullScreenLoading);
    static const char* const kReverseItems[] = {"mnuAutoReverseOff", "mnuAutoReverseOn", "mnuAutoReverseAuto"};
    // An index above 2 is held to the last item: a stored 5 ticks mnuAutoReverseAuto instead of
    // reading past the array.
    SetMenuChecked(kReverseItems[std::min<int>(Settings_.AutoReverse, 2)], true);
    SetMenuChecked("mnuLinkMirrorToAutoReverse", Settings_.LinkMirrorToAutoReverse);
    SetMenuChecked("mnuSynchronizeOnFrame", Settings_.SynchronizeOnFrame);
    SetMenuChecked("mnuAutoScrollOff", Settings_.AutoScrollOff);
    // Asks for the scrolling state, so it has to follow the SetAutoScrollActive call above.
    Options_.SetDirectionButtonsGrouped(Scrolling_.IsAutoScrollActive());
    SetMenuChecked("mnuInvertscrolldirectionkeys", Settings_.ScrollDirectionKeysInverted);
    static const char* const kOrientationItems[] = {"mnuOrientationAuto", "mnuOrientationHorizontal",
                                                    "mnuOrientationVertical"};
    SetMenuChecked(kOrientationItems[std::min<int>(Settings_.Orientation, 2)], true);
    Preparation_.State().SettingsRead(Settings_.Orientation);
    Engine_.LoadDirectionGlyphs();
    Options_.UpdateStretchFilterMenu();
    Options_.SetMirrorAdded(Settings_.AddMirror);
    Options_.SetPositionDisplayMode(Settings_.PositionInImageDisplay);
    SlideShow_.SetIncrementFromWidth(Settings_.IncrementFromWidth);
    Layout_.SetBackgroundColor(Settings_.BackgroundColor);
    Layout_.SetControlPanelHidden(Settings_.HideControlPanel);
    Layout_.SetToolbarHidden(Settings_.HideToolbar);
    // A location outside 0 to 2 is clamped, so -1 ticks the first item and 9 the one at index 2.
    SetMenuChecked(kControlPanelLocationItems[std::clamp(Settings_.ControlPanelLocation, 0, 2)], true);
    Layout_.LayoutToolbar();
    // Option items.
    SetMenuChecked("mnuAdaptWindowsTimer", Settings_.AdaptWindowsTimer);
    SetMenuChecked("mnuUnloadimageforscreensaverpreview", Settings_.UnloadImageForScreenSaverPreview);
    ScreenSaverLink_.SetAutoSelectScreenSaver(Settings_.AutoSelectScreenSaver);
    ScreenSaverLink_.SetDisableScreenSaverMode(Settings_.DisableScreenSaver);
    ScreenSaverLink_.SetShowLogo(Settings_.LogoDisplay);
    ScreenSaverLink_.UpdatePanoramaShowCaption();
    static const char* const kExactItems[] = {"mnuExactAspectRatioOff", "mnuExactAspectRatioWindow",
                                              "mnuExactAspectRatioFullScreen", "mnuExactAspectRatioAlways"};
    // The parent item is ticked for every value but 0, while the clamp picks one of the four
    // sub-items: 2 ticks the full-screen one, 9 the last.
    SetMenuChecked("mnuExactAspectRatioForSlideShow", Settings_.ExactAspectRatio != 0);
    SetMenuChecked(kExactItems[std::clamp(Settings_.ExactAspectRatio, 0, 3)], true);
    static const char* const kEdgeItems[] = {"mnuHideSlidesEdgesOff", "mnuHideSlidesEdgesWindow",
                                             "mnuHideSlidesEdgesFullScreen", "mnuHideSlidesEdgesAlways"};
    SetMenuChecked("mnuHideSlidesEdges", Settings_.HideSlidesEdges != 0);
    SetMenuChecked(kEdgeItems[std::clamp(Settings_.HideSlidesEdges, 0, 3)], true);
    SetMenuChecked("mnu360Coefficientdisplay", Settings_.Display360Coefficient);
    Sound_.ApplySoundCardSetting();
    Sound_.UpdateShowSoundCaption();
    // The stored position, kept on the work area.
    move(KeptOnWorkArea({Settings_.XPosition, Settings_.YPosition}, frameGeometry().size(), GetWorkArea()));
    FitWindowToDimensions();
    // The fit may change the window's size after the move above, which used the earlier frame
    // size, so the position is checked once more.
    Layout_.KeepWindowOnWorkArea();
    Options_.PlaceSplash();
}

// Copies the live positions of the window and the splash into Settings_, then returns the options
// of a full write. The change to Settings_ matters as much as the result: both the registry write
// and the hand-over to a restart rely on it.
TFullWriteOptions TfrmLumivista::PrepareFullWrite(bool deleteApplicationTitle) {
    Settings_.XPosition = x();
    Settings_.YPosition = y();
    Options_.StoreSplashPosition();
    TFullWriteOptions options;
    options.version = RunningProgramVersion();
    if (deleteApplicationTitle) options.applicationTitleToDelete = windowTitle().toStdString();
    return options;
}

// A full write takes in the live positions first; any other mode, such as ShowSubset, uses default
// options and leaves the positions in Settings_ as they are. While writes are withheld nothing is
// written and no message comes up.
void TfrmLumivista::WriteParametersToRegistry(TSettingsWrite which, bool deleteApplicationTitle) {
    Registry registry;
    const TFullWriteOptions options = which == TSettingsWrite::FullSet ? PrepareFullWrite(deleteApplicationTitle)
                                                                       : TFullWriteOptions{};
    // Withheld since the store could not be read at start, which the user was told then.
    if (!registry.WritesWithheld() && !lmv::WriteParametersToRegistry(Settings_, registry, ProgramName_, which, options))
        Dialogs_.Message(Texts().txtRegistryWriteError, kMessageError, kMessageButtonOk);
    ScreenSaverLink_.UpdatePanoramaShowCaption();
}

// The next copy gets the settings in one of two ways. Normally the registry holds them and any
// earlier hand-over is discarded. With writes withheld they are handed over directly, and
// TakeRestartSettings in ReadParametersFromRegistry picks them up.
void TfrmLumivista::WriteSettingsForRestart() {
    if (!Registry().WritesWithheld()) {
        WriteParametersToRegistry(TSettingsWrite::FullSet, true);
        // Only this restart's copy may find settings handed to it.
        DiscardRestartSettings(ProgramName_);
        return;
    }
    // The store was not written this session: the new copy gets the session's values another way.
    if (!HandSettingsToRestart(Settings_, ProgramName_, PrepareFullWrite(true)))
        Dialogs_.Message(Texts().txtRegistryWriteError, kMessageError, kMessageButtonOk);
}

// Outside debug, the reset first takes back the file associations and the desktop entry, and stops
// with a message if an association is left, before the settings are touched. In debug these steps
// are skipped, and a clear that deleted nothing lists the programs it would have covered.
void TfrmLumivista::ClearParametersFromRegistry() {
    // The associations go first; while one remains the settings stay.
    if (!IsViewerDebug()) {
        FileAssociations_.RemoveAllAssociations();
        RemoveScreenSaverEntry(XdgFolders::FromEnvironment(), ProgramName_);
        if (FileAssociations_.AnyAssociationExists()) {
            Dialogs_.Message(Texts().txtAdminForReset, kMessageError, kMessageButtonOk);
            return;
        }
    }
    Registry registry;
    const TResetResult result = lmv::ClearParametersFromRegistry(registry, ProgramName_, IsViewerDebug());
    if (result.deleted) return;
    if (!IsViewerDebug()) {
        Dialogs_.Message(Texts().txtRegistryWriteError, kMessageError, kMessageButtonOk);
        return;
    }
    // Message lines are split by \r. With two programs the text is the heading, an empty line and
    // then one name on each line.
    QString list = Texts().txtDebugResetList + QStringLiteral("\r");
    for (const std::string& program : result.wouldClear) list += QStringLiteral("\r") + QString::fromStdString(program);
    Dialogs_.Message(list, kMessageInformation, kMessageButtonOk);
}

// ---- the picture's parameters

void TfrmLumivista::ReadImageParameters(bool applyDisplay, bool ignoreFile) {
    // Cleared before the read, so the lock of the previous picture cannot carry over. Only a
    // parameter file, and only with applyDisplay set, puts a new one in place below.
    Engine_.SetLockedPosition(-1);
    const TImageParametersRead read = lmv::ReadImageParameters(Settings_, Settings_.ImageFileName, ignoreFile, Settings_.PictureInfo, *Exif);
    if (applyDisplay) {
        TImageParameters display = read.display;
        // Applying the defaults to the current picture keeps its sound.
        if (ignoreFile) {
            display.SoundFilename = Settings_.SoundFilename;
            display.SoundEnabled = Settings_.SoundEnabled;
        }
        // Values from a file set the mirror only where it differs; defaults set it in any case,
        // which is what the second argument asks for.
        ApplyDisplayState(display, !read.fromFile);
        if (read.fromFile) Engine_.SetLockedPosition(read.display.LockedPosition);
    }
    if (!Settings_.GlobalSound) SetMenuChecked("mnuSoundEnabled", Settings_.SoundEnabled);
}

// Makes a picture's display state the current one. Values whose setter also changes the window,
// such as the panels and the position display, go through only when they differ from Settings_,
// which spares needless work. Such a comparison must come before Settings_ takes the new value.
void TfrmLumivista::ApplyDisplayState(const TImageParameters& display, bool alwaysSetMirror) {
    if (alwaysSetMirror || display.AddMirror != Settings_.AddMirror) Options_.SetMirrorAdded(display.AddMirror);
    // Can be stored before the comparison below, which looks at the scrolling actually under way
    // and not at this setting.
    Settings_.AutoScroll = display.AutoScroll;
    if (display.AutoScroll != Scrolling_.IsAutoScrollActive()) Options_.SetAutoScrollChecked(display.AutoScroll);
    if (display.HideControlPanel != Settings_.HideControlPanel) Layout_.SetControlPanelHidden(display.HideControlPanel);
    if (display.HideToolbar != Settings_.HideToolbar) Layout_.SetToolbarHidden(display.HideToolbar);
    // Sizes below 25 are raised to 25, so a width of 0 or 10 becomes 25 and 640 stays 640.
    Dimensions()->SetImageWidth(std::max(25, display.ImageWidth));
    Dimensions()->SetImageHeight(std::max(25, display.ImageHeight));
    Dimensions()->SetAutoWidth(display.AutoWidth);
    Dimensions()->SetAutoHeight(display.AutoHeight);
    Dimensions()->SetOriginalWidth(display.OriginalWidth);
    Dimensions()->SetOriginalHeight(display.OriginalHeight);
    // While the full-screen window is visible the stored position is put aside and the picture
    // starts at 0.
    Settings_.PositionInImage = FullScreenWindow()->isVisible() ? 0 : display.PositionInImage;
    Settings_.ScrollIncrement = display.ScrollIncrement;
    Settings_.FullScreenLoading = display.FullScreenLoading;
    SetMenuChecked("mnuFullScreenLoading", Settings_.FullScreenLoading);
    Settings_.AutoReverse = display.AutoReverse;
    Settings_.FullScreenDisplayHeight = display.FullScreenDisplayHeight;
    Settings_.FullScreenDisplayDepth = display.FullScreenDisplayDepth;
    DisplayModes_.UpdateDisplayModeMenus(false);
    static const char* const kReverseItems[] = {"mnuAutoReverseOff", "mnuAutoReverseOn", "mnuAutoReverseAuto"};
    SetMenuChecked(kReverseItems[std::min<int>(Settings_.AutoReverse, 2)], true);
    // Comes after AutoReverse is stored, because it asks which reversal is in force now.
    Options_.ShowReversalStops(Scrolling_.AutoReverseInForce());
    lblScrollIncrement->setText(QString::number(Settings_.ScrollIncrement));
    Settings_.ReverseDelay = display.ReverseDelay;
    Options_.SetScrollTimer(display.ScrollTimer);
    Settings_.ScrollDirection = display.ScrollDirection;
    if (Scrolling_.IsAutoScrollActive()) Options_.SetDirectionButtonsGrouped(true);
    Settings_.SynchronizeOnFrame = display.SynchronizeOnFrame;
    SetMenuChecked("mnuSynchronizeOnFrame", Settings_.SynchronizeOnFrame);
    SlideShow_.SetIncrementFromWidth(display.IncrementFromWidth);
    if (display.PosInImageDisplay != Settings_.PositionInImageDisplay) Options_.SetPositionDisplayMode(display.PosInImageDisplay);
    if (display.Orientation != Settings_.Orientation) {
        Settings_.Orientation = display.Orientation;
        static const char* const kItems[] = {"mnuOrientationAuto", "mnuOrientationHorizontal",
                                             "mnuOrientationVertical"};
        SetMenuChecked(kItems[std::min<int>(Settings_.Orientation, 2)], true);
    }
    if (display.StretchFilter != Settings_.StretchFilter) {
        Settings_.StretchFilter = display.StretchFilter;
        Options_.UpdateStretchFilterMenu();
    }
    Layout_.SetBackgroundColor(display.BgColor);
    Settings_.SoundFilename = display.SoundFilename;
    Settings_.SoundEnabled = display.SoundEnabled;
    // The window gets its size first, since KeptOnWorkArea below is given the frame's size.
    FitWindowToDimensions();
    // One coordinate is enough: an XPosition equal to kCentredPosition calls for centring, and
    // YPosition is then not used.
    const bool centred = display.XPosition == kCentredPosition || display.YPosition == kCentredPosition;
    if (centred)
        Layout_.CentreWindow();
    else
        move(KeptOnWorkArea({display.XPosition, display.YPosition}, frameGeometry().size(), GetWorkArea()));
    FullScreenMode_.WindowPlacedForPicture(centred);
}

// Starts from the settings and then replaces what the window and Dimensions hold live: the
// position, the current size and the automatic and original sizes. Settings_ itself is not
// changed, so saving a picture's parameters does not alter the viewer's own stored position.
TParameterSave TfrmLumivista::WriteImageParametersOfPicture() {
    TImageParameters display = ImageParametersFromSettings(Settings_);
    display.XPosition = x();
    display.YPosition = y();
    display.ImageWidth = Dimensions()->ImageWidth;
    display.ImageHeight = Dimensions()->ImageHeight;
    display.AutoWidth = Dimensions()->AutoWidth;
    display.AutoHeight = Dimensions()->AutoHeight;
    display.OriginalWidth = Dimensions()->OriginalWidth;
    display.OriginalHeight = Dimensions()->OriginalHeight;
    return WritePictureParameters(Settings_.ImageFileName, display);
}

// Scrolling is paused and the engine suspended for the save; at the end the suspension is lifted,
// the picture is redrawn under direct display, and scrolling resumes if it was active. No branch
// after the save returns early, and a new one must not either, or the engine would stay suspended.
void TfrmLumivista::mnuSaveparametersClick() {
    if (CheckContextHelp("lblHelp425")) return;
    // A picture that is gone is reported here, before scrolling is paused, so this return has
    // nothing to undo.
    if (FileOpening_.ReportGonePicture()) return;
    const bool scrolling = Scrolling_.IsAutoScrollActive();
    if (scrolling) Engine_.PauseScrolling();
    // The saving notice over the picture.
    Engine_.SetSuspended(true);
    frmApplicationMessage->ShowOver(*ImageAffichee, Texts().txtSavingParameters);
    const TParameterSave saved = WriteImageParametersOfPicture();
    // Only a success holds the notice for a second; a failure goes straight on to its own message.
    if (saved == TParameterSave::Saved) QThread::msleep(1000);
    frmApplicationMessage->HideMessage();
    if (saved == TParameterSave::NotAParameterFile || saved == TParameterSave::LinkOfAnotherUser) {
        const QString shown = QString::fromStdString(CompressFolderName(GetParameterFileName(Settings_.ImageFileName), true));
        const QString& text = saved == TParameterSave::LinkOfAnotherUser ? Texts().txtSaveParametersLinkOfAnotherUser
                                                                         : Texts().txtSaveParametersNotAFile;
        Dialogs_.Message(text.arg(shown), kMessageError, kMessageButtonOk);
    } else if (saved == TParameterSave::PictureMissing) {
        const QString shown = QString::fromStdString(CompressFolderName(Settings_.ImageFileName, true));
        Dialogs_.Message(Texts().txtFile + shown + Texts().txtNotFound, kMessageWarning, kMessageButtonCancel);
    } else if (saved == TParameterSave::Failed) {
        Dialogs_.Message(Texts().txtSaveParametersError, kMessageError, kMessageButtonOk);
    }
    // Lifted only after any message has been answered, so the engine stays suspended behind it,
    // and before the redraw and the resumed scrolling, which need the engine at work.
    Engine_.SetSuspended(false);
    if (Settings_.DirectDisplay) Engine_.DisplayAtPosition(Settings_.PositionInImage, false);
    if (scrolling) Engine_.ResumeScrolling();
}


}  // namespace lmv
