/*
 * Reduces the display's list of modes to one entry per standard size, then answers from that
 * table: the combo's texts, the mode to request, and the words that describe a mode. Filling is a
 * single pass that keeps the best depth seen so far, so the modes may come in any order of depth.
 * A size is handled as an index shared by the table and the width and height arrays. The last two
 * functions look at settings alone and need no table.
 */
#include "screensaver/show/DisplayModeTable.h"

#include <algorithm>

#include "screensaver/config/ConfigurationRules.h"
#include "screensaver/settings/ScreenSaverSettings.h"

namespace lmv {
namespace {

constexpr int kFrequencyLowest = 0;
constexpr int kFrequencyCustom = 1;
constexpr int kFrequencyHighest = 2;
constexpr std::int32_t kStoredRateOff = 1;
constexpr std::int32_t kStoredRateOn = 2;

QString SizeText(int resolution) {
    return QStringLiteral("%1 x %2").arg(kModeWidths[std::size_t(resolution)]).arg(kModeHeights[std::size_t(resolution)]);
}

}  // namespace

TDisplayModeTable FillDisplayModeTable(const std::vector<DisplayMode>& modes, int frequencyType,
                                       const TStoredRate& storedRate) {
    TDisplayModeTable table{};
    for (const DisplayMode& mode : modes) {
        const int r = ResolutionOfSize(mode.width, mode.height);
        if (r < 0) continue;
        const std::int32_t stored = storedRate(mode.width, mode.height, mode.bitsPerPixel);
        // With custom rates a mode stored as 0 or 1 is dropped before it touches the entry, so a
        // size without an enabled mode stays unavailable.
        if (frequencyType == kFrequencyCustom && (stored == 0 || stored == kStoredRateOff)) continue;
        TDisplayModeEntry& entry = table[std::size_t(r)];
        if (mode.bitsPerPixel < entry.depth) continue;
        // With the highest rule, 16 bits at 85 Hz followed by 32 bits at 60 Hz gives rates 85, 0,
        // 60; without the reset the 32-bit entry would ask for 85 Hz.
        if (mode.bitsPerPixel > entry.depth) entry.rate = 0;
        entry.available = true;
        entry.depth = mode.bitsPerPixel;
        const int f = std::max(mode.refreshRate, 0);
        switch (frequencyType) {
            case kFrequencyLowest:
                // A rate of 0 means none taken yet, so the first mode of a depth sets it: 75, 60,
                // 85 leaves 60.
                if (entry.rate == 0 || entry.rate > f) entry.rate = f;
                break;
            case kFrequencyHighest: entry.rate = std::max(entry.rate, f); break;
            case kFrequencyCustom: entry.rate = stored == kStoredRateOn ? 0 : stored; break;
            default: break;
        }
    }
    return table;
}

QStringList DisplayModeItems(const TDisplayModeTable& table) {
    QStringList items;
    for (int r = 0; r < kResolutionCount; ++r)
        if (table[std::size_t(r)].available) items << SizeText(r);
    return items;
}

int HeightOfDisplayModeItem(const QString& text) {
    // The match is on the exact text, so the items and this lookup must both be built by SizeText.
    for (int r = 0; r < kResolutionCount; ++r)
        if (text == SizeText(r)) return kModeHeights[std::size_t(r)];
    return 0;
}

int DisplayModeItemIndex(const QStringList& items, int height) {
    if (height == 0) return 0;
    // The result is a position among the listed items, not a table index: in "Default", "1024 x
    // 768" a height of 768 gives 1.
    for (int i = 1; i < items.size(); ++i)
        if (HeightOfDisplayModeItem(items[i]) == height) return i;
    return 0;
}

std::optional<DisplayMode> DisplayModeRequest(const TDisplayModeTable& table, int height) {
    const int r = ResolutionOfHeight(height);
    // The negative test comes first because r is cast to an unsigned index right after it.
    if (r < 0 || !table[std::size_t(r)].available) return std::nullopt;
    const TDisplayModeEntry& entry = table[std::size_t(r)];
    return DisplayMode{kModeWidths[std::size_t(r)], height, entry.depth, entry.rate};
}

QString DisplayModeText(const DisplayMode& mode) {
    QString text = QStringLiteral("%1 x %2").arg(mode.width).arg(mode.height);
    if (mode.bitsPerPixel != 0) text += QStringLiteral("  %1 bits").arg(mode.bitsPerPixel);
    if (mode.refreshRate != 0) text += QStringLiteral("  %1 Hz").arg(mode.refreshRate);
    return text;
}

int DisplayHeightToUse(const TScreenSaverSettings& settings, bool panoramaShow, int listCount) {
    if (panoramaShow)
        return settings.GlobalFullScreenDisplay ? settings.GlobalFullScreenDisplayHeight : settings.ScreenHeight;
    const bool global =
        settings.GlobalDisplayMode || PanelStatesFor(settings, listCount, false).globalDisplayModeForced;
    return global ? settings.GlobalScreenHeight : settings.ScreenHeight;
}

bool ViewerModeRecordIncomplete(const TScreenSaverSettings& settings) {
    return settings.NonDefaultMode &&
           (settings.CurrentScreenWidth == 0 || settings.CurrentScreenHeight == 0 || settings.CurrentScreenDepth == 0);
}

}  // namespace lmv
