// Every value of the viewer's settings key: name, storage, default, write
// mode and accepted range, in the order the values are read. The history
// sub-keys and the version sub-key are described here too.
#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include <QRect>

#include "shared/SettingsFields.h"
#include "viewer/settings/GraphicModes.h"
#include "viewer/settings/ViewerSettings.h"

namespace lmv {

// What the defaults that are not constants are computed from.
struct TDefaultContext {
    QRect workArea;
    std::filesystem::path productFolder;
    bool frenchSystem = false;
    std::string productSiteAddress;  // the demo pictures' web site
};

// The context of this machine: the product folder and the system language,
// with the work area and the product site address given by the caller.
TDefaultContext SystemDefaultContext(const QRect& workArea, const std::string& productSiteAddress);

using TDefaultFunction = TSettingValue (*)(const TDefaultContext&);
using TSettingDefault = std::variant<std::int32_t, bool, std::string, TDefaultFunction>;

struct TViewerSetting {
    TFieldDef<ViewerSettings> field;
    TSettingDefault defaultValue;

    TViewerSetting WithOldName(const char* old) const { return {field.WithOldName(old), defaultValue}; }
};

TSettingValue DefaultValueOf(const TViewerSetting& setting, const TDefaultContext& context);

// The values of the viewer key held directly by ViewerSettings, in reading order.
const std::vector<TViewerSetting>& ViewerSettingsTable();
// The picture information values, under the viewer key (the current
// picture) and under each history sub-key.
const std::vector<TFieldDef<TPictureInfo>>& PictureInfoTable();
// The other values of a history sub-key.
const std::vector<TFieldDef<TOldFileParameters>>& OldFileTable();

// "Frequency" + the mode's name without "gm" + "bits": Frequency1024x768_32bits.
std::string FrequencyValueName(TGraphicModes mode);

// "OldFile" + n, n = 1..11.
std::string OldFileSubKey(int n);

// Values of the viewer key that this store deletes: the program path now
// lives under Version, and an option of older versions.
inline constexpr const char* kObsoleteProgramFileName = "ProgramFileName";
inline constexpr const char* kObsoleteDisableMainFormAllowed = "DisableMainFormAllowed";
inline constexpr const char* kApplicationTitleValue = "ApplicationTitle";

// The information of the demo pictures given on a first start.
TPictureInfo CurrentPictureDemoInfo(const TDefaultContext& context);
TPictureInfo HistoryDemoInfo(const TDefaultContext& context);
// History entry 1 of a first start, without its information.
TOldFileParameters HistoryDemoEntry(const TDefaultContext& context);

}  // namespace lmv
