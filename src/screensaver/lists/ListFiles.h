// The list file (.lmq: the show options, then every picture with its display
// values) and its export file (.lmx: the list's path, which the viewer
// imports into the screen saver's settings).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/IniFile.h"
#include "screensaver/lists/ListShowOptions.h"
#include "screensaver/settings/ImageList.h"
#include "shared/FolderNameConv.h"

namespace lmv {


// The values of one picture section, in the order a list file holds them
// (the scroll position and the current flag are not kept in list files).
const std::vector<TFieldDef<TImageListEntry>>& ListFileEntryTable();

// The sections Image1 .. Image<NumberOfImages> that are present, in number
// order, each with the defaults for what it lacks, at position 0 and not
// current; Filename expanded and not checked.
TImageList ReadListEntries(IniFile& ini);
// How many of those sections there are.
int ListEntryCount(IniFile& ini);

// A list file's text split for a reading that holds no parsed copy of it
// whole: every section but the pictures' as one INI (the options and the
// count), and the pictures' sections as places in the text.
struct TListFileText {
    IniFile head;
    // The picture sections within the count, by number (a section that
    // appears twice: each part, in the file's order), each part from its
    // "[Image<n>]" line to the next section.
    std::vector<std::pair<int, std::string_view>> pictureParts;
    int entryCount = 0;  // the numbers among them
};
// text must outlive the result.
TListFileText SplitListFileText(std::string_view text);
// The entries ReadListEntries gives for the same file, one at a time; a
// false from take stops.
void ForEachListEntry(const TListFileText& list, const std::function<bool(TImageListEntry&&)>& take);
// The same one by one, in any order or on several threads at once: where
// each entry's parts begin in pictureParts, in the entries' order, and the
// entry whose parts begin at place.
std::vector<std::size_t> ListEntryPlaces(const TListFileText& list);
TImageListEntry ListEntryAt(const TListFileText& list, std::size_t place, const TKnownFolders& folders);

// The chosen name with the extension .lmq, absolute.
std::filesystem::path ListFileNameFor(const std::filesystem::path& chosen);
// The list file's path with the extension .lmx.
std::filesystem::path ExportFileNameFor(const std::filesystem::path& listFile);

// Writes the list file whole (it replaces any file of that name), then
// updates its export file; progress is told the count of entries written.
// False when either could not be written.
bool WriteListFile(const std::filesystem::path& listFile, const TImageList& list, const TListShowOptions& options,
                   const std::function<void(int)>& progress = {});

// The export file's key Show for screensaver / Filename set to the list's
// path in the storage form; its other sections and keys stay.
bool WriteExportFile(const std::filesystem::path& listFile);

// The plain message of a failed list save that wrote the files written: it
// names the first of them that is a link of another user, which no save
// follows.
std::string ListSaveFailureMessage(const std::vector<std::filesystem::path>& written);

}  // namespace lmv
