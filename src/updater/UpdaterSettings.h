// The updater's settings: its own key, and the values it reads (never
// writes) from the viewer's key under the viewer's shipped name.
#pragma once

#include <cstdint>
#include <string>

#include "shared/Debug.h"
#include "shared/ProductSiteSettings.h"

namespace lmv {

class Registry;

inline constexpr const char* kUpdaterKey = "Software\\Corvane\\LmvInfo";
inline constexpr const char* kUpdaterViewerKey = "Software\\Corvane\\Lumivista";

// The own key's values; every one is optional on reading.
struct TUpdaterOwnSettings {
    std::string LastImageFolder;  // full path
    std::int32_t XPosition = 0;   // the caller puts the centred position in first
    std::int32_t YPosition = 0;
    bool DataFromWeb = true;
};

// What the updater takes from the viewer's key.
struct TUpdaterViewerValues {
    std::int32_t Debug = 0;  // the debug code; only the updater flag is used
    WebConnection connection;  // InternetConnection, proxy values and UserCode

    TDebugFlags DebugFlags() const { return DecodeDebugCode(Debug); }
};

// Start: the own key, the viewer's Debug and InternetConnection. Request:
// Debug, InternetConnection and, when that is 1, the proxy values and
// UserCode. Clock: Debug and InternetConnection only.
enum class TUpdaterRead { Start = 0, Request = 1, Clock = 2 };

// Resets the viewer values (InternetConnection 1, no debug, no proxy, no
// user code), then reads what exists. When the store cannot be read, every
// value keeps what the last read gave and false is returned, so that a store
// gone bad never turns "no internet" into a web request.
bool ReadUpdaterSettings(Registry& registry, TUpdaterRead mode, TUpdaterOwnSettings& own,
                         TUpdaterViewerValues& viewer);

// Each writes one value of the own key (creating the key); false on failure.
bool WriteLastImageFolder(Registry& registry, const std::string& folder);
bool WriteDataFromWeb(Registry& registry, bool dataFromWeb);
bool WriteWindowPosition(Registry& registry, std::int32_t x, std::int32_t y);

}  // namespace lmv
