/*
 * Reads and writes the INI file that belongs to a picture and holds its display state, author
 * texts and map position. Field tables tie record members to keys, and one helper class walks a
 * table in either direction, so a new key mostly needs a new row. Reading starts from the default
 * settings, so a missing key leaves the default in place. A last step then weighs the file's map
 * position against the picture's EXIF position. Saving opens the existing file, updates the
 * display section and adds author and map sections only where they are missing, so texts already
 * there are kept.
 */
#include "viewer/shell/ParameterFile.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/IniFile.h"
#include "shared/ExifData.h"
#include "shared/VexoConv.h"
#include "shared/SettingsFields.h"
#include "shared/FolderNameConv.h"

namespace lmv {
namespace {

constexpr const char* kMisc = "Misc";
constexpr const char* kAuthor = "Author";
constexpr const char* kMap = "Map";
// WriteAll writes a row only when its mode equals this one; rows marked kReadOnly are loaded but
// left out of every save.
constexpr TWriteMode kWritten = TWriteMode::Full;
constexpr TWriteMode kReadOnly = TWriteMode::Never;

// The quoted names are the keys in the file and need not match the members: HideToolbar is stored
// as "HideToolBar". Changing one would stop existing files from being read. A row's storage kind
// must also suit its member's type, because Write takes the value out by that kind.
const std::vector<TFieldDef<TImageParameters>>& MiscTable() {
    using P = TImageParameters;
    // The table is built on the first call and lives until the program ends, so the returned
    // reference stays valid.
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

// All rows are read-only, so saving the display state cannot overwrite the author's texts. Here
// too keys and members differ, as with AuthorName, which is stored under "Name".
const std::vector<TFieldDef<TPictureInfo>>& AuthorTable() {
    using I = TPictureInfo;
    static const std::vector<TFieldDef<I>> table = {
        Field<&I::PictureDescriptionE>("PictureDescriptionE", TStoredAs::String, kReadOnly),
        Field<&I::PictureDescriptionF>("PictureDescriptionF", TStoredAs::String, kReadOnly),
        Field<&I::PictureDescriptionG>("PictureDescriptionG", TStoredAs::String, kReadOnly),
        Field<&I::PictureDescriptionD>("PictureDescriptionD", TStoredAs::String, kReadOnly),
        Field<&I::PictureDescriptionSw>("PictureDescriptionSw", TStoredAs::String, kReadOnly),
        Field<&I::PictureDescriptionI>("PictureDescriptionI", TStoredAs::String, kReadOnly),
        Field<&I::PictureDescriptionSp>("PictureDescriptionSp", TStoredAs::String, kReadOnly),
        Field<&I::AuthorName>("Name", TStoredAs::String, kReadOnly),
        Field<&I::AuthorEMail>("E-mail", TStoredAs::String, kReadOnly),
        Field<&I::AuthorWebSite>("WebSite", TStoredAs::String, kReadOnly),
    };
    return table;
}

// The coordinates are decimal text in degrees, but their ranges are given in millionths of a
// degree; DegreesInRange bridges the two. These rows are read-only as well.
const std::vector<TFieldDef<TPictureInfo>>& MapTable() {
    using I = TPictureInfo;
    static const std::vector<TFieldDef<I>> table = {
        Field<&I::ShowMap>("Show", TStoredAs::Boolean, kReadOnly),
        Field<&I::Latitude>("Latitude", TStoredAs::DecimalText, kReadOnly, kLatitudeMillionths),
        Field<&I::Longitude>("Longitude", TStoredAs::DecimalText, kReadOnly, kLongitudeMillionths),
        Field<&I::MapType>("Type", TStoredAs::Integer, kReadOnly, kMapTypeRange),
        Field<&I::ZoomLevel>("ZoomLevel", TStoredAs::Integer, kReadOnly, kZoomLevelRange),
        Field<&I::Marker>("Marker", TStoredAs::Boolean, kReadOnly),
    };
    return table;
}

// Both pointers refer to string literals, so nothing is owned or freed.
struct KeyText {
    const char* key;
    const char* text;
};
// What a save puts into a file that has no Author or no Map section.
constexpr KeyText kEmptyAuthor[] = {
    {"PictureDescriptionE", ""}, {"PictureDescriptionF", ""}, {"Name", ""}, {"E-mail", ""}, {"WebSite", ""}};
// The values are texts because they are written as strings, yet they read back through MapTable as
// numbers. "Show" is "0", so a newly added section does not itself turn the map on.
constexpr KeyText kEmptyMap[] = {{"Show", "0"},   {"Latitude", "0"},   {"Longitude", "0"},
                                 {"Type", "1"},   {"ZoomLevel", "13"}, {"Marker", "1"}};

// Decimal numbers use "." whatever the locale; a text that is not wholly a
// finite number (blanks around it aside) is none, so "46,5" is no number.
std::optional<double> ParseDecimalText(const std::string& text) {
    // Blanks are cut off by hand, because from_chars does not skip leading ones and the later end
    // check would refuse trailing ones. Empty or all-blank text ends here with no value.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const auto last = text.find_last_not_of(" \t");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    // Each test catches something different: the error code a text with no number or one too
    // large, the end check anything left over after the number, and isfinite the words "inf" and
    // "nan", which from_chars accepts. A leading plus sign is refused too, so "+46.5" is no number
    // while "-46.5" is.
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The degrees are scaled up to the range's unit: 46.5 is compared as 46500000. Both ends belong to
// the range, and the comparison is made in double, so a huge input cannot overflow an integer.
bool DegreesInRange(double degrees, const TValueRange& millionths) {
    return degrees * 1e6 >= double(millionths.min) && degrees * 1e6 <= double(millionths.max);
}

// Moves values between one INI section and a record, for whatever record type the table describes.
// It keeps a reference to the file and the bare section pointer, so both must outlive it; the
// callers here use it as a temporary within one statement.
class IniFields {
public:
    IniFields(IniFile& ini, const char* section) : ini_(ini), section_(section) {}

    template <class Record>
    void ReadAll(const std::vector<TFieldDef<Record>>& table, Record& record) const {
        // A key that is absent is skipped and the record keeps what it held. This is how the
        // defaults filled in beforehand survive a file with few keys.
        for (const auto& field : table)
            if (ini_.ValueExists(section_, field.name)) Read(field, record);
    }

    template <class Record>
    void WriteAll(const std::vector<TFieldDef<Record>>& table, const Record& record) {
        for (const auto& field : table)
            if (field.write == kWritten) Write(field, record);
    }

private:
    // The file's integers (a boolean is an integer, 0 false); nothing when the text is no number.
    std::optional<std::int32_t> Integer(const char* key) const {
        // The key is read twice with different fallbacks, since one read could not tell a real 0
        // from a fallback 0. The text "5" gives 5 both times and is returned; "abc" gives 0 and
        // then 1, and the mismatch means no number.
        const int asZero = ini_.ReadInteger(section_, key, 0);
        if (asZero != ini_.ReadInteger(section_, key, 1)) return std::nullopt;
        return asZero;
    }

    template <class Record>
    void Read(const TFieldDef<Record>& field, Record& record) const {
        switch (field.storedAs) {
            case TStoredAs::Integer:
                // The range has the last word: Apply may return a value to keep or none at all,
                // and with none the record keeps its earlier value.
                if (const auto value = Integer(field.name))
                    if (const auto kept = field.range.Apply(*value)) field.access.set(record, *kept);
                break;
            case TStoredAs::Boolean:
                // Any number other than 0 counts as true, so 2 and -1 both switch the option on.
                // Text that is no number leaves the default.
                if (const auto value = Integer(field.name)) field.access.set(record, *value != 0);
                break;
            case TStoredAs::StretchFilterCode:
                // The stored filter code and the one used in memory are translated in both
                // directions, here and in Write, so the two conversions must stay in step.
                if (const auto value = Integer(field.name))
                    field.access.set(record, std::int32_t(StretchFilterFromStored(*value)));
                break;
            // A key that is present but empty does set an empty text, unlike the numeric kinds,
            // where an unusable value changes nothing.
            case TStoredAs::String: field.access.set(record, ini_.ReadString(section_, field.name, "")); break;
            case TStoredAs::FolderPath:
                // Folder names are expanded on reading and compressed on writing, so the file
                // holds the compressed form and the record the expanded one.
                field.access.set(record, ExpandFolderName(ini_.ReadString(section_, field.name, "")));
                break;
            case TStoredAs::DecimalText: {
                // An ill-formed or impossible coordinate reads as 0.
                const auto degrees = ParseDecimalText(ini_.ReadString(section_, field.name, ""));
                // The field is set in every case, so a bad coordinate replaces the record's value
                // instead of leaving it, as a bad integer would. The range check runs only when
                // the text was a number.
                field.access.set(record, degrees && DegreesInRange(*degrees, field.range) ? *degrees : 0.0);
                break;
            }
            default: break;  // not used in parameter files
        }
    }

    template <class Record>
    void Write(const TFieldDef<Record>& field, const Record& record) {
        // The value is a variant, and std::get throws when the type asked for is not the one held.
        // A row whose storage kind does not match its member therefore fails here on saving.
        const TSettingValue value = field.access.get(record);
        switch (field.storedAs) {
            case TStoredAs::Integer: ini_.WriteInteger(section_, field.name, std::get<std::int32_t>(value)); break;
            // True is stored as 1 and false as 0, which Read turns back by testing for non-zero.
            case TStoredAs::Boolean: ini_.WriteInteger(section_, field.name, std::get<bool>(value) ? 1 : 0); break;
            case TStoredAs::StretchFilterCode:
                ini_.WriteInteger(section_, field.name, StretchFilterToStored(std::get<std::int32_t>(value)));
                break;
            case TStoredAs::String: ini_.WriteString(section_, field.name, std::get<std::string>(value)); break;
            case TStoredAs::FolderPath:
                ini_.WriteString(section_, field.name, CompressFolderName(std::get<std::string>(value), false));
                break;
            default: break;  // never written by the viewer
        }
    }

    IniFile& ini_;
    const char* section_;
};

template <std::size_t Count>
void AddSectionWhenMissing(IniFile& ini, const char* section, const KeyText (&keys)[Count]) {
    // The test is for the section, not for each key: an Author section that holds only "Name" is
    // left exactly as it is.
    if (ini.SectionExists(section)) return;
    for (const auto& key : keys) ini.WriteString(section, key.key, key.text);
}

// The overload with an error code is used so that an unreachable path answers false instead of
// throwing. A folder of that name is not a regular file and answers false too.
bool FileExists(const std::string& name) {
    std::error_code error;
    return std::filesystem::is_regular_file(name, error);
}

}  // namespace

// Window position, position in the image, full-screen height and depth, sound and LockedPosition
// have no default setting, so they keep the initial values of TImageParameters.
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

// Collects the display state now in use, as opposed to the defaults above. AutoWidth, AutoHeight,
// OriginalWidth, OriginalHeight, ImageWidth and ImageHeight are not filled in; unless the caller
// sets them before saving, their initial values go into the file.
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

// A missing file and one that cannot be loaded both give no content, which ReadImageParameters
// answers with the defaults. A file that loads but has no Misc section still counts as read.
std::optional<TParameterFileContent> ReadParameterFile(const std::string& parameterFile,
                                                       const ViewerSettings& settings) {
    if (!FileExists(parameterFile)) return std::nullopt;
    IniFile ini(parameterFile);
    if (!ini.LoadedOk()) return std::nullopt;
    TParameterFileContent content;
    // The defaults must come before ReadAll, which sets only the keys it finds and would otherwise
    // leave the rest at the record's initial values.
    content.display = DefaultImageParameters(settings);
    IniFields(ini, kMisc).ReadAll(MiscTable(), content.display);
    IniFields(ini, kAuthor).ReadAll(AuthorTable(), content.info);
    IniFields(ini, kMap).ReadAll(MapTable(), content.info);
    // ReadImageParameters does not keep this source as it stands: ResolveCoordinates resets it and
    // decides again.
    content.info.CoordinatesSource = csParameterFile;
    return content;
}

bool WriteImageParameters(const std::string& parameterFile, const TImageParameters& display) {
    IniFile ini(parameterFile);
    // A file that could not be loaded is not written either, so its content is not replaced by a
    // partial one.
    if (!ini.LoadedOk()) return false;
    // LockedPosition is a read-only row, so WriteAll would pass it by and the old lock would be
    // read again next time. It has to be deleted explicitly.
    ini.DeleteKey(kMisc, "LockedPosition");
    IniFields(ini, kMisc).WriteAll(MiscTable(), display);
    AddSectionWhenMissing(ini, kAuthor, kEmptyAuthor);
    AddSectionWhenMissing(ini, kMap, kEmptyMap);
    return ini.UpdateFile();
}

// Fills the display state in the result and the picture information through info. With ignoreFile
// the file is not opened, the display gets the defaults, and info keeps the texts it came with;
// only its coordinates are resolved again.
TImageParametersRead ReadImageParameters(const ViewerSettings& settings, const std::string& pictureFile,
                                         bool ignoreFile, TPictureInfo& info, TExifInfo& exif) {
    TImageParametersRead read;
    std::optional<TParameterFileContent> content;
    if (!ignoreFile) content = ReadParameterFile(GetParameterFileName(pictureFile), settings);
    if (content) {
        read.fromFile = true;
        read.display = content->display;
        info = content->info;
    } else {
        read.display = DefaultImageParameters(settings);
        // Without a usable file the information is emptied, so that a picture does not inherit the
        // texts and map position of the one before.
        if (!ignoreFile) info = TPictureInfo();
    }
    ResolveCoordinates(info, settings, pictureFile, exif);
    return read;
}

void ResolveCoordinates(TPictureInfo& info, const ViewerSettings& settings, const std::string& pictureFile,
                        TExifInfo& exif) {
    // The alternates and the source are cleared first, because info may still carry results from
    // an earlier call and not every path below sets them.
    info.AlternateLatitude = 0;
    info.AlternateLongitude = 0;
    info.CoordinatesSource = csNone;
    // Runs at most once per call, and the picture is not opened for its coordinates when the
    // setting is off. NoInfoIfZero is set before loading so that it is in force while the
    // coordinates are read.
    const auto exifPosition = [&] {
        if (!settings.UseExifCoordinates) return false;
        exif.NoInfoIfZero = settings.NoExifInfoIfCoordinatesZero;
        exif.LoadExifCoordinates(pictureFile);
        return exif.CoordinatesValid;
    };
    if (info.ShowMap) {
        info.CoordinatesSource = csParameterFile;
        // The parameter file wins when it shows a map. With 46.5 in the file and 46.6 in the EXIF
        // data, Latitude stays 46.5, AlternateLatitude becomes 46.6 and the source is csBoth.
        if (exifPosition()) {
            info.AlternateLatitude = exif.Latitude;
            info.AlternateLongitude = exif.Longitude;
            info.CoordinatesSource = csBoth;
        }
    } else if (exifPosition()) {
        // When the file shows no map, a valid EXIF position turns it on and replaces the
        // coordinates. Map type, zoom and marker come from the settings, as only latitude and
        // longitude are taken from the picture.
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
