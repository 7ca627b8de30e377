/*
 * Turns list files and picture files into list entries, calling back to report progress instead of
 * touching any window. Both loading and adding keep a set of path keys beside the list, and a
 * failed insert into that set marks a duplicate. Loading returns a new list, while adding appends
 * to the caller's list. Files that cannot be read are collected in the result and do not stop the
 * run.
 */
#include "screensaver/config/ListCommands.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <unordered_set>

#include "platform/IniFile.h"
#include "platform/PictureLoader.h"
#include "platform/RegularFiles.h"
#include "screensaver/lists/ListFiles.h"
#include "screensaver/settings/RatioToFraction.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kMillisecondsPerDay = 86400000;
constexpr std::int64_t kMillisecondsPerUnit = 2000;

// The paths of a list in the form ListPathKey gives them.
using TListedPaths = std::unordered_set<std::string>;

TListedPaths ListedPaths(const TImageList& list) {
    TListedPaths paths;
    for (const TImageListEntry& entry : list) paths.insert(ListPathKey(entry.Filename));
    return paths;
}

// Leaves ini untouched and returns false when the path is not a regular file; otherwise ini is
// replaced even if loading then fails.
bool OpenListFile(const std::string& listFile, IniFile& ini) {
    if (!IsRegularFile(listFile)) return false;
    ini = IniFile{fs::path(listFile)};
    return ini.LoadedOk();
}

bool IsPictureType(const fs::path& path) { return IsLoadablePictureExtension(path); }

}  // namespace

// Counts entries without checking their pictures, so the number can exceed what LoadListFiles
// keeps.
int ListFilePictureCount(const std::string& listFile) {
    IniFile ini;
    return OpenListFile(listFile, ini) ? ListEntryCount(ini) : 0;
}

TListsLoaded LoadListFiles(const std::vector<std::string>& listFiles, const TListLoadEvents& events) {
    TListsLoaded loaded;
    TListedPaths listed;
    for (std::size_t f = 0; f < listFiles.size(); ++f) {
        const std::string& listFile = listFiles[f];
        if (events.fileStarted) events.fileStarted(listFile);
        IniFile ini;
        if (!OpenListFile(listFile, ini)) {
            loaded.unreadable.push_back(listFile);
            continue;
        }
        TImageList entries = ReadListEntries(ini);
        for (std::size_t k = 0; k < entries.size(); ++k) {
            TImageListEntry& entry = entries[k];
            if (events.entryRead) events.entryRead();
            // The existence test comes first, so a missing picture never enters its key into the
            // set.
            if (!IsRegularFile(entry.Filename) || !listed.insert(ListPathKey(entry.Filename)).second) continue;
            // Overwrites any mark read from the file. If the very first entry is dropped, no entry
            // becomes current.
            entry.Current = f == 0 && k == 0;
            loaded.list.push_back(std::move(entry));
        }
    }
    return loaded;
}

std::int32_t ImageNumberTimeStamp(const QDateTime& moment) {
    // Counted on the local calendar and clock, so a change of summer time moves nothing.
    const QDateTime local = moment.toLocalTime();
    const std::int64_t ms = (local.date().toJulianDay() - QDate(1980, 1, 1).toJulianDay()) * kMillisecondsPerDay +
                            local.time().msecsSinceStartOfDay();
    if (ms <= 0) return 0;
    std::int64_t units = ms / kMillisecondsPerUnit;
    const std::int64_t rest = ms % kMillisecondsPerUnit;
    // Rounds to the nearest unit, a tie going to the even one: 3000 ms is 1 unit with rest 1000
    // and becomes 2, while 5000 ms is 2 units with the same rest and stays 2.
    if (2 * rest > kMillisecondsPerUnit || (2 * rest == kMillisecondsPerUnit && units % 2 == 1)) ++units;
    return std::int32_t(std::min<std::int64_t>(units, INT32_MAX));
}

TPictureValues NewPictureValues(const TScreenSaverSettings& viewerDefaults) {
    TPictureValues values = ViewerDefaultPictureValues(viewerDefaults);
    ReduceAspectRatio(values.AspectRatioNumerator, values.AspectRatioDenominator);
    return values;
}

TImagesAdded AddImageFiles(TImageList& list, const std::vector<std::string>& pictures, const TPictureValues& defaults,
                           const QDateTime& now, const std::function<void(int)>& progress) {
    TImagesAdded result;
    const bool wasEmpty = list.empty();
    TListedPaths listed = ListedPaths(list);
    for (const std::string& chosen : pictures) {
        if (progress) progress(result.added);
        const std::string picture = fs::absolute(chosen).lexically_normal().string();
        if (!IsRegularFile(picture) || !IsPictureType(picture)) continue;
        TPictureValues values = defaults;
        // The height in the defaults is not carried into the entry; the parameter file is applied
        // after this reset.
        values.ScreenHeight = 0;
        switch (UpdateFromParameterFile(picture, values)) {
            case TParameterFileRead::Read: ReduceAspectRatio(values.AspectRatioNumerator, values.AspectRatioDenominator); break;
            case TParameterFileRead::Unreadable: result.unreadableParameterFiles.push_back(picture); break;
            case TParameterFileRead::None: break;
        }
        // Tested after the parameter file is read, so an already listed picture can still be
        // reported as unreadable. New keys join the set too, so a picture chosen twice is added
        // once.
        if (!listed.insert(ListPathKey(picture)).second) continue;
        TImageListEntry entry = EntryFromPictureValues(values);
        entry.Filename = picture;
        entry.ImageNumber = ImageNumberTimeStamp(now);
        entry.PositionInImage = 0;
        // Tests the count added, not the loop position, so skipped files before the first added
        // one do not cost it the mark.
        entry.Current = wasEmpty && result.added == 0;
        list.push_back(std::move(entry));
        ++result.added;
    }
    return result;
}

}  // namespace lmv
