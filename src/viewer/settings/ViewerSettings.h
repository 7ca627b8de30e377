// The viewer's settings: one field per value of the viewer's settings key,
// named after that value. The main window holds one and hands it to its
// concerns through the services (Settings()). Defaults, ranges and
// storage live in ViewerSettingsTable; until SetDefaultParameters runs every
// field is zero or empty.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "shared/PictureInfo.h"
#include "viewer/settings/GraphicModes.h"

namespace lmv {

enum TAutoReverseMode : std::uint8_t { arOff = 0, arOn = 1, arAuto = 2 };
enum TOrientationMode : std::uint8_t { omAuto = 0, omHorizontal = 1, omVertical = 2 };
enum TPositionDisplay : std::uint8_t { pdNone = 0, pdPixels = 1, pdFrameNumber = 2 };
enum TInternetConnectionMode : std::uint8_t { icNone = 0, icFull = 1, icWithoutProductSite = 2 };
enum TSignalNewVersionMode : std::uint8_t { snUndefined = 0, snOff = 1, snFinal = 2, snFinalOrBeta = 3 };
enum TDisableScreenSaverMode : std::uint8_t { dsNever = 0, dsPanoramaShow = 1, dsShowAndFullScreen = 2, dsAlways = 3 };
enum TMouseWheelStep : std::uint8_t { mwNone = 0, mwOneLine = 1, mwThreeLines = 2, mwSixLines = 3, mwHalfPage = 4, mwPage = 5 };
// 0 English, 1 French, 2 to 6 the other description languages (shown in
// English); 7 only at start, before any texts were applied.
using TLanguageCode = std::uint8_t;

// One entry of the picture history; an empty Name marks a free entry.
struct TOldFileParameters {
    std::string Name;
    bool AddMirror = false;
    bool AutoWidth = false;
    bool AutoHeight = false;
    bool OriginalWidth = false;
    bool OriginalHeight = false;
    bool AutoScroll = false;
    bool HideControlPanel = false;
    bool HideToolbar = false;
    std::int32_t XPosition = 0;
    std::int32_t YPosition = 0;
    std::int32_t ImageWidth = 0;
    std::int32_t ImageHeight = 0;
    std::int32_t PositionInImage = 0;
    std::int32_t ScrollIncrement = 0;
    std::int32_t ScrollTimer = 0;
    std::int32_t ReverseDelay = 0;
    std::uint8_t ScrollDirection = 0;
    TOrientationMode Orientation = omAuto;
    bool FullScreenLoading = false;
    TAutoReverseMode AutoReverse = arOff;
    std::int32_t FullScreenDisplayHeight = 0;
    std::int32_t FullScreenDisplayDepth = 0;
    bool SynchronizeOnFrame = false;
    bool IncrementFromWidth = false;
    TPositionDisplay PositionInImageDisplay = pdNone;
    std::uint8_t StretchFilter = 0;  // in-memory filter (stored as its code)
    std::int32_t BackgroundColor = 0;
    std::string SoundFilename;
    bool SoundEnabled = false;
    TPictureInfo PictureInfo;

    bool operator==(const TOldFileParameters&) const = default;
};

inline constexpr int kHistoryEntries = 11;  // the menu shows entries 1 to 10
inline constexpr int kOldPathCount = 10;

// Entry n (1..11) is OldFiles[n - 1].
using TOldFiles = std::array<TOldFileParameters, kHistoryEntries>;
// OldPath1 .. OldPath10 are OldPath[0] .. OldPath[9], most recent first.
using TOldPath = std::array<std::string, kOldPathCount>;

struct ViewerSettings {
    // Help, debug and special values.
    std::int32_t HelpDisplayWidth{};
    bool HelpDisplayDesktopWidth{};
    std::string UserCode;
    std::int32_t UseScreensaverInViewerFolder{};
    std::int32_t DebugDisableScreenSaverInterval{};
    std::int32_t Debug{};
    TMouseWheelStep MouseWheelIncrement{};

    // Defaults for new pictures.
    bool DefaultAddMirrorImage{};
    bool DefaultAutoScroll{};
    bool DefaultHideControlPanel{};
    bool DefaultHideToolbar{};
    std::int32_t DefaultImageWidth{};
    std::int32_t DefaultImageHeight{};
    bool DefaultAutoWidth{};
    bool DefaultAutoHeight{};
    bool DefaultOriginalWidth{};
    bool DefaultOriginalHeight{};
    std::int32_t DefaultScrollIncrement{};
    TAutoReverseMode DefaultAutoReverse{};
    std::int32_t DefaultScrollTimer{};
    std::int32_t DefaultSlideShowTimer{};
    std::int32_t DefaultReverseDelay{};
    std::int32_t DefaultScrollDirection{};
    bool DefaultSynchronizeOnFrame{};
    bool DefaultFullScreenLoading{};
    bool DefaultIncrementFromWidth{};
    TPositionDisplay DefaultPosInImageDisplay{};
    TOrientationMode DefaultOrientation{};
    std::int32_t DefaultStretchFilter{};  // in-memory filter
    std::int32_t DefaultBackgroundColor{};

    // Window, language and layout.
    std::int32_t XPosition{};
    std::int32_t YPosition{};
    std::int32_t SplashXPosition{};  // -1: centred over the picture
    std::int32_t SplashYPosition{};
    bool ContextHelp{};
    TLanguageCode Language{};
    TLanguageCode HelpLanguage{};
    bool HideControlPanel{};
    bool HideToolbar{};
    bool ScrollDirectionKeysInverted{};
    std::int32_t ControlPanelLocation{};  // 0 left, 1 centre, 2 right
    std::int32_t CompleteImageDisplayLocation{};  // 0..8 row by row

