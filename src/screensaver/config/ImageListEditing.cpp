/*
 * Holds the list editor's rules as free functions over a list and plain values, so none of them
 * needs a window. They either change the list in place or hand back text, a line number or a new
 * selection. Positions tie everything together: entry i of the list is line i of the box and
 * element i of a selection vector. After sorting or removing, lines and selections made earlier no
 * longer match and have to be built again.
 */
#include "screensaver/config/ImageListEditing.h"

#include <algorithm>

#include "screensaver/config/ConfigurationRules.h"
#include "shared/FolderNameConv.h"

namespace lmv {

QString ShortenImageName(const std::string& path) { return ShortenImageName(path, TKnownFolders()); }

QString ShortenImageName(const std::string& path, const TKnownFolders& folders) {
    const QString shown = QString::fromStdString(folders.Compress(path, true));
    // A text of 49 characters passes whole; from 50 on the result is 28 + 3 + 18 = 49 characters
    // long.
    if (shown.size() < 50) return shown;
    return shown.left(28) + QStringLiteral("...") + shown.right(18);
}

QString WithFirstAmpersandDoubled(QString text) {
    const int ampersand = text.indexOf(QLatin1Char('&'));
    if (ampersand >= 0) text.insert(ampersand, QLatin1Char('&'));
    return text;
}

QStringList ImageListLines(TImageList& list, int& currentIndex) {
    currentIndex = -1;
    // Done before the loop, so that the entry marked here also gets its "»" and its index in
    // currentIndex.
    if (!list.empty() && CurrentEntryIndex(list) < 0) list.front().Current = true;
    QStringList lines;
    lines.reserve(qsizetype(list.size()));
    const TKnownFolders folders;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].Current) currentIndex = int(i);
        lines << (list[i].Current ? QStringLiteral("»") : QStringLiteral(" ")) +
                     ShortenImageName(list[i].Filename, folders);
    }
    return lines;
}

int TopLineFor(int currentIndex) { return std::max(0, currentIndex - kLinesAboveCurrent); }

// With y = 30 and topLine = 7 this is (30 + 91) / 13 = 9. The result can lie past the last entry,
// so callers check it against the list size.
int HoverIndex(int y, int topLine) { return (y + topLine * kListLineHeight) / kListLineHeight; }

void SortImageList(TImageList& list, bool byName, bool ascending) {
    if (!byName) {
        const auto before = [](const TImageListEntry& a, const TImageListEntry& b) {
            // Widened to 64 bits before subtracting, so that the difference of two far-apart
            // numbers keeps its sign.
            return std::int64_t(a.ImageNumber) - std::int64_t(b.ImageNumber) < 0;
        };
        // Descending swaps the arguments rather than negating the test, because std::sort needs
        // equal elements to compare false both ways. Entries with equal numbers may end in any
        // order.
        if (ascending) std::sort(list.begin(), list.end(), before);
        else std::sort(list.begin(), list.end(), [&](const auto& a, const auto& b) { return before(b, a); });
        return;
    }
    // Each path folded once, not at every comparison of a long list.
    std::vector<std::pair<QString, std::size_t>> keys;
    keys.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) keys.emplace_back(QString::fromStdString(list[i].Filename).toCaseFolded(), i);
    if (ascending) std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    else std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return b.first < a.first; });
    TImageList sorted;
    sorted.reserve(list.size());
    // The keys hold each index once, so no entry is moved from twice.
    for (const auto& key : keys) sorted.push_back(std::move(list[key.second]));
    list = std::move(sorted);
}

void RemoveSelectedEntries(TImageList& list, const std::vector<bool>& selected) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Entries beyond the end of a shorter selection vector are kept.
        if (i < selected.size() && selected[i]) continue;
        // Kept entries close up in place: with entries 1 and 3 of four selected, entry 2 moves to
        // slot 1 and the last two slots are erased.
        if (kept != i) list[kept] = std::move(list[i]);
        ++kept;
    }
    list.erase(list.begin() + std::ptrdiff_t(kept), list.end());
}

void MakeOnlyCurrent(TImageList& list, int index) {
    for (std::size_t i = 0; i < list.size(); ++i) list[i].Current = int(i) == index;
}

std::vector<bool> SelectionAfterPopupClick(std::vector<bool> selected, int anchor, int hovered, bool ctrl,
                                           bool shift) {
    const int count = int(selected.size());
    if (hovered < 0 || hovered >= count) return selected;
    // A missing or outdated anchor adds the line and leaves the others selected.
    if (anchor < 0 || anchor >= count) {
        selected[std::size_t(hovered)] = true;
        return selected;
    }
    if (ctrl && !shift) {
        selected[std::size_t(hovered)] = !selected[std::size_t(hovered)];
        return selected;
    }
    if (shift) {
        if (!ctrl) std::fill(selected.begin(), selected.end(), false);
        for (int i = std::min(anchor, hovered); i <= std::max(anchor, hovered); ++i) selected[std::size_t(i)] = true;
        return selected;
    }
    std::fill(selected.begin(), selected.end(), false);
    selected[std::size_t(hovered)] = true;
    return selected;
}

QString MakeCurrentHint(int currentIndex, int firstSelected) {
    const QString current = QStringLiteral(" %1 ").arg(currentIndex + 1);
    if (firstSelected < 0 || firstSelected == currentIndex) return current;
    return current + QStringLiteral("(-> %1)").arg(firstSelected + 1);
}

bool EditorUnchanged(const TEditorOpening& opening, const TListOptions& options, bool noPicture,
                     const TImageList& list) {
    return options == opening.options && noPicture == opening.noPicture &&
           CurrentEntryIndex(list) == CurrentEntryIndex(opening.list) && ImageListsEqual(list, opening.list);
}

}  // namespace lmv
