/*
 * Turns a show's list file into picture entries, along with the show options the file sets over
 * the caller's settings. ReadShowList picks between two formats by the presence of NumberOfImages:
 * a section per picture, or plain text with a picture path on each line. Both look pictures up
 * with FoundPicture and drop those not found, so a list can come back empty without counting as
 * failed. Options and show order change in the sectioned form only. ShuffleImageList reorders a
 * finished list, and the Current mark moves with its entry.
 */
#include "screensaver/ShowList.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "platform/IniFile.h"
#include "platform/TextFiles.h"
#include "screensaver/PictureParameters.h"
#include "shared/FolderNameConv.h"
#include "shared/IniFields.h"
#include "shared/TitlePosition.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;
using S = TScreenSaverSettings;
constexpr TWriteMode kRead = TWriteMode::Never;
constexpr const char* kShowSection = "Panorama show";

// The show options a list file sets over the viewer's.
const std::vector<TFieldDef<S>>& ShowOptionsTable() {
    static const std::vector<TFieldDef<S>> table = {
        Field<&S::LogoDisplay>("LogoDisplay", TStoredAs::Boolean, kRead),
        Field<&S::LogoFilename>("LogoFilename", TStoredAs::FolderPath, kRead),
        Field<&S::LogoAutoSize>("LogoAutoSize", TStoredAs::Boolean, kRead),
        Field<&S::LogoRatio>("LogoRatio", TStoredAs::Integer, kRead, Clamped(1, 50)),
        Field<&S::LogoXMargin>("LogoXMargin", TStoredAs::Integer, kRead, Clamped(-1, 999)),
        Field<&S::LogoYMargin>("LogoYMargin", TStoredAs::Integer, kRead, Clamped(-1, 999)),
        Field<&S::TitleFontSize>("TitleFontSize", TStoredAs::Integer, kRead, OneOf(0, 4)),
        Field<&S::TitleColor>("TitleColor", TStoredAs::Integer, kRead, kColourRange),
        Field<&S::TitleShadow>("TitleShadow", TStoredAs::Boolean, kRead),
        Field<&S::TitleShow360>("TitleShow360", TStoredAs::Boolean, kRead),
        Field<&S::GlobalTimer>("GlobalTimer", TStoredAs::Boolean, kRead),
        Field<&S::GlobalTimerValue>("GlobalTimerValue", TStoredAs::Integer, kRead, Clamped(0, 60000)),
        Field<&S::GlobalIncrement>("GlobalIncrement", TStoredAs::Boolean, kRead),
        Field<&S::GlobalIncrementValue>("GlobalIncrementValue", TStoredAs::Integer, kRead, kIncrementRange),
        Field<&S::StillImageDisplayDuration>("StillImageDisplayDuration", TStoredAs::Integer, kRead, Clamped(1, 3600)),
        Field<&S::PanoramaShowGlobalSoundEnabled>("GlobalSound", TStoredAs::Boolean, kRead),
        Field<&S::PanoramaShowGlobalSoundFilename>("GlobalSoundFilename", TStoredAs::FolderPath, kRead),
    };
    return table;
}

