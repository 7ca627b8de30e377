// What the list editor does to a working list and its selection, without
// its window: the lines it shows, sorting, removing, the current entry, the
// selection by clicks on the file-name pop-up, and whether anything changed.
#pragma once

#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "screensaver/settings/ImageList.h"

namespace lmv {

class TKnownFolders;

inline constexpr int kListLineHeight = 13;
inline constexpr int kLinesAboveCurrent = 7;

// The display form of the path; 50 characters or more: its first 28, "..."
// and its last 18. The folders given serve a whole list.
QString ShortenImageName(const std::string& path);
QString ShortenImageName(const std::string& path, const TKnownFolders& folders);

// A name shown in a label or a question: its first "&" doubled, so that it
// is no accelerator.
QString WithFirstAmpersandDoubled(QString text);

// The list box's lines: "»" before the current entries, a blank before the
// others. The first entry becomes current when none is; currentIndex is the
// last current entry's index (-1 for an empty list).
QStringList ImageListLines(TImageList& list, int& currentIndex);

// The top line that puts the current entry seven lines below it.
int TopLineFor(int currentIndex);

// The line under y (list box coordinates) when topLine is the first shown.
int HoverIndex(int y, int topLine);

// Ascending or descending by ImageNumber ("Time") or by path without regard
// to letter case ("Name").
void SortImageList(TImageList& list, bool byName, bool ascending);

// Removes the entries at the selected indexes.
void RemoveSelectedEntries(TImageList& list, const std::vector<bool>& selected);

// That entry becomes the only current one.
void MakeOnlyCurrent(TImageList& list, int index);

// A click on the pop-up over the hovered line: with no anchor it selects the
// line; Ctrl toggles it, Shift selects from the anchor to it alone, Shift
// with Ctrl adds that range, no key selects it alone.
std::vector<bool> SelectionAfterPopupClick(std::vector<bool> selected, int anchor, int hovered, bool ctrl,
                                           bool shift);

// The "Current image" hint: " n " with n the current entry's number, and
// " (-> m)" when lines are selected and the first of them (m) is another.
QString MakeCurrentHint(int currentIndex, int firstSelected);

// The four list options the editor sets.
struct TListOptions {
    bool SortByName = true;
    bool AltExtNameColors = false;
    bool SaveShowParameters = false;
    int RandomImageSelection = 1;
    bool operator==(const TListOptions&) const = default;
};

// The editor closes without asking when nothing differs from its opening:
// the options, the "no picture" state, the first current entry and the entries.
struct TEditorOpening {
    TListOptions options;
    bool noPicture = false;
    TImageList list;
};
bool EditorUnchanged(const TEditorOpening& opening, const TListOptions& options, bool noPicture,
                     const TImageList& list);

}  // namespace lmv
