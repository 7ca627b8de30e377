#include "shared/RegistryFields.h"

#include <algorithm>
#include <cmath>

#include "platform/ProtectedSetting.h"
#include "platform/Registry.h"
#include "shared/FolderNameConv.h"
#include "shared/VexoConv.h"

namespace lmv {
namespace {

std::int32_t ToMillionths(double degrees, const TValueRange& range) {
    const double scaled = std::nearbyint(degrees * 1e6);  // the default rounding mode: halves to even
    if (!std::isfinite(scaled)) return 0;
    return std::int32_t(std::clamp(scaled, double(range.min), double(range.max)));
}

}  // namespace

bool RegistryFields::ValueExists(const char* name) const { return registry_.ValueExists(key_, name); }

void RegistryFields::DeleteValue(const char* name) { registry_.DeleteValue(key_, name); }

std::optional<TSettingValue> RegistryFields::ReadValue(const char* name, TStoredAs storedAs,
                                                       const TValueRange& range) {
    switch (storedAs) {
        case TStoredAs::Integer:
            if (const auto value = registry_.ReadInteger(key_, name))
                if (const auto kept = range.Apply(*value)) return *kept;
            break;
        case TStoredAs::Boolean:
            if (const auto value = registry_.ReadBool(key_, name)) return *value;
            break;
        case TStoredAs::String:
            if (auto value = registry_.ReadString(key_, name)) return std::move(*value);
            break;
        case TStoredAs::ExpandedPath:
        case TStoredAs::FolderPath:
            if (const auto value = registry_.ReadString(key_, name)) return ExpandFolderName(*value);
            break;
        case TStoredAs::StretchFilterCode:
            if (const auto value = registry_.ReadInteger(key_, name))
                return std::int32_t(StretchFilterFromStored(*value));
            break;
        case TStoredAs::Millionths:
            if (const auto value = registry_.ReadInteger(key_, name))
                if (const auto kept = range.Apply(*value)) return double(*kept) / 1e6;
            break;
        case TStoredAs::Protected:
            if (auto stored = ReadProtectedString(registry_, key_, name)) {
                // A password found in the clear (older versions) is stored protected at once.
                if (stored->storedInClear && access_ == TAccess::ReadWrite)
                    Note(WriteProtectedString(registry_, key_, name, stored->value));
                return std::move(stored->value);
            }
            break;
        case TStoredAs::Percent:
            if (const auto value = registry_.ReadInteger(key_, name))
                if (const auto kept = range.Apply(*value)) return double(*kept) / 100;
            break;
        case TStoredAs::DecimalText: break;  // parameter files only
    }
    return std::nullopt;
}

bool RegistryFields::WriteValue(const char* name, TStoredAs storedAs, const TValueRange& range,
                                const TSettingValue& value) {
    switch (storedAs) {
        case TStoredAs::Integer: return registry_.WriteInteger(key_, name, std::get<std::int32_t>(value));
        case TStoredAs::Boolean: return registry_.WriteBool(key_, name, std::get<bool>(value));
        case TStoredAs::String:
        case TStoredAs::ExpandedPath: return registry_.WriteString(key_, name, std::get<std::string>(value));
        case TStoredAs::FolderPath:
            return registry_.WriteString(key_, name, CompressFolderName(std::get<std::string>(value), false));
        case TStoredAs::StretchFilterCode:
            return registry_.WriteInteger(key_, name, StretchFilterToStored(std::get<std::int32_t>(value)));
        case TStoredAs::Millionths:
            return registry_.WriteInteger(key_, name, ToMillionths(std::get<double>(value), range));
        case TStoredAs::Protected: return WriteProtectedString(registry_, key_, name, std::get<std::string>(value));
        case TStoredAs::Percent:
            return registry_.WriteInteger(key_, name, std::int32_t(std::nearbyint(std::get<double>(value) * 100)));
        case TStoredAs::DecimalText: break;  // parameter files only
    }
    return true;
}

}  // namespace lmv
