/*
 * Carries the options of a panorama show between list files, the viewer's registry key and the
 * screen saver's settings. One table of rows drives the reading and the writing, and a row's index
 * is also its index in the set array, which tells the options a list decides from those it leaves
 * to the reader. For a save, ShowOptionsToSave picks the source and WriteListShowOptions writes
 * the result. For a show, ReadListShowOptions fills the options and ApplyListShowOptions copies
 * the set ones into the settings by name.
 */
#include "screensaver/lists/ListShowOptions.h"

#include <cstring>
#include <vector>

#include "platform/IniFile.h"
#include "platform/Registry.h"
#include "shared/FolderNameConv.h"
#include "shared/IniFields.h"
#include "shared/RegistryFields.h"
#include "shared/TitlePosition.h"

namespace lmv {
namespace {

using O = TListShowOptions;
constexpr TWriteMode kListed = TWriteMode::Full;

// The field carries the name used in the list file, which can differ from the viewer's: Random is
// read from the viewer's RandomShow, and TitleOrLogoPosition from its TitleDisplay.
struct TShowOptionRow {
    TFieldDef<O> field;
    const char* viewerName;  // the value of the viewer's key it comes from
};

// The position is a keyword in the file and a number in the viewer's key.
constexpr std::size_t kPositionRow = 16;

// The order of the rows is the order in the file and in the set array. A new row needs kCount
// raised to match, and one placed before TitleOrLogoPosition, now at index 16, also needs
// kPositionRow moved.
const std::vector<TShowOptionRow>& ShowOptionRows() {
    static const std::vector<TShowOptionRow> rows = {
        {Field<&O::GlobalTimer>("GlobalTimer", TStoredAs::Boolean, kListed), "GlobalTimer"},
        {Field<&O::GlobalTimerValue>("GlobalTimerValue", TStoredAs::Integer, kListed, kMillisecondsRange),
         "GlobalTimerValue"},
        {Field<&O::GlobalIncrement>("GlobalIncrement", TStoredAs::Boolean, kListed), "GlobalIncrement"},
        {Field<&O::GlobalIncrementValue>("GlobalIncrementValue", TStoredAs::Integer, kListed, kIncrementRange),
         "GlobalIncrementValue"},
        {Field<&O::StillImageDisplayDuration>("StillImageDisplayDuration", TStoredAs::Integer, kListed,
                                              Clamped(1, 3600)),
         "StillImageDisplayDuration"},
        {Field<&O::LogoDisplay>("LogoDisplay", TStoredAs::Boolean, kListed), "LogoDisplay"},
        {Field<&O::TitleFontSize>("TitleFontSize", TStoredAs::Integer, kListed, OneOf(0, 4)), "TitleFontSize"},
        {Field<&O::TitleColor>("TitleColor", TStoredAs::Integer, kListed, kColourRange), "TitleColor"},
        {Field<&O::TitleShadow>("TitleShadow", TStoredAs::Boolean, kListed), "TitleShadow"},
        {Field<&O::TitleShow360>("TitleShow360", TStoredAs::Boolean, kListed), "TitleShow360"},
        {Field<&O::BackAndForthForNon360>("BackAndForthForNon360", TStoredAs::Boolean, kListed),
         "BackAndForthForNon360"},
        {Field<&O::LogoFilename>("LogoFilename", TStoredAs::String, kListed), "LogoFilename"},
        {Field<&O::LogoAutoSize>("LogoAutoSize", TStoredAs::Boolean, kListed), "LogoAutoSize"},
        {Field<&O::LogoRatio>("LogoRatio", TStoredAs::Integer, kListed, Clamped(1, 50)), "LogoRatio"},
        {Field<&O::LogoXMargin>("LogoXMargin", TStoredAs::Integer, kListed, Clamped(-1, 999)), "LogoXMargin"},
        {Field<&O::LogoYMargin>("LogoYMargin", TStoredAs::Integer, kListed, Clamped(-1, 999)), "LogoYMargin"},
        {Field<&O::TitleOrLogoPosition>("TitleOrLogoPosition", TStoredAs::Integer, kListed, OneOf(0, 7)),
         "TitleDisplay"},
        {Field<&O::GlobalSound>("GlobalSound", TStoredAs::Boolean, kListed), "PanoramaShowGlobalSoundEnabled"},
        {Field<&O::GlobalSoundFilename>("GlobalSoundFilename", TStoredAs::FolderPath, kListed),
         "PanoramaShowGlobalSoundFilename"},
        {Field<&O::Random>("Random", TStoredAs::Integer, kListed, OneOf(0, 2)), "RandomShow"},
        {Field<&O::LoopShow>("LoopShow", TStoredAs::Boolean, kListed), "LoopShow"},
    };
    return rows;
}

// "-" + name of every row, kept for the lifetime of the program.
const std::vector<std::string>& UnsetNames() {
    // WriteListShowOptions passes these names on as plain char pointers, so the strings live in a
    // static vector that does not change once it is built.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const TShowOptionRow& row : ShowOptionRows()) all.push_back(std::string("-") + row.field.name);
        return all;
    }();
    return names;
}

// A TitleOrLogoPosition key counts as set whatever its text, and TitleDisplay is then not looked
// at. Only without that key is the number tried, where the default of -1 stands for a missing
// value and fails the range test just as 8 would.
bool ReadPosition(IniFile& ini, O& options) {
    if (ini.ValueExists(kShowSection, "TitleOrLogoPosition")) {
        options.TitleOrLogoPosition = ParsePositionKeyword(ini.ReadString(kShowSection, "TitleOrLogoPosition", ""));
        return true;
    }
    const int number = ini.ReadInteger(kShowSection, "TitleDisplay", -1);
    if (number < 0 || number > 7) return false;
    options.TitleOrLogoPosition = number;
    return true;
}

}  // namespace

