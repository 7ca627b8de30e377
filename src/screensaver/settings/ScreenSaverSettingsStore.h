// Reading and writing the screen saver's settings key (and reading the
// viewer's) without any window: the main window applies what is read and
// shows the failure messages.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screensaver/settings/ImageList.h"
#include "screensaver/settings/ScreenSaverSettings.h"
#include "screensaver/settings/ScreenSaverSettingsTable.h"

namespace lmv {

class Registry;

// The mode's part in what is read and written.
struct TSettingsScope {
    std::string programName;
    bool panoramaShow = false;
    bool parametersMode = false;
};

// Defaults, the viewer's values, then the screen saver's (each only when it
// exists; out-of-range values clamped or ignored as the table says), the
// slide aspect ratio, and the map key switched off without hot keys. Writes
// nothing; false when the store cannot be read (the values are then the
// defaults).
bool ReadSettingsValues(TScreenSaverSettings& settings, Registry& registry, const TSettingsScope& scope,
                        const TSaverDefaultContext& context);

// What the reading corrected, stored as it is used: the map key switched off
// without hot keys (not by a show), the configuration's fade step. Only once
// the whole store was read: nothing goes into a store that failed a read.
void WriteReadCorrections(const TScreenSaverSettings& settings, Registry& registry, const TSettingsScope& scope);

// What the working list's reading found.
struct TStoredListRead {
    TImageList list;                   // the entries whose picture exists, in sub-key order
    std::vector<std::string> missing;  // the pictures not found
};

// The sub-keys Image1 .. Image<NumberOfImagesInList> that exist, each an
// entry with the defaults for what it lacks; an entry is current when its
// number is CurrentImageInList; entries whose picture fails the check are
// left out (and named in missing). Never creates a key.
TStoredListRead ReadStoredImageList(Registry& registry, const std::string& programName,
                                    const TScreenSaverSettings& settings, TPictureCheck check);

// The whole key in the order of the table (bubble values only with
// BubblesEnabled, the list editor's values only in the configuration),
// SpaceToChange and ProgramFileName deleted, in one transaction. False when
// a value could not be written.
bool WriteSettingsValues(const TScreenSaverSettings& settings, Registry& registry, const TSettingsScope& scope);

// Whether the key still holds a list of that count as it was read: its
// NumberOfImagesInList is the count and its Image sub-keys are those
// numbered 1 to it, no more and no fewer (a store deleted meanwhile holds
// none).
bool StoreHoldsListOf(const Registry& registry, const std::string& programName, int count);

// Every Image sub-key replaced by the list's entries (progress is told the
// count written after each one), then NumberOfImagesInList; false when
// something could not be written.
bool WriteStoredImageList(const TImageList& list, Registry& registry, const std::string& programName,
                          const std::function<void(int)>& progress = {});

// The viewer's refresh rate for a display mode ("Frequency1024x768_32bits"); 0 when absent.
std::int32_t ReadDisplayFrequency(const Registry& registry, const std::string& programName, int width, int height,
                                  int depth);

}  // namespace lmv
