// The screen saver's settings: one field per value it keeps in its own key
// or reads from the viewer's, named after that value. The main window holds
// them and lends them to its concerns. Defaults, ranges, the key each value
// is read from and whether it is written live in ScreenSaverSettingsTable.
#pragma once

#include <cstdint>
#include <string>

namespace lmv {

enum TRandomShowMode : std::uint8_t { rsSequential = 0, rsRandom = 1, rsSequentialRandom = 2 };

struct TScreenSaverSettings {
    // General options.
    bool ImagePreview{};
    bool ScrollInAboutPanel{};
    std::int32_t Language{};
    std::int32_t HelpLanguage{};

    // Title and logo.
    bool LogoDisplay{};
    std::string LogoFilename;
    std::string LastLogoPath;
    bool LogoAutoSize{};
    std::int32_t LogoRatio{};
    std::int32_t LogoXMargin{};
    std::int32_t LogoYMargin{};
    std::int32_t TitleDisplay{};  // TTitlePosition 0..7
    std::int32_t TitleFontSize{};
    std::int32_t TitleColor{};  // $00BBGGRR
    bool TitleShadow{};
    bool TitleShow360{};

    // Display modes and picture changes.
    bool GlobalDisplayMode{};
    bool BackAndForthForNon360{};
    std::int32_t GlobalScreenHeight{};
    bool UseImageList{};
    bool ImageChangeByTimes{};
    std::int32_t ImageChangeTimes{};
    std::int32_t RandomImageSelection{};  // TRandomShowMode
    bool GlobalIncrement{};
    std::int32_t GlobalIncrementValue{};
    bool GlobalTimer{};
    std::int32_t GlobalTimerValue{};
    std::int32_t ImageChangeInterval{};
    bool IntervalInSeconds{};

    // Bubbles.
    bool BubblesEnabled{};
    bool Bubbles{};
    bool RefreshBubbles{};
    std::int32_t BubblesSize{};
    std::int32_t BubblesCount{};
    std::int32_t BubblesSpeed{};

    // Run.
    bool AutoScrollOff{};
    bool HotKeysEnabled{};
    bool ExitOnMouseMove{};
    bool ShowMapAllowed{};

    // List editor and help (configuration).
    bool SortByName{};
    bool AltExtNameColors{};
    bool SaveShowParameters{};
    std::int32_t ExtNameFadeSpeed{};
    std::int32_t MouseWheelIncrement{};

    // The working list and the single picture's values.
    std::int32_t NumberOfImagesInList{};
    std::int32_t CurrentImageInList{};
    std::int32_t ScreenHeight{};
    bool AutoScroll{};
    std::int32_t PositionInImage{};
    std::int32_t ScrollDirection{};
    std::int32_t AutoReverse{};
    std::int32_t Orientation{};
    std::int32_t ScrollIncrement{};
    std::int32_t ScrollTimer{};
    std::int32_t ReverseDelay{};
    std::string ImageFileName;
    std::string LastImageFilePath;
    std::string LastImageListPath;
    std::string CopiedFilePath;
    bool SynchronizeOnFrame{};
    bool IncrementFromWidth{};
    std::int32_t AspectRatioNumerator{};
    std::int32_t AspectRatioDenominator{};
    std::int32_t StretchFilter{};  // in memory (stored as its code)
    bool AddMirror{};

    // No-picture display.
    bool MessageIfNoImage{};
    double GradientSaturation{};  // 0..1, stored in percent
    double GradientBrightness{};
    std::int32_t GradientOrientation{};
    bool DoubleGradient{};
    std::int32_t DoubleBuffering{};  // 0 off, 1 auto, 2 on
    std::string GradientMessage;
    std::string GradientMessage2;
    std::string GradientMessage3;

    // Read from the viewer's key in every mode.
    std::int32_t HelpDisplayWidth{};
    bool HelpDisplayDesktopWidth{};
    std::int32_t InternetConnection{};
    bool ShowWaitMessage{};
    std::string UserCode;
    std::int32_t ImageWidth{};   // the viewer's slide frame, reduced to the aspect ratio
    std::int32_t ImageHeight{};
    bool GlobalStretchFilter{};
    std::int32_t GlobalStretchFilterValue{};  // in memory
    std::int32_t DisplayFrequencyType{};
    bool NonDefaultMode{};
    std::int32_t CurrentScreenWidth{};
    std::int32_t CurrentScreenHeight{};
    std::int32_t CurrentScreenDepth{};
    std::int32_t CurrentScreenFrequency{};
    std::int32_t MapEnabled{};
    bool UseExifCoordinates{};
    bool NoExifInfoIfCoordinatesZero{};
    std::int32_t ExifMapType{};
    bool ExifMarker{};
    std::int32_t ExifZoomLevel{};
    bool GlobalMapTypeEnabled{};
    std::int32_t GlobalMapTypeValue{};
    bool GlobalShowMarkerEnabled{};
    bool GlobalShowMarkerValue{};
    bool GlobalZoomLevelEnabled{};
    std::int32_t GlobalZoomLevelValue{};
    std::int32_t Debug{};

    // Read from the viewer's key in a panorama show.
    bool ShowEndsNon360AtEnd{};  // the show list's choice: such a picture ends instead of turning back (not stored)
    std::string CurrentImageListFilename;
    bool GlobalFullScreenDisplay{};
    std::int32_t GlobalFullScreenDisplayHeight{};
    std::int32_t StillImageDisplayDuration{};  // seconds
    bool PanoramaShowGlobalSoundEnabled{};
    std::string PanoramaShowGlobalSoundFilename;

    // The viewer's values for pictures without parameter file.
    bool DefaultAddMirrorImage{};
    bool DefaultAutoScroll{};
    std::int32_t DefaultScrollIncrement{};
    std::int32_t DefaultAutoReverse{};
    std::int32_t DefaultOrientation{};
    std::int32_t DefaultScrollTimer{};
    std::int32_t DefaultReverseDelay{};
    std::int32_t DefaultScrollDirection{};
    bool DefaultSynchronizeOnFrame{};
    bool DefaultIncrementFromWidth{};
    std::int32_t DefaultStretchFilter{};  // in memory
    std::int32_t DefaultImageWidth{};
    std::int32_t DefaultImageHeight{};
};

}  // namespace lmv
