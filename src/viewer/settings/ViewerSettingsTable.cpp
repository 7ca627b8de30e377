/*
 * Describes as data how the viewer settings, a picture's information and a history entry are
 * stored: value name, stored form, write mode and range, plus a default for each viewer setting.
 * The settings store walks these tables to set defaults, read and write, so a new setting needs an
 * entry here and no code there. A default is either a plain value or a function of
 * TDefaultContext, which DefaultValueOf resolves when asked, so one table serves any work area,
 * product folder and system language. The tables are built on first use and then shared by
 * reference. The demo functions supply the contents that history entry 1 and the current picture
 * start with.
 */
#include "viewer/settings/ViewerSettingsTable.h"

#include <utility>

#include <QLocale>

#include "platform/SpecialFolders.h"
#include "shared/DemoPictureInfo.h"

namespace lmv {
namespace {

using S = ViewerSettings;
constexpr TWriteMode kShow = TWriteMode::Show;
constexpr TWriteMode kFull = TWriteMode::Full;
// Entries marked kNever are still read, because reading does not look at the write mode, but they
// match neither mode a write can have. A Debug or UserCode value placed in the key by other means
// therefore takes effect without the viewer's settings write ever storing it.
constexpr TWriteMode kNever = TWriteMode::Never;

// An out-of-range language falls back to the minimum instead of the nearest limit: a stored 9
// gives 0, where clamping would give 6. SystemLanguage yields 0 or 1, both inside the range.
constexpr TValueRange kLanguageRange{0, 6, TOutOfRange::UseMinimum};

constexpr int kLinearFilter = 2;  // in memory

// The member pointer is a template argument, so each entry is tied to its field at compile time.
// The default may be a number or a function such as &CentredLeft. Window positions are entered
// without a range, since a coordinate can be negative on a monitor to the left of or above the
// primary one.
template <auto Member>
TViewerSetting Int(const char* name, TSettingDefault defaultValue, TWriteMode write, TValueRange range = {}) {
    return {Field<Member>(name, TStoredAs::Integer, write, range), std::move(defaultValue)};
}

// Takes a plain bool, so a default that depends on the context cannot be given here: a function
// pointer passed by mistake would compile and convert to true.
template <auto Member>
TViewerSetting Bool(const char* name, bool defaultValue, TWriteMode write) {
    return {Field<Member>(name, TStoredAs::Boolean, write), defaultValue};
}

// Plain text unless the caller names another stored form, as the file names do with ExpandedPath
// and the proxy password with Protected. Callers write an empty default as std::string(), which
// matches the string alternative of the default exactly.
template <auto Member>
TViewerSetting Str(const char* name, TSettingDefault defaultValue, TWriteMode write,
                   TStoredAs storedAs = TStoredAs::String) {
    return {Field<Member>(name, storedAs, write), std::move(defaultValue)};
}

// The default is the in-memory value because SetDefaultParameters puts it straight into the field.
// StretchFilterCode describes the stored form only, so the two numbers must not be mixed up.
template <auto Member>
TViewerSetting Filter(const char* name, TWriteMode write) {
    return {Field<Member>(name, TStoredAs::StretchFilterCode, write), std::int32_t(kLinearFilter)};
}

// Only joins the path and does not look whether the file exists; ForgetVanishedFiles later drops a
// demo history entry whose picture is missing. The name must be relative, since an absolute one
// would replace the folder.
std::string InProductFolder(const TDefaultContext& context, std::string_view name) {
    return (context.productFolder / name).string();
}

// Centres a box of 605 by 438 in the work area. That is 5 and 138 more than the default picture
// size of 600 by 300, so a change to DefaultImageWidth or DefaultImageHeight calls for new numbers
// here. With a work area of 1920 by 1040 at 0, 0 the position is (1920 - 605) / 2 = 657 and (1040
// - 438) / 2 = 301. The left and top edges are added because a task bar or a second monitor can
// move the origin.
TSettingValue CentredLeft(const TDefaultContext& c) { return c.workArea.left() + (c.workArea.width() - 605) / 2; }
TSettingValue CentredTop(const TDefaultContext& c) { return c.workArea.top() + (c.workArea.height() - 438) / 2; }
// Serves as default for both Language and HelpLanguage: 1 on a French system and 0 on all others.
TSettingValue SystemLanguage(const TDefaultContext& c) { return std::int32_t(c.frenchSystem ? 1 : 0); }
// The added slash makes this a folder prefix and not a file name. LastImageFilePath and
// LastLogoPath start from it, whereas LastImageListPath and the sound folders start empty.
TSettingValue ProductFolderPath(const TDefaultContext& c) { return c.productFolder.string() + "/"; }
TSettingValue DemoPicture(const TDefaultContext& c) { return InProductFolder(c, kDemoStartPicture.fileName); }
// Carries no extension, unlike the video name below it.
TSettingValue CaptureBitmapBase(const TDefaultContext& c) { return InProductFolder(c, "VexoPicture"); }
TSettingValue CaptureVideoFile(const TDefaultContext& c) { return InProductFolder(c, "VexoVideo.avi"); }

// A demo picture's information: both sources give the same position.
TPictureInfo DemoInfo(const TDefaultContext& context, const TDemoPictureInfo& demo) {
    TPictureInfo info;
    // Only descriptions E and F are filled. The other five descriptions and AuthorEMail keep what
    // TPictureInfo starts with.
    info.PictureDescriptionE = demo.descriptionE;
    info.PictureDescriptionF = demo.descriptionF;
    info.AuthorName = kDemoAuthorName;
    // Taken from the context and not from a constant, so whoever builds the context decides which
    // address the demo pictures show.
    info.AuthorWebSite = context.productSiteAddress;
    info.ShowMap = true;
    info.Latitude = info.AlternateLatitude = demo.latitude;
    info.Longitude = info.AlternateLongitude = demo.longitude;
    info.CoordinatesSource = csBoth;
    info.MapType = demo.mapType;
    info.ZoomLevel = demo.zoomLevel;
    info.Marker = demo.marker;
    return info;
}

// Appends one entry per graphic mode, in index order. ElementAccess needs the index as a template
// argument, so an ordinary loop would not do; the fold over the comma operator expands to one
// push_back per index. The entries hold only the c_str() pointers, so the list of names must not
// change once it is filled. It is complete before the settings table is and is therefore destroyed
// after it.
template <std::size_t... Index>
void AddRefreshRates(std::vector<TViewerSetting>& table, std::index_sequence<Index...>) {
    // The names outlive the table: they are kept in a static list.
    static const std::vector<std::string> names = {FrequencyValueName(TGraphicModes(Index))...};
    (table.push_back({{names[Index].c_str(), TStoredAs::Integer, kFull,
                       ElementAccess<&S::RefreshRateTable, Index>(), OneOf(0, 65535)},
                      std::int32_t(0)}),
     ...);
}

// Works like AddRefreshRates for the search folders, with FolderPath as stored form and an empty
// default.
template <std::size_t... Index>
void AddOldPaths(std::vector<TViewerSetting>& table, std::index_sequence<Index...>) {
    // Value names count from 1 and array elements from 0: OldPath[0] is stored as OldPath1 and
    // OldPath[9] as OldPath10.
    static const std::vector<std::string> names = {("OldPath" + std::to_string(Index + 1))...};
    (table.push_back({{names[Index].c_str(), TStoredAs::FolderPath, kFull, ElementAccess<&S::OldPath, Index>()},
                      std::string()}),
     ...);
}

// Puts the table together in four steps: a fixed list, the generated refresh rates, a second fixed
// list and the generated folders. The order matters to callers, since defaults, reads and writes
// all walk the table from front to back.
std::vector<TViewerSetting> BuildViewerSettingsTable() {
    // Each line holds all there is to know about one setting, and the value name must stay as it
    // is or stored values are no longer found. Clamped moves a bad value to the nearest limit, so
    // a HelpDisplayWidth of 50 becomes 130; OneOf rejects it, so a MouseWheelIncrement of 9 leaves
    // the default. WithOldName lets NoBorders still be found under NoBorder. InternetConnection
    // starts at icFull, but ReadParametersFromRegistry turns it to icNone when the store cannot be
    // read.
    std::vector<TViewerSetting> table = {
        // Help, debug and special values.
        Int<&S::HelpDisplayWidth>("HelpDisplayWidth", 800, kFull, Clamped(130, 32767)),
        Bool<&S::HelpDisplayDesktopWidth>("HelpDisplayDesktopWidth", false, kFull),
        Str<&S::UserCode>("UserCode", std::string(), kNever),
        Int<&S::UseScreensaverInViewerFolder>("UseScreensaverInViewerFolder", 0, kNever),
        Int<&S::DebugDisableScreenSaverInterval>("DebugDisableScreenSaverInterval", 30, kNever, Clamped(1, 86400)),
        Int<&S::Debug>("Debug", 0, kNever),
        Int<&S::MouseWheelIncrement>("MouseWheelIncrement", std::int32_t(mwThreeLines), kFull, OneOf(0, 5)),

        // Defaults for new pictures.
        Bool<&S::DefaultAddMirrorImage>("DefaultAddMirrorImage", false, kFull),
        Bool<&S::DefaultAutoScroll>("DefaultAutoScroll", true, kFull),
        Bool<&S::DefaultHideControlPanel>("DefaultHideControlPanel", false, kFull),
        Bool<&S::DefaultHideToolbar>("DefaultHideToolbar", false, kFull),
        Int<&S::DefaultImageWidth>("DefaultImageWidth", 600, kFull, kDimensionRange),
        Int<&S::DefaultImageHeight>("DefaultImageHeight", 300, kFull, kDimensionRange),
        Bool<&S::DefaultAutoWidth>("DefaultAutoWidth", false, kFull),
        Bool<&S::DefaultAutoHeight>("DefaultAutoHeight", false, kFull),
        Bool<&S::DefaultOriginalWidth>("DefaultOriginalWidth", false, kFull),
        Bool<&S::DefaultOriginalHeight>("DefaultOriginalHeight", false, kFull),
        Int<&S::DefaultScrollIncrement>("DefaultScrollIncrement", 1, kFull, kIncrementRange),
        Int<&S::DefaultAutoReverse>("DefaultAutoReverse", std::int32_t(arAuto), kFull, kAutoReverseRange),
        Int<&S::DefaultScrollTimer>("DefaultScrollTimer", 10, kFull, kMillisecondsRange),
        Int<&S::DefaultSlideShowTimer>("DefaultSlideShowTimer", 2000, kFull, kMillisecondsRange),
        Int<&S::DefaultReverseDelay>("DefaultReverseDelay", 1500, kFull, kReverseDelayRange),
        Int<&S::DefaultScrollDirection>("DefaultScrollDirection", 1, kFull, kScrollDirectionRange),
        Bool<&S::DefaultSynchronizeOnFrame>("DefaultSynchronizeOnFrame", false, kFull),
        Bool<&S::DefaultFullScreenLoading>("DefaultFullScreenLoading", false, kFull),
        Bool<&S::DefaultIncrementFromWidth>("DefaultIncrementFromWidth", false, kFull),
        Int<&S::DefaultPosInImageDisplay>("DefaultPosInImageDisplay", std::int32_t(pdNone), kFull,
                                          kPositionDisplayRange),
        Int<&S::DefaultOrientation>("DefaultOrientation", std::int32_t(omAuto), kFull, kOrientationRange),
        Filter<&S::DefaultStretchFilter>("DefaultStretchFilter", kFull),
        Int<&S::DefaultBackgroundColor>("DefaultBackgroundColor", 0, kFull, kColourRange),

        // Window, language and layout.
        Int<&S::XPosition>("XPosition", &CentredLeft, kFull),
        Int<&S::YPosition>("YPosition", &CentredTop, kFull),
        Int<&S::SplashXPosition>("SplashXPosition", -1, kFull),
        Int<&S::SplashYPosition>("SplashYPosition", -1, kFull),
        Bool<&S::ContextHelp>("ContextHelp", true, kFull),
        Int<&S::Language>("Language", &SystemLanguage, kShow, kLanguageRange),
        Int<&S::HelpLanguage>("HelpLanguage", &SystemLanguage, kFull, kLanguageRange),
        Bool<&S::HideControlPanel>("HideControlPanel", false, kFull),
        Bool<&S::HideToolbar>("HideToolbar", false, kFull),
        Bool<&S::ScrollDirectionKeysInverted>("ScrollDirectionKeysInverted", false, kFull),
        Int<&S::ControlPanelLocation>("ControlPanelLocation", 1, kFull, OneOf(0, 2)),
        Int<&S::CompleteImageDisplayLocation>("CompleteImageDisplayLocation", 4, kFull, OneOf(0, 8)),

        // The current picture and its display state.
        Bool<&S::AutoScroll>("AutoScroll", true, kFull),
        Bool<&S::AutoScrollOff>("AutoScrollOff", false, kShow),
        Int<&S::ScrollDirection>("ScrollDirection", 1, kFull, kScrollDirectionRange),
        Int<&S::Orientation>("Orientation", std::int32_t(omAuto), kFull, kOrientationRange),
        Bool<&S::FullScreenLoading>("FullScreenLoading", false, kFull),
        Int<&S::AutoReverse>("AutoReverse", std::int32_t(arAuto), kFull, kAutoReverseRange),
        Bool<&S::NoLmvAssociation>("NoLmvAssociation", false, kFull),
        Bool<&S::NoLmqAssociation>("NoLmqAssociation", false, kFull),
        Bool<&S::NoLmxAssociation>("NoLmxAssociation", true, kFull),
        Bool<&S::NoLmzAssociation>("NoLmzAssociation", false, kFull),
        Bool<&S::LinkMirrorToAutoReverse>("LinkMirrorToAutoReverse", true, kFull),
        Int<&S::ScrollIncrement>("ScrollIncrement", 1, kFull, kIncrementRange),
        Int<&S::ScrollTimer>("ScrollTimer", 10, kFull, kTimerRange),
        Int<&S::ReverseDelay>("ReverseDelay", 1500, kFull, kReverseDelayRange),
        Int<&S::PositionInImage>("PositionInImage", 0, kFull, kOffsetRange),
        Str<&S::ImageFileName>("ImageFileName", &DemoPicture, kFull, TStoredAs::ExpandedPath),
        Str<&S::LastImageFilePath>("LastImageFilePath", &ProductFolderPath, kFull),
        Str<&S::CurrentImageListFilename>("CurrentImageListFilename", std::string(), kShow, TStoredAs::ExpandedPath),
        Str<&S::LogoFilename>("LogoFilename", std::string(), kShow, TStoredAs::ExpandedPath),
        Str<&S::LastLogoPath>("LastLogoPath", &ProductFolderPath, kShow),
        Str<&S::LastImageListPath>("LastImageListPath", std::string(), kShow),
        Bool<&S::RestoreImageParameters>("RestoreImageParameters", true, kFull),
        Bool<&S::ImagePreview>("ImagePreview", false, kFull),

        // Panorama-show options.
        Bool<&S::LogoDisplay>("LogoDisplay", false, kShow),
        Bool<&S::LogoAutoSize>("LogoAutoSize", true, kShow),
        Int<&S::LogoRatio>("LogoRatio", 10, kShow, Clamped(1, 50)),
        Int<&S::LogoXMargin>("LogoXMargin", 3, kShow, Clamped(0, 999)),
        Int<&S::LogoYMargin>("LogoYMargin", 4, kShow, Clamped(0, 999)),
        Int<&S::TitleDisplay>("TitleDisplay", 0, kShow, OneOf(0, 7)),
        Int<&S::TitleFontSize>("TitleFontSize", 1, kShow, OneOf(0, 4)),
        Int<&S::TitleColor>("TitleColor", 0x0000FFFF, kShow, kColourRange),
        Bool<&S::TitleShadow>("TitleShadow", true, kShow),
        Bool<&S::TitleShow360>("TitleShow360", false, kShow),
        Bool<&S::GlobalIncrement>("GlobalIncrement", true, kShow),
        Int<&S::GlobalIncrementValue>("GlobalIncrementValue", 2, kShow, kIncrementRange),
        Bool<&S::GlobalTimer>("GlobalTimer", true, kShow),
        Int<&S::GlobalTimerValue>("GlobalTimerValue", 40, kShow, kMillisecondsRange),
        Int<&S::StillImageDisplayDuration>("StillImageDisplayDuration", 15, kShow, Clamped(1, 3600)),
        Int<&S::RandomShow>("RandomShow", 0, kShow, OneOf(0, 2)),
        Bool<&S::LoopShow>("LoopShow", false, kShow),
        Bool<&S::BackAndForthForNon360>("BackAndForthForNon360", true, kShow),
        Bool<&S::PanoramaShowGlobalSoundEnabled>("PanoramaShowGlobalSoundEnabled", false, kShow),
        Str<&S::PanoramaShowGlobalSoundFilename>("PanoramaShowGlobalSoundFilename", std::string(), kShow),
        Str<&S::LastPanoramaShowGlobalSoundFilePath>("LastPanoramaShowGlobalSoundFilePath", std::string(), kShow),
        Bool<&S::AskForListName>("AskForListName", true, kFull),

        // Options.
        Bool<&S::SplashDisplay>("SplashDisplay", true, kFull),
        Int<&S::InternetConnection>("InternetConnection", std::int32_t(icFull), kShow, OneOf(0, 2)),
        Bool<&S::AutoSelectScreenSaver>("AutoSelectScreenSaver", true, kFull),
        Int<&S::DisableScreenSaver>("DisableScreenSaver", std::int32_t(dsShowAndFullScreen), kFull, OneOf(0, 3)),
        Bool<&S::ShowWaitMessage>("ShowWaitMessage", true, kShow),
        Bool<&S::StartWithNoPanorama>("StartWithNoPanorama", false, kFull),
        Int<&S::MapEnabled>("MapEnabled", 2, kShow, OneOf(0, 4)),
        Bool<&S::UseExifCoordinates>("UseExifCoordinates", true, kShow),
        Bool<&S::GlobalMapTypeEnabled>("GlobalMapTypeEnabled", false, kShow),
        Int<&S::GlobalMapTypeValue>("GlobalMapTypeValue", 1, kShow, kMapTypeRange),
        Bool<&S::GlobalZoomLevelEnabled>("GlobalZoomLevelEnabled", false, kShow),
        Int<&S::GlobalZoomLevelValue>("GlobalZoomLevelValue", 13, kShow, kZoomLevelRange),
        Bool<&S::GlobalShowMarkerEnabled>("GlobalShowMarkerEnabled", false, kShow),
        Bool<&S::GlobalShowMarkerValue>("GlobalShowMarkerValue", true, kShow),
        Bool<&S::NoExifInfoIfCoordinatesZero>("NoExifInfoIfCoordinatesZero", true, kShow)
            .WithOldName("NoInfoIfCoordinatesZero"),
        Bool<&S::ExifMarker>("ExifMarker", true, kShow),
        Int<&S::ExifMapType>("ExifMapType", 3, kShow, kMapTypeRange),
        Int<&S::ExifZoomLevel>("ExifZoomLevel", 13, kShow, kZoomLevelRange),
        Bool<&S::ScrollInAboutPanel>("ScrollInAboutPanel", true, kFull),
        Bool<&S::ShowPositionInCompleteImage>("ShowPositionInCompleteImage", false, kFull),
        Bool<&S::ShowPositionDoubleBuffer>("ShowPositionDoubleBuffer", true, kFull),
        Bool<&S::NoBorders>("NoBorders", false, kFull).WithOldName("NoBorder"),
        Bool<&S::DragToResize>("DragToResize", true, kFull),
        Bool<&S::ImageDraggingInFullScreen>("ImageDraggingInFullScreen", true, kFull),
        Bool<&S::ImageDraggingWhileCompleteImageVisible>("ImageDraggingWhileCompleteImageVisible", false, kFull),
        Bool<&S::SynchronizeOnFrame>("SynchronizeOnFrame", false, kFull),
        Bool<&S::IncrementFromWidth>("IncrementFromWidth", false, kFull),
        Int<&S::PositionInImageDisplay>("PositionInImageDisplay", std::int32_t(pdNone), kFull, kPositionDisplayRange),
        Filter<&S::StretchFilter>("StretchFilter", kFull),
        Bool<&S::GlobalStretchFilter>("GlobalStretchFilter", false, kShow),
        Filter<&S::GlobalStretchFilterValue>("GlobalStretchFilterValue", kShow),
        Bool<&S::AdaptWindowsTimer>("AdaptWindowsTimer", false, kFull),
        Bool<&S::UnloadImageForScreenSaverPreview>("UnloadImageForScreenSaverPreview", false, kFull),
        Int<&S::SignalNewVersion>("SignalNewVersion", std::int32_t(snUndefined), kFull, OneOf(0, 3)),
        Int<&S::ExactAspectRatio>("ExactAspectRatio", 1, kFull, OneOf(0, 3)),
        Int<&S::HideSlidesEdges>("HideSlidesEdges", 2, kFull, OneOf(0, 3)),
        Bool<&S::Display360Coefficient>("Display360Coefficient", false, kFull),
        Bool<&S::AddMirror>("AddMirror", false, kFull),
        Bool<&S::AutoDirectDisplay>("AutoDirectDisplay", true, kFull),
        Bool<&S::DirectDisplay>("DirectDisplay", false, kFull),
        Bool<&S::FullScreen>("FullScreen", false, kFull),
        Int<&S::BackgroundColor>("BackgroundColor", 0, kFull, kColourRange),

        // Sound.
        Int<&S::SoundCardDetect>("SoundCardDetect", 0, kFull, OneOf(0, 2)),
        Str<&S::SoundFilename>("SoundFilename", std::string(), kFull, TStoredAs::ExpandedPath),
        Bool<&S::SoundEnabled>("SoundEnabled", false, kFull),
        Str<&S::LastSoundFilePath>("LastSoundFilePath", std::string(), kFull),
        Bool<&S::GlobalSound>("GlobalSound", false, kFull),
        Str<&S::GlobalSoundFilename>("GlobalSoundFilename", std::string(), kFull),
        Bool<&S::GlobalSoundEnabled>("GlobalSoundEnabled", false, kFull),

        // Proxy.
        Bool<&S::UseProxy>("UseProxy", false, kShow),
        Bool<&S::ProxyAuto>("ProxyAuto", true, kShow),
        Int<&S::ProxyPort>("ProxyPort", 0, kShow, OneOf(0, 65535)),
        Str<&S::ProxyServer>("ProxyServer", std::string(), kShow),
        Str<&S::ProxyUsername>("ProxyUsername", std::string(), kShow),
        Str<&S::ProxyPassword>("ProxyPassword", std::string(), kShow, TStoredAs::Protected),
        Str<&S::ProxyAuthenticate>("ProxyAuthenticate", std::string(), kShow),

        // Display modes and capture (the 36 refresh rates follow the rule's value).
        Int<&S::DisplayFrequencyType>("DisplayFrequencyType", 0, kFull, OneOf(0, 2)),
    };
    // Added here, between the two fixed lists, so that the rates come right after
    // DisplayFrequencyType.
    AddRefreshRates(table, std::make_index_sequence<kGraphicModeCount>());
    // A separate list because the entries before it are generated. GlobalFullScreenDisplay and its
    // height and depth are in the Show mode, while the picture's own height and depth are in the
    // Full mode.
    const std::vector<TViewerSetting> displayAndCapture = {
        Int<&S::FullScreenDisplayHeight>("FullScreenDisplayHeight", 0, kFull, kDisplayHeightRange),
        Int<&S::FullScreenDisplayDepth>("FullScreenDisplayDepth", 0, kFull, kDisplayDepthRange),
        Bool<&S::GlobalFullScreenDisplay>("GlobalFullScreenDisplay", false, kShow),
        Int<&S::GlobalFullScreenDisplayHeight>("GlobalFullScreenDisplayHeight", 0, kShow, kDisplayHeightRange),
        Int<&S::GlobalFullScreenDisplayDepth>("GlobalFullScreenDisplayDepth", 0, kShow, kDisplayDepthRange),
        Str<&S::CaptureBmpFilename>("CaptureBmpFilename", &CaptureBitmapBase, kFull),
        Int<&S::AviFrameDuration>("AviFrameDuration", 50, kFull, Clamped(1, 10000)),
        Str<&S::CaptureAviFilename>("CaptureAviFilename", &CaptureVideoFile, kFull),

        // Panorama search; the ten folders come last.
        Str<&S::PanoramaSearchKeyword>("PanoramaSearchKeyword", std::string(), kFull),
        Bool<&S::PanoramaSearchWholeword>("PanoramaSearchWholeword", true, kFull),
        Int<&S::PanoramaSearchDisplayOrder>("PanoramaSearchDisplayOrder", 0, kFull, OneOf(0, 1)),
    };
    // Copies the entries, which is harmless to their names: those are string literals and live as
    // long as the program.
    table.insert(table.end(), displayAndCapture.begin(), displayAndCapture.end());
    AddOldPaths(table, std::make_index_sequence<kOldPathCount>());
    return table;
}

}  // namespace

// Collects what the defaults depend on, so that the default functions themselves never query the
// system. The values fill TDefaultContext by position and must follow the order of its members.
TDefaultContext SystemDefaultContext(const QRect& workArea, const std::string& productSiteAddress) {
    // Compares the language alone, so French counts for Canada or Belgium as well as for France.
    return {workArea, ProductFolder(), QLocale::system().language() == QLocale::French, productSiteAddress};
}

// Gives the plain value or calls the function, depending on what the entry holds: HelpDisplayWidth
// gives 800 whatever the context, while XPosition runs CentredLeft on the context's work area.
// Nothing is cached, so a later call with another work area gives another position.
TSettingValue DefaultValueOf(const TViewerSetting& setting, const TDefaultContext& context) {
    // The lambda states its return type because the alternatives differ; without it each would
    // return its own type and std::visit would not compile.
    return std::visit(
        [&](const auto& value) -> TSettingValue {
            // decltype(value) is a reference to const, and std::decay_t strips both; without it
            // the comparison would never match a default function.
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, TDefaultFunction>)
                return value(context);
            else
                return value;
        },
        setting.defaultValue);
}

