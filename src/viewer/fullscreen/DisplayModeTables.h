// The arithmetic of the full-screen display modes: which of the 36 modes the
// screen offers, the lowest and highest rates per resolution, the mode and
// rate a switch asks for, and the rate lists of the display-modes dialog.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/DisplayModes.h"
#include "shared/DisplaySizes.h"
#include "viewer/settings/GraphicModes.h"

namespace lmv {

inline constexpr std::array<int, 4> kModeDepths{8, 16, 24, 32};

// The refresh-rate values of a mode: 0 nothing chosen, 1 Off, 2 On (the
// display's own rate), else Hz.
inline constexpr std::uint16_t kRateNone = 0;
inline constexpr std::uint16_t kRateOff = 1;
inline constexpr std::uint16_t kRateOn = 2;

// The rule that picks a rate: 0 the lowest, 1 per mode, 2 the highest.
inline constexpr int kFrequencyLowest = 0;
inline constexpr int kFrequencyCustom = 1;
inline constexpr int kFrequencyHighest = 2;

// Per resolution: index 0 over any depth, 1..4 for 8, 16, 24, 32 bits.
using TResolutionRates = std::array<std::array<std::uint16_t, 5>, kResolutionCount>;
using TModeFlags = std::array<bool, kGraphicModeCount>;

// 1..4 for 8, 16, 24, 32 bits; 0 for any other depth.
int DepthIndexOf(int bitsPerPixel);
inline int ModeIndex(int resolution, int depthIndex) { return 4 * resolution + depthIndex - 1; }

// What the screen's modes make of the menu: the depth items to show (a mode
// set Off under the per-mode rule stays hidden), and the rate extremes, which
// only widen over the program's life.
void GatherDisplayModes(const std::vector<DisplayMode>& modes, int frequencyType, const TRefreshRateTable& table,
                        TModeFlags& visible, TResolutionRates& maxRates, TResolutionRates& minRates);
bool ResolutionVisible(const TModeFlags& visible, int resolution);
// Whether the screen offers any of the 36 modes (one of the nine resolutions
// at 8, 16, 24 or 32 bits), whatever the rates chosen for them.
bool ScreenOffersAnyMode(const std::vector<DisplayMode>& modes);

struct TModeRequest {
    int width = 0;
    int height = 0;
    int depth = 0;      // 0: none given
    int frequency = 0;  // the refresh value chosen; 0, 1 and 2 leave the rate to the display
    // The rate to ask the display for: none below 3 Hz.
    int RefreshRate() const { return frequency >= 3 ? frequency : 0; }
};

struct TModeChoice {
    int displayHeight = 0;  // 0: the default mode
    int displayDepth = 0;   // 0: the resolution's default depth
    int desktopDepth = 0;
    int frequencyType = kFrequencyLowest;
};

// The mode full screen switches to; nothing for the default mode.
std::optional<TModeRequest> FullScreenModeRequest(const TModeChoice& choice, const TModeFlags& visible,
                                                  const TResolutionRates& maxRates,
                                                  const TResolutionRates& minRates, const TRefreshRateTable& table);

// ---- the rate lists of the display-modes dialog

// "Off" 1, "On" 2, else the digits after the leading non-digits; none gives 0.
std::uint16_t ParseRateText(const QString& text);
// Per mode the offered rates ascending as "N Hz", a lone 0 Hz as "On", and
// "Off" on top; empty for a mode the screen does not offer.
std::array<QStringList, kGraphicModeCount> RateLists(const std::vector<DisplayMode>& modes);
bool SomeModeHasTwoRates(const std::array<QStringList, kGraphicModeCount>& lists);
// The item each list selects under the rule (-1 for an empty list); the
// per-mode table takes the chosen rates.
std::array<int, kGraphicModeCount> SelectRates(int frequencyType, const std::array<QStringList, kGraphicModeCount>& lists,
                                               TRefreshRateTable& workTable);

}  // namespace lmv
