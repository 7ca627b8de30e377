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

void TfrmLumivista::ReadParametersFromRegistry() {
    Registry registry;
    const TDefaultContext context =
        SystemDefaultContext(GetWorkArea(), ReadProductSiteSettings(registry).ProductSiteAddress);
    if (StartedForRestart() && TakeRestartSettings(*this, ProgramName_, context)) {
        // The session whose store could not be read goes on: the store stays as it is, as the user was told then.
        registry.WithholdWrites();
    } else if (!lmv::ReadParametersFromRegistry(*this, registry, ProgramName_, context)) {
        // The defaults held now must not replace what the store holds, should it come back.
        registry.WithholdWrites();
        // In the language the viewer is about to take: the system's, as nothing was read.
        Dialogs_.Message(ViewerTextsFor(Language).txtRegistryReadError, kMessageError, kMessageButtonOk);
    }
    ApplySettingsRead();
    // The start-up continues.
    RunStartupSequence();
}

void TfrmLumivista::ApplySettingsRead() {
    // The debug switches first: several values below depend on them.
    Debug_.SettingsRead();
    if (TfrmAbout* about = frmAbout.IfMade()) about->SetScrollFlag(ScrollInAboutPanel);
    // The complete-image position items.
    SetMenuChecked(ShowPositionInCompleteImage ? "mnuShowPositionYes" : "mnuShowPositionNo", true);
    SetMenuChecked("mnuShowPositionDoubleBuffer", ShowPositionDoubleBuffer);
    Action("mnuShowPositionDoubleBuffer")->setEnabled(ShowPositionInCompleteImage);
    DisplayModes_.ApplyDisplayModeSettings();
    // Vanished files are forgotten (the store gave full paths).
    ForgetVanishedFiles(*this);
    Capture_.ApplySettingsRead();
    // Menu checks.
    SetMenuChecked("mnuGlobalTimer", GlobalTimer);
    SetMenuChecked("mnuGlobalIncrement", GlobalIncrement);
    SetMenuChecked("mnuShow360", TitleShow360);
    SetMenuChecked("mnuBackAndForthForNon360", BackAndForthForNon360);
    SetMenuChecked("mnuPSGlobalSoundEnabled", PanoramaShowGlobalSoundEnabled);
    SetMenuChecked("mnuPSGlobalSound", PanoramaShowGlobalSoundEnabled);
    ScreenSaverLink_.SetRandomShow(RandomShow);
    ScreenSaverLink_.SetTitleDisplayPosition(TitleDisplay);
    SetMenuChecked("mnuAskForListName", AskForListName);
    ScreenSaverLink_.SetShowLogo(LogoDisplay);
    SetMenuChecked("mnuContextHelpEnabled", ContextHelp);
    if (TfrmDefaultValues* values = Options_.DefaultValuesWindow().IfMade()) values->SetContextHelpAvailable(ContextHelp);
    FileOpening_.UpdateHistoryMenu();
    FullScreenMode_.ApplySettingsRead();
    SetMenuChecked("mnuRestoreImageParameters", RestoreImageParameters);
    SetMenuChecked("mnuImagepreviewwhenloading", ImagePreview);
    SetMenuChecked("mnuSplashDisplay", SplashDisplay);
    SetMenuChecked("mnuShowWaitMessage", ShowWaitMessage);
    SetMenuChecked("mnuStartWithNoPanorama", StartWithNoPanorama);
    SetMenuChecked("mnuGlobalMapParameters",
                   GlobalMapTypeEnabled || GlobalZoomLevelEnabled || GlobalShowMarkerEnabled);
    SetMenuChecked("mnuExifCoordinates", UseExifCoordinates);
    Layout_.ApplyBorderStyle();
    Layout_.ShowBorderOptions();
    SetMenuChecked("mnuAllowimagedragginginfullscreen", ImageDraggingInFullScreen);
    SetMenuChecked("mnuAllowDraggingWhileCompleteImageVisible", ImageDraggingWhileCompleteImageVisible);
    // Direct display.
    if (AutoDirectDisplay) {
        DirectDisplay = false;
        SetMenuChecked("mnuDirectDisplayAuto", true);
    } else {
        SetMenuChecked(DirectDisplay ? "mnuDirectDisplayOn" : "mnuDirectdisplayOff", true);
    }
    SetMenuChecked("mnuDirectdisplay", AutoDirectDisplay || DirectDisplay);
    imgDD->setVisible(DirectDisplay);
    // The direct display paints them whole.
    ClientArea->setAttribute(Qt::WA_OpaquePaintEvent, DirectDisplay);
    FullScreenWindow()->setAttribute(Qt::WA_OpaquePaintEvent, DirectDisplay);
    // Step and timer.
    lblScrollIncrement->setText(QString::number(ScrollIncrement));
    Engine_.ScrollThread()->SetScrollDelay(ScrollTimer);
    lblScrollTimer->setText(TimerLabel(ScrollTimer));
    Debug_.ApplyDebugCode(Debug);
    // The interface language (2 to 6 show the English texts); the first
    // application always runs.
    const int storedLanguage = Language > 6 ? 0 : Language;
    Language = TLanguageCode(7);
    Languages_.SetLanguage(storedLanguage);
    Web_.SetMapMode(MapEnabled);
    Help_.ApplyHelpSettings();
    // Scrolling, reversal, orientation and the picture's look.
    Options_.SetAutoScrollChecked(AutoScroll);
    Scrolling_.SetAutoScrollActive(AutoScroll);
    SetMenuChecked("mnuFullScreenLoading", FullScreenLoading);
    static const char* const kReverseItems[] = {"mnuAutoReverseOff", "mnuAutoReverseOn", "mnuAutoReverseAuto"};
    SetMenuChecked(kReverseItems[std::min<int>(AutoReverse, 2)], true);
    SetMenuChecked("mnuLinkMirrorToAutoReverse", LinkMirrorToAutoReverse);
    SetMenuChecked("mnuSynchronizeOnFrame", SynchronizeOnFrame);
    SetMenuChecked("mnuAutoScrollOff", AutoScrollOff);
    Options_.SetDirectionButtonsGrouped(Scrolling_.IsAutoScrollActive());
    SetMenuChecked("mnuInvertscrolldirectionkeys", ScrollDirectionKeysInverted);
    static const char* const kOrientationItems[] = {"mnuOrientationAuto", "mnuOrientationHorizontal",
                                                    "mnuOrientationVertical"};
    SetMenuChecked(kOrientationItems[std::min<int>(Orientation, 2)], true);
    Preparation_.State().SettingsRead(Orientation);
    Engine_.LoadDirectionGlyphs();
    Options_.UpdateStretchFilterMenu();
    Options_.SetMirrorAdded(AddMirror);
    Options_.SetPositionDisplayMode(PositionInImageDisplay);
    SlideShow_.SetIncrementFromWidth(IncrementFromWidth);
    SetBackgroundColor(BackgroundColor);
    Layout_.SetControlPanelHidden(HideControlPanel);
    Layout_.SetToolbarHidden(HideToolbar);
    SetMenuChecked(kControlPanelLocationItems[std::clamp(ControlPanelLocation, 0, 2)], true);
    Layout_.LayoutToolbar();
    // Option items.
    SetMenuChecked("mnuAdaptWindowsTimer", AdaptWindowsTimer);
    SetMenuChecked("mnuUnloadimageforscreensaverpreview", UnloadImageForScreenSaverPreview);
    ScreenSaverLink_.SetAutoSelectScreenSaver(AutoSelectScreenSaver);
    ScreenSaverLink_.SetDisableScreenSaverMode(DisableScreenSaver);
    ScreenSaverLink_.SetShowLogo(LogoDisplay);
    ScreenSaverLink_.UpdatePanoramaShowCaption();
    static const char* const kExactItems[] = {"mnuExactAspectRatioOff", "mnuExactAspectRatioWindow",
                                              "mnuExactAspectRatioFullScreen", "mnuExactAspectRatioAlways"};
    SetMenuChecked("mnuExactAspectRatioForSlideShow", ExactAspectRatio != 0);
    SetMenuChecked(kExactItems[std::clamp(ExactAspectRatio, 0, 3)], true);
    static const char* const kEdgeItems[] = {"mnuHideSlidesEdgesOff", "mnuHideSlidesEdgesWindow",
                                             "mnuHideSlidesEdgesFullScreen", "mnuHideSlidesEdgesAlways"};
    SetMenuChecked("mnuHideSlidesEdges", HideSlidesEdges != 0);
    SetMenuChecked(kEdgeItems[std::clamp(HideSlidesEdges, 0, 3)], true);
    SetMenuChecked("mnu360Coefficientdisplay", Display360Coefficient);
    Sound_.ApplySoundCardSetting();
    Sound_.UpdateShowSoundCaption();
    // The stored position, kept on the work area.
    move(KeptOnWorkArea({XPosition, YPosition}, frameGeometry().size(), GetWorkArea()));
    FitWindowToDimensions();
    Layout_.KeepWindowOnWorkArea();
    Options_.PlaceSplash();
}