bool TListShowOptions::IsSet(const char* name) const {
    const auto& rows = ShowOptionRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (std::strcmp(rows[i].field.name, name) == 0) return set[i];
    // A name outside the table counts as not set, so a misspelt name in ApplyListShowOptions would
    // leave its setting unchanged without any error.
    return false;
}

TListShowOptions ReadListShowOptions(IniFile& ini) {
    O options;
    const IniFields fields(ini, kShowSection);
    const auto& rows = ShowOptionRows();
    // An option that is not found keeps its factory value and has its flag false. A name written
    // with the leading "-" is not the plain name looked for here, so an option saved as unset is
    // read back as unset.
    for (std::size_t i = 0; i < rows.size(); ++i)
        options.set[i] = i == kPositionRow ? ReadPosition(ini, options) : fields.ReadIfPresent(rows[i].field, options);
    return options;
}

void WriteListShowOptions(IniFile& ini, const TListShowOptions& options) {
    const O factory;
    IniFields fields(ini, kShowSection);
    const auto& rows = ShowOptionRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The flag decides, not the value: an unset option is written with the factory value even
        // if its member holds another. A set LogoRatio of 25 gives LogoRatio with 25, an unset one
        // gives -LogoRatio with 10.
        const O& from = options.set[i] ? options : factory;
        const char* name = options.set[i] ? rows[i].field.name : UnsetNames()[i].c_str();
        // The row describes the position as an integer, as the viewer keeps it, so the general
        // Write would put a number where the file holds a keyword.
        if (i == kPositionRow) ini.WriteString(kShowSection, name, PositionToKeyword(from.TitleOrLogoPosition));
        else fields.Write(rows[i].field, from, name);
    }
}

TListShowOptions ShowOptionsFromViewer(Registry& registry, const std::string& programName) {
    O options;
    RegistryFields viewer(registry, ProductKey(programName), RegistryFields::TAccess::ReadOnly);
    for (const TShowOptionRow& row : ShowOptionRows()) {
        // A copy, because the rows are shared and the reading and writing of list files need the
        // field's own name.
        TFieldDef<O> field = row.field;
        field.name = row.viewerName;
        viewer.Read(field, options);
    }
    // Options the viewer's key lacks are marked too, so a list saved from these decides all 21 and
    // leaves none to the reader.
    options.set.fill(true);
    return options;
}

// Has to run before WriteListFile replaces the file, because without saveShowParameters the
// options to keep are read from it.
TListShowOptions ShowOptionsToSave(bool saveShowParameters, Registry& registry, const std::string& programName,
                                   const std::filesystem::path& listFile) {
    if (saveShowParameters) return ShowOptionsFromViewer(registry, programName);
    std::error_code error;
    // The error overload makes a path that cannot be examined count as no file instead of
    // throwing. The default options have no flag set, so each option is then written with the
    // leading "-".
    if (!std::filesystem::is_regular_file(listFile, error)) return O();
    IniFile existing{listFile};
    return ReadListShowOptions(existing);
}

void ApplyListShowOptions(const TListShowOptions& o, TScreenSaverSettings& s) {
    // name is the option's name in the list file, not that of the setting it goes into:
    // GlobalSound, for example, ends up in PanoramaShowGlobalSoundEnabled.
    const auto take = [&o](const char* name, auto& into, const auto& value) {
        if (o.IsSet(name)) into = value;
    };
    take("LogoDisplay", s.LogoDisplay, o.LogoDisplay);
    // The logo's path is read as a plain string with its placeholders, so it is expanded here.
    // GlobalSoundFilename is a FolderPath field, already expanded by the reading, and is copied as
    // it is.
    take("LogoFilename", s.LogoFilename, ExpandFolderName(o.LogoFilename));
    take("LogoAutoSize", s.LogoAutoSize, o.LogoAutoSize);
    take("LogoRatio", s.LogoRatio, o.LogoRatio);
    take("LogoXMargin", s.LogoXMargin, o.LogoXMargin);
    take("LogoYMargin", s.LogoYMargin, o.LogoYMargin);
    take("TitleOrLogoPosition", s.TitleDisplay, o.TitleOrLogoPosition);
    take("TitleFontSize", s.TitleFontSize, o.TitleFontSize);
    take("TitleColor", s.TitleColor, o.TitleColor);
    take("TitleShadow", s.TitleShadow, o.TitleShadow);
    take("TitleShow360", s.TitleShow360, o.TitleShow360);
    take("GlobalTimer", s.GlobalTimer, o.GlobalTimer);
    take("GlobalTimerValue", s.GlobalTimerValue, o.GlobalTimerValue);
    take("GlobalIncrement", s.GlobalIncrement, o.GlobalIncrement);
    take("GlobalIncrementValue", s.GlobalIncrementValue, o.GlobalIncrementValue);
    take("StillImageDisplayDuration", s.StillImageDisplayDuration, o.StillImageDisplayDuration);
    take("GlobalSound", s.PanoramaShowGlobalSoundEnabled, o.GlobalSound);
    take("GlobalSoundFilename", s.PanoramaShowGlobalSoundFilename, o.GlobalSoundFilename);
}

}  // namespace lmv