// Built by the first call, which C++ makes safe for several threads at once. The vector is const
// afterwards, so references to it and to its entries stay valid until the program ends.
const std::vector<TViewerSetting>& ViewerSettingsTable() {
    static const std::vector<TViewerSetting> table = BuildViewerSettingsTable();
    return table;
}

// Used twice over: for the current picture in the viewer key and for each history entry in its
// sub-key. These names therefore share a key with those of ViewerSettingsTable or OldFileTable and
// must differ from both. The entries have no defaults; the starting values come from TPictureInfo
// or from the demo functions.
const std::vector<TFieldDef<TPictureInfo>>& PictureInfoTable() {
    using P = TPictureInfo;
    // Coordinates are stored as whole millionths, so 48.5 becomes 48500000, and their ranges are
    // given in that same unit. Five of the seven descriptions are marked kNever and so take part
    // in reading alone.
    static const std::vector<TFieldDef<P>> table = {
        Field<&P::PictureDescriptionE>("PictureDescriptionE", TStoredAs::String, kFull),
        Field<&P::PictureDescriptionF>("PictureDescriptionF", TStoredAs::String, kFull),
        Field<&P::PictureDescriptionG>("PictureDescriptionG", TStoredAs::String, kNever),
        Field<&P::PictureDescriptionD>("PictureDescriptionD", TStoredAs::String, kNever),
        Field<&P::PictureDescriptionSw>("PictureDescriptionSw", TStoredAs::String, kNever),
        Field<&P::PictureDescriptionI>("PictureDescriptionI", TStoredAs::String, kNever),
        Field<&P::PictureDescriptionSp>("PictureDescriptionSp", TStoredAs::String, kNever),
        Field<&P::AuthorName>("AuthorName", TStoredAs::String, kFull),
        Field<&P::AuthorEMail>("AuthorEMail", TStoredAs::String, kFull),
        Field<&P::AuthorWebSite>("AuthorWebSite", TStoredAs::String, kFull),
        Field<&P::ShowMap>("ShowMap", TStoredAs::Boolean, kFull),
        Field<&P::Latitude>("Latitude", TStoredAs::Millionths, kFull, kLatitudeMillionths),
        Field<&P::Longitude>("Longitude", TStoredAs::Millionths, kFull, kLongitudeMillionths),
        Field<&P::AlternateLatitude>("AlternateLatitude", TStoredAs::Millionths, kFull, kLatitudeMillionths),
        Field<&P::AlternateLongitude>("AlternateLongitude", TStoredAs::Millionths, kFull, kLongitudeMillionths),
        Field<&P::CoordinatesSource>("CoordinatesSource", TStoredAs::Integer, kFull, kCoordinatesSourceRange),
        Field<&P::MapType>("MapType", TStoredAs::Integer, kFull, kMapTypeRange),
        Field<&P::ZoomLevel>("ZoomLevel", TStoredAs::Integer, kFull, kZoomLevelRange),
        Field<&P::Marker>("Marker", TStoredAs::Boolean, kFull),
    };
    return table;
}

