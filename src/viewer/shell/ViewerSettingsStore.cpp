/*
 * Moves the viewer's settings between the ViewerSettings record and the registry. Field tables say
 * for each value its name, stored form, range, accessors and write mode, and RegistryFields
 * carries that out for one key. Reading first fills in the defaults, so a value that is absent or
 * refused keeps its default. Writing runs inside a transaction and collects failures instead of
 * stopping at the first. The history entries have numbered subkeys of their own, counted from 1
 * while the array counts from 0.
 */
#include "viewer/shell/ViewerSettingsStore.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/ProtectedSetting.h"
#include "platform/Registry.h"
#include "platform/TextFiles.h"
#include "shared/Debug.h"
#include "shared/FolderNameConv.h"
#include "shared/VexoConv.h"
#include "viewer/shell/HistoryList.h"

namespace lmv {
namespace {

// Only under this name does a reset include LmvInfo; a renamed viewer leaves that program's key
// alone.
constexpr const char* kShippedProgramName = "Lumivista";
constexpr const char* kUpdaterKey = "Software\\Corvane\\LmvInfo";

std::string SubKey(const std::string& key, const std::string& name) { return key + "\\" + name; }

// Stores degrees as an integer: 12.3456789 becomes 12345678.9 and is rounded to 12345679, which
// ReadUnder turns back into 12.345679. NaN and both infinities give 0.
std::int32_t ToMillionths(double degrees, const TValueRange& range) {
    const double scaled = std::nearbyint(degrees * 1e6);  // the default rounding mode: halves to even
    if (!std::isfinite(scaled)) return 0;
    // The clamp comes before the cast because converting a double outside the int32 range is
    // undefined behaviour.
    return std::int32_t(std::clamp(scaled, double(range.min), double(range.max)));
}

// Reads and writes table fields under one registry key. It holds the registry by reference, so it
// must not outlive it, and it remembers whether any write has failed.
class RegistryFields {
public:
    RegistryFields(Registry& registry, std::string key) : registry_(registry), key_(std::move(key)) {}

    template <class Record>
    void ReadAll(const std::vector<TFieldDef<Record>>& table, Record& record) {
        for (const auto& field : table) Read(field, record);
    }

    // For a renamed value the new name wins as soon as it exists, even if its content is then
    // refused and the default stays. Only in that case is the old value deleted, so nothing is
    // lost while the new one has not been written yet.
    template <class Record>
    void Read(const TFieldDef<Record>& field, Record& record) {
        if (field.oldName == nullptr) {
            ReadUnder(field.name, field, record);
        } else if (registry_.ValueExists(key_, field.name)) {
            ReadUnder(field.name, field, record);
            registry_.DeleteValue(key_, field.oldName);
        } else {
            // The old name stays until a later start finds both.
            ReadUnder(field.oldName, field, record);
        }
    }

    // The modes are compared for equality: a write with Full passes over the fields marked Show,
    // and the reverse.
    template <class Record>
    void WriteAll(const std::vector<TFieldDef<Record>>& table, const Record& record, TWriteMode which) {
        for (const auto& field : table)
            if (field.write == which) Write(field, record);
    }

    // The accessor must deliver the type that storedAs calls for; std::get throws
    // std::bad_variant_access on a mismatch.
    template <class Record>
    void Write(const TFieldDef<Record>& field, const Record& record) {
        const TSettingValue value = field.access.get(record);
        switch (field.storedAs) {
            case TStoredAs::Integer: Note(registry_.WriteInteger(key_, field.name, std::get<std::int32_t>(value))); break;
            case TStoredAs::Boolean: Note(registry_.WriteBool(key_, field.name, std::get<bool>(value))); break;
            case TStoredAs::String:
            // Written as it stands, although reading expands it; only FolderPath is also
            // compressed on the way out.
            case TStoredAs::ExpandedPath:
                Note(registry_.WriteString(key_, field.name, std::get<std::string>(value)));
                break;
            case TStoredAs::FolderPath:
                Note(registry_.WriteString(key_, field.name, CompressFolderName(std::get<std::string>(value), false)));
                break;
            case TStoredAs::StretchFilterCode:
                Note(registry_.WriteInteger(key_, field.name, StretchFilterToStored(std::get<std::int32_t>(value))));
                break;
            case TStoredAs::Millionths:
                Note(registry_.WriteInteger(key_, field.name, ToMillionths(std::get<double>(value), field.range)));
                break;
            case TStoredAs::Protected: WriteProtected(field.name, std::get<std::string>(value)); break;
            case TStoredAs::DecimalText: break;  // parameter files only
        }
    }