TFullWriteOptions TfrmLumivista::PrepareFullWrite(bool deleteApplicationTitle) {
    XPosition = x();
    YPosition = y();
    Options_.StoreSplashPosition();
    TFullWriteOptions options;
    options.version = RunningProgramVersion();
    if (deleteApplicationTitle) options.applicationTitleToDelete = windowTitle().toStdString();
    return options;
}

void TfrmLumivista::WriteParametersToRegistry(TSettingsWrite which, bool deleteApplicationTitle) {
    Registry registry;
    const TFullWriteOptions options = which == TSettingsWrite::FullSet ? PrepareFullWrite(deleteApplicationTitle)
                                                                       : TFullWriteOptions{};
    // Withheld since the store could not be read at start, which the user was told then.
    if (!registry.WritesWithheld() && !lmv::WriteParametersToRegistry(*this, registry, ProgramName_, which, options))
        Dialogs_.Message(Texts().txtRegistryWriteError, kMessageError, kMessageButtonOk);
    ScreenSaverLink_.UpdatePanoramaShowCaption();
}

void TfrmLumivista::WriteSettingsForRestart() {
    if (!Registry().WritesWithheld()) {
        WriteParametersToRegistry(TSettingsWrite::FullSet, true);
        // Only this restart's copy may find settings handed to it.
        DiscardRestartSettings(ProgramName_);
        return;
    }
    // The store was not written this session: the new copy gets the session's values another way.
    if (!HandSettingsToRestart(*this, ProgramName_, PrepareFullWrite(true)))
        Dialogs_.Message(Texts().txtRegistryWriteError, kMessageError, kMessageButtonOk);
}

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
    QString list = Texts().txtDebugResetList + QStringLiteral("\r");
    for (const std::string& program : result.wouldClear) list += QStringLiteral("\r") + QString::fromStdString(program);
    Dialogs_.Message(list, kMessageInformation, kMessageButtonOk);
}

