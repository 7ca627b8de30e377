// Reading and writing the rows of a settings table (SettingsFields.h) under
// one key of the settings store.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Registry.h"
#include "shared/SettingsFields.h"

namespace lmv {

class RegistryFields {
public:
    enum class TAccess {
        // Reading tidies the key: an old value name shadowed by its new one is
        // deleted, a secret found in the clear is stored protected.
        ReadWrite,
        // Reading changes nothing: a key of another program.
        ReadOnly,
    };

    RegistryFields(Registry& registry, std::string key, TAccess access = TAccess::ReadWrite)
        : registry_(registry), key_(std::move(key)), access_(access) {}

    template <class Record>
    void ReadAll(const std::vector<TFieldDef<Record>>& table, Record& record) {
        for (const auto& field : table) Read(field, record);
    }

    // A value that is missing, of another type or out of a KeepDefault range
    // leaves the field as it is.
    template <class Record>
    void Read(const TFieldDef<Record>& field, Record& record) {
        const char* name = field.name;
        if (field.oldName != nullptr && !ValueExists(field.name)) {
            name = field.oldName;  // the old name stays until a later start finds both
        } else if (field.oldName != nullptr && access_ == TAccess::ReadWrite) {
            DeleteValue(field.oldName);
        }
        if (auto value = ReadValue(name, field.storedAs, field.range)) field.access.set(record, *value);
    }

    template <class Record>
    void WriteAll(const std::vector<TFieldDef<Record>>& table, const Record& record, TWriteMode which) {
        for (const auto& field : table)
            if (field.write == which) Write(field, record);
    }

    template <class Record>
    void Write(const TFieldDef<Record>& field, const Record& record) {
        Note(WriteValue(field.name, field.storedAs, field.range, field.access.get(record)));
    }

    bool Failed() const { return failed_; }
    void Note(bool written) { failed_ = failed_ || !written; }

private:
    // The key's values, read whole at the first read (one query for a table of them).
    const RegistryValue* Find(const char* name);
    std::optional<std::int32_t> ReadInteger(const char* name);
    std::optional<std::string> ReadString(const char* name);
    bool ValueExists(const char* name);
    void DeleteValue(const char* name);
    const RegistryValue* Stored(const char* name);
    void Remember(const char* name, RegistryValue value);
    bool WriteInteger(const char* name, std::int32_t number);
    bool WriteString(const char* name, const std::string& text);
    std::optional<TSettingValue> ReadValue(const char* name, TStoredAs storedAs, const TValueRange& range);
    bool WriteValue(const char* name, TStoredAs storedAs, const TValueRange& range, const TSettingValue& value);

    Registry& registry_;
    std::string key_;
    TAccess access_;
    bool failed_ = false;
    // By name in lower case; what this object wrote is kept in it.
    std::optional<std::unordered_map<std::string, RegistryValue>> values_;
    bool valuesReadInGroup_ = false;
};

}  // namespace lmv
