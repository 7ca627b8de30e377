/*
 * Builds the list that describes how each screen saver setting is stored, defaulted, bounded and
 * read. Small templates tie a name to a member of the settings structure and fill in the columns,
 * so a row states its own facts and no reading or writing happens here. BuildTable lists the rows,
 * and ScreenSaverSettingsTable hands out one shared, constant copy of them. Defaults that depend
 * on the system stay in the rows as function pointers. A caller gets a TSaverDefaultContext from
 * SystemSaverDefaultContext and passes it with a row to DefaultValueOf, which turns either kind of
 * default into a value.
 */
#include "screensaver/settings/ScreenSaverSettingsTable.h"

#include <QLocale>

#include "platform/SpecialFolders.h"

namespace lmv {
namespace {

using S = TScreenSaverSettings;
// Decides whether the full write stores a row. A row marked kRead can still have a default and
// bounds; it is merely left out of that write, as BubblesEnabled is.
constexpr TWriteMode kWritten = TWriteMode::Full;
constexpr TWriteMode kRead = TWriteMode::Never;
// The viewer and saver columns are independent of each other. LogoDisplay names both keys,
// BubblesEnabled only the saver's, ImageWidth only the viewer's, and the two aspect ratio rows
// name neither because they are read separately.
constexpr TFromViewer kViewer = TFromViewer::Always;
constexpr TFromViewer kShow = TFromViewer::PanoramaShow;
constexpr TFromViewer kNoViewer = TFromViewer::Never;
constexpr TFromSaver kOptions = TFromSaver::Options;
// Rows with this source depend on BubblesEnabled, so that row has to stand before them in the
// table.
constexpr TFromSaver kBubbles = TFromSaver::BubbleOptions;
constexpr TFromSaver kAllModes = TFromSaver::AllModes;
constexpr TFromSaver kParameters = TFromSaver::Parameters;
constexpr TFromSaver kNoSaver = TFromSaver::Never;

// The range asks for the minimum when a code lies outside it, so an unknown language such as 9 is
// meant to become 0, not the nearest code 6.
constexpr TValueRange kLanguageRange{0, 6, TOutOfRange::UseMinimum};
// These bounds are whole percents, while the defaults of the two settings that use them are
// fractions: 0.5 and 1.0 stand for 50 and 100.
constexpr TValueRange kPercentRange = Clamped(0, 100);
constexpr TValueRange kBubbleRange = Clamped(0, 10);
// Used as a default, which does not pass through the conversion of stored filter codes. It must
// therefore be the value the member holds, even where the key uses another code for the same
// filter.
constexpr std::int32_t kLinearFilter = 2;  // in memory
// Stored colours keep red in the lowest byte and blue in the highest of the three. 0x00FFFF is
// thus red 255, green 255, blue 0; read in the usual RGB order the same digits would be cyan.
constexpr std::int32_t kYellow = 0x00FFFF;

// Member is given explicitly as a pointer to member, so a row naming a member that does not exist
// fails to compile. The text name is separate and nothing ties it to the member: it is the name in
// the key, and changing it alone would lose values already stored. Debug is the one integer row
// that leaves the range at its default.
template <auto Member>
TScreenSaverSetting Int(const char* name, TSaverDefault value, TWriteMode write, TFromViewer viewer,
                        TFromSaver saver, TValueRange range = {}) {
    // A plain number such as 10 has become the std::int32_t alternative of the variant by now.
    // That alternative later decides the type of the default value.
    return {Field<Member>(name, TStoredAs::Integer, write, range), std::move(value), viewer, saver};
}

// Makes a row whose default is worked out when it is asked for, not when the table is built. Such
// rows are part of the full write and start without the viewer's key; Language and HelpLanguage
// add that key through ReadFirstFromViewer, which returns a changed copy.
template <auto Member>
TScreenSaverSetting Computed(const char* name, TStoredAs storedAs, TSaverDefaultFunction value, TFromSaver saver,
                             TValueRange range = {}) {
    // The zero only fills the variant until the next statement replaces it; it is never the
    // default of a finished row.
    TScreenSaverSetting setting{Field<Member>(name, storedAs, kWritten, range), std::int32_t(0), kNoViewer, saver};
    // Naming the alternative stores the pointer as a function. A function pointer also converts to
    // bool, and a row holding true would compile but give a wrong default.
    setting.defaultValue.template emplace<TSaverDefaultFunction>(value);
    return setting;
}

// The default is a real bool parameter, not a TSaverDefault, so the variant holds the bool
// alternative whatever the caller writes. No range is passed, as there is nothing to bound.
template <auto Member>
TScreenSaverSetting Bool(const char* name, bool value, TWriteMode write, TFromViewer viewer, TFromSaver saver) {
    return {Field<Member>(name, TStoredAs::Boolean, write), value, viewer, saver};
}

// The default may be any alternative of the variant, so the compiler does not stop a number here.
// Pass a std::string, as the rows do with std::string(), to keep the default the same type as the
// member.
template <auto Member>
TScreenSaverSetting Str(const char* name, TSaverDefault value, TWriteMode write, TFromViewer viewer,
                        TFromSaver saver) {
    return {Field<Member>(name, TStoredAs::String, write), std::move(value), viewer, saver};
}

// Takes no default, because every filter setting starts from kLinearFilter. The storage kind marks
// the value as a filter code, so it must not be declared through Int, which would store the number
// in memory unchanged.
template <auto Member>
TScreenSaverSetting Filter(const char* name, TWriteMode write, TFromViewer viewer, TFromSaver saver) {
    return {Field<Member>(name, TStoredAs::StretchFilterCode, write), kLinearFilter, viewer, saver};
}


// TSaverDefault has no floating-point alternative, so a fractional default has to come from a
// function even though it is constant and ignores the context.
TSettingValue HalfSaturation(const TSaverDefaultContext&) { return 0.5; }
// Written as 1.0 and not 1, so that the result is a floating-point value like that of
// HalfSaturation; an integer would select another type of setting value.
TSettingValue FullBrightness(const TSaverDefaultContext&) { return 1.0; }
// Gives 1 for a French system and 0 for any other. These are the codes for which
// PictureDescription in the window picks the F and E texts.
TSettingValue SystemLanguage(const TSaverDefaultContext& c) { return std::int32_t(c.frenchSystem ? 1 : 0); }
// Returns text that ends in a slash, so a file name can be appended directly: a documents folder
// of /home/user/Documents gives /home/user/Documents/Lumivista/. The folder is neither checked nor
// created here.
TSettingValue ProductFolderPath(const TSaverDefaultContext& c) {
    return (c.documentsFolder / "Lumivista").string() + "/";
}

// To add a setting, add its member and one row at the place where it should be read and written. A
// row reads from left to right: LogoRatio defaults to 10, belongs to the full write, comes from
// the viewer's key and from the saver's own key with the options, and is kept within 1 to 50. When
// a name changes, WithOldName carries the earlier one along, as HotKeysEnabled does with
// SpaceToChange.
std::vector<TScreenSaverSetting> BuildTable() {
    // Moving a row changes behaviour, since the order is also the order of reading. A value that
    // others depend on goes first: BubblesEnabled before the bubble options, IncrementFromWidth
    // before the aspect ratio.
    std::vector<TScreenSaverSetting> table = {
        // The general options and the title and logo, in the order of the full write.
        Bool<&S::LogoDisplay>("LogoDisplay", false, kWritten, kViewer, kOptions),
        Str<&S::LogoFilename>("LogoFilename", std::string(), kWritten, kViewer, kOptions),
        Computed<&S::LastLogoPath>("LastLogoPath", TStoredAs::String, &ProductFolderPath, kOptions),
        Bool<&S::LogoAutoSize>("LogoAutoSize", true, kWritten, kViewer, kOptions),
        Int<&S::LogoRatio>("LogoRatio", 10, kWritten, kViewer, kOptions, Clamped(1, 50)),
        Int<&S::LogoXMargin>("LogoXMargin", 3, kWritten, kViewer, kOptions, Clamped(-1, 999)),
        Int<&S::LogoYMargin>("LogoYMargin", 4, kWritten, kViewer, kOptions, Clamped(-1, 999)),
        Int<&S::TitleDisplay>("TitleDisplay", 0, kWritten, kViewer, kOptions, Clamped(0, 7)),
        Int<&S::TitleFontSize>("TitleFontSize", 1, kWritten, kViewer, kOptions, Clamped(0, 4)),
        Bool<&S::TitleShadow>("TitleShadow", true, kWritten, kViewer, kOptions),
        Bool<&S::TitleShow360>("TitleShow360", false, kWritten, kViewer, kOptions),
        Int<&S::TitleColor>("TitleColor", kYellow, kWritten, kViewer, kOptions, kColourRange),
        Bool<&S::ImagePreview>("ImagePreview", false, kWritten, kViewer, kAllModes),
        Bool<&S::ScrollInAboutPanel>("ScrollInAboutPanel", true, kWritten, kViewer, kAllModes),
        Computed<&S::Language>("Language", TStoredAs::Integer, &SystemLanguage, kOptions, kLanguageRange).ReadFirstFromViewer(),
        Computed<&S::HelpLanguage>("HelpLanguage", TStoredAs::Integer, &SystemLanguage, kOptions, kLanguageRange)
            .ReadFirstFromViewer(),

        // Bubbles: a feature of some installations only.
        Bool<&S::BubblesEnabled>("BubblesEnabled", false, kRead, kNoViewer, kOptions),
        Bool<&S::Bubbles>("Bubbles", false, kWritten, kNoViewer, kBubbles),
        Bool<&S::RefreshBubbles>("RefreshBubbles", true, kWritten, kNoViewer, kBubbles),
        Int<&S::BubblesSize>("BubblesSize", 6, kWritten, kNoViewer, kBubbles, kBubbleRange),
        Int<&S::BubblesCount>("BubblesCount", 3, kWritten, kNoViewer, kBubbles, kBubbleRange),
        Int<&S::BubblesSpeed>("BubblesSpeed", 5, kWritten, kNoViewer, kBubbles, kBubbleRange),

        // The run and the picture changes.
        Bool<&S::AutoScrollOff>("AutoScrollOff", false, kWritten, kShow, kOptions),
        Bool<&S::UseImageList>("UseImageList", false, kWritten, kNoViewer, kOptions),
        Bool<&S::HotKeysEnabled>("HotKeysEnabled", false, kWritten, kNoViewer, kAllModes).WithOldName("SpaceToChange"),
        Bool<&S::ShowMapAllowed>("ShowMapAllowed", false, kWritten, kNoViewer, kAllModes),
        Bool<&S::ExitOnMouseMove>("ExitOnMouseMove", true, kWritten, kNoViewer, kAllModes),
        Int<&S::ImageChangeInterval>("ImageChangeInterval", 5, kWritten, kNoViewer, kOptions, Clamped(0, 60)),
        Bool<&S::IntervalInSeconds>("IntervalInSeconds", false, kWritten, kNoViewer, kOptions),
        Int<&S::ImageChangeTimes>("ImageChangeTimes", 1, kWritten, kNoViewer, kOptions, Clamped(0, 99)),
        Bool<&S::ImageChangeByTimes>("ImageChangeByTimes", false, kWritten, kNoViewer, kOptions),
        Int<&S::RandomImageSelection>("RandomImageSelection", std::int32_t(rsSequential), kWritten, kNoViewer, kOptions,
                                      Clamped(0, 2)),
        Bool<&S::SortByName>("SortByName", false, kWritten, kNoViewer, kParameters),
        Bool<&S::AltExtNameColors>("AltExtNameColors", false, kWritten, kNoViewer, kParameters),
        Bool<&S::SaveShowParameters>("SaveShowParameters", false, kWritten, kNoViewer, kParameters),
        Int<&S::ExtNameFadeSpeed>("ExtNameFadeSpeed", 20, kRead, kNoViewer, kParameters, Clamped(1, 100)),
        Int<&S::MouseWheelIncrement>("MouseWheelIncrement", 2, kRead, kNoViewer, kParameters, OneOf(0, 5)),

        // The working list and the single picture.
        Int<&S::NumberOfImagesInList>("NumberOfImagesInList", 0, kWritten, kNoViewer, kAllModes, kOffsetRange),
        Int<&S::CurrentImageInList>("CurrentImageInList", 0, kWritten, kNoViewer, kAllModes, kOffsetRange),
        Int<&S::PositionInImage>("PositionInImage", 0, kWritten, kNoViewer, kAllModes, kOffsetRange),
        Int<&S::ScreenHeight>("ScreenHeight", 0, kWritten, kNoViewer, kAllModes, kDisplayHeightRange),
        Bool<&S::GlobalDisplayMode>("GlobalDisplayMode", false, kWritten, kNoViewer, kOptions),
        Bool<&S::BackAndForthForNon360>("BackAndForthForNon360", true, kWritten, kShow, kOptions),
        Int<&S::GlobalScreenHeight>("GlobalScreenHeight", 0, kWritten, kNoViewer, kOptions, kDisplayHeightRange),
        Bool<&S::GlobalIncrement>("GlobalIncrement", true, kWritten, kShow, kOptions),
        Int<&S::GlobalIncrementValue>("GlobalIncrementValue", 2, kWritten, kShow, kOptions, kIncrementRange),
        Bool<&S::GlobalTimer>("GlobalTimer", true, kWritten, kShow, kOptions),
        Int<&S::GlobalTimerValue>("GlobalTimerValue", 40, kWritten, kShow, kOptions, kMillisecondsRange),
        Bool<&S::AutoScroll>("AutoScroll", true, kWritten, kNoViewer, kAllModes),
        Int<&S::ScrollDirection>("ScrollDirection", 1, kWritten, kViewer, kAllModes, kScrollDirectionRange),
        Int<&S::AutoReverse>("AutoReverse", 2, kWritten, kViewer, kAllModes, kAutoReverseRange),
        Int<&S::Orientation>("Orientation", 0, kWritten, kViewer, kAllModes, kOrientationRange),
        Int<&S::ScrollIncrement>("ScrollIncrement", 2, kWritten, kViewer, kAllModes, kIncrementRange),
        Int<&S::ScrollTimer>("ScrollTimer", 40, kWritten, kViewer, kAllModes, kMillisecondsRange),
        Int<&S::ReverseDelay>("ReverseDelay", 1500, kWritten, kViewer, kAllModes, kReverseDelayRange),
        Str<&S::ImageFileName>("ImageFileName", std::string(), kWritten, kViewer, kAllModes),
        Str<&S::LastImageFilePath>("LastImageFilePath", std::string(), kWritten, kViewer, kAllModes),
        Str<&S::LastImageListPath>("LastImageListPath", std::string(), kWritten, kNoViewer, kAllModes),
        Str<&S::CopiedFilePath>("CopiedFilePath", std::string(), kWritten, kNoViewer, kAllModes),
        Bool<&S::SynchronizeOnFrame>("SynchronizeOnFrame", false, kWritten, kViewer, kAllModes),
        Bool<&S::IncrementFromWidth>("IncrementFromWidth", false, kWritten, kViewer, kAllModes),
        // Read by ReadAspectRatio: they count only when IncrementFromWidth is stored.
        Int<&S::AspectRatioNumerator>("AspectRatioNumerator", 4, kWritten, kNoViewer, kNoSaver, Clamped(0, 65535)),
        Int<&S::AspectRatioDenominator>("AspectRatioDenominator", 3, kWritten, kNoViewer, kNoSaver,
                                        Clamped(0, 65535)),
        Filter<&S::StretchFilter>("StretchFilter", kWritten, kViewer, kAllModes),
        Bool<&S::AddMirror>("AddMirror", false, kWritten, kViewer, kAllModes),

        // The no-picture display.
        Bool<&S::MessageIfNoImage>("MessageIfNoImage", true, kWritten, kNoViewer, kAllModes),
        Computed<&S::GradientSaturation>("GradientSaturation", TStoredAs::Percent, &HalfSaturation, kAllModes,
                                         kPercentRange),
        Computed<&S::GradientBrightness>("GradientBrightness", TStoredAs::Percent, &FullBrightness, kAllModes,
                                         kPercentRange),
        Int<&S::GradientOrientation>("GradientOrientation", 0, kWritten, kNoViewer, kAllModes, OneOf(0, 1)),
        Bool<&S::DoubleGradient>("DoubleGradient", true, kWritten, kNoViewer, kAllModes),
        Int<&S::DoubleBuffering>("DoubleBuffering", 1, kWritten, kNoViewer, kAllModes, Clamped(0, 2)),
        Str<&S::GradientMessage>("GradientMessage", std::string(), kRead, kNoViewer, kAllModes),
        Str<&S::GradientMessage2>("GradientMessage2", std::string(), kRead, kNoViewer, kAllModes),
        Str<&S::GradientMessage3>("GradientMessage3", std::string(), kRead, kNoViewer, kAllModes),

        // Values of the viewer's key that every mode reads.
        Int<&S::HelpDisplayWidth>("HelpDisplayWidth", 800, kRead, kViewer, kNoSaver, Clamped(130, 32767)),
        Bool<&S::HelpDisplayDesktopWidth>("HelpDisplayDesktopWidth", false, kRead, kViewer, kNoSaver),
        Int<&S::InternetConnection>("InternetConnection", 1, kRead, kViewer, kNoSaver, OneOf(0, 2)),
        Bool<&S::ShowWaitMessage>("ShowWaitMessage", true, kRead, kViewer, kNoSaver),
        Str<&S::UserCode>("UserCode", std::string(), kRead, kViewer, kNoSaver),
        Int<&S::ImageWidth>("ImageWidth", 0, kRead, kViewer, kNoSaver, Clamped(0, 65535)),
        Int<&S::ImageHeight>("ImageHeight", 0, kRead, kViewer, kNoSaver, Clamped(0, 65535)),
        Bool<&S::GlobalStretchFilter>("GlobalStretchFilter", false, kRead, kViewer, kNoSaver),
        Filter<&S::GlobalStretchFilterValue>("GlobalStretchFilterValue", kRead, kViewer, kNoSaver),
        Int<&S::DisplayFrequencyType>("DisplayFrequencyType", 0, kRead, kViewer, kNoSaver, OneOf(0, 2)),
        Bool<&S::NonDefaultMode>("NonDefaultMode", false, kRead, kViewer, kNoSaver),
        Int<&S::CurrentScreenWidth>("CurrentScreenWidth", 0, kRead, kViewer, kNoSaver, Clamped(0, 65535)),
        Int<&S::CurrentScreenHeight>("CurrentScreenHeight", 0, kRead, kViewer, kNoSaver, Clamped(0, 65535)),
        Int<&S::CurrentScreenDepth>("CurrentScreenDepth", 0, kRead, kViewer, kNoSaver, kDisplayDepthRange),
        Int<&S::CurrentScreenFrequency>("CurrentScreenFrequency", 0, kRead, kViewer, kNoSaver, Clamped(0, 1000)),
        Int<&S::MapEnabled>("MapEnabled", 4, kRead, kViewer, kNoSaver, OneOf(0, 4)),
        Bool<&S::UseExifCoordinates>("UseExifCoordinates", true, kRead, kViewer, kNoSaver),
        Bool<&S::NoExifInfoIfCoordinatesZero>("NoExifInfoIfCoordinatesZero", true, kRead, kViewer, kNoSaver),
        Int<&S::ExifMapType>("ExifMapType", 3, kRead, kViewer, kNoSaver, kMapTypeRange),
        Bool<&S::ExifMarker>("ExifMarker", true, kRead, kViewer, kNoSaver),
        Int<&S::ExifZoomLevel>("ExifZoomLevel", 13, kRead, kViewer, kNoSaver, kZoomLevelRange),
        Bool<&S::GlobalMapTypeEnabled>("GlobalMapTypeEnabled", false, kRead, kViewer, kNoSaver),
        Int<&S::GlobalMapTypeValue>("GlobalMapTypeValue", 1, kRead, kViewer, kNoSaver, kMapTypeRange),
        Bool<&S::GlobalShowMarkerEnabled>("GlobalShowMarkerEnabled", false, kRead, kViewer, kNoSaver),
        Bool<&S::GlobalShowMarkerValue>("GlobalShowMarkerValue", true, kRead, kViewer, kNoSaver),
        Bool<&S::GlobalZoomLevelEnabled>("GlobalZoomLevelEnabled", false, kRead, kViewer, kNoSaver),
        Int<&S::GlobalZoomLevelValue>("GlobalZoomLevelValue", 13, kRead, kViewer, kNoSaver, kZoomLevelRange),
        Int<&S::Debug>("Debug", 0, kRead, kViewer, kNoSaver),

        // Values of the viewer's key that only a panorama show reads.
        Str<&S::CurrentImageListFilename>("CurrentImageListFilename", std::string(), kRead, kShow, kNoSaver),
        Bool<&S::GlobalFullScreenDisplay>("GlobalFullScreenDisplay", false, kRead, kShow, kNoSaver),
        Int<&S::GlobalFullScreenDisplayHeight>("GlobalFullScreenDisplayHeight", 0, kRead, kShow, kNoSaver,
                                               kDisplayHeightRange),
        Int<&S::StillImageDisplayDuration>("StillImageDisplayDuration", 15, kRead, kShow, kNoSaver, Clamped(1, 3600)),
        Bool<&S::PanoramaShowGlobalSoundEnabled>("PanoramaShowGlobalSoundEnabled", false, kRead, kShow, kNoSaver),
        Str<&S::PanoramaShowGlobalSoundFilename>("PanoramaShowGlobalSoundFilename", std::string(), kRead, kShow,
                                                 kNoSaver),

        // The viewer's values for pictures without parameter file.
        Bool<&S::DefaultAddMirrorImage>("DefaultAddMirrorImage", false, kRead, kViewer, kNoSaver),
        Bool<&S::DefaultAutoScroll>("DefaultAutoScroll", true, kRead, kViewer, kNoSaver),
        Int<&S::DefaultScrollIncrement>("DefaultScrollIncrement", 1, kRead, kViewer, kNoSaver, kIncrementRange),
        Int<&S::DefaultAutoReverse>("DefaultAutoReverse", 2, kRead, kViewer, kNoSaver, kAutoReverseRange),
        Int<&S::DefaultOrientation>("DefaultOrientation", 0, kRead, kViewer, kNoSaver, kOrientationRange),
        Int<&S::DefaultScrollTimer>("DefaultScrollTimer", 10, kRead, kViewer, kNoSaver, kMillisecondsRange),
        Int<&S::DefaultReverseDelay>("DefaultReverseDelay", 1500, kRead, kViewer, kNoSaver, kReverseDelayRange),
        Int<&S::DefaultScrollDirection>("DefaultScrollDirection", 1, kRead, kViewer, kNoSaver, kScrollDirectionRange),
        Bool<&S::DefaultSynchronizeOnFrame>("DefaultSynchronizeOnFrame", false, kRead, kViewer, kNoSaver),
        Bool<&S::DefaultIncrementFromWidth>("DefaultIncrementFromWidth", false, kRead, kViewer, kNoSaver),
        Filter<&S::DefaultStretchFilter>("DefaultStretchFilter", kRead, kViewer, kNoSaver),
        Int<&S::DefaultImageWidth>("DefaultImageWidth", 2, kRead, kViewer, kNoSaver, Clamped(0, 65535)),
        Int<&S::DefaultImageHeight>("DefaultImageHeight", 1, kRead, kViewer, kNoSaver, Clamped(0, 65535)),
    };
    return table;
}

}  // namespace

// Asks the system anew on each call and keeps nothing. A caller that needs many defaults can fetch
// one context and pass it to every DefaultValueOf call.
TSaverDefaultContext SystemSaverDefaultContext() {
    // The values follow the order of the structure's fields. Only the language is compared, not
    // the country, so French as used in Canada or Belgium counts as well.
    return {DocumentsFolder(), QLocale::system().language() == QLocale::French};
}

// Gives the starting value of a row. A constant is returned as it stands and the context plays no
// part; a function is called with it. LogoRatio gives 10 on any system, while Language gives 1 or
// 0 depending on frenchSystem.
TSettingValue DefaultValueOf(const TScreenSaverSetting& setting, const TSaverDefaultContext& context) {
    return std::visit(
        [&context](const auto& value) -> TSettingValue {
            using T = std::decay_t<decltype(value)>;
            // The choice is made at compile time because the call is valid for the function
            // alternative only; an ordinary if would not compile for a number or a string. The
            // decay above removes const and the reference, without which the comparison would
            // never match.
            if constexpr (std::is_same_v<T, TSaverDefaultFunction>) return value(context);
            else return value;
        },
        setting.defaultValue);
}

const std::vector<TScreenSaverSetting>& ScreenSaverSettingsTable() {
    // Built on the first call and kept until the program ends, so references to rows stay valid.
    // The language guarantees that this happens once, even when threads arrive together. The rows
    // hold functions, not computed defaults, so building early fixes no system value.
    static const std::vector<TScreenSaverSetting> table = BuildTable();
    return table;
}

}  // namespace lmv