// ---- the picture's parameters

void TfrmLumivista::ReadImageParameters(bool applyDisplay, bool ignoreFile) {
    Engine_.SetLockedPosition(-1);
    const TImageParametersRead read = lmv::ReadImageParameters(*this, ImageFileName, ignoreFile, PictureInfo, *Exif);
    if (applyDisplay) {
        TImageParameters display = read.display;
        // Applying the defaults to the current picture keeps its sound.
        if (ignoreFile) {
            display.SoundFilename = SoundFilename;
            display.SoundEnabled = SoundEnabled;
        }
        ApplyDisplayState(display, !read.fromFile);
        if (read.fromFile) Engine_.SetLockedPosition(read.display.LockedPosition);
    }
    if (!GlobalSound) SetMenuChecked("mnuSoundEnabled", SoundEnabled);
}

void TfrmLumivista::ApplyDisplayState(const TImageParameters& display, bool alwaysSetMirror) {
    if (alwaysSetMirror || display.AddMirror != AddMirror) Options_.SetMirrorAdded(display.AddMirror);
    AutoScroll = display.AutoScroll;
    if (display.AutoScroll != Scrolling_.IsAutoScrollActive()) Options_.SetAutoScrollChecked(display.AutoScroll);
    if (display.HideControlPanel != HideControlPanel) Layout_.SetControlPanelHidden(display.HideControlPanel);
    if (display.HideToolbar != HideToolbar) Layout_.SetToolbarHidden(display.HideToolbar);
    Dimensions()->SetImageWidth(std::max(25, display.ImageWidth));
    Dimensions()->SetImageHeight(std::max(25, display.ImageHeight));
    Dimensions()->SetAutoWidth(display.AutoWidth);
    Dimensions()->SetAutoHeight(display.AutoHeight);
    Dimensions()->SetOriginalWidth(display.OriginalWidth);
    Dimensions()->SetOriginalHeight(display.OriginalHeight);
    PositionInImage = FullScreenWindow()->isVisible() ? 0 : display.PositionInImage;
    ScrollIncrement = display.ScrollIncrement;
    FullScreenLoading = display.FullScreenLoading;
    SetMenuChecked("mnuFullScreenLoading", FullScreenLoading);
    AutoReverse = display.AutoReverse;
    FullScreenDisplayHeight = display.FullScreenDisplayHeight;
    FullScreenDisplayDepth = display.FullScreenDisplayDepth;
    DisplayModes_.UpdateDisplayModeMenus(false);
    static const char* const kReverseItems[] = {"mnuAutoReverseOff", "mnuAutoReverseOn", "mnuAutoReverseAuto"};
    SetMenuChecked(kReverseItems[std::min<int>(AutoReverse, 2)], true);
    Options_.ShowReversalStops(Scrolling_.AutoReverseInForce());
    lblScrollIncrement->setText(QString::number(ScrollIncrement));
    ReverseDelay = display.ReverseDelay;
    Options_.SetScrollTimer(display.ScrollTimer);
    ScrollDirection = display.ScrollDirection;
    if (Scrolling_.IsAutoScrollActive()) Options_.SetDirectionButtonsGrouped(true);
    SynchronizeOnFrame = display.SynchronizeOnFrame;
    SetMenuChecked("mnuSynchronizeOnFrame", SynchronizeOnFrame);
    SlideShow_.SetIncrementFromWidth(display.IncrementFromWidth);
    if (display.PosInImageDisplay != PositionInImageDisplay) Options_.SetPositionDisplayMode(display.PosInImageDisplay);
    if (display.Orientation != Orientation) {
        Orientation = display.Orientation;
        static const char* const kItems[] = {"mnuOrientationAuto", "mnuOrientationHorizontal",
                                             "mnuOrientationVertical"};
        SetMenuChecked(kItems[std::min<int>(Orientation, 2)], true);
    }
    if (display.StretchFilter != StretchFilter) {
        StretchFilter = display.StretchFilter;
        Options_.UpdateStretchFilterMenu();
    }
    SetBackgroundColor(display.BgColor);
    SoundFilename = display.SoundFilename;
    SoundEnabled = display.SoundEnabled;
    FitWindowToDimensions();
    const bool centred = display.XPosition == kCentredPosition || display.YPosition == kCentredPosition;
    if (centred)
        Layout_.CentreWindow();
    else
        move(KeptOnWorkArea({display.XPosition, display.YPosition}, frameGeometry().size(), GetWorkArea()));
    FullScreenMode_.WindowPlacedForPicture(centred);
}

