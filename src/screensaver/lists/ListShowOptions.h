// The panorama-show options a list file carries in its section "Panorama
// show": each one either set by the list, or written with a leading "-" and
// its factory value so that a reader keeps its own setting.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "screensaver/settings/ScreenSaverSettings.h"

namespace lmv {

class IniFile;
class Registry;

inline constexpr const char* kShowSection = "Panorama show";

struct TListShowOptions {
    bool GlobalTimer = true;
    std::int32_t GlobalTimerValue = 40;
    bool GlobalIncrement = true;
    std::int32_t GlobalIncrementValue = 2;
    std::int32_t StillImageDisplayDuration = 15;  // seconds
    bool LogoDisplay = false;
    std::int32_t TitleFontSize = 1;
    std::int32_t TitleColor = 0x00FFFF;
    bool TitleShadow = true;
    bool TitleShow360 = false;
    bool BackAndForthForNon360 = true;
    std::string LogoFilename;  // as obtained, placeholders kept
    bool LogoAutoSize = true;
    std::int32_t LogoRatio = 10;
    std::int32_t LogoXMargin = 3;
    std::int32_t LogoYMargin = 4;
    std::int32_t TitleOrLogoPosition = 0;  // 0..7, written as its keyword
    bool GlobalSound = false;
    std::string GlobalSoundFilename;  // expanded; written in the storage form
    std::int32_t Random = 0;          // TRandomShowMode
    bool LoopShow = false;

    static constexpr std::size_t kCount = 21;
    // In the order of the section: which options the list sets.
    std::array<bool, kCount> set{};

    bool IsSet(const char* name) const;
};

// The options found under their plain names (a value that is no number, or
// out of the range a list accepts, counts as not set); the position falls
// back to the older numeric TitleDisplay.
TListShowOptions ReadListShowOptions(IniFile& ini);

// All 21 in their order: set options under their names, the others as "-"
// + name with the factory value.
void WriteListShowOptions(IniFile& ini, const TListShowOptions& options);

// Every option set, from the viewer's key where it holds the value, else the
// factory value.
TListShowOptions ShowOptionsFromViewer(Registry& registry, const std::string& programName);

// What a save writes: with saveShowParameters the viewer's options; without,
// the options the existing list file sets (none for a new list).
TListShowOptions ShowOptionsToSave(bool saveShowParameters, Registry& registry, const std::string& programName,
                                   const std::filesystem::path& listFile);

// The set options over the show's settings (the logo's path expanded); the
// order keys and BackAndForthForNon360 follow rules of their own and are
// read by the show list's reader.
void ApplyListShowOptions(const TListShowOptions& options, TScreenSaverSettings& settings);

}  // namespace lmv
