/*
 * Holds the field table of list entries and the operations on whole lists: choosing the current
 * entry, checking a picture file, finding a file's entry and comparing two lists. One table serves
 * both the storing of entries and their comparison, so the two agree on what an entry's values
 * are. Files are matched by normalised path text, with a cheap test of file names first.
 */
#include "screensaver/settings/ImageList.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "platform/PictureLoader.h"
#include "platform/RegularFiles.h"

namespace lmv {
namespace {

using E = TImageListEntry;
constexpr TWriteMode kWritten = TWriteMode::Full;

}  // namespace

const std::vector<TFieldDef<TImageListEntry>>& ImageEntryTable() {
    // Built at the first call and shared after that. A field added to the entry needs a row here
    // too, or ImageListsEqual takes two lists that differ only in it as equal.
    static const std::vector<TFieldDef<E>> table = {
        Field<&E::ImageNumber>("ImageNumber", TStoredAs::Integer, kWritten),
        Field<&E::AddMirror>("AddMirror", TStoredAs::Boolean, kWritten),
        Field<&E::AutoReverse>("AutoReverse", TStoredAs::Integer, kWritten, kAutoReverseRange),
        Field<&E::Orientation>("Orientation", TStoredAs::Integer, kWritten, kOrientationRange),
        Field<&E::AutoScroll>("AutoScroll", TStoredAs::Boolean, kWritten),
        Field<&E::Filename>("Filename", TStoredAs::ExpandedPath, kWritten),
        Field<&E::IncrementFromWidth>("IncrementFromWidth", TStoredAs::Boolean, kWritten),
        Field<&E::AspectRatioNumerator>("AspectRatioNumerator", TStoredAs::Integer, kWritten, Clamped(0, 65535)),
        Field<&E::AspectRatioDenominator>("AspectRatioDenominator", TStoredAs::Integer, kWritten, Clamped(0, 65535)),
        Field<&E::PositionInImage>("PositionInImage", TStoredAs::Integer, kWritten, kOffsetRange),
        Field<&E::ReverseDelay>("ReverseDelay", TStoredAs::Integer, kWritten, kReverseDelayRange),
        Field<&E::ScreenHeight>("ScreenHeight", TStoredAs::Integer, kWritten, kDisplayHeightRange),
        Field<&E::ScrollDirection>("ScrollDirection", TStoredAs::Integer, kWritten, kScrollDirectionRange),
        Field<&E::ScrollIncrement>("ScrollIncrement", TStoredAs::Integer, kWritten, kIncrementRange),
        Field<&E::ScrollTimer>("ScrollTimer", TStoredAs::Integer, kWritten, kMillisecondsRange),
        Field<&E::StretchFilter>("StretchFilter", TStoredAs::StretchFilterCode, kWritten),
        Field<&E::SynchronizeOnFrame>("SynchronizeOnFrame", TStoredAs::Boolean, kWritten),
    };
    return table;
}

// Changes the list only when no entry is current. Later entries that are also marked keep their
// mark: with the second and fourth marked, the result is 2 and both stay marked.
int FirstCurrentImageIndex(TImageList& list) {
    if (list.empty()) return 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].Current) return int(i) + 1;
    list.front().Current = true;
    return 1;
}

bool PicturePasses(const std::string& file, TPictureCheck check) {
    if (file.empty()) return false;
    return check == TPictureCheck::Readable ? IsReadablePicture(file) : IsRegularFile(file);
}

// Works on the text alone, without the disk: "/p/x/../a.jpg" becomes "/p/a.jpg", but a symbolic
// link and its target keep different keys, and a relative path is not made absolute.
std::string ListPathKey(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

namespace {

// The last part of a path, when normalising the path keeps it as it is (it is
// not empty, "." or ".."); empty otherwise.
std::string_view KeptFileName(std::string_view path) {
    // A path without a slash is all name; one that ends in a slash gives an empty name, which
    // makes the caller compare whole keys.
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return name == "." || name == ".." ? std::string_view() : name;
}

}  // namespace

int FindEntry(const TImageList& list, const std::string& file) {
    // No picture: no normalised path to compare (every entry names one).
    if (file.empty()) {
        const auto unnamed = std::find_if(list.begin(), list.end(), [](const auto& entry) { return entry.Filename.empty(); });
        return unnamed == list.end() ? -1 : int(unnamed - list.begin());
    }
    // The key of the file sought is made once, before the loop; those of the entries are made only
    // when needed.
    const std::string key = ListPathKey(file);
    const std::string_view name = KeptFileName(file);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Paths whose file names differ never name one file: most entries cost no normalising.
        const std::string_view other = KeptFileName(list[i].Filename);
        // Names can rule an entry out only when both survive normalising: "/p/x/.." ends in "..",
        // yet its key ends otherwise, so it goes on to the full comparison. "/p/b.jpg" sought as
        // "/p/a.jpg" is skipped here, while "/q/a.jpg" is told apart by its key.
        if (!name.empty() && !other.empty() && name != other) continue;
        if (ListPathKey(list[i].Filename) == key) return int(i);
    }
    return -1;
}

bool ImageListsEqual(const TImageList& a, const TImageList& b) {
    // The sizes must match first, since the loop indexes both lists by the length of the first.
    if (a.size() != b.size()) return false;
    // The table holds every value but Current and StoredNumber.
    for (std::size_t i = 0; i < a.size(); ++i)
        for (const auto& field : ImageEntryTable())
            if (field.access.get(a[i]) != field.access.get(b[i])) return false;
    return true;
}

}  // namespace lmv
