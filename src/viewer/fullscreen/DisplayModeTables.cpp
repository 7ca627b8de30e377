/*
 * Sorts the display's modes into tables with four depth slots per resolution, then reads those
 * tables to build a mode request or the dialog's rate lists. GatherDisplayModes fills the visible
 * flags and rate extremes that FullScreenModeRequest reads, so it has to run first. RateLists
 * writes rates as text and SelectRates turns the selected text back into numbers with
 * ParseRateText, so both sides depend on the same wording. The tables belong to the callers;
 * nothing is remembered here between calls.
 */
#include "viewer/fullscreen/DisplayModeTables.h"

#include <algorithm>

namespace lmv {
namespace {

const QString kOff = QStringLiteral("Off");
const QString kOn = QStringLiteral("On");

// Off (1) and On (2) are compared as plain numbers, so a real rate of 3 Hz or more wins over them:
// slots 1, 60, 75, 0 give 75.
std::uint16_t LargestOfResolution(const TRefreshRateTable& table, int resolution) {
    const auto first = table.begin() + 4 * resolution;
    return *std::max_element(first, first + 4);
}

// Both bounds start at 0 for "none yet". Rates 0, 75, 60 in turn leave highest 75 and lowest 60.
void Widen(std::uint16_t& highest, std::uint16_t& lowest, std::uint16_t rate) {
    highest = std::max(highest, rate);
    // The lowest rate the display names; 0 says nothing about it.
    if (rate != 0 && (lowest == 0 || rate < lowest)) lowest = rate;
}

}  // namespace

int DepthIndexOf(int bitsPerPixel) {
    const auto found = std::find(kModeDepths.begin(), kModeDepths.end(), bitsPerPixel);
    return found == kModeDepths.end() ? 0 : int(found - kModeDepths.begin()) + 1;
}

void GatherDisplayModes(const std::vector<DisplayMode>& modes, int frequencyType, const TRefreshRateTable& table,
                        TModeFlags& visible, TResolutionRates& maxRates, TResolutionRates& minRates) {
    // Only the flags start afresh; the rate extremes keep what earlier calls put in them.
    visible.fill(false);
    for (const DisplayMode& mode : modes) {
        const int r = ResolutionOfSize(mode.width, mode.height);
        if (r < 0) continue;
        // Clamped before narrowing, because a larger value would wrap in 16 bits. A negative rate
        // becomes 0, which widens nothing.
        const auto rate = std::uint16_t(std::clamp(mode.refreshRate, 0, 65535));
        auto& highest = maxRates[std::size_t(r)];
        auto& lowest = minRates[std::size_t(r)];
        // Slot 0 spans any depth, so it is widened before modes of an unlisted depth are skipped.
        Widen(highest[0], lowest[0], rate);
        const int k = DepthIndexOf(mode.bitsPerPixel);
        if (k == 0) continue;
        Widen(highest[std::size_t(k)], lowest[std::size_t(k)], rate);
        const int m = ModeIndex(r, k);
        visible[std::size_t(m)] = !(frequencyType == kFrequencyCustom && table[std::size_t(m)] == kRateOff);
    }
}

bool ScreenOffersAnyMode(const std::vector<DisplayMode>& modes) {
    return std::any_of(modes.begin(), modes.end(), [](const DisplayMode& mode) {
        return ResolutionOfSize(mode.width, mode.height) >= 0 && DepthIndexOf(mode.bitsPerPixel) != 0;
    });
}

bool ResolutionVisible(const TModeFlags& visible, int resolution) {
    const auto first = visible.begin() + 4 * resolution;
    return std::any_of(first, first + 4, [](bool shown) { return shown; });
}

std::optional<TModeRequest> FullScreenModeRequest(const TModeChoice& choice, const TModeFlags& visible,
                                                  const TResolutionRates& maxRates,
                                                  const TResolutionRates& minRates, const TRefreshRateTable& table) {
    const int r = ResolutionOfHeight(choice.displayHeight);
    if (r < 0) return std::nullopt;
    // A default depth: the desktop's when this resolution offers it, else the deepest offered.
    int depth = choice.displayDepth;
    if (depth == 0) {
        const int desktop = DepthIndexOf(choice.desktopDepth);
        if (desktop != 0 && visible[std::size_t(ModeIndex(r, desktop))]) {
            depth = choice.desktopDepth;
        } else {
            for (int k = 4; k >= 1 && depth == 0; --k)
                if (visible[std::size_t(ModeIndex(r, k))]) depth = kModeDepths[std::size_t(k - 1)];
        }
    }
    // An index of 0 has two causes, told apart below by depth: no depth was visible (depth is 0),
    // or the caller named one outside the table.
    const int k = DepthIndexOf(depth);
    int frequency = 0;
    // With no depth, slot 0 supplies the extreme over all depths. A depth outside the table keeps
    // frequency 0 under the lowest and highest rules, which leaves the rate to the display.
    if (k != 0 || depth == 0) {
        const auto& rates = choice.frequencyType == kFrequencyLowest ? minRates : maxRates;
        frequency = rates[std::size_t(r)][std::size_t(k)];
        if (choice.frequencyType == kFrequencyCustom)
            frequency = k != 0 ? table[std::size_t(ModeIndex(r, k))] : LargestOfResolution(table, r);
    } else if (choice.frequencyType == kFrequencyCustom) {
        frequency = LargestOfResolution(table, r);
    }
    return TModeRequest{kModeWidths[std::size_t(r)], kModeHeights[std::size_t(r)], depth, frequency};
}

std::uint16_t ParseRateText(const QString& text) {
    if (text == kOff) return kRateOff;
    if (text == kOn) return kRateOn;
    int i = 0;
    while (i < text.size() && !text[i].isDigit()) ++i;
    unsigned value = 0;
    // Capping at each digit keeps the product from overflowing: "99999" ends as 65535, and "60 Hz"
    // stops at the space with 60.
    for (; i < text.size() && text[i].isDigit(); ++i) value = std::min(65535u, value * 10 + unsigned(text[i].digitValue()));
    return std::uint16_t(value);
}

std::array<QStringList, kGraphicModeCount> RateLists(const std::vector<DisplayMode>& modes) {
    std::array<QStringList, kGraphicModeCount> lists;
    for (const DisplayMode& mode : modes) {
        const int r = ResolutionOfSize(mode.width, mode.height);
        const int k = DepthIndexOf(mode.bitsPerPixel);
        if (r < 0 || k == 0) continue;
        QStringList& list = lists[std::size_t(ModeIndex(r, k))];
        const QString item = QString::number(mode.refreshRate) + QStringLiteral(" Hz");
        if (list.contains(item)) continue;
        // Inserting before the first larger rate keeps the list ascending: 70 goes between 60 and
        // 75.
        const auto after = std::find_if(list.begin(), list.end(), [&mode](const QString& other) {
            return ParseRateText(other) > mode.refreshRate;
        });
        list.insert(after, item);
    }
    for (QStringList& list : lists) {
        if (list.isEmpty()) continue;
        // This has to precede the prepending of "Off", since the size test counts rates alone. A 0
        // Hz entry beside other rates keeps its text.
        if (list.size() == 1 && ParseRateText(list.front()) == 0) list.front() = kOn;
        if (list.front() != kOff) list.prepend(kOff);
    }
    return lists;
}

// "Off" is an item too, so two rates make three items, as in Off, 60 Hz, 75 Hz.
bool SomeModeHasTwoRates(const std::array<QStringList, kGraphicModeCount>& lists) {
    return std::any_of(lists.begin(), lists.end(), [](const QStringList& list) { return list.size() > 2; });
}

std::array<int, kGraphicModeCount> SelectRates(int frequencyType, const std::array<QStringList, kGraphicModeCount>& lists,
                                               TRefreshRateTable& workTable) {
    std::array<int, kGraphicModeCount> selected{};
    for (std::size_t m = 0; m < lists.size(); ++m) {
        const QStringList& list = lists[m];
        if (list.isEmpty()) {
            selected[m] = -1;
            workTable[m] = kRateNone;
            continue;
        }
        const int last = int(list.size()) - 1;
        if (frequencyType == kFrequencyLowest) {
            // Item 0 is "Off" and rates ascend, so item 1 is the lowest rate and the last item the
            // highest.
            selected[m] = 1;
        } else if (frequencyType == kFrequencyHighest) {
            selected[m] = last;
        } else if (workTable[m] == kRateNone) {
            selected[m] = last;
        } else {
            const auto found = std::find_if(list.begin(), list.end(), [&](const QString& item) {
                return ParseRateText(item) == workTable[m];
            });
            // A stored rate that is no longer offered falls back to item 0: 85 against Off, 60 Hz,
            // 75 Hz selects "Off", which the per-mode rule then stores below.
            selected[m] = found == list.end() ? 0 : int(found - list.begin());
        }
        selected[m] = std::min(selected[m], last);
        // The lowest and highest rules leave the table alone for offered modes, so the per-mode
        // choices survive a change of rule and back.
        if (frequencyType == kFrequencyCustom && list.size() > 1) workTable[m] = ParseRateText(list[selected[m]]);
    }
    return selected;
}

}  // namespace lmv
