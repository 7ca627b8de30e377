/*
 * Moves typed settings between the program and the values of one registry key. Find serves reads
 * from a snapshot or from values_, a copy of the key filled at first need, and ReadValue converts
 * what it finds according to TStoredAs. StoredValue converts the other way, and WriteChanged
 * writes a batch, leaving out what a transaction shows to be stored already. Whatever changes the
 * key has to update or drop values_, or later reads would return old data.
 */
#include "shared/RegistryFields.h"

#include <algorithm>
#include <cmath>

#include "platform/DataProtection.h"
#include "platform/ProtectedSetting.h"
#include "platform/TextFiles.h"
#include "shared/FolderNameConv.h"
#include "shared/VexoConv.h"

namespace lmv {
namespace {

// Turns 48.8584 into 48858400. Clamping comes before the cast because converting a double outside
// the integer's range is undefined; NaN and infinity give 0.
std::int32_t ToMillionths(double degrees, const TValueRange& range) {
    const double scaled = std::nearbyint(degrees * 1e6);  // the default rounding mode: halves to even
    if (!std::isfinite(scaled)) return 0;
    return std::int32_t(std::clamp(scaled, double(range.min), double(range.max)));
}

}  // namespace

const RegistryValue* RegistryFields::Find(const char* name) {
    if (snapshot_ != nullptr) return snapshot_->Find(name);
    if (!values_) {
        values_.emplace();
        // Remembers whether this copy was read inside a transaction; StoredAsItIs compares only
        // against such a copy.
        valuesReadInGroup_ = registry_->InTransaction();
        for (RegistryValue& value : registry_->ReadValues(key_)) {
            // Made in a statement of its own, since the name is gone once value has been moved.
            std::string folded = ToLowerAscii(value.name);
            values_->emplace(std::move(folded), std::move(value));
        }
    }
    const auto found = values_->find(ToLowerAscii(name));
    // The pointer leads into values_ and dangles as soon as the copy is reset, so use it before
    // any write or deletion.
    return found == values_->end() ? nullptr : &found->second;
}

void RegistryFields::DeleteValue(const char* name) {
    if (registry_ == nullptr) return;
    registry_->DeleteValue(key_, name);
    values_.reset();
}

std::optional<TSettingValue> RegistryFields::ReadValue(const char* name, TStoredAs storedAs,
                                                       const TValueRange& range) {
    // A missing value, one that does not convert and a number the range refuses all end as
    // nullopt; the caller cannot tell them apart.
    const RegistryValue* stored = Find(name);
    if (stored == nullptr) return std::nullopt;
    switch (storedAs) {
        case TStoredAs::Integer:
            if (const auto value = stored->AsInteger())
                if (const auto kept = range.Apply(*value)) return *kept;
            break;
        case TStoredAs::Boolean:
            if (const auto value = stored->AsBool()) return *value;
            break;
        case TStoredAs::String:
            if (auto value = stored->AsString()) return std::move(*value);
            break;
        case TStoredAs::ExpandedPath:
        case TStoredAs::FolderPath:
            if (const auto value = stored->AsString()) return ExpandFolderName(*value);
            break;
        case TStoredAs::StretchFilterCode:
            if (const auto value = stored->AsInteger()) return std::int32_t(StretchFilterFromStored(*value));
            break;
        case TStoredAs::Millionths:
            if (const auto value = stored->AsInteger())
                if (const auto kept = range.Apply(*value)) return double(*kept) / 1e6;
            break;
        case TStoredAs::Protected:
            if (auto secret = ProtectedStringFrom(*stored)) {
                // A password found in the clear (older versions) is stored protected at once.
                if (secret->storedInClear && access_ == TAccess::ReadWrite && registry_ != nullptr) {
                    // The write bypasses values_, so the copy is dropped afterwards. The secret is
                    // already held separately and is returned whether or not the write succeeds.
                    Note(WriteProtectedString(*registry_, key_, name, secret->value));
                    values_.reset();
                }
                return std::move(secret->value);
            }
            break;
        case TStoredAs::Percent:
            if (const auto value = stored->AsInteger())
                if (const auto kept = range.Apply(*value)) return double(*kept) / 100;
            break;
        case TStoredAs::DecimalText: break;  // parameter files only
    }
    return std::nullopt;
}

// Inside a group nobody else writes, so a value the key already holds as it
// is need not be written again; the values are then read within the group,
// never taken from a reading before it, which another writer may have changed.
bool RegistryFields::StoredAsItIs(const RegistryValue& value) {
    // Outside a transaction each value counts as changed and the copy is dropped, so the next read
    // asks the registry again.
    if (!registry_->InTransaction()) {
        values_.reset();
        return false;
    }
    // Find then reads the key anew and sets the flag, so the following values of the batch share
    // that reading.
    if (!valuesReadInGroup_) values_.reset();
    const RegistryValue* stored = Find(value.name.c_str());
    // The type is compared as well: an integer 1 and a string "1" are different values.
    return stored != nullptr && stored->type == value.type && stored->integer == value.integer &&
           stored->text == value.text && stored->binary == value.binary;
}

bool RegistryFields::WriteChanged(std::vector<RegistryValue> values) {
    if (registry_ == nullptr) return false;
    std::erase_if(values, [this](const RegistryValue& value) { return StoredAsItIs(value); });
    // Nothing left to write is a success.
    if (values.empty()) return true;
    if (!registry_->WriteValues(key_, values)) return false;
    // A copy still present here was used for comparing within the transaction. It takes over the
    // new values only after a successful write, so a later comparison sees them.
    if (values_)
        for (RegistryValue& value : values) {
            std::string folded = ToLowerAscii(value.name);
            (*values_)[std::move(folded)] = std::move(value);
        }
    return true;
}

// The counterpart of ReadValue. The value has to hold the type its storage form asks for, as
// std::get throws on another one.
std::optional<RegistryValue> RegistryFields::StoredValue(const char* name, TStoredAs storedAs,
                                                         const TValueRange& range, const TSettingValue& value) {
    switch (storedAs) {
        case TStoredAs::Integer: return RegistryValue::Integer(name, std::get<std::int32_t>(value));
        case TStoredAs::Boolean: return RegistryValue::Bool(name, std::get<bool>(value));
        case TStoredAs::String:
        case TStoredAs::ExpandedPath: return RegistryValue::String(name, std::get<std::string>(value));
        // Only this form is compressed for storing; an ExpandedPath is written as given, though
        // ReadValue expands both.
        case TStoredAs::FolderPath:
            return RegistryValue::String(name, CompressFolderName(std::get<std::string>(value), false));
        case TStoredAs::StretchFilterCode:
            return RegistryValue::Integer(name, StretchFilterToStored(std::get<std::int32_t>(value)));
        case TStoredAs::Millionths: return RegistryValue::Integer(name, ToMillionths(std::get<double>(value), range));
        case TStoredAs::Protected:
            // Sealed afresh each time: never the same bytes twice.
            if (auto sealed = ProtectSecret(std::get<std::string>(value)))
                return RegistryValue::Binary(name, std::move(*sealed));
            // When sealing fails there is nothing to store, and the clear text is not written in
            // its place.
            return std::nullopt;
        case TStoredAs::Percent:
            // Rounding matters: 0.29 * 100 is slightly below 29 in a double and would be cut to
            // 28.
            return RegistryValue::Integer(name, std::int32_t(std::nearbyint(std::get<double>(value) * 100)));
        case TStoredAs::DecimalText: break;  // parameter files only
    }
    return std::nullopt;
}

}  // namespace lmv