// Covers a history entry except for its picture information, which ReadHistory and
// WriteParametersToRegistry handle with PictureInfoTable on the same sub-key. Many names,
// ScrollTimer and XPosition among them, also exist in ViewerSettingsTable; they do not collide
// because each history entry has a key of its own.
const std::vector<TFieldDef<TOldFileParameters>>& OldFileTable() {
    using H = TOldFileParameters;
    // Uses the same range constants as the matching current-picture settings, such as kTimerRange
    // for ScrollTimer, so a value that is valid in one place is valid in the other. Change a range
    // for both or for neither. File names are stored here as plain String, where ImageFileName and
    // SoundFilename in the viewer key use ExpandedPath.
    static const std::vector<TFieldDef<H>> table = {
        Field<&H::Name>("Name", TStoredAs::String, kFull),
        Field<&H::AddMirror>("AddMirror", TStoredAs::Boolean, kFull),
        Field<&H::AutoWidth>("AutoWidth", TStoredAs::Boolean, kFull),
        Field<&H::AutoHeight>("AutoHeight", TStoredAs::Boolean, kFull),
        Field<&H::OriginalWidth>("OriginalWidth", TStoredAs::Boolean, kFull),
        Field<&H::OriginalHeight>("OriginalHeight", TStoredAs::Boolean, kFull),
        Field<&H::AutoScroll>("AutoScroll", TStoredAs::Boolean, kFull),
        Field<&H::HideControlPanel>("HideControlPanel", TStoredAs::Boolean, kFull),
        Field<&H::HideToolbar>("HideToolbar", TStoredAs::Boolean, kFull),
        Field<&H::XPosition>("XPosition", TStoredAs::Integer, kFull),
        Field<&H::YPosition>("YPosition", TStoredAs::Integer, kFull),
        Field<&H::ImageWidth>("ImageWidth", TStoredAs::Integer, kFull, kDimensionRange),
        Field<&H::ImageHeight>("ImageHeight", TStoredAs::Integer, kFull, kDimensionRange),
        Field<&H::PositionInImage>("PositionInImage", TStoredAs::Integer, kFull, kOffsetRange),
        Field<&H::ScrollIncrement>("ScrollIncrement", TStoredAs::Integer, kFull, kIncrementRange),
        Field<&H::ScrollTimer>("ScrollTimer", TStoredAs::Integer, kFull, kTimerRange),
        Field<&H::ReverseDelay>("ReverseDelay", TStoredAs::Integer, kFull, kReverseDelayRange),
        Field<&H::ScrollDirection>("ScrollDirection", TStoredAs::Integer, kFull, kScrollDirectionRange),
        Field<&H::Orientation>("Orientation", TStoredAs::Integer, kFull, kOrientationRange),
        Field<&H::FullScreenLoading>("FullScreenLoading", TStoredAs::Boolean, kFull),
        Field<&H::AutoReverse>("AutoReverse", TStoredAs::Integer, kFull, kAutoReverseRange),
        Field<&H::FullScreenDisplayHeight>("FullScreenDisplayHeight", TStoredAs::Integer, kFull, kDisplayHeightRange),
        Field<&H::FullScreenDisplayDepth>("FullScreenDisplayDepth", TStoredAs::Integer, kFull, kDisplayDepthRange),
        Field<&H::SynchronizeOnFrame>("SynchronizeOnFrame", TStoredAs::Boolean, kFull),
        Field<&H::IncrementFromWidth>("IncrementFromWidth", TStoredAs::Boolean, kFull),
        Field<&H::PositionInImageDisplay>("PositionInImageDisplay", TStoredAs::Integer, kFull, kPositionDisplayRange),
        Field<&H::StretchFilter>("StretchFilter", TStoredAs::StretchFilterCode, kFull),
        Field<&H::BackgroundColor>("BackgroundColor", TStoredAs::Integer, kFull, kColourRange),
        Field<&H::SoundFilename>("SoundFilename", TStoredAs::String, kFull),
        Field<&H::SoundEnabled>("SoundEnabled", TStoredAs::Boolean, kFull),
    };
    return table;
}

