#include "shared/RegistryFields.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

std::string LowerCase(std::string name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return name;
}

}  // namespace

const RegistryValue* RegistryFields::Find(const char* name) {
    if (!values_) {
        values_.emplace();
        for (RegistryValue& value : registry_.ReadValues(key_)) {
            std::string folded = LowerCase(value.name);
            values_->emplace(std::move(folded), std::move(value));
        }
    }
    const auto found = values_->find(LowerCase(name));
    return found == values_->end() ? nullptr : &found->second;
}

// As Registry::ReadInteger: an integer that fits 32 bits.
std::optional<std::int32_t> RegistryFields::ReadInteger(const char* name) {
    const RegistryValue* value = Find(name);
    if (!value || value->type != RegistryValueType::Integer ||
        value->integer < std::numeric_limits<std::int32_t>::min() ||
        value->integer > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(value->integer);
}

std::optional<std::string> RegistryFields::ReadString(const char* name) {
    const RegistryValue* value = Find(name);
    if (!value || value->type != RegistryValueType::String) return std::nullopt;
    return value->text;
}

bool RegistryFields::ValueExists(const char* name) { return Find(name) != nullptr; }

void RegistryFields::DeleteValue(const char* name) {
    registry_.DeleteValue(key_, name);
    values_.reset();
}

std::optional<TSettingValue> RegistryFields::ReadValue(const char* name, TStoredAs storedAs,
                                                       const TValueRange& range) {
    switch (storedAs) {
        case TStoredAs::Integer:
            if (const auto value = ReadInteger(name))
                if (const auto kept = range.Apply(*value)) return *kept;
            break;
        case TStoredAs::Boolean:
            if (const auto value = ReadInteger(name)) return *value != 0;
            break;
        case TStoredAs::String:
            if (auto value = ReadString(name)) return std::move(*value);
            break;
        case TStoredAs::ExpandedPath:
        case TStoredAs::FolderPath:
            if (const auto value = ReadString(name)) return ExpandFolderName(*value);
            break;
        case TStoredAs::StretchFilterCode:
            if (const auto value = ReadInteger(name)) return std::int32_t(StretchFilterFromStored(*value));
            break;
        case TStoredAs::Millionths:
            if (const auto value = ReadInteger(name))
                if (const auto kept = range.Apply(*value)) return double(*kept) / 1e6;
            break;
        case TStoredAs::Protected:
            if (auto stored = ReadProtectedString(registry_, key_, name)) {
                // A password found in the clear (older versions) is stored protected at once.
                if (stored->storedInClear && access_ == TAccess::ReadWrite) {
                    Note(WriteProtectedString(registry_, key_, name, stored->value));
                    values_.reset();
                }
                return std::move(stored->value);
            }
            break;
        case TStoredAs::Percent:
            if (const auto value = ReadInteger(name))
                if (const auto kept = range.Apply(*value)) return double(*kept) / 100;
            break;
        case TStoredAs::DecimalText: break;  // parameter files only
    }
    return std::nullopt;
}

bool RegistryFields::WriteValue(const char* name, TStoredAs storedAs, const TValueRange& range,
                                const TSettingValue& value) {
    values_.reset();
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
