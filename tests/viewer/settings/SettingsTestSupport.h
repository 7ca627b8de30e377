// Helpers shared by the tests of the viewer's settings store.
#pragma once

#include <string>

#include "TestEnvironment.h"
#include "viewer/settings/ViewerSettingsTable.h"

namespace lmv::test {

inline constexpr const char* kViewerKey = "Software\\Corvane\\Lumivista";

// A fixed screen and a system that is not French, so that expected defaults such as centred
// positions do not depend on the machine.
inline TDefaultContext TestDefaultContext() {
    return {QRect(0, 0, 1920, 1080), DocumentsDir() / "Lumivista", false, "https://site.test/"};
}

// Names match in exact case. An unknown one throws, which fails the test that asked.
inline const TViewerSetting& SettingNamed(const std::string& name) {
    for (const auto& setting : ViewerSettingsTable())
        if (name == setting.field.name) return setting;
    throw std::invalid_argument("no setting " + name);
}

inline TSettingValue ValueOf(const ViewerSettings& settings, const std::string& name) {
    return SettingNamed(name).field.access.get(settings);
}

}  // namespace lmv::test