// Drops the first two characters of the mode's name and wraps the rest, so a name ending in
// 640x480x16 after its prefix would give Frequency640x480x16bits. A name shorter than two
// characters makes substr throw std::out_of_range. The result is a stored value name, so renaming
// a graphic mode would lose the rates already saved.
std::string FrequencyValueName(TGraphicModes mode) { return "Frequency" + GraphicModeName(mode).substr(2) + "bits"; }

// n counts from 1, so OldFile1 belongs to OldFiles[0]. Reading and writing both build their keys
// through this function, which keeps them in agreement.
std::string OldFileSubKey(int n) { return "OldFile" + std::to_string(n); }

TPictureInfo CurrentPictureDemoInfo(const TDefaultContext& context) { return DemoInfo(context, kDemoStartPicture); }

// Belongs with HistoryDemoEntry, which uses the same demo picture but leaves PictureInfo alone;
// SetDefaultParameters joins the two. The current picture gets the other demo picture.
TPictureInfo HistoryDemoInfo(const TDefaultContext& context) { return DemoInfo(context, kDemoListPicture); }

// Describes the demo list picture as if it had been viewed before. Fields not set here, such as
// AddMirror, BackgroundColor and the sound, keep the values TOldFileParameters starts with.
TOldFileParameters HistoryDemoEntry(const TDefaultContext& context) {
    TOldFileParameters entry;
    entry.Name = InProductFolder(context, kDemoListPicture.fileName);
    entry.AutoScroll = true;
    // The same centring as CentredLeft and CentredTop with this picture's size: 560 + 5 = 565 and
    // 420 + 138 = 558. On a work area of 1920 by 1040 at 0, 0 the entry gets 677 and 241. Keep
    // these numbers in step with ImageWidth and ImageHeight below.
    entry.XPosition = context.workArea.left() + (context.workArea.width() - 565) / 2;
    entry.YPosition = context.workArea.top() + (context.workArea.height() - 558) / 2;
    entry.ImageWidth = 560;
    entry.ImageHeight = 420;
    entry.ScrollIncrement = 1;
    // The same 2000 as the DefaultSlideShowTimer default, far above the 10 that ScrollTimer starts
    // with, because this entry moves a frame at a time: SynchronizeOnFrame and IncrementFromWidth
    // are both on below.
    entry.ScrollTimer = 2000;
    entry.ReverseDelay = 0;
    entry.ScrollDirection = 1;
    entry.Orientation = omAuto;
    // Differs from the viewer's own default, arAuto, and goes with the ReverseDelay of 0 above.
    entry.AutoReverse = arOff;
    entry.SynchronizeOnFrame = true;
    entry.IncrementFromWidth = true;
    entry.PositionInImageDisplay = pdFrameNumber;
    entry.StretchFilter = kLinearFilter;
    return entry;
}

}  // namespace lmv
