/*
 * Keeps the picture history in a fixed array by shifting entries, so the array order is the order
 * of use and no count is stored. Changes are made in place on the caller's array, while a display
 * state is built as a separate value.
 */
#include "viewer/settings/HistoryList.h"

#include "platform/TextFiles.h"

namespace lmv {

// left must not refer to an entry of history, because the entries move before it is copied.
void PushToHistory(TOldFiles& history, const std::string& current, const TOldFileParameters& left) {
    // Leaving a picture for itself changes nothing.
    if (SameTextIgnoringCase(left.Name, current)) return;
    // The current picture's own entry, or the last one, is overwritten as the entries above move down.
    int found = kHistoryEntries;
    for (int i = 1; i <= kHistoryEntries; ++i)
        if (SameTextIgnoringCase(history[i - 1].Name, current)) {
            found = i;
            break;
        }
    // Runs from the bottom up so that an entry is copied before it is overwritten. With A, B, C, D
    // in the list, C current and X left, found is 3: A, A, B, D, then X, A, B, D. With no name
    // left, the doubled A closes up to A, B, D.
    for (int k = found; k >= 2; --k) history[k - 1] = history[k - 2];
    if (!left.Name.empty()) {
        // The picture left goes to the top.
        history[0] = left;
    } else {
        // The current picture's own entry has simply been removed.
        for (int k = 1; k < kHistoryEntries; ++k) history[k - 1] = history[k];
        history[kHistoryEntries - 1].Name.clear();
    }
}

void RemoveFromHistory(TOldFiles& history, int n) {
    if (n < 1 || n > kHistoryEntries) return;
    // For n = 11 nothing moves and only the last name is cleared.
    for (int k = n; k < kHistoryEntries; ++k) history[k - 1] = history[k];
    history[kHistoryEntries - 1].Name.clear();
}

// Name and PictureInfo are not carried over; a field added to the entry needs its own line here to
// be restored.
TImageParameters DisplayStateOfHistoryEntry(const TOldFileParameters& entry) {
    TImageParameters display;
    display.AddMirror = entry.AddMirror;
    display.AutoWidth = entry.AutoWidth;
    display.AutoHeight = entry.AutoHeight;
    display.OriginalWidth = entry.OriginalWidth;
    display.OriginalHeight = entry.OriginalHeight;
    display.AutoScroll = entry.AutoScroll;
    display.HideControlPanel = entry.HideControlPanel;
    display.HideToolbar = entry.HideToolbar;
    display.XPosition = entry.XPosition;
    display.YPosition = entry.YPosition;
    display.ImageWidth = entry.ImageWidth;
    display.ImageHeight = entry.ImageHeight;
    display.PositionInImage = entry.PositionInImage;
    display.ScrollIncrement = entry.ScrollIncrement;
    display.FullScreenLoading = entry.FullScreenLoading;
    display.AutoReverse = entry.AutoReverse;
    display.FullScreenDisplayHeight = entry.FullScreenDisplayHeight;
    display.FullScreenDisplayDepth = entry.FullScreenDisplayDepth;
    display.ScrollTimer = entry.ScrollTimer;
    display.ReverseDelay = entry.ReverseDelay;
    display.ScrollDirection = entry.ScrollDirection;
    display.Orientation = entry.Orientation;
    display.SynchronizeOnFrame = entry.SynchronizeOnFrame;
    display.IncrementFromWidth = entry.IncrementFromWidth;
    display.PosInImageDisplay = entry.PositionInImageDisplay;
    display.StretchFilter = entry.StretchFilter;
    display.BgColor = entry.BackgroundColor;
    display.SoundFilename = entry.SoundFilename;
    display.SoundEnabled = entry.SoundEnabled;
    return display;
}

void ClearHistory(TOldFiles& history) { history.fill(TOldFileParameters{}); }

}  // namespace lmv
