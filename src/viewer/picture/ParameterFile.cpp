/*
 * Moves a picture's display state between the settings, an in-memory struct and the INI file
 * beside the picture. One field table drives both reading and writing of section Misc, so the two
 * directions agree on key names and storage forms. A read starts from the defaults for new
 * pictures and lays the file's values over them; a missing or unreadable file leaves the defaults
 * alone. The map location is settled last, from the picture's information and the Exif data. A
 * save first checks what stands at the target, then edits the loaded file and writes it back in
 * one step.
 */
#include "viewer/picture/ParameterFile.h"

#include <filesystem>
#include <vector>

#include "platform/IniFile.h"
#include "platform/RegularFiles.h"
#include "shared/ExifData.h"
#include "shared/IniFields.h"
#include "shared/ParameterFileSections.h"

namespace lmv {
namespace {

// Short names for the table below: the first marks a field that is read and saved, the second one
// that is read but that a save does not put back.
constexpr TWriteMode kWritten = TWriteMode::Full;
constexpr TWriteMode kReadOnly = TWriteMode::Never;

// A new key of section Misc needs a member in TImageParameters and a line here; ReadParameterFile
// and WriteImageParameters then both handle it. The quoted key is the name in the file and may
// differ from the member, as HideToolBar does, so changing it would orphan the values in existing
// files.
const std::vector<TFieldDef<TImageParameters>>& MiscTable() {
    using P = TImageParameters;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::vector<TFieldDef<P>> table = {
        Field<&P::AddMirror>("AddMirror", TStoredAs::Boolean, kWritten),
        Field<&P::AutoWidth>("AutoWidth", TStoredAs::Boolean, kWritten),
        Field<&P::AutoHeight>("AutoHeight", TStoredAs::Boolean, kWritten),
        Field<&P::OriginalWidth>("OriginalWidth", TStoredAs::Boolean, kWritten),
        Field<&P::OriginalHeight>("OriginalHeight", TStoredAs::Boolean, kWritten),
        Field<&P::AutoScroll>("AutoScroll", TStoredAs::Boolean, kWritten),
        Field<&P::HideControlPanel>("HideControlPanel", TStoredAs::Boolean, kWritten),
        Field<&P::HideToolbar>("HideToolBar", TStoredAs::Boolean, kWritten),
        Field<&P::XPosition>("XPosition", TStoredAs::Integer, kWritten),
        Field<&P::YPosition>("YPosition", TStoredAs::Integer, kWritten),
        Field<&P::ImageWidth>("ImageWidth", TStoredAs::Integer, kWritten, kDimensionRange),
        Field<&P::ImageHeight>("ImageHeight", TStoredAs::Integer, kWritten, kDimensionRange),
        Field<&P::PositionInImage>("PositionInImage", TStoredAs::Integer, kWritten, kOffsetRange),
        Field<&P::ScrollIncrement>("ScrollIncrement", TStoredAs::Integer, kWritten, kIncrementRange),
        Field<&P::FullScreenLoading>("FullScreenLoading", TStoredAs::Boolean, kWritten),
        Field<&P::AutoReverse>("AutoReverse", TStoredAs::Integer, kWritten, kAutoReverseRange),
        Field<&P::FullScreenDisplayHeight>("FullScreenDisplayHeight", TStoredAs::Integer, kWritten, kDisplayHeightRange),
        Field<&P::FullScreenDisplayDepth>("FullScreenDisplayDepth", TStoredAs::Integer, kWritten, kDisplayDepthRange),
        Field<&P::ScrollTimer>("ScrollTimer", TStoredAs::Integer, kWritten, kTimerRange),
        Field<&P::ReverseDelay>("ReverseDelay", TStoredAs::Integer, kWritten, kReverseDelayRange),
        Field<&P::ScrollDirection>("ScrollDirection", TStoredAs::Integer, kWritten, kScrollDirectionRange),
        Field<&P::Orientation>("Orientation", TStoredAs::Integer, kWritten, kOrientationRange),
        Field<&P::SynchronizeOnFrame>("SynchronizeOnFrame", TStoredAs::Boolean, kWritten),
        Field<&P::IncrementFromWidth>("IncrementFromWidth", TStoredAs::Boolean, kWritten),
        Field<&P::PosInImageDisplay>("PosInImageDisplay", TStoredAs::Integer, kWritten, kPositionDisplayRange),
        Field<&P::StretchFilter>("StretchFilter", TStoredAs::StretchFilterCode, kWritten),
        Field<&P::BgColor>("BgColor", TStoredAs::Integer, kWritten, kColourRange),
        Field<&P::SoundFilename>("SoundFilename", TStoredAs::FolderPath, kWritten),
        Field<&P::SoundEnabled>("SoundEnabled", TStoredAs::Boolean, kWritten),
        Field<&P::LockedPosition>("LockedPosition", TStoredAs::Integer, kReadOnly, Clamped(-1, INT32_MAX)),
    };
    return table;
}

struct KeyText {
    const char* key;
    const char* text;
};
// What a save puts into a file that has no Author or no Map section.
constexpr KeyText kEmptyAuthor[] = {
    {"PictureDescriptionE", ""}, {"PictureDescriptionF", ""}, {"Name", ""}, {"E-mail", ""}, {"WebSite", ""}};
constexpr KeyText kEmptyMap[] = {{"Show", "0"},   {"Latitude", "0"},   {"Longitude", "0"},
                                 {"Type", "1"},   {"ZoomLevel", "13"}, {"Marker", "1"}};

template <std::size_t Count>
void AddSectionWhenMissing(IniFile& ini, const char* section, const KeyText (&keys)[Count]) {
    // An existing section is left as it is, even when incomplete: an Author section holding only
    // Name gets no WebSite key. What others wrote there is thus never overwritten by these start
    // values.
    if (ini.SectionExists(section)) return;
    for (const auto& key : keys) ini.WriteString(section, key.key, key.text);
}


}  // namespace

// Members not assigned here keep their initial values from the struct, among them both positions,
// the offset, the sound and LockedPosition. A new member that has a default setting must be copied
// here, or it silently stays at its initializer.
TImageParameters DefaultImageParameters(const ViewerSettings& settings) {
    TImageParameters display;
    display.AddMirror = settings.DefaultAddMirrorImage;
    display.AutoWidth = settings.DefaultAutoWidth;
    display.AutoHeight = settings.DefaultAutoHeight;
    display.OriginalWidth = settings.DefaultOriginalWidth;
    display.OriginalHeight = settings.DefaultOriginalHeight;
    display.AutoScroll = settings.DefaultAutoScroll;
    display.HideControlPanel = settings.DefaultHideControlPanel;
    display.HideToolbar = settings.DefaultHideToolbar;
    display.ImageWidth = settings.DefaultImageWidth;
    display.ImageHeight = settings.DefaultImageHeight;
    display.ScrollIncrement = settings.DefaultScrollIncrement;
    display.FullScreenLoading = settings.DefaultFullScreenLoading;
    display.AutoReverse = settings.DefaultAutoReverse;
    display.ScrollTimer = settings.DefaultScrollTimer;
    display.ReverseDelay = settings.DefaultReverseDelay;
    display.ScrollDirection = settings.DefaultScrollDirection;
    display.Orientation = settings.DefaultOrientation;
    display.SynchronizeOnFrame = settings.DefaultSynchronizeOnFrame;
    display.IncrementFromWidth = settings.DefaultIncrementFromWidth;
    display.PosInImageDisplay = settings.DefaultPosInImageDisplay;
    display.StretchFilter = settings.DefaultStretchFilter;
    display.BgColor = settings.DefaultBackgroundColor;
    return display;
}

// AutoWidth, AutoHeight, OriginalWidth, OriginalHeight, ImageWidth and ImageHeight are not copied
// and stay false or 0, so the caller has to fill them in before the result is saved.
// LockedPosition stays at -1.
TImageParameters ImageParametersFromSettings(const ViewerSettings& settings) {
    TImageParameters display;
    display.AddMirror = settings.AddMirror;
    display.AutoScroll = settings.AutoScroll;
    display.HideControlPanel = settings.HideControlPanel;
    display.HideToolbar = settings.HideToolbar;
    display.XPosition = settings.XPosition;
    display.YPosition = settings.YPosition;
    display.PositionInImage = settings.PositionInImage;
    display.ScrollIncrement = settings.ScrollIncrement;
    display.FullScreenLoading = settings.FullScreenLoading;
    display.AutoReverse = settings.AutoReverse;
    display.FullScreenDisplayHeight = settings.FullScreenDisplayHeight;
    display.FullScreenDisplayDepth = settings.FullScreenDisplayDepth;
    display.ScrollTimer = settings.ScrollTimer;
    display.ReverseDelay = settings.ReverseDelay;
    display.ScrollDirection = settings.ScrollDirection;
    display.Orientation = settings.Orientation;
    display.SynchronizeOnFrame = settings.SynchronizeOnFrame;
    display.IncrementFromWidth = settings.IncrementFromWidth;
    display.PosInImageDisplay = settings.PositionInImageDisplay;
    display.StretchFilter = settings.StretchFilter;
    display.BgColor = settings.BackgroundColor;
    display.SoundFilename = settings.SoundFilename;
    display.SoundEnabled = settings.SoundEnabled;
    return display;
}

std::optional<TParameterFileContent> ReadParameterFile(const std::string& parameterFile,
                                                       const ViewerSettings& settings) {
    // Tested before the file is opened, so that a path that does not qualify is never loaded.
    if (!IsParameterFile(parameterFile)) return std::nullopt;
    IniFile ini(parameterFile);
    if (!ini.LoadedOk()) return std::nullopt;
    TParameterFileContent content;
    // The defaults must be in place before ReadAll, which lays the file's values over them: a Misc
    // section holding only BgColor changes the colour and leaves the rest as for a new picture.
    content.display = DefaultImageParameters(settings);
    IniFields(ini, kMisc).ReadAll(MiscTable(), content.display);
    IniFields(ini, kAuthor).ReadAll(AuthorTable(), content.info);
    IniFields(ini, kMap).ReadAll(MapTable(), content.info);
    // Set whether or not the file has a map location. ReadImageParameters passes the information
    // on to ResolveCoordinates, which resets this value and decides anew.
    content.info.CoordinatesSource = csParameterFile;
    return content;
}

TParameterSave WriteImageParameters(const std::string& parameterFile, const TImageParameters& display) {
    // This test comes first so that such a link gets its own result, whatever FileToReplace would
    // answer for it.
    if (IsLinkOfAnotherUser(parameterFile)) return TParameterSave::LinkOfAnotherUser;
    if (!FileToReplace(parameterFile)) return TParameterSave::NotAParameterFile;
    IniFile ini(parameterFile);
    if (!ini.LoadedOk()) return TParameterSave::Failed;
    // The table only reads LockedPosition, so WriteAll would leave an old value standing. Deleting
    // the key makes a save drop the locked position from the file.
    ini.DeleteKey(kMisc, "LockedPosition");
    IniFields(ini, kMisc).WriteAll(MiscTable(), display);
    AddSectionWhenMissing(ini, kAuthor, kEmptyAuthor);
    AddSectionWhenMissing(ini, kMap, kEmptyMap);
    // The edits above reach the disk only here, so the earlier returns leave the file as it was.
    return ini.UpdateFile() ? TParameterSave::Saved : TParameterSave::Failed;
}

TParameterSave WritePictureParameters(const std::string& pictureFile, const TImageParameters& display) {
    std::error_code error;
    // With the error_code overload a lookup that fails counts as a missing picture instead of
    // throwing.
    if (!std::filesystem::is_regular_file(pictureFile, error)) return TParameterSave::PictureMissing;
    return WriteImageParameters(GetParameterFileName(pictureFile), display);
}

TImageParametersRead ReadImageParameters(const ViewerSettings& settings, const std::string& pictureFile,
                                         bool ignoreFile, TPictureInfo& info, TExifInfo& exif) {
    TImageParametersRead read;
    std::optional<TParameterFileContent> content;
    // The content stays empty both when the file is ignored and when it cannot be read. The
    // display then takes the defaults in either case, but the information is treated differently.
    if (!ignoreFile) content = ReadParameterFile(GetParameterFileName(pictureFile), settings);
    if (content) {
        read.fromFile = true;
        read.display = content->display;
        info = content->info;
    } else {
        read.display = DefaultImageParameters(settings);
        // Without a file the information of the picture shown before must not carry over to this
        // one. With ignoreFile, as when the defaults are applied to the current picture, it is
        // kept.
        if (!ignoreFile) info = TPictureInfo();
    }
    ResolveCoordinates(info, settings, pictureFile, exif);
    return read;
}

void ResolveCoordinates(TPictureInfo& info, const ViewerSettings& settings, const std::string& pictureFile,
                        TExifInfo& exif) {
    // The alternate pair and the source are reset first, because info may still hold the result of
    // an earlier call.
    info.AlternateLatitude = 0;
    info.AlternateLongitude = 0;
    info.CoordinatesSource = csNone;
    // Returns whether the Exif data gives a usable position. With the setting off it returns at
    // once and the picture is not read for Exif. NoInfoIfZero is set ahead of the load so that it
    // is in force during it.
    const auto exifPosition = [&] {
        if (!settings.UseExifCoordinates) return false;
        exif.NoInfoIfZero = settings.NoExifInfoIfCoordinatesZero;
        exif.LoadExifCoordinates(pictureFile);
        return exif.CoordinatesValid;
    };
    if (info.ShowMap) {
        info.CoordinatesSource = csParameterFile;
        // A location already in info stays the main one and Exif only fills the alternate pair:
        // latitude 48.1 in info and 48.2 in the Exif data give Latitude 48.1, AlternateLatitude
        // 48.2 and csBoth.
        if (exifPosition()) {
            info.AlternateLatitude = exif.Latitude;
            info.AlternateLongitude = exif.Longitude;
            info.CoordinatesSource = csBoth;
        }
    } else if (exifPosition()) {
        // Reached only when info had no map location. Exif supplies just the pair of coordinates,
        // so type, zoom and marker come from the settings. When Exif has no position either, the
        // source stays csNone and the map stays off.
        info.ShowMap = true;
        info.Latitude = exif.Latitude;
        info.Longitude = exif.Longitude;
        info.CoordinatesSource = csExif;
        info.MapType = settings.ExifMapType;
        info.ZoomLevel = settings.ExifZoomLevel;
        info.Marker = settings.ExifMarker;
    }
}

}  // namespace lmv