    bool Failed() const { return failed_; }
    // Sticky: after one failed write, later successes do not reset the flag.
    void Note(bool written) { failed_ = failed_ || !written; }

private:
    // The record is touched only when a value was read and accepted, which is why the defaults
    // have to be in place beforehand. The name is passed separately so that the same field can be
    // read under its old name.
    template <class Record>
    void ReadUnder(const char* name, const TFieldDef<Record>& field, Record& record) {
        switch (field.storedAs) {
            case TStoredAs::Integer:
                // Apply decides what becomes of a value outside the range; if it returns nothing,
                // the field stays unchanged.
                if (const auto value = registry_.ReadInteger(key_, name))
                    if (const auto kept = field.range.Apply(*value)) field.access.set(record, *kept);
                break;
            case TStoredAs::Boolean:
                if (const auto value = registry_.ReadBool(key_, name)) field.access.set(record, *value);
                break;
            case TStoredAs::String:
                if (auto value = registry_.ReadString(key_, name)) field.access.set(record, std::move(*value));
                break;
            case TStoredAs::ExpandedPath:
            case TStoredAs::FolderPath:
                if (const auto value = registry_.ReadString(key_, name))
                    field.access.set(record, ExpandFolderName(*value));
                break;
            case TStoredAs::StretchFilterCode:
                if (const auto value = registry_.ReadInteger(key_, name))
                    field.access.set(record, std::int32_t(StretchFilterFromStored(*value)));
                break;
            case TStoredAs::Millionths:
                // The range is applied to the stored integer, so its limits are in millionths,
                // just as in ToMillionths.
                if (const auto value = registry_.ReadInteger(key_, name))
                    if (const auto kept = field.range.Apply(*value)) field.access.set(record, double(*kept) / 1e6);
                break;
            case TStoredAs::Protected:
                if (auto value = ReadProtected(name)) field.access.set(record, std::move(*value));
                break;
            case TStoredAs::DecimalText: break;  // parameter files only

        }
    }

    // A password found in the clear (older versions) is stored protected at once.
    std::optional<std::string> ReadProtected(const char* name) {
        auto stored = ReadProtectedString(registry_, key_, name);
        if (!stored) return std::nullopt;
        // The value is returned even if this rewrite fails; the failure shows only in Failed().
        if (stored->storedInClear) WriteProtected(name, stored->value);
        return std::move(stored->value);
    }

    void WriteProtected(const char* name, const std::string& secret) {
        Note(WriteProtectedString(registry_, key_, name, secret));
    }

