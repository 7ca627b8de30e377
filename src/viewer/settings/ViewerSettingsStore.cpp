/*
 * Loads the viewer's settings from the registry, writes them back, clears them and drops files
 * that no longer exist. The match between fields and stored values lives in the tables of
 * ViewerSettingsTable; the functions here walk those tables and add the rules that span several
 * values. A read lays down the defaults first and lets stored values replace them. A write and a
 * reset each run inside one registry transaction. History entry n is element n - 1 of OldFiles.
 */
#include "viewer/settings/ViewerSettingsStore.h"

#include <filesystem>

#include "platform/Registry.h"
#include "platform/TextFiles.h"
#include "shared/Debug.h"
#include "shared/RegistryFields.h"
#include "viewer/settings/HistoryList.h"

namespace lmv {
namespace {

constexpr const char* kShippedProgramName = "Lumivista";
constexpr const char* kUpdaterKey = "Software\\Corvane\\LmvInfo";

std::string SubKey(const std::string& key, const std::string& name) { return key + "\\" + name; }

void ReadHistory(Registry& registry, const std::string& viewerKey, TOldFiles& history) {
    for (int n = 1; n <= kHistoryEntries; ++n) {
        const std::string key = SubKey(viewerKey, OldFileSubKey(n));
        // A missing sub-key leaves the entry as SetDefaultParameters made it, so without an
        // OldFile1 key entry 1 still names the demo list picture.
        if (!registry.KeyExists(key)) continue;
        RegistryFields fields(registry, key);
        TOldFileParameters& entry = history[std::size_t(n - 1)];
        fields.ReadAll(OldFileTable(), entry);
        fields.ReadAll(PictureInfoTable(), entry.PictureInfo);
    }
}

void ReadViewerKey(Registry& registry, const std::string& viewerKey, ViewerSettings& settings) {
    RegistryFields fields(registry, viewerKey);
    for (const auto& setting : ViewerSettingsTable()) fields.Read(setting.field, settings);

    // A picture name in the key means a known picture: its information comes
    // from the key alone, and so does history entry 1's.
    if (registry.ReadString(viewerKey, "ImageFileName")) {
        settings.PictureInfo = TPictureInfo();
        settings.OldFiles[0].PictureInfo = TPictureInfo();
    }
    // Has to follow the reset above: a value absent from the key leaves its field alone, and the
    // demo picture's text or position would otherwise appear under the user's own picture.
    fields.ReadAll(PictureInfoTable(), settings.PictureInfo);

    // Comes after the table loop because it judges the code that loop put into settings.Debug.
    // Only the stored value is deleted; the field keeps its number.
    if (registry.ValueExists(viewerKey, "Debug") && DecodeDebugCode(settings.Debug) == 0)
        registry.DeleteValue(viewerKey, "Debug");
    if (registry.ValueExists(viewerKey, kObsoleteDisableMainFormAllowed))
        registry.DeleteValue(viewerKey, kObsoleteDisableMainFormAllowed);
}

bool FileExists(const std::string& name) {
    // With the error_code overload a failing lookup, on a drive that is gone for instance, does
    // not throw.
    std::error_code error;
    return !name.empty() && std::filesystem::exists(name, error);
}

}  // namespace

void SetDefaultParameters(ViewerSettings& settings, const TDefaultContext& context) {
    for (const auto& setting : ViewerSettingsTable())
        setting.field.access.set(settings, DefaultValueOf(setting, context));
    settings.PictureInfo = CurrentPictureDemoInfo(context);
    for (auto& entry : settings.OldFiles) entry.Name.clear();
    // Replaces the whole entry, picture information included, so PictureInfo has to be filled
    // after it.
    settings.OldFiles[0] = HistoryDemoEntry(context);
    settings.OldFiles[0].PictureInfo = HistoryDemoInfo(context);
}

bool ReadParametersFromRegistry(ViewerSettings& settings, Registry& registry, const std::string& programName,
                                const TDefaultContext& context) {
    SetDefaultParameters(settings, context);
    if (registry.IsReadable()) {
        const std::string viewerKey = ProductKey(programName);
        if (registry.KeyExists(viewerKey)) ReadViewerKey(registry, viewerKey, settings);
        ReadHistory(registry, viewerKey, settings.OldFiles);
        // Asked a second time because the store can also fail during the reads above.
        if (registry.IsReadable()) return true;
    }
    // The user's choice of internet use is unknown: nothing goes out until the user makes one.
    settings.InternetConnection = icNone;
    return false;
}

bool WriteParametersToRegistry(const ViewerSettings& settings, Registry& registry, const std::string& programName,
                               TSettingsWrite which, const TFullWriteOptions& full) {
    const std::string viewerKey = ProductKey(programName);
    Registry::Transaction transaction(registry);
    RegistryFields fields(registry, viewerKey);
    fields.Note(registry.CreateKey(viewerKey));
    const TWriteMode mode = which == TSettingsWrite::ShowSubset ? TWriteMode::Show : TWriteMode::Full;
    if (mode == TWriteMode::Full) {
        registry.DeleteValue(viewerKey, kObsoleteProgramFileName);
        if (full.applicationTitleToDelete &&
            registry.ReadString(viewerKey, kApplicationTitleValue) == full.applicationTitleToDelete)
            registry.DeleteValue(viewerKey, kApplicationTitleValue);
    }
    for (const auto& setting : ViewerSettingsTable())
        if (setting.field.write == mode) fields.Write(setting.field, settings);
    fields.WriteAll(PictureInfoTable(), settings.PictureInfo, mode);
    bool failed = fields.Failed();

    if (mode == TWriteMode::Full) {
        // The call stands to the left of || so that it runs even when an earlier write failed; the
        // other way round it would be skipped.
        failed = !WriteVersionSubKey(registry, viewerKey, full.version) || failed;
        for (int n = 1; n <= kHistoryEntries; ++n) {
            RegistryFields entryFields(registry, SubKey(viewerKey, OldFileSubKey(n)));
            const TOldFileParameters& entry = settings.OldFiles[std::size_t(n - 1)];
            entryFields.WriteAll(OldFileTable(), entry, TWriteMode::Full);
            entryFields.WriteAll(PictureInfoTable(), entry.PictureInfo, TWriteMode::Full);
            failed = entryFields.Failed() || failed;
        }
    }
    return transaction.Commit() && !failed;
}

// Lumivista, in any letter case, gives the name itself, the name with .scr and LmvInfo; another
// name gives only the first two. The condition and order match KeysClearedByReset, so change both
// together.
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
    // Tests what is left after the commit instead of what DeleteKey reported, so a key that was
    // never there counts as deleted.
    for (const auto& key : keys) result.deleted = result.deleted && !registry.KeyExists(key);
    return result;
}

void ForgetVanishedFiles(ViewerSettings& settings) {
    if (!FileExists(settings.CurrentImageListFilename)) settings.CurrentImageListFilename.clear();
    if (!FileExists(settings.LogoFilename)) settings.LogoFilename.clear();
    int n = 1;
    // n stays put after a removal. If entries 2 and 3 have both vanished, removing 2 brings the
    // old 3 into its place, and the next pass removes that one too; stepping on would miss it.
    // Free entries are stepped over, and the loop ends because each removal leaves one vanished
    // name fewer.
    while (n <= kHistoryEntries) {
        const std::string& name = settings.OldFiles[std::size_t(n - 1)].Name;
        if (!name.empty() && !FileExists(name))
            RemoveFromHistory(settings.OldFiles, n);  // entry n + 1 moves up and is tested next
        else
            ++n;
    }
}

}  // namespace lmv
