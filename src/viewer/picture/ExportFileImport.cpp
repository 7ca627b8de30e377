/*
 * Reads a picture list named by an export file and rewrites it as registry values. Two tables say
 * which list keys go to which values: show options are copied only when present, picture values
 * always, with defaults. ImportExportFile first runs the checks that can refuse the import, then
 * takes the running flag, and only then opens the registry transaction. The flag is cleared after
 * the commit.
 */
#include "viewer/picture/ExportFileImport.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/IniFile.h"
#include "platform/Registry.h"
#include "shared/ExportFile.h"
#include "shared/FolderNameConv.h"
#include "shared/ImageSubKeys.h"
#include "shared/ListedPicture.h"
#include "shared/RunningFlags.h"
#include "shared/TitlePosition.h"
#include "viewer/picture/FileNames.h"

namespace lmv {
namespace {

constexpr const char* kShowSection = "Panorama show";
constexpr const char* kGeneral = "General";

// Decides how a value is read and converted: Path expands the folder name, and Picture then also
// searches for the file.
enum class TKind { Boolean, Integer, Path, Picture };

// One row of a copy table: the key in the list, the registry value it becomes, and how to convert
// it. The two names can differ, as with Random and RandomImageSelection.
struct TCopied {
    const char* listKey;
    const char* saverValue;
    TKind kind;
    // Used for Boolean, where nonzero means true, and for Integer; the two text kinds fall back to
    // an empty string instead.
    int fallback;
};

// The show options a list may set, each copied only when the list holds it.
constexpr TCopied kShowOptions[] = {
    {"GlobalTimer", "GlobalTimer", TKind::Boolean, 1},
    {"GlobalTimerValue", "GlobalTimerValue", TKind::Integer, 40},
    {"GlobalIncrement", "GlobalIncrement", TKind::Boolean, 1},
    {"GlobalIncrementValue", "GlobalIncrementValue", TKind::Integer, 2},
    {"StillImageDisplayDuration", "ImageChangeInterval", TKind::Integer, 15},
    {"LogoDisplay", "LogoDisplay", TKind::Boolean, 0},
    {"LogoFilename", "LogoFilename", TKind::Path, 0},
    {"LogoAutoSize", "LogoAutoSize", TKind::Boolean, 0},
    {"LogoRatio", "LogoRatio", TKind::Integer, 10},
    {"LogoXMargin", "LogoXMargin", TKind::Integer, 10},
    {"LogoYMargin", "LogoYMargin", TKind::Integer, 10},
    {"TitleFontSize", "TitleFontSize", TKind::Integer, 1},
    {"Random", "RandomImageSelection", TKind::Integer, 0},
};

// Every value of a picture, the list's or the default.
constexpr TCopied kPictureValues[] = {
    {"AddMirror", "AddMirror", TKind::Boolean, 0},
    {"AutoReverse", "AutoReverse", TKind::Integer, 2},
    {"Orientation", "Orientation", TKind::Integer, 0},
    {"AutoScroll", "AutoScroll", TKind::Boolean, 1},
    {"Filename", "Filename", TKind::Picture, 0},
    {"ImageNumber", "ImageNumber", TKind::Integer, 0},
    {"IncrementFromWidth", "IncrementFromWidth", TKind::Boolean, 0},
    {"ReverseDelay", "ReverseDelay", TKind::Integer, 1500},
    {"ScreenHeight", "ScreenHeight", TKind::Integer, 0},
    {"ScrollDirection", "ScrollDirection", TKind::Integer, 1},
    {"ScrollIncrement", "ScrollIncrement", TKind::Integer, 2},
    {"ScrollTimer", "ScrollTimer", TKind::Integer, 40},
    {"StretchFilter", "StretchFilter", TKind::Integer, 1},
    {"SynchronizeOnFrame", "SynchronizeOnFrame", TKind::Boolean, 0},
};

// The picture where a show of the list finds it, so that a run finds it
// there too; as the list names it when it is in neither place (the screen
// saver then reports it missing). A relative name means nothing to a run.
std::string ResolvedPicture(const std::string& named, const std::filesystem::path& listFolder) {
    const std::string found = FindListedPicture(named, listFolder, [](const std::string& place) {
        // Relative places are rejected even if they exist, because they would depend on the
        // current folder.
        return std::filesystem::path(place).is_absolute() && FileExistsAt(place);
    });
    return found.empty() ? named : found;
}

// listFolder: where a picture is looked for when it is not where the list names it.
RegistryValue CopiedValue(const IniFile& list, const std::string& section, const TCopied& value,
                          const std::filesystem::path& listFolder = {}) {
    // The type written follows the table and not the text found in the list.
    switch (value.kind) {
        case TKind::Boolean:
            return RegistryValue::Bool(value.saverValue, list.ReadBool(section, value.listKey, value.fallback != 0));
        case TKind::Integer:
            return RegistryValue::Integer(value.saverValue, list.ReadInteger(section, value.listKey, value.fallback));
        case TKind::Path:
            return RegistryValue::String(value.saverValue, ExpandFolderName(list.ReadString(section, value.listKey, "")));
        case TKind::Picture:
            return RegistryValue::String(
                value.saverValue, ResolvedPicture(ExpandFolderName(list.ReadString(section, value.listKey, "")), listFolder));
    }
    return RegistryValue::Integer(value.saverValue, value.fallback);
}

// The numbers n of the sections "Image" + n present, up to the count the list claims.
std::vector<int> PictureSections(const IniFile& list) {
    // A missing or zero count yields no pictures at all. With a claim of 3 and sections for 1, 2
    // and 5, the result is 1 and 2.
    const int claimed = list.ReadInteger(kGeneral, "NumberOfImages", 0);
    std::vector<int> numbers;
    for (const std::string& section : list.Sections())
        if (const int n = ImageSubKeyNumber(section); n >= 1 && n <= claimed) numbers.push_back(n);
    // Sorted because the sections may stand in any order in the file, and because unique only
    // removes equal neighbours.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// The options the list sets, with the change by times when it sets one.
std::vector<RegistryValue> ShowOptionValues(const IniFile& list) {
    std::vector<RegistryValue> values;
    for (const TCopied& option : kShowOptions) {
        // Absent options are left out of the result, so this import writes no default over them.
        if (!list.ValueExists(kShowSection, option.listKey)) continue;
        values.push_back(CopiedValue(list, kShowSection, option));
        // The duration goes with a flag that sets its unit. string_view compares the text, where
        // == on the plain pointers would compare addresses.
        if (std::string_view(option.listKey) == "StillImageDisplayDuration")
            values.push_back(RegistryValue::Bool("IntervalInSeconds", true));
    }
    // A position keyword wins over the number in TitleDisplay. The number is clamped to 0 to 7, so
    // 9 becomes 7.
    if (list.ValueExists(kShowSection, "TitleOrLogoPosition"))
        values.push_back(RegistryValue::Integer(
            "TitleDisplay", ParsePositionKeyword(list.ReadString(kShowSection, "TitleOrLogoPosition", ""))));
    else if (list.ValueExists(kShowSection, "TitleDisplay"))
        values.push_back(
            RegistryValue::Integer("TitleDisplay", std::clamp(list.ReadInteger(kShowSection, "TitleDisplay", 0), 0, 7)));
    // A list that sets no option adds nothing here, so these two change settings are not touched
    // either.
    if (!values.empty()) {
        values.push_back(RegistryValue::Bool("ImageChangeByTimes", true));
        values.push_back(RegistryValue::Integer("ImageChangeTimes", 1));
    }
    return values;
}

std::vector<RegistryValue> PictureValues(const IniFile& list, int sectionNumber, const std::filesystem::path& listFolder) {
    // Uses the number in the list, which can differ from the number the picture gets in the
    // registry.
    const std::string section = ImageSubKeyName(sectionNumber);
    std::vector<RegistryValue> values;
    // The 3 are PositionInImage and the two halves of the aspect ratio, added after the table.
    values.reserve(std::size(kPictureValues) + 3);
    for (const TCopied& value : kPictureValues) values.push_back(CopiedValue(list, section, value, listFolder));
    values.push_back(RegistryValue::Integer("PositionInImage", 0));
    std::int32_t numerator = list.ReadInteger(section, "AspectRatioNumerator", 0);
    std::int32_t denominator = list.ReadInteger(section, "AspectRatioDenominator", 0);
    // Takes both halves by reference and may change them, so they are written only afterwards.
    // This is also why they are not in the table.
    ApplyDefaultAspectRatio(numerator, denominator);
    values.push_back(RegistryValue::Integer("AspectRatioNumerator", numerator));
    values.push_back(RegistryValue::Integer("AspectRatioDenominator", denominator));
    return values;
}

}  // namespace

TImportResult ImportExportFile(const std::string& exportFile, bool screenSaverFound, bool configurationOpen,
                               Registry& registry, const TImportSteps& steps) {
    // From here on the order of the checks decides which outcome is reported when several apply.
    TImportResult result;
    if (!screenSaverFound) return {TImportOutcome::NoScreenSaver};
    if (configurationOpen) return {TImportOutcome::ConfigurationOpen};
    result.listFile = ReadExportFileList(exportFile);
    if (result.listFile.empty()) return {TImportOutcome::InvalidFile};
    if (!FileExistsAt(result.listFile)) {
        // Unlike the returns above, this one carries listFile, so the caller can name the list
        // that was not found.
        result.outcome = TImportOutcome::ListNotFound;
        return result;
    }
    const IniFile list(result.listFile);
    // Made absolute because ResolvedPicture accepts only absolute places; a relative folder would
    // never lead to a picture.
    const std::filesystem::path listFolder = std::filesystem::absolute(result.listFile).parent_path();
    const std::vector<int> sections = PictureSections(list);
    // Called before the check for an empty list, so it can report 0 pictures.
    if (steps.started) steps.started(result.listFile, int(sections.size()));
    // Pictures absent here are imported too: the screen saver reports them when it runs.
    if (!list.LoadedOk() || sections.empty()) {
        result.outcome = TImportOutcome::NoPictures;
        return result;
    }
    // The configuration flag keeps the screen saver from starting meanwhile.
    const auto hold = TrySetRunningFlag(kShippedScreenSaverProgram, TRunningFlag::ParametersMode);
    // The configuration may have opened since the caller looked, hence the same outcome as for
    // configurationOpen.
    if (!hold) {
        result.outcome = TImportOutcome::ConfigurationOpen;
        return result;
    }
    const std::string key = ScreenSaverKey(kShippedScreenSaverProgram);
    // Begins only after the flag is held, so the writes below all happen under it.
    Registry::Transaction transaction(registry);
    std::vector<RegistryValue> options = ShowOptionValues(list);
    // Added outside ShowOptionValues, so it is written even when the list sets no option.
    options.push_back(RegistryValue::Bool("UseImageList", true));
    bool written = registry.WriteValues(key, options);
    const int count = int(sections.size());
    // n counts from 1 without gaps, while the list's numbers may have some: with sections 2 and 5,
    // n = 1 takes section 2 and n = 2 takes section 5.
    written = ReplaceImageSubKeys(
                  registry, key, count,
                  [&](int n) { return PictureValues(list, sections[std::size_t(n) - 1], listFolder); },
                  steps.progress) &&
              written;
    // Starts the show at the first picture, since an earlier position could lie beyond the end of
    // the new list.
    written = registry.WriteInteger(key, "CurrentImageInList", 1) && written;
    written = registry.WriteInteger(key, "NumberOfImagesInList", count) && written;
    // Success needs the commit as well as each write before it.
    written = transaction.Commit() && written;
    // Released only after the commit, so that the screen saver does not start on half-written
    // settings.
    hold->Clear();
    result.outcome = written ? TImportOutcome::Imported : TImportOutcome::RegistryFailure;
    // A failure reports 0 pictures, even if progress has already counted some.
    result.pictures = written ? count : 0;
    return result;
}

}  // namespace lmv
