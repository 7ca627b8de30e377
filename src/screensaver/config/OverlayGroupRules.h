// The rules of the panel's title-and-logo and bubbles groups that need no
// window: what is usable, what the colour samples show, the factory values
// and the folding of a group while the pointer rests on it.
#pragma once

#include <cstdint>
#include <string>

#include "screensaver/settings/ScreenSaverSettings.h"

namespace lmv {

struct TTitleGroupStates {
    bool fontSize = false;  // and "Color", "Shadow"
    bool show360 = false;
    bool name = false;  // and "Auto size", the margins
    bool removeName = false;
    bool ratio = false;
    bool logoFactory = false;
    bool samplesShowColours = false;  // else both show the button face
    std::uint32_t colourSample = 0;   // $00BBGGRR
    std::uint32_t shadowSample = 0;
};

// pictureSet: a picture is set (what makes the position combo usable).
TTitleGroupStates TitleGroupStatesFor(const TScreenSaverSettings& settings, bool pictureSet);

// Black on a light title colour, else white (stored colours).
std::uint32_t TitleShadowSampleColour(std::uint32_t titleColour);

bool LogoAtFactoryValues(const TScreenSaverSettings& settings);
bool BubblesAtFactoryValues(int size, int count, int speed, bool refresh);

inline constexpr int kLogoFactoryRatio = 10, kLogoFactoryXMargin = 3, kLogoFactoryYMargin = 4;
inline constexpr int kBubblesFactorySize = 6, kBubblesFactoryCount = 3, kBubblesFactorySpeed = 5;

// A folding group's height and timer interval after one tick.
struct TFoldingGroup {
    int folded = 0;
    int unfolded = 0;
    int step = 0;
};
inline constexpr TFoldingGroup kTitleGroupFolding{43, 77, 3};
inline constexpr TFoldingGroup kBubblesGroupFolding{30, 235, 10};
inline constexpr int kFoldSlowMs = 100, kFoldFastMs = 10;

struct TFoldStep {
    int height = 0;
    int intervalMs = kFoldSlowMs;
};
TFoldStep FoldTick(const TFoldingGroup& group, int height, int intervalMs, bool unfold);

// The folder the logo dialog starts in and the name it proposes; a
// remembered folder that is gone is forgotten.
struct TLogoDialogStart {
    std::string folder;
    std::string proposedName;
    bool forgetLastPath = false;
};
TLogoDialogStart LogoDialogStart(const std::string& logoFilename, const std::string& lastLogoPath,
                                 const std::string& fallbackFolder);

}  // namespace lmv
