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
        valuesReadInGroup_ = registry_.InTransaction();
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
    switch (storedAs) {
        case TStoredAs::Integer: return WriteInteger(name, std::get<std::int32_t>(value));
        case TStoredAs::Boolean: return WriteInteger(name, std::get<bool>(value) ? 1 : 0);
        case TStoredAs::String:
        case TStoredAs::ExpandedPath: return WriteString(name, std::get<std::string>(value));
        case TStoredAs::FolderPath: return WriteString(name, CompressFolderName(std::get<std::string>(value), false));
        case TStoredAs::StretchFilterCode:
            return WriteInteger(name, StretchFilterToStored(std::get<std::int32_t>(value)));
        case TStoredAs::Millionths: return WriteInteger(name, ToMillionths(std::get<double>(value), range));
        case TStoredAs::Protected:
            // Stored sealed afresh each time: never the same bytes twice.
            values_.reset();
            return WriteProtectedString(registry_, key_, name, std::get<std::string>(value));
        case TStoredAs::Percent: return WriteInteger(name, std::int32_t(std::nearbyint(std::get<double>(value) * 100)));
        case TStoredAs::DecimalText: break;  // parameter files only
    }
    return true;
}

// Inside a group nobody else writes, so a value the key already holds as it
// is need not be written again; the values are then read within the group.
const RegistryValue* RegistryFields::Stored(const char* name) {
    if (!registry_.InTransaction()) {
        values_.reset();
        return nullptr;
    }
    if (!valuesReadInGroup_) values_.reset();
    return Find(name);
}

void RegistryFields::Remember(const char* name, RegistryValue value) {
    if (!values_) return;
    value.name = name;
    (*values_)[LowerCase(name)] = std::move(value);
}

bool RegistryFields::WriteInteger(const char* name, std::int32_t number) {
    const RegistryValue* stored = Stored(name);
    if (stored && stored->type == RegistryValueType::Integer && stored->integer == number) return true;
    if (!registry_.WriteInteger(key_, name, number)) return false;
    Remember(name, RegistryValue{.type = RegistryValueType::Integer, .integer = number});
    return true;
}

bool RegistryFields::WriteString(const char* name, const std::string& text) {
    const RegistryValue* stored = Stored(name);
    if (stored && stored->type == RegistryValueType::String && stored->text == text) return true;
    if (!registry_.WriteString(key_, name, text)) return false;
    Remember(name, RegistryValue{.type = RegistryValueType::String, .text = text});
    return true;
}

}  // namespace lmv
