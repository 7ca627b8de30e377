// Every value the screen saver reads or writes: its name, storage, default,
// accepted range, whether the full write stores it, and the keys it is read
// from (the viewer's key first, then the screen saver's own) in which modes.
// The order of the table is the order of reading and of the full write.
#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "screensaver/settings/ScreenSaverSettings.h"
#include "shared/SettingsFields.h"

namespace lmv {

// What the defaults that are not constants are computed from.
struct TSaverDefaultContext {
    std::filesystem::path documentsFolder;
    bool frenchSystem = false;
};
TSaverDefaultContext SystemSaverDefaultContext();

using TSaverDefaultFunction = TSettingValue (*)(const TSaverDefaultContext&);
using TSaverDefault = std::variant<std::int32_t, bool, std::string, TSaverDefaultFunction>;

// When the viewer's key gives the value (before the screen saver's key).
enum class TFromViewer : std::uint8_t { Never, Always, PanoramaShow };
// When the screen saver's key gives it: in a run and the configuration
// (Options; BubbleOptions only with BubblesEnabled), in every mode
// (AllModes), in the configuration only (Parameters).
enum class TFromSaver : std::uint8_t { Never, Options, BubbleOptions, AllModes, Parameters };

struct TScreenSaverSetting {
    TFieldDef<TScreenSaverSettings> field;  // write Full: stored by the full write
    TSaverDefault defaultValue;
    TFromViewer viewer = TFromViewer::Never;
    TFromSaver saver = TFromSaver::Never;

    TScreenSaverSetting WithOldName(const char* old) const { return {field.WithOldName(old), defaultValue, viewer, saver}; }
    TScreenSaverSetting ReadFirstFromViewer() const { return {field, defaultValue, TFromViewer::Always, saver}; }
};

TSettingValue DefaultValueOf(const TScreenSaverSetting& setting, const TSaverDefaultContext& context);

const std::vector<TScreenSaverSetting>& ScreenSaverSettingsTable();

}  // namespace lmv
