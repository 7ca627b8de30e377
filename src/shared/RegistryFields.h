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
        : registry_(&registry), key_(std::move(key)), access_(access) {}
    // Reads from a key's values read beforehand (Registry::ForEachSubKey, one
    // read for many keys), as from the store; nothing is written.
    explicit RegistryFields(const RegistryKeyValues& values) : snapshot_(&values), access_(TAccess::ReadOnly) {}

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

    // The rows of that write mode, in one write to the store.
    template <class Record>
    void WriteAll(const std::vector<TFieldDef<Record>>& table, const Record& record, TWriteMode which) {
        Note(WriteChanged(StoredValues(table, record, which)));
    }

    template <class Record>
    void Write(const TFieldDef<Record>& field, const Record& record) {
        auto value = StoredValue(field.name, field.storedAs, field.range, field.access.get(record));
        if (!value) {
            Note(false);
            return;
        }
        std::vector<RegistryValue> values;
        values.push_back(std::move(*value));
        Note(WriteChanged(std::move(values)));
    }

    // How the store keeps the rows of that write mode (a value that cannot be
    // stored is left out and counts as a failure).
    template <class Record>
    std::vector<RegistryValue> StoredValues(const std::vector<TFieldDef<Record>>& table, const Record& record,
                                            TWriteMode which) {
        std::vector<RegistryValue> values;
        values.reserve(table.size());
        for (const auto& field : table) {
            if (field.write != which) continue;
            if (auto value = StoredValue(field.name, field.storedAs, field.range, field.access.get(record)))
                values.push_back(std::move(*value));
            else
                Note(false);
        }
        return values;
    }

    bool Failed() const { return failed_; }
    void Note(bool written) { failed_ = failed_ || !written; }

private:
    // The key's values, read whole at the first read (one query for a table of them).
    const RegistryValue* Find(const char* name);
    bool ValueExists(const char* name) { return Find(name) != nullptr; }
    void DeleteValue(const char* name);
    std::optional<TSettingValue> ReadValue(const char* name, TStoredAs storedAs, const TValueRange& range);
    // Writes what the key does not hold as it is already.
    bool WriteChanged(std::vector<RegistryValue> values);
    bool StoredAsItIs(const RegistryValue& value);
    // Nothing when the value cannot be stored (a secret that cannot be protected).
    static std::optional<RegistryValue> StoredValue(const char* name, TStoredAs storedAs, const TValueRange& range,
                                                    const TSettingValue& value);

    Registry* registry_ = nullptr;
    const RegistryKeyValues* snapshot_ = nullptr;
    std::string key_;
    TAccess access_;
    bool failed_ = false;
    // By name in lower case; what this object wrote is kept in it.
    std::optional<std::unordered_map<std::string, RegistryValue>> values_;
    bool valuesReadInGroup_ = false;
};

}  // namespace lmv
