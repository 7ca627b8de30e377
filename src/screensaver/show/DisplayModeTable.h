// The display modes a screen-saver run may switch to: per standard size
// whether the screen offers it, with the depth and refresh rate the run
// asks for; the sizes as the configuration's combo lists them; and which
// size a run uses.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/DisplayModes.h"
#include "shared/DisplaySizes.h"

namespace lmv {

struct TScreenSaverSettings;

struct TDisplayModeEntry {
    bool available = false;
    int depth = 0;  // bits per pixel
    int rate = 0;   // Hz; 0 lets the display choose

    friend bool operator==(const TDisplayModeEntry&, const TDisplayModeEntry&) = default;
};
using TDisplayModeTable = std::array<TDisplayModeEntry, kResolutionCount>;

// The viewer's stored rate choice for a mode (0 none, 1 off, 2 the display's own, else Hz).
using TStoredRate = std::function<std::int32_t(int width, int height, int depth)>;

// The deepest offered depth of each size with its rate by the viewer's rule
// (0 lowest, 1 per mode as stored, 2 highest). A deeper depth starts its
// rate afresh, so the rate always belongs to the depth kept.
TDisplayModeTable FillDisplayModeTable(const std::vector<DisplayMode>& modes, int frequencyType,
                                       const TStoredRate& storedRate);

// "1024 x 768" for each available size, in table order.
QStringList DisplayModeItems(const TDisplayModeTable& table);
// The height an item names; 0 for "Default" and any other text.
int HeightOfDisplayModeItem(const QString& text);
// The combo index for a height among items headed by "Default": only the
// size of exactly that height, else 0.
int DisplayModeItemIndex(const QStringList& items, int height);

// The mode a run switches to for a height; nothing for 0 or a size the table lacks.
std::optional<DisplayMode> DisplayModeRequest(const TDisplayModeTable& table, int height);
// "1024 x 768  32 bits  75 Hz", the depth and rate only when given.
QString DisplayModeText(const DisplayMode& mode);

// The height a run or a show uses: one height for all pictures when the
// show says so, or in a run when "Global" is set or forced on by the
// automatic change; else the picture's own.
int DisplayHeightToUse(const TScreenSaverSettings& settings, bool panoramaShow, int listCount);

// The viewer says it switched the display but its record lacks a size or depth.
bool ViewerModeRecordIncomplete(const TScreenSaverSettings& settings);

}  // namespace lmv
