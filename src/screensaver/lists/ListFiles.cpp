/*
 * Turns picture lists into INI text and back: a general section with the count, the show options,
 * and one numbered section per picture. There are two ways to read. ReadListEntries takes an INI
 * already parsed, while SplitListFileText only marks where the picture sections lie in the text
 * and ListEntryAt parses them one by one. Both ways use the same field table, count limit and
 * aspect ratio default, so a change to one has to be made in the other. WriteListFile uses that
 * table too, and then writes the small export file beside the list.
 */
#include "screensaver/lists/ListFiles.h"

#include <algorithm>
#include <cstring>

#include "platform/IniFile.h"
#include "platform/RegularFiles.h"
#include "platform/TextFiles.h"
#include "shared/FolderNameConv.h"
#include "shared/IniFields.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;
constexpr const char* kGeneral = "General";
constexpr const char* kNumberOfImages = "NumberOfImages";
constexpr const char* kExportSection = "Show for screensaver";

// Numbers n of the sections "Image" + n present with n within the count the list claims.
std::vector<int> PresentEntryNumbers(IniFile& ini) {
    // A negative count becomes 0, which lets no section through. With a count of 3 and the
    // sections Image3, Image1 and Image5, the result is 1, 3: Image5 lies beyond the count and the
    // absent 2 is skipped.
    const int count = std::max(0, ini.ReadInteger(kGeneral, kNumberOfImages, 0));
    std::vector<int> numbers;
    for (const std::string& section : ini.Sections())
        if (const int n = ImageSubKeyNumber(section); n >= 1 && n <= count) numbers.push_back(n);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

}  // namespace

const std::vector<TFieldDef<TImageListEntry>>& ListFileEntryTable() {
    static const std::vector<TFieldDef<TImageListEntry>> table = [] {
        static constexpr const char* kOrder[] = {
            "AddMirror",     "AutoReverse",     "Orientation",     "AutoScroll",         "Filename",
            "ImageNumber",   "IncrementFromWidth", "ReverseDelay", "ScreenHeight",       "ScrollDirection",
            "ScrollIncrement", "ScrollTimer",   "StretchFilter",   "SynchronizeOnFrame", "AspectRatioNumerator",
            "AspectRatioDenominator"};
        std::vector<TFieldDef<TImageListEntry>> rows;
        for (const char* name : kOrder) {
            const auto& stored = ImageEntryTable();
            // The row is copied, so changing storedAs below leaves the shared table alone. Each
            // name in kOrder has to exist in ImageEntryTable(), because the result of the search
            // is dereferenced without a test.
            auto row = *std::find_if(stored.begin(), stored.end(),
                                     [name](const auto& field) { return std::strcmp(field.name, name) == 0; });
            // Paths in files carry the placeholder of their folder.
            if (row.storedAs == TStoredAs::ExpandedPath) row.storedAs = TStoredAs::FolderPath;
            rows.push_back(row);
        }
        return rows;
    }();
    return table;
}

TImageList ReadListEntries(IniFile& ini) {
    TImageList list;
    const TKnownFolders folders;
    // Gaps close up here: with only Image1 and Image3 present, Image3 becomes the second entry,
    // and WriteListFile would number it Image2.
    for (const int n : PresentEntryNumbers(ini)) {
        TImageListEntry entry;
        IniFields(ini, ImageSubKeyName(n).c_str(), &folders).ReadAll(ListFileEntryTable(), entry);
        ApplyDefaultAspectRatio(entry.AspectRatioNumerator, entry.AspectRatioDenominator);
        list.push_back(std::move(entry));
    }
    return list;
}

int ListEntryCount(IniFile& ini) { return int(PresentEntryNumbers(ini).size()); }