    Registry& registry_;
    std::string key_;
    bool failed_ = false;
};

void ReadHistory(Registry& registry, const std::string& viewerKey, TOldFiles& history) {
    for (int n = 1; n <= kHistoryEntries; ++n) {
        const std::string key = SubKey(viewerKey, OldFileSubKey(n));
        // Without a subkey the entry keeps what SetDefaultParameters gave it: the demo entry at
        // number 1, an empty name at the others.
        if (!registry.KeyExists(key)) continue;
        RegistryFields fields(registry, key);
        TOldFileParameters& entry = history[std::size_t(n - 1)];
        fields.ReadAll(OldFileTable(), entry);
        fields.ReadAll(PictureInfoTable(), entry.PictureInfo);
    }
}

// Besides reading, this tidies the key: it can delete old names, a Debug value without effect and
// an obsolete value. Reading the settings therefore needs write access for its clean-up, though
// not for its result.
void ReadViewerKey(Registry& registry, const std::string& viewerKey, ViewerSettings& settings) {
    RegistryFields fields(registry, viewerKey);
    for (const auto& setting : ViewerSettingsTable()) fields.Read(setting.field, settings);

    // A picture name in the key means a known picture: its information comes
    // from the key alone, and so does history entry 1's.
    if (registry.ReadString(viewerKey, "ImageFileName")) {
        // Drops the demo information set as default; otherwise a field missing in the key would
        // show demo data beside the user's own picture.
        settings.PictureInfo = TPictureInfo();
        settings.OldFiles[0].PictureInfo = TPictureInfo();
    }
    // Must follow the clearing above. Without a picture name it lays any stored values over the
    // demo information instead.
    fields.ReadAll(PictureInfoTable(), settings.PictureInfo);

    // Depends on settings.Debug having been read above. Only the registry value goes; the field in
    // the record keeps its text.
    if (registry.ValueExists(viewerKey, "Debug") && DecodeDebugCode(settings.Debug) == 0)
        registry.DeleteValue(viewerKey, "Debug");
    if (registry.ValueExists(viewerKey, kObsoleteDisableMainFormAllowed))
        registry.DeleteValue(viewerKey, kObsoleteDisableMainFormAllowed);
}

// The overload with error_code does not throw, so a path that cannot be examined counts as
// missing.
bool FileExists(const std::string& name) {
    std::error_code error;
    return !name.empty() && std::filesystem::exists(name, error);
}

}  // namespace

// Overwrites the whole table-driven part of the record, so it has to run before anything is read
// into it.
void SetDefaultParameters(ViewerSettings& settings, const TDefaultContext& context) {
    for (const auto& setting : ViewerSettingsTable())
        setting.field.access.set(settings, DefaultValueOf(setting, context));
    settings.PictureInfo = CurrentPictureDemoInfo(context);
    // An empty name marks an unused history entry. Number 1 gets its demo entry afterwards, and
    // its picture information last, because assigning the entry would replace it.
    for (auto& entry : settings.OldFiles) entry.Name.clear();
    settings.OldFiles[0] = HistoryDemoEntry(context);
    settings.OldFiles[0].PictureInfo = HistoryDemoInfo(context);
}

// False means that the registry was not readable at the start or at the end. The record is usable
// even then: it holds the defaults plus whatever was read.
bool ReadParametersFromRegistry(ViewerSettings& settings, Registry& registry, const std::string& programName,
                                const TDefaultContext& context) {
    SetDefaultParameters(settings, context);
    if (!registry.IsReadable()) return false;
    const std::string viewerKey = ProductKey(programName);
    if (registry.KeyExists(viewerKey)) ReadViewerKey(registry, viewerKey, settings);
    ReadHistory(registry, viewerKey, settings.OldFiles);
    return registry.IsReadable();
}

// Writes the fields of one mode; the version subkey and the history belong to the full write
// alone. False when a noted write or the commit failed.
bool WriteParametersToRegistry(const ViewerSettings& settings, Registry& registry, const std::string& programName,
                               TSettingsWrite which, const TFullWriteOptions& full) {
    const std::string viewerKey = ProductKey(programName);
    Registry::Transaction transaction(registry);
    RegistryFields fields(registry, viewerKey);
    fields.Note(registry.CreateKey(viewerKey));
    const TWriteMode mode = which == TSettingsWrite::ShowSubset ? TWriteMode::Show : TWriteMode::Full;
    if (mode == TWriteMode::Full) {
        registry.DeleteValue(viewerKey, kObsoleteProgramFileName);
        // The stored title is deleted only while it still equals the given one, so a title changed
        // in the meantime survives.
        if (full.applicationTitleToDelete &&
            registry.ReadString(viewerKey, kApplicationTitleValue) == full.applicationTitleToDelete)
            registry.DeleteValue(viewerKey, kApplicationTitleValue);
    }
    for (const auto& setting : ViewerSettingsTable())
        if (setting.field.write == mode) fields.Write(setting.field, settings);
    fields.WriteAll(PictureInfoTable(), settings.PictureInfo, mode);
    bool failed = fields.Failed();

    if (mode == TWriteMode::Full) {
        // The call stands to the left of "|| failed" so that it also runs after an earlier
        // failure; with the operands swapped it would be skipped.
        failed = !WriteVersionSubKey(registry, viewerKey, full.version) || failed;
        // Entries with an empty name are written too; otherwise a file removed from the history
        // would come back from its old subkey at the next start.
        for (int n = 1; n <= kHistoryEntries; ++n) {
            RegistryFields entryFields(registry, SubKey(viewerKey, OldFileSubKey(n)));
            const TOldFileParameters& entry = settings.OldFiles[std::size_t(n - 1)];
            entryFields.WriteAll(OldFileTable(), entry, TWriteMode::Full);
            entryFields.WriteAll(PictureInfoTable(), entry.PictureInfo, TWriteMode::Full);
            failed = entryFields.Failed() || failed;
        }
    }
    // Commit comes first, so the values that could be written are kept even when the result is
    // false because of others.
    return transaction.Commit() && !failed;
}

// For "Lumivista", in any letter case, the result is "Lumivista", "Lumivista.scr" and "LmvInfo";
// another program name gives only the first two forms. The list matches KeysClearedByReset program
// by program, so both need the same change.
std::vector<std::string> ProgramsClearedByReset(const std::string& programName) {
    std::vector<std::string> programs = {programName, programName + ".scr"};
    if (SameTextIgnoringCase(programName, kShippedProgramName)) programs.push_back("LmvInfo");
    return programs;
}

std::vector<std::string> KeysClearedByReset(const std::string& programName) {
    std::vector<std::string> keys = {ProductKey(programName), ScreenSaverKey(programName)};
    if (SameTextIgnoringCase(programName, kShippedProgramName)) keys.push_back(kUpdaterKey);
    return keys;
}

// In viewer debug nothing is deleted: wouldClear names the affected programs and deleted is left
// at its initial value.
TResetResult ClearParametersFromRegistry(Registry& registry, const std::string& programName, bool viewerDebug) {
    TResetResult result;
    if (viewerDebug) {
        result.wouldClear = ProgramsClearedByReset(programName);
        return result;
    }
    const auto keys = KeysClearedByReset(programName);
    Registry::Transaction transaction(registry);
    for (const auto& key : keys) registry.DeleteKey(key);
    result.deleted = transaction.Commit();
    // A successful commit is not taken as proof: each key is looked up again, and one that remains
    // makes the result false.
    for (const auto& key : keys) result.deleted = result.deleted && !registry.KeyExists(key);
    return result;
}

// Works on the record in memory only; the registry changes with the next write.
void ForgetVanishedFiles(ViewerSettings& settings) {
    if (!FileExists(settings.CurrentImageListFilename)) settings.CurrentImageListFilename.clear();
    if (!FileExists(settings.LogoFilename)) settings.LogoFilename.clear();
    int n = 1;
    // With entries A, B, C, D where B and C are gone, n stays at 2 while both are removed, then D
    // stands at 2 and n moves on. Empty names must advance n, or the loop would not end.
    while (n <= kHistoryEntries) {
        const std::string& name = settings.OldFiles[std::size_t(n - 1)].Name;
        if (!name.empty() && !FileExists(name))
            RemoveFromHistory(settings.OldFiles, n);  // entry n + 1 moves up and is tested next
        else
            ++n;
    }
}

}  // namespace lmv