    // The current picture and its display state.
    bool AutoScroll{};
    bool AutoScrollOff{};
    std::int32_t ScrollDirection{};
    TOrientationMode Orientation{};
    bool FullScreenLoading{};
    TAutoReverseMode AutoReverse{};
    bool NoLmvAssociation{};
    bool NoLmqAssociation{};
    bool NoLmxAssociation{};
    bool NoLmzAssociation{};
    bool LinkMirrorToAutoReverse{};
    std::int32_t ScrollIncrement{};
    std::int32_t ScrollTimer{};
    std::int32_t ReverseDelay{};
    std::int32_t PositionInImage{};
    std::string ImageFileName;
    std::string LastImageFilePath;
    std::string CurrentImageListFilename;
    std::string LogoFilename;
    std::string LastLogoPath;
    std::string LastImageListPath;
    bool RestoreImageParameters{};
    bool ImagePreview{};

    // Panorama-show options.
    bool LogoDisplay{};
    bool LogoAutoSize{};
    std::int32_t LogoRatio{};  // percent
    std::int32_t LogoXMargin{};  // tenths of a percent
    std::int32_t LogoYMargin{};
    std::int32_t TitleDisplay{};  // 0 none, 1..6 a corner or centre, 7 four corners
    std::int32_t TitleFontSize{};  // 0..4
    std::int32_t TitleColor{};  // $00BBGGRR
    bool TitleShadow{};
    bool TitleShow360{};
    bool GlobalIncrement{};
    std::int32_t GlobalIncrementValue{};
    bool GlobalTimer{};
    std::int32_t GlobalTimerValue{};
    std::int32_t StillImageDisplayDuration{};  // seconds
    std::int32_t RandomShow{};  // 0 in order, 1 random, 2 sequential-random
    bool LoopShow{};
    bool BackAndForthForNon360{};
    bool PanoramaShowGlobalSoundEnabled{};
    std::string PanoramaShowGlobalSoundFilename;
    std::string LastPanoramaShowGlobalSoundFilePath;
    bool AskForListName{};

    // Options.
    bool SplashDisplay{};
    TInternetConnectionMode InternetConnection{};
    bool AutoSelectScreenSaver{};
    TDisableScreenSaverMode DisableScreenSaver{};
    bool ShowWaitMessage{};
    bool StartWithNoPanorama{};
    std::int32_t MapEnabled{};  // map mode 0..4
    bool UseExifCoordinates{};
    bool GlobalMapTypeEnabled{};
    std::int32_t GlobalMapTypeValue{};
    bool GlobalZoomLevelEnabled{};
    std::int32_t GlobalZoomLevelValue{};
    bool GlobalShowMarkerEnabled{};
    bool GlobalShowMarkerValue{};
    bool NoExifInfoIfCoordinatesZero{};
    bool ExifMarker{};
    std::int32_t ExifMapType{};
    std::int32_t ExifZoomLevel{};
    bool ScrollInAboutPanel{};
    bool ShowPositionInCompleteImage{};
    bool ShowPositionDoubleBuffer{};
    bool NoBorders{};
    bool DragToResize{};
    bool ImageDraggingInFullScreen{};
    bool ImageDraggingWhileCompleteImageVisible{};
    bool SynchronizeOnFrame{};
    bool IncrementFromWidth{};
    TPositionDisplay PositionInImageDisplay{};
    std::int32_t StretchFilter{};  // in-memory filter
    bool GlobalStretchFilter{};
    std::int32_t GlobalStretchFilterValue{};  // in-memory filter
    bool AdaptWindowsTimer{};
    bool UnloadImageForScreenSaverPreview{};
    TSignalNewVersionMode SignalNewVersion{};
    std::int32_t ExactAspectRatio{};  // 0 off, 1 window, 2 full screen, 3 always
    std::int32_t HideSlidesEdges{};  // as ExactAspectRatio
    bool Display360Coefficient{};
    bool AddMirror{};
    bool AutoDirectDisplay{};
    bool DirectDisplay{};
    bool FullScreen{};
    std::int32_t BackgroundColor{};

    // Sound.
    std::int32_t SoundCardDetect{};  // 0 detect, 1 off, 2 on
    std::string SoundFilename;
    bool SoundEnabled{};
    std::string LastSoundFilePath;
    bool GlobalSound{};
    std::string GlobalSoundFilename;
    bool GlobalSoundEnabled{};

    // Proxy; the password is stored protected.
    bool UseProxy{};
    bool ProxyAuto{};
    std::int32_t ProxyPort{};
    std::string ProxyServer;
    std::string ProxyUsername;
    std::string ProxyPassword;
    std::string ProxyAuthenticate;

    // Display modes and capture. RefreshRateTable holds the 36 values named
    // by FrequencyValueName.
    std::int32_t DisplayFrequencyType{};  // 0 lowest, 1 per mode, 2 highest
    TRefreshRateTable RefreshRateTable{};
    std::int32_t FullScreenDisplayHeight{};
    std::int32_t FullScreenDisplayDepth{};
    bool GlobalFullScreenDisplay{};
    std::int32_t GlobalFullScreenDisplayHeight{};
    std::int32_t GlobalFullScreenDisplayDepth{};
    std::string CaptureBmpFilename;
    std::int32_t AviFrameDuration{};
    std::string CaptureAviFilename;

    // The current picture's information (values PictureDescriptionE ... Marker).
    TPictureInfo PictureInfo;

    // Panorama search.
    std::string PanoramaSearchKeyword;
    bool PanoramaSearchWholeword{};
    std::int32_t PanoramaSearchDisplayOrder{};  // 0 name, 1 publication date
    TOldPath OldPath;

    // The picture history (sub-keys OldFile1 .. OldFile11).
    TOldFiles OldFiles;
};

}  // namespace lmv