TParameterSave TfrmLumivista::WriteImageParametersOfPicture() {
    TImageParameters display = ImageParametersFromSettings(*this);
    display.XPosition = x();
    display.YPosition = y();
    display.ImageWidth = Dimensions()->ImageWidth;
    display.ImageHeight = Dimensions()->ImageHeight;
    display.AutoWidth = Dimensions()->AutoWidth;
    display.AutoHeight = Dimensions()->AutoHeight;
    display.OriginalWidth = Dimensions()->OriginalWidth;
    display.OriginalHeight = Dimensions()->OriginalHeight;
    return WritePictureParameters(ImageFileName, display);
}

void TfrmLumivista::mnuSaveparametersClick() {
    if (CheckContextHelp("lblHelp425")) return;
    if (FileOpening_.ReportGonePicture()) return;
    const bool scrolling = Scrolling_.IsAutoScrollActive();
    if (scrolling) Engine_.PauseScrolling();
    // The saving notice over the picture.
    Engine_.SetSuspended(true);
    frmApplicationMessage->ShowOver(*ImageAffichee, Texts().txtSavingParameters);
    const TParameterSave saved = WriteImageParametersOfPicture();
    if (saved == TParameterSave::Saved) QThread::msleep(1000);
    frmApplicationMessage->HideMessage();
    if (saved == TParameterSave::NotAParameterFile || saved == TParameterSave::LinkOfAnotherUser) {
        const QString shown = QString::fromStdString(CompressFolderName(GetParameterFileName(ImageFileName), true));
        const QString& text = saved == TParameterSave::LinkOfAnotherUser ? Texts().txtSaveParametersLinkOfAnotherUser
                                                                         : Texts().txtSaveParametersNotAFile;
        Dialogs_.Message(text.arg(shown), kMessageError, kMessageButtonOk);
    } else if (saved == TParameterSave::PictureMissing) {
        const QString shown = QString::fromStdString(CompressFolderName(ImageFileName, true));
        Dialogs_.Message(Texts().txtFile + shown + Texts().txtNotFound, kMessageWarning, kMessageButtonCancel);
    } else if (saved == TParameterSave::Failed) {
        Dialogs_.Message(Texts().txtSaveParametersError, kMessageError, kMessageButtonOk);
    }
    Engine_.SetSuspended(false);
    if (DirectDisplay) Engine_.DisplayAtPosition(PositionInImage, false);
    if (scrolling) Engine_.ResumeScrolling();
}


}  // namespace lmv