// Walks the text line by line, with number telling where the current line belongs. Lines of
// picture sections are kept as views into text, lines of other sections are copied into the head,
// and lines before the first section are dropped.
TListFileText SplitListFileText(std::string_view text) {
    TListFileText list;
    std::string head;
    std::vector<std::pair<int, std::string_view>> parts;
    const auto trimmed = [](std::string_view line) {
        const auto first = line.find_first_not_of(" \t");
        return first == std::string_view::npos ? std::string_view()
                                               : line.substr(first, line.find_last_not_of(" \t") - first + 1);
    };
    int number = -1;  // of the picture section the lines belong to; 0: the head's, -1: before any section
    std::size_t partStart = 0;
    const auto endPart = [&](std::size_t at) {
        if (number > 0) parts.emplace_back(number, text.substr(partStart, at - partStart));
    };
    for (std::size_t start = 0; start < text.size();) {
        // Without a further line break find gives npos, which min turns into the end of the text,
        // so a last line without one is still read.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = trimmed(text.substr(start, end - start));
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            // The part before has to be closed while number and partStart still describe it.
            endPart(start);
            // A header that is no picture's gives 0, so it goes into the head with its lines.
            number = std::max(0, ImageSubKeyNumber(std::string(trimmed(line.substr(1, line.size() - 2)))));
            partStart = start;
        }
        if (number == 0) head.append(text.substr(start, end - start)).push_back('\n');
        start = end + 1;
    }
    endPart(text.size());
    list.head.SetText(head);
    // The count is known only once the whole text has been split, since its section may come after
    // the pictures; the parts beyond it are therefore dropped here and not in the loop.
    const int count = std::max(0, list.head.ReadInteger(kGeneral, kNumberOfImages, 0));
    for (const auto& part : parts)
        if (part.first <= count) list.pictureParts.push_back(part);
    // The sort has to be stable to keep the parts of one number in the file's order. Parts
    // numbered 2, 1, 2 become 1, 2, 2, which makes an entryCount of 2, and ListEntryPlaces then
    // gives the places 0 and 1.
    std::stable_sort(list.pictureParts.begin(), list.pictureParts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < list.pictureParts.size(); ++i)
        if (i == 0 || list.pictureParts[i].first != list.pictureParts[i - 1].first) ++list.entryCount;
    return list;
}

std::vector<std::size_t> ListEntryPlaces(const TListFileText& list) {
    std::vector<std::size_t> places;
    places.reserve(std::size_t(list.entryCount));
    const auto& parts = list.pictureParts;
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (i == 0 || parts[i].first != parts[i - 1].first) places.push_back(i);
    return places;
}

// place has to come from ListEntryPlaces: from the middle of an entry's parts, the earlier ones
// would be missed. The list is only read and the INI is local to the call, so calls do not disturb
// each other.
TImageListEntry ListEntryAt(const TListFileText& list, std::size_t place, const TKnownFolders& folders) {
    const auto& parts = list.pictureParts;
    const int n = parts[place].first;
    std::string section;
    // The added line break keeps the next part's header on a line of its own when this part ended
    // the text without one.
    for (std::size_t i = place; i < parts.size() && parts[i].first == n; ++i) section.append(parts[i].second).push_back('\n');
    IniFile ini;
    ini.SetText(section);
    TImageListEntry entry;
    IniFields(ini, ImageSubKeyName(n).c_str(), &folders).ReadAll(ListFileEntryTable(), entry);
    ApplyDefaultAspectRatio(entry.AspectRatioNumerator, entry.AspectRatioDenominator);
    return entry;
}

void ForEachListEntry(const TListFileText& list, const std::function<bool(TImageListEntry&&)>& take) {
    const TKnownFolders folders;
    for (const std::size_t place : ListEntryPlaces(list))
        if (!take(ListEntryAt(list, place, folders))) return;
}

fs::path ListFileNameFor(const fs::path& chosen) {
    // The path is normalised by its text alone, without looking at the disk. From /data,
    // "shows/../trip.txt" gives /data/trip.lmq.
    fs::path name = fs::absolute(chosen).lexically_normal();
    name.replace_extension(".lmq");
    return name;
}

fs::path ExportFileNameFor(const fs::path& listFile) {
    fs::path name = listFile;
    name.replace_extension(".lmx");
    return name;
}

bool WriteListFile(const fs::path& listFile, const TImageList& list, const TListShowOptions& options,
                   const std::function<void(int)>& progress) {
    IniFile ini;
    // The form has to be taken from the old file before UpdateFile replaces it.
    ini.SetForm(TextFormOfFile(listFile));  // a list from the Windows programs stays in their form
    WriteListShowOptions(ini, options);
    ini.WriteInteger(kGeneral, kNumberOfImages, int(list.size()));
    const TKnownFolders folders;
    for (std::size_t k = 0; k < list.size(); ++k) {
        // Sections count from 1 and the list from 0, so list[0] goes to Image1.
        const std::string section = ImageSubKeyName(int(k) + 1);
        IniFields(ini, section.c_str(), &folders).WriteAll(ListFileEntryTable(), list[k]);
        if (progress) progress(int(k) + 1);
    }
    // When the list cannot be written, the export file is left untouched. When only the export
    // fails, the result is false although the new list is already on disk.
    return ini.UpdateFile(listFile) && WriteExportFile(listFile);
}

bool WriteExportFile(const fs::path& listFile) {
    IniFile ini{ExportFileNameFor(listFile)};
    ini.WriteString(kExportSection, "Filename", CompressFolderName(listFile.string(), false));
    return ini.UpdateFile();
}

std::string ListSaveFailureMessage(const std::vector<fs::path>& written) {
    std::string message = " Impossible to save list file";
    // The order of written decides which file is named; when none is such a link, the message
    // stays at its first line.
    for (const fs::path& file : written)
        if (IsLinkOfAnotherUser(file)) return message + "\r" + file.string() + "\ris a link that another user made";
    return message;
}

}  // namespace lmv