// Tests only that a regular file exists, not what it holds; the error_code overload gives false on
// a file system error instead of throwing.
bool IsPicture(const fs::path& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

// The path itself, else the same file name in the list's folder; empty when neither exists.
std::string FoundPicture(const std::string& path, const fs::path& listFolder) {
    if (IsPicture(path)) return path;
    // A list moved together with its pictures still works: /old/a.jpg named by /shows/list.txt is
    // also tried as /shows/a.jpg.
    const fs::path beside = listFolder / fs::path(path).filename();
    return IsPicture(beside) ? beside.string() : std::string();
}

// Random decides first: 1 or 2 picks a random order and turns looping on whatever LoopShow says,
// so Random=2 with LoopShow=0 still loops. A missing key reads as -1 and, like other values out of
// range, has no effect of its own.
void ReadShowOrder(IniFile& ini, TShowOrder& order) {
    const int random = ini.ReadInteger(kShowSection, "Random", -1);
    const int loop = ini.ReadInteger(kShowSection, "LoopShow", -1);
    if (random == 1 || random == 2) {
        order = {true, random == 1, random == 2};
    } else if (random == 0) {
        if (loop == 0 || loop == 1) order = {loop == 1, false, false};
        else order.random = order.sequentialRandom = false;
    } else if (loop == 0) {
        // A random order the caller already had keeps looping on even with LoopShow=0.
        order.loop = order.random || order.sequentialRandom;
    } else if (loop == 1) {
        order.loop = true;
    }
}

void ReadShowOptions(IniFile& ini, S& settings, TShowOrder& order) {
    IniFields(ini, kShowSection).ReadAll(ShowOptionsTable(), settings);
    // The keyword wins when both keys are present; a number outside 0 to 7 leaves the caller's
    // position.
    if (ini.ValueExists(kShowSection, "TitleOrLogoPosition"))
        settings.TitleDisplay = ParsePositionKeyword(ini.ReadString(kShowSection, "TitleOrLogoPosition", ""));
    else if (const int position = ini.ReadInteger(kShowSection, "TitleDisplay", -1); position >= 0 && position <= 7)
        settings.TitleDisplay = position;
    ReadShowOrder(ini, order);
    const int backAndForth = ini.ReadInteger(kShowSection, "BackAndForthForNon360", -1);
    if (backAndForth == 0 || backAndForth == 1) settings.BackAndForthForNon360 = backAndForth == 1;
    // Set on every read: a missing key gives false here, while BackAndForthForNon360 keeps its
    // earlier value.
    settings.ShowEndsNon360AtEnd = backAndForth == 0;
}

TShowListRead ReadFullList(IniFile& ini, const fs::path& listFolder, S& settings, TShowOrder& order) {
    TShowListRead read;
    ReadShowOptions(ini, settings, order);
    const int count = std::max(0, ini.ReadInteger("General", "NumberOfImages", 0));
    // Only the sections present count, whatever the list claims.
    std::vector<int> numbers;
    // With NumberOfImages=3 and sections numbered 5, 2 and 1, numbers ends as 1, 2: gaps are
    // allowed, sections past the count are left out, and pictures follow their numbers, not their
    // place in the file.
    for (const std::string& section : ini.Sections())
        if (const int n = ImageSubKeyNumber(section); n >= 1 && n <= count) numbers.push_back(n);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    // Counted before the files are looked up, so namedCount minus the list's size is the number of
    // pictures not found.
    read.namedCount = int(numbers.size());
    for (const int n : numbers) {
        TImageListEntry entry;
        IniFields(ini, ImageSubKeyName(n).c_str()).ReadAll(ImageEntryTable(), entry);
        ApplyDefaultAspectRatio(entry.AspectRatioNumerator, entry.AspectRatioDenominator);
        entry.PositionInImage = 0;
        entry.Filename = FoundPicture(entry.Filename, listFolder);
        if (!entry.Filename.empty()) read.list.push_back(std::move(entry));
    }
    return read;
}

// Every character of blank or control kind off both ends.
std::string Trimmed(const std::string& line) {
    // Unsigned, so that bytes above 127, as in UTF-8 names, are kept; as negative values they
    // would be cut. The carriage return of a CRLF line goes here too.
    const auto keep = [](unsigned char c) { return c > ' '; };
    const auto first = std::find_if(line.begin(), line.end(), keep);
    const auto last = std::find_if(line.rbegin(), line.rend(), keep).base();
    return first < last ? std::string(first, last) : std::string();
}

TShowListRead ReadSimplifiedList(const std::string& text, const fs::path& listFolder, const S& settings) {
    TShowListRead read;
    // Declared outside the loop: each parameter file is read over the values left by the previous
    // picture, not over fresh defaults, so the order of the lines can matter.
    TPictureValues working = ViewerDefaultPictureValues(settings);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        line = Trimmed(line);
        if (line.empty()) continue;
        const std::string picture = FoundPicture(ExpandFolderName(line), listFolder);
        if (picture.empty()) continue;
        UpdateFromParameterFile(picture, working);
        TImageListEntry entry = EntryFromPictureValues(working);
        ApplyDefaultAspectRatio(entry.AspectRatioNumerator, entry.AspectRatioDenominator);
        entry.Filename = picture;
        // Numbers count the pictures kept: if the first line's file is missing, the second line's
        // picture gets 1.
        entry.ImageNumber = std::int32_t(read.list.size()) + 1;
        entry.ScreenHeight = 0;
        entry.PositionInImage = 0;
        read.list.push_back(std::move(entry));
    }
    // Lines without a picture are not counted, so unlike in ReadFullList this equals the list's
    // size.
    read.namedCount = int(read.list.size());
    return read;
}

}  // namespace

TShowListRead ReadShowList(const std::string& path, S& settings, TShowOrder& order) {
    const fs::path listFolder = fs::path(path).parent_path();
    TShowListRead read;
    if (!IsPicture(path)) {  // a list file is as regular a file as a picture
        read.failed = true;
        return read;
    }
    IniFile ini{fs::path(path)};
    if (!ini.LoadedOk()) {
        read.failed = true;
        return read;
    }
    // The key's presence decides, not its value: NumberOfImages=0 still reads as the sectioned
    // form and gives an empty list.
    if (ini.ValueExists("General", "NumberOfImages")) {
        read = ReadFullList(ini, listFolder, settings, order);
    } else {
        const auto text = ReadTextFile(path);
        if (!text) {
            read.failed = true;
            return read;
        }
        read = ReadSimplifiedList(*text, listFolder, settings);
    }
    if (!read.list.empty()) read.list.front().Current = true;
    return read;
}

// A Fisher-Yates shuffle: each place takes a random entry from itself to the end, so three entries
// draw from 3, then from 2, for 6 possible orders. The test on i + 1 keeps size() - 1 from
// wrapping round on an empty list.
void ShuffleImageList(TImageList& list, std::mt19937& random) {
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        std::uniform_int_distribution<std::size_t> pick(i, list.size() - 1);
        std::swap(list[i], list[pick(random)]);
    }
}

}  // namespace lmv
