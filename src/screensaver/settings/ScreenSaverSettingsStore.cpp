/*
 * Moves the settings and the picture list between memory and the registry, with a table of fields
 * deciding what is read and written. A read lays values over each other, defaults first, then the
 * viewer's key, then the screen saver's, so a later source wins, and values derived from several
 * fields come last. The list is read after the settings, because its count and current number come
 * from them. The writes run inside one transaction each and go on after a failed step, reporting
 * it in their result.
 */
#include "screensaver/settings/ScreenSaverSettingsStore.h"

#include <algorithm>
#include <functional>

#include "platform/Registry.h"
#include "screensaver/settings/RatioToFraction.h"
#include "shared/RegistryFields.h"

namespace lmv {
namespace {

constexpr const char* kProgramFileName = "ProgramFileName";

bool ReadFromViewer(const TScreenSaverSetting& setting, const TSettingsScope& scope) {
    return setting.viewer == TFromViewer::Always || (setting.viewer == TFromViewer::PanoramaShow && scope.panoramaShow);
}

// BubbleOptions depends on the settings as filled so far, so the answer can change during one pass
// over the table: a BubblesEnabled read from one row decides for the bubble rows after it.
bool ReadFromSaver(const TScreenSaverSetting& setting, const TSettingsScope& scope,
                   const TScreenSaverSettings& settings) {
    switch (setting.saver) {
        case TFromSaver::Options: return !scope.panoramaShow;
        case TFromSaver::BubbleOptions: return !scope.panoramaShow && settings.BubblesEnabled;
        case TFromSaver::AllModes: return true;
        case TFromSaver::Parameters: return scope.parametersMode;
        case TFromSaver::Never: break;
    }
    return false;
}

// The panorama show plays no part here, unlike in reading: a row with full write mode goes out
// unless it belongs to disabled bubbles or to the configuration.
bool Written(const TScreenSaverSetting& setting, const TSettingsScope& scope, const TScreenSaverSettings& settings) {
    if (setting.field.write != TWriteMode::Full) return false;
    if (setting.saver == TFromSaver::BubbleOptions) return settings.BubblesEnabled;
    if (setting.saver == TFromSaver::Parameters) return scope.parametersMode;
    return true;
}

// The viewer's slide frame, unless the screen saver's key has its own (which
// counts only when the key holds IncrementFromWidth).
void ReadAspectRatio(TScreenSaverSettings& settings, Registry& registry, const std::string& saverKey) {
    // Needs the viewer's ImageWidth and ImageHeight already read. A frame of 1024 x 768 is reduced
    // to 4 / 3.
    settings.AspectRatioNumerator = settings.ImageWidth;
    settings.AspectRatioDenominator = settings.ImageHeight;
    ReduceAspectRatio(settings.AspectRatioNumerator, settings.AspectRatioDenominator);
    if (!registry.ValueExists(saverKey, "IncrementFromWidth")) return;
    // Both are cleared so that a term missing from the screen saver's key reaches
    // ApplyDefaultAspectRatio as 0 and is not mixed with the viewer's other term.
    settings.AspectRatioNumerator = settings.AspectRatioDenominator = 0;
    RegistryFields fields(registry, saverKey, RegistryFields::TAccess::ReadOnly);
    for (const auto& setting : ScreenSaverSettingsTable()) {
        const std::string name = setting.field.name;
        if (name == "AspectRatioNumerator" || name == "AspectRatioDenominator") fields.Read(setting.field, settings);
    }
    ApplyDefaultAspectRatio(settings.AspectRatioNumerator, settings.AspectRatioDenominator);
}

}  // namespace

bool ReadSettingsValues(TScreenSaverSettings& settings, Registry& registry, const TSettingsScope& scope,
                        const TSaverDefaultContext& context) {
    // Every field gets its default before the store is asked for anything, so the caller has a
    // complete set even when the next line gives up.
    for (const auto& setting : ScreenSaverSettingsTable())
        setting.field.access.set(settings, DefaultValueOf(setting, context));
    if (!registry.IsReadable()) return false;

    RegistryFields viewer(registry, ProductKey(scope.programName), RegistryFields::TAccess::ReadOnly);
    for (const auto& setting : ScreenSaverSettingsTable())
        if (ReadFromViewer(setting, scope)) viewer.Read(setting.field, settings);

    const std::string saverKey = ScreenSaverKey(scope.programName);
    // Placed after the viewer's pass so that these values replace what that key may have given for
    // the same fields.
    if (scope.panoramaShow) {
        // A show changes its pictures after each pass, in list order unless its list says otherwise.
        settings.UseImageList = true;
        settings.ImageChangeByTimes = true;
        settings.ImageChangeTimes = 1;
        settings.RandomImageSelection = rsSequential;
    }
    // SpaceToChange goes at the next full write, not at reading.
    RegistryFields saver(registry, saverKey, RegistryFields::TAccess::ReadOnly);
    for (const auto& setting : ScreenSaverSettingsTable())
        if (ReadFromSaver(setting, scope, settings)) saver.Read(setting.field, settings);
    // Comes after both passes, since it starts from the viewer's frame and replaces what they left
    // in the two terms.
    ReadAspectRatio(settings, registry, saverKey);
    // Without a global filter of its own the viewer's global filter is the picture's.
    if (!registry.ReadInteger(ProductKey(scope.programName), "GlobalStretchFilterValue"))
        settings.GlobalStretchFilterValue = settings.StretchFilter;

    // Applied to the final values: whichever source allowed the map key, it needs the hot keys.
    // Only memory changes here; WriteReadCorrections brings the store into line.
    if (!settings.HotKeysEnabled) settings.ShowMapAllowed = false;
    // Asked a second time so that a store that stopped being readable during the passes also gives
    // false.
    return registry.IsReadable();
}

void WriteReadCorrections(const TScreenSaverSettings& settings, Registry& registry, const TSettingsScope& scope) {
    const std::string saverKey = ScreenSaverKey(scope.programName);
    // Only a stored true is turned off; an absent value stays absent. The fade step below differs:
    // an absent one does not equal the setting and is written.
    if (!scope.panoramaShow && !settings.HotKeysEnabled && registry.ReadBool(saverKey, "ShowMapAllowed") == true)
        registry.WriteBool(saverKey, "ShowMapAllowed", false);
    // The list editor's fade step is stored as it is used: 20 when absent, within its range.
    if (scope.parametersMode && registry.ReadInteger(saverKey, "ExtNameFadeSpeed") != settings.ExtNameFadeSpeed)
        registry.WriteInteger(saverKey, "ExtNameFadeSpeed", settings.ExtNameFadeSpeed);
}

TStoredListRead ReadStoredImageList(Registry& registry, const std::string& programName,
                                    const TScreenSaverSettings& settings, TPictureCheck check) {
    // One read of every sub-key; only those that exist count, however large the stored number.
    std::vector<TImageListEntry> entries;
    registry.ForEachSubKey(ScreenSaverKey(programName), [&](const RegistryKeyValues& subKey) {
        const int n = ImageSubKeyNumber(subKey.name);
        // With a stored count of 12, Image13 is skipped, and a missing Image5 just leaves no
        // entry. The number also has to be checked before the entry is added, or an empty one
        // would remain.
        if (n < 1 || n > settings.NumberOfImagesInList) return;
        TImageListEntry& entry = entries.emplace_back();
        RegistryFields(subKey).ReadAll(ImageEntryTable(), entry);
        ApplyDefaultAspectRatio(entry.AspectRatioNumerator, entry.AspectRatioDenominator);
        entry.Current = n == settings.CurrentImageInList;
        entry.StoredNumber = n;
    });
    // The sub-keys come in the order of their names: Image10 before Image2.
    std::sort(entries.begin(), entries.end(),
              [](const TImageListEntry& a, const TImageListEntry& b) { return a.StoredNumber < b.StoredNumber; });

    TStoredListRead read;
    read.list.reserve(entries.size());
    // Pictures are checked only after the sorting, so both the list and the missing names come out
    // in number order. An entry is moved only once it has passed; a failed one still has its file
    // name to report.
    for (TImageListEntry& entry : entries) {
        if (PicturePasses(entry.Filename, check)) read.list.push_back(std::move(entry));
        else read.missing.push_back(entry.Filename);
    }
    return read;
}

bool StoreHoldsListOf(const Registry& registry, const std::string& programName, int count) {
    const std::string saverKey = ScreenSaverKey(programName);
    // An absent count is taken as 0, so a key without count and Image sub-keys holds a list of 0
    // but none of any other size.
    if (registry.ReadInteger(saverKey, "NumberOfImagesInList").value_or(0) != count) return false;
    // Bounded by the sub-keys there, whatever the count says.
    std::vector<int> numbers;
    for (const std::string& name : registry.SubKeyNames(saverKey))
        if (const int n = ImageSubKeyNumber(name); n >= 1) numbers.push_back(n);
    if (numbers.size() != std::size_t(count)) return false;
    std::sort(numbers.begin(), numbers.end());
    // With the right size and sorted, the numbers must be exactly 1, 2, 3 and so on: for a count
    // of 3, the sub-keys 1, 2 and 4 fail at the last one, and a repeated number fails as well.
    for (std::size_t i = 0; i < numbers.size(); ++i)
        if (numbers[i] != int(i) + 1) return false;
    return true;
}

bool WriteSettingsValues(const TScreenSaverSettings& settings, Registry& registry, const TSettingsScope& scope) {
    const std::string saverKey = ScreenSaverKey(scope.programName);
    Registry::Transaction transaction(registry);
    RegistryFields fields(registry, saverKey);
    // The outcome of creating the key is noted with the fields' own, so that Failed at the end
    // covers both.
    fields.Note(registry.CreateKey(saverKey));
    if (registry.ValueExists(saverKey, kProgramFileName)) registry.DeleteValue(saverKey, kProgramFileName);
    for (const auto& setting : ScreenSaverSettingsTable()) {
        // A skipped row leaves its stored value and its older name untouched: bubble values
        // survive a write made while the bubbles are disabled.
        if (!Written(setting, scope, settings)) continue;
        fields.Write(setting.field, settings);
        // The older name retires once the current one is stored.
        if (setting.field.oldName != nullptr && registry.ValueExists(saverKey, setting.field.oldName))
            registry.DeleteValue(saverKey, setting.field.oldName);
    }
    // Commit stands first so that it also runs when a field failed; the failure then only shows in
    // the result.
    return transaction.Commit() && !fields.Failed();
}

bool WriteStoredImageList(const TImageList& list, Registry& registry, const std::string& programName,
                          const std::function<void(int)>& progress) {
    const std::string saverKey = ScreenSaverKey(programName);
    Registry::Transaction transaction(registry);
    bool written = registry.CreateKey(saverKey);
    // Every other Image sub-key goes, also those beyond the stored number.
    RegistryFields fields(registry, saverKey);
    // Sub-keys count from 1 and the list from 0, so Image1 takes list[0]. Failed is asked after
    // the replacement because the values are built during it, and the earlier result stands last
    // so that a failed CreateKey does not skip this step.
    written = ReplaceImageSubKeys(
                  registry, saverKey, int(list.size()),
                  [&](int n) { return fields.StoredValues(ImageEntryTable(), list[std::size_t(n) - 1], TWriteMode::Full); },
                  progress) &&
              !fields.Failed() && written;
    // The count is written even after a failure above, as the call stands before the && and is
    // therefore not short-circuited.
    written = registry.WriteInteger(saverKey, "NumberOfImagesInList", std::int32_t(list.size())) && written;
    return transaction.Commit() && written;
}

std::int32_t ReadDisplayFrequency(const Registry& registry, const std::string& programName, int width, int height,
                                  int depth) {
    const std::string name =
        "Frequency" + std::to_string(width) + "x" + std::to_string(height) + "_" + std::to_string(depth) + "bits";
    // The rate is looked up in the viewer's key, not the screen saver's, and a stored 0 cannot be
    // told from an absent value.
    return registry.ReadInteger(ProductKey(programName), name).value_or(0);
}

}  // namespace lmv
