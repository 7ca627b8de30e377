// The parameter file beside a picture (picture_ext.lmv): how the picture is
// displayed (section Misc), who made it and what it shows (Author) and where
// it was taken (Map). The viewer writes Misc and creates the other two
// sections empty when they are missing; the information updater writes
// Author and Map.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shared/ParameterFileName.h"
#include "shared/ParameterFileSections.h"
#include "viewer/settings/ViewerSettings.h"

namespace lmv {

class TExifInfo;

// XPosition or YPosition holding this value: the window is centred.
inline constexpr std::int32_t kCentredPosition = 2147483647;

// The display state kept in section Misc, one field per key.
struct TImageParameters {
    bool AddMirror = false;
    bool AutoWidth = false;
    bool AutoHeight = false;
    bool OriginalWidth = false;
    bool OriginalHeight = false;
    bool AutoScroll = false;
    bool HideControlPanel = false;
    bool HideToolbar = false;
    std::int32_t XPosition = kCentredPosition;
    std::int32_t YPosition = kCentredPosition;
    std::int32_t ImageWidth = 0;
    std::int32_t ImageHeight = 0;
    std::int32_t PositionInImage = 0;
    std::int32_t ScrollIncrement = 0;
    bool FullScreenLoading = false;
    TAutoReverseMode AutoReverse = arOff;
    std::int32_t FullScreenDisplayHeight = 0;
    std::int32_t FullScreenDisplayDepth = 0;
    std::int32_t ScrollTimer = 0;
    std::int32_t ReverseDelay = 0;
    std::int32_t ScrollDirection = 0;
    TOrientationMode Orientation = omAuto;
    bool SynchronizeOnFrame = false;
    bool IncrementFromWidth = false;
    TPositionDisplay PosInImageDisplay = pdNone;
    std::int32_t StretchFilter = 0;  // in-memory filter (the file holds its code)
    std::int32_t BgColor = 0;
    std::string SoundFilename;  // a local path (the file holds it with a folder placeholder)
    bool SoundEnabled = false;
    std::int32_t LockedPosition = -1;  // read only: -1 none

    bool operator==(const TImageParameters&) const = default;
};

// The display state of a picture without parameter file: the defaults for
// new pictures, offset 0, no full-screen mode, no sound, window centred.
TImageParameters DefaultImageParameters(const ViewerSettings& settings);

// The display state of the current picture as the settings hold it. The
// caller puts in what lives elsewhere: the window's left and top and the six
// dimension values of the dimensions dialog.
TImageParameters ImageParametersFromSettings(const ViewerSettings& settings);

struct TParameterFileContent {
    TImageParameters display;  // keys missing or not numbers keep the defaults for new pictures
    TPictureInfo info;         // Author and Map; source 1 (the file)
};

// The whole file; nothing when it does not exist or cannot be read.
std::optional<TParameterFileContent> ReadParameterFile(const std::string& parameterFile,
                                                       const ViewerSettings& settings);

enum class TParameterSave {
    Saved,
    Failed,
    // A FIFO, a device, a folder or a link to something other than a
    // parameter file of the user stands there; it is left alone.
    NotAParameterFile,
    // A symbolic link of another user stands there (IsLinkOfAnotherUser); it is left alone.
    LinkOfAnotherUser,
    // The picture is gone: a parameter file would stand there alone.
    PictureMissing,
};

// Section Misc from the display state (LockedPosition removed), empty Author
// and Map sections added when missing, every other section and key kept.
// The file is replaced atomically; on any failure the old file stays
// untouched (also when an existing file cannot be read, so that nothing of
// it is lost).
TParameterSave WriteImageParameters(const std::string& parameterFile, const TImageParameters& display);
// The same for the parameter file of a picture, written only while the picture is there.
TParameterSave WritePictureParameters(const std::string& pictureFile, const TImageParameters& display);

// What ReadImageParameters gives the main window to apply.
struct TImageParametersRead {
    bool fromFile = false;  // the parameter file was read, else the defaults for new pictures
    TImageParameters display;
};

// The data steps of ReadImageParameters for the picture: the parameter file
// (unless ignoreFile) or the defaults for new pictures; the picture's
// information replaced from the file, cleared when there is no file, kept
// with ignoreFile; then the coordinates' source and the Exif position
// (ResolveCoordinates).
TImageParametersRead ReadImageParameters(const ViewerSettings& settings, const std::string& pictureFile,
                                         bool ignoreFile, TPictureInfo& info, TExifInfo& exif);

// Clears the alternate pair and sets the source: 1 when the picture has a map
// location (3, with the Exif pair as alternate, when the Exif data holds one
// too); else the Exif position becomes the location with the Exif map type,
// zoom and marker (source 2); Exif data is consulted only with
// UseExifCoordinates.
void ResolveCoordinates(TPictureInfo& info, const ViewerSettings& settings, const std::string& pictureFile,
                        TExifInfo& exif);

}  // namespace lmv
