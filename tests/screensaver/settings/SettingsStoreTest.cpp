// The screen saver's settings key: defaults, the viewer's values read first,
// ranges, the slide ratio, the working list's sub-keys, and the writes.
#include <chrono>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "TestEnvironment.h"
#include "platform/Registry.h"
#include "screensaver/settings/ScreenSaverSettingsStore.h"

namespace lmv::test {
namespace {

// Writes raw values under the screen saver's key and the viewer's key, then checks what the
// settings code makes of them in memory and what it leaves in the store. Most tests go through
// Read(), which can also write, because it stores the corrections that follow from the values
// read. Its Registry is a separate object from the test's own, so the two meet only in the stored
// data. The working list tests use the numbered Image sub-keys below the screen saver's key,
// together with a count and a current number kept in the key itself. The tests expect to begin
// with an empty store.
const std::string kSaver = ScreenSaverKey("Lumivista");
const std::string kViewer = ProductKey("Lumivista");

// The first flag marks a show and the second the configuration; a plain run sets neither.
TSettingsScope RunScope() { return {"Lumivista", false, false}; }
TSettingsScope ShowScope() { return {"Lumivista", true, false}; }
TSettingsScope ConfigurationScope() { return {"Lumivista", false, true}; }
// The flag tells whether the system is French, which decides the starting language.
TSaverDefaultContext Context() { return {DocumentsDir(), false}; }

// The corrections are written only after a successful read. Without that condition, a store that
// could not be read might be overwritten with values derived from the defaults.
TScreenSaverSettings Read(const TSettingsScope& scope = RunScope(), bool* readable = nullptr) {
    TScreenSaverSettings settings;
    Registry registry;
    const bool ok = ReadSettingsValues(settings, registry, scope, Context());
    if (ok) WriteReadCorrections(settings, registry, scope);
    if (readable) *readable = ok;
    return settings;
}

// The file exists but holds no image, so it passes TPictureCheck::Exists and fails
// TPictureCheck::Readable.
std::string Picture(const std::string& name) {
    const auto path = TestFolder() / name;
    WriteBytes(path, "not decoded here");
    return path.string();
}

TEST(ScreenSaverSettingsStore, AnEmptyStoreGivesTheDefaultsAndStaysEmpty) {
    bool readable = false;
    const TScreenSaverSettings settings = Read(RunScope(), &readable);
    EXPECT_TRUE(readable);
    EXPECT_EQ(settings.TitleColor, 0x00FFFF);
    EXPECT_EQ(settings.GlobalTimerValue, 40);
    EXPECT_EQ(settings.ScrollIncrement, 2);
    EXPECT_EQ(settings.ImageChangeInterval, 5);
    EXPECT_TRUE(settings.ExitOnMouseMove);
    EXPECT_EQ(settings.GradientSaturation, 0.5);
    EXPECT_EQ(settings.GradientBrightness, 1.0);
    EXPECT_EQ(settings.LastLogoPath, (DocumentsDir() / "Lumivista").string() + "/");
    EXPECT_EQ(settings.AspectRatioNumerator, 4);
    EXPECT_EQ(settings.AspectRatioDenominator, 3);
    EXPECT_EQ(settings.DefaultImageWidth, 2);
    EXPECT_EQ(settings.StillImageDisplayDuration, 15);
    EXPECT_FALSE(std::filesystem::exists(RegistryFile())) << "reading creates nothing";
    TScreenSaverSettings french;
    Registry registry;
    // Called directly because Read() fixes the context to a system that is not French.
    ReadSettingsValues(french, registry, RunScope(), {DocumentsDir(), true});
    EXPECT_EQ(french.Language, 1) << "a French system starts in French";
    EXPECT_EQ(french.HelpLanguage, 1);
}

TEST(ScreenSaverSettingsStore, TheViewersValuesComeFirstAndTheScreenSaversOwnWin) {
    // ScrollTimer is stored only for the viewer, while ScrollIncrement, Language and
    // GlobalTimerValue are stored in both keys with different values, so each result tells which
    // key it came from.
    Registry registry;
    ASSERT_TRUE(registry.WriteInteger(kViewer, "ScrollTimer", 25));
    ASSERT_TRUE(registry.WriteInteger(kViewer, "ScrollIncrement", 7));
    ASSERT_TRUE(registry.WriteInteger(kViewer, "GlobalTimerValue", 99));  // only a show takes it
    ASSERT_TRUE(registry.WriteInteger(kViewer, "Language", 1));
    ASSERT_TRUE(registry.WriteInteger(kSaver, "ScrollIncrement", 3));
    ASSERT_TRUE(registry.WriteInteger(kSaver, "Language", 0));
    ASSERT_TRUE(registry.WriteInteger(kSaver, "GlobalTimerValue", 60));
    ASSERT_TRUE(registry.WriteBool(kSaver, "UseImageList", false));

    const TScreenSaverSettings run = Read();
    EXPECT_EQ(run.ScrollTimer, 25);
    EXPECT_EQ(run.ScrollIncrement, 3);
    EXPECT_EQ(run.Language, 0);
    EXPECT_EQ(run.GlobalTimerValue, 60);

    // The same store read as a show: Language turns from 0 to 1 and GlobalTimerValue from 60 to
    // 99, both now the viewer's, while ScrollIncrement stays at the screen saver's 3. UseImageList
    // is true although the screen saver's key holds false.
    const TScreenSaverSettings show = Read(ShowScope());
    EXPECT_EQ(show.Language, 1) << "a show takes no option of the screen saver's key";
    EXPECT_EQ(show.GlobalTimerValue, 99) << "but the show values of the viewer's";
    EXPECT_EQ(show.ScrollIncrement, 3) << "values of every mode still come from the screen saver's key";
    EXPECT_TRUE(show.UseImageList);
    EXPECT_TRUE(show.ImageChangeByTimes);
    EXPECT_EQ(show.ImageChangeTimes, 1);
    EXPECT_EQ(show.RandomImageSelection, rsSequential);
}

TEST(ScreenSaverSettingsStore, OutOfRangeValuesAreClampedOrIgnoredAsTheDialogsWould) {
    Registry registry;
    // Two treatments are mixed here. A number such as ScrollTimer moves to the nearest limit: -5
    // becomes 1, not the default 40. A color has no sensible nearest value, so 0x1000000, one past
    // the largest 24-bit color, is ignored and the default 0x00FFFF stays. GradientSaturation is
    // stored in percent, so 250 is cut to 100 and reads as 1.0.
    const std::pair<const char*, std::int32_t> stored[] = {
        {"Language", 9},       {"TitleFontSize", 7},   {"LogoRatio", 500},     {"GlobalIncrementValue", 0},
        {"ScrollTimer", -5},   {"ImageChangeInterval", 75}, {"BubblesSize", 40}, {"TitleColor", 0x1000000},
        {"AutoReverse", 3},    {"GradientSaturation", 250},
    };
    for (const auto& [name, value] : stored) ASSERT_TRUE(registry.WriteInteger(kSaver, name, value));
    // Needed for the BubblesSize row: without the feature the stored 40 would not be read at all,
    // and the clamping to 10 would go untested.
    ASSERT_TRUE(registry.WriteBool(kSaver, "BubblesEnabled", true));
    ASSERT_TRUE(registry.WriteString(kSaver, "ReverseDelay", "slow"));  // of another type: the default stays
    const TScreenSaverSettings settings = Read();
    EXPECT_EQ(settings.Language, 0);
    EXPECT_EQ(settings.TitleFontSize, 4);
    EXPECT_EQ(settings.LogoRatio, 50);
    EXPECT_EQ(settings.GlobalIncrementValue, 1);
    EXPECT_EQ(settings.ScrollTimer, 1);
    EXPECT_EQ(settings.ImageChangeInterval, 60);
    EXPECT_EQ(settings.BubblesSize, 10);
    EXPECT_EQ(settings.TitleColor, 0x00FFFF);
    EXPECT_EQ(settings.AutoReverse, 2);
    EXPECT_EQ(settings.GradientSaturation, 1.0);
    EXPECT_EQ(settings.ReverseDelay, 1500);
}

TEST(ScreenSaverSettingsStore, BubbleValuesCountOnlyWhereTheFeatureIs) {
    Registry registry;
    // The first read must give the default 3 although 9 is stored; only the switch written
    // afterwards makes the same stored value count.
    ASSERT_TRUE(registry.WriteInteger(kSaver, "BubblesCount", 9));
    EXPECT_EQ(Read().BubblesCount, 3);
    ASSERT_TRUE(registry.WriteBool(kSaver, "BubblesEnabled", true));
    EXPECT_EQ(Read().BubblesCount, 9);
}

TEST(ScreenSaverSettingsStore, TheSlideRatioComesFromTheViewerUnlessTheKeyHasItsOwn) {
    Registry registry;
    // The viewer's picture size is reduced to lowest terms: 1200 and 800 share the divisor 400,
    // which gives 3 / 2.
    ASSERT_TRUE(registry.WriteInteger(kViewer, "ImageWidth", 1200));
    ASSERT_TRUE(registry.WriteInteger(kViewer, "ImageHeight", 800));
    ASSERT_TRUE(registry.WriteInteger(kSaver, "AspectRatioNumerator", 16));
    ASSERT_TRUE(registry.WriteInteger(kSaver, "AspectRatioDenominator", 9));
    TScreenSaverSettings settings = Read();
    EXPECT_EQ(settings.AspectRatioNumerator, 3) << "without IncrementFromWidth the key's ratio does not count";
    EXPECT_EQ(settings.AspectRatioDenominator, 2);

    // Written as false, it still makes the key's own ratio count.
    ASSERT_TRUE(registry.WriteBool(kSaver, "IncrementFromWidth", false));
    settings = Read();
    EXPECT_EQ(settings.AspectRatioNumerator, 16);
    EXPECT_EQ(settings.AspectRatioDenominator, 9);

    // With IncrementFromWidth still stored, the ratio would be 16 / 0. Such a ratio falls back to
    // 4 / 3, and not to the viewer's 3 / 2.
    ASSERT_TRUE(registry.DeleteValue(kSaver, "AspectRatioDenominator"));
    settings = Read();
    EXPECT_EQ(settings.AspectRatioNumerator, 4) << "a missing part counts as 0: 4 / 3";
    EXPECT_EQ(settings.AspectRatioDenominator, 3);
}

TEST(ScreenSaverSettingsStore, TheMapKeyNeedsHotKeysAndTheOlderNameOfHotKeysIsRead) {
    Registry registry;
    ASSERT_TRUE(registry.WriteBool(kSaver, "ShowMapAllowed", true));
    // HotKeysEnabled is absent at this point, so the value under the older name supplies it, and
    // the map key stays allowed.
    ASSERT_TRUE(registry.WriteBool(kSaver, "SpaceToChange", true));
    TScreenSaverSettings settings = Read();
    EXPECT_TRUE(settings.HotKeysEnabled) << "the older name";
    EXPECT_TRUE(settings.ShowMapAllowed);
    EXPECT_TRUE(registry.ValueExists(kSaver, "SpaceToChange")) << "reading deletes nothing";

    // Now both names are stored and disagree. The newer one turns the hot keys off, which takes
    // the map key with them, and the corrections written inside Read() put that false into the
    // store.
    ASSERT_TRUE(registry.WriteBool(kSaver, "HotKeysEnabled", false));
    settings = Read();
    EXPECT_FALSE(settings.HotKeysEnabled) << "the newer name wins";
    EXPECT_FALSE(settings.ShowMapAllowed);
    EXPECT_EQ(registry.ReadBool(kSaver, "ShowMapAllowed"), false) << "written back at once";

    ASSERT_TRUE(WriteSettingsValues(settings, registry, RunScope()));
    EXPECT_FALSE(registry.ValueExists(kSaver, "SpaceToChange")) << "the full write retires the older name";
}

TEST(ScreenSaverSettingsStore, AStoreThatCannotBeReadKeepsTheDefaults) {
    WriteBytes(RegistryFile(), std::string(4096, 'x'));
    // Starts as true so that the check below proves that Read() reported the failure.
    bool readable = true;
    const TScreenSaverSettings settings = Read(RunScope(), &readable);
    EXPECT_FALSE(readable);
    EXPECT_EQ(settings.ScrollTimer, 40);
    EXPECT_EQ(ReadBytes(RegistryFile()), std::string(4096, 'x'));
}

TEST(ScreenSaverSettingsStore, AFullWriteStoresWhatIsReadBack) {
    // Reading as the configuration already stores the fade speed, so the store is not empty when
    // the full write begins.
    TScreenSaverSettings settings = Read(ConfigurationScope());
    settings.Language = 1;
    settings.TitleDisplay = 7;
    settings.LogoFilename = (DocumentsDir() / "logo.bmp").string();
    // The store keeps a whole percentage, so 0.37 becomes 37 and comes back as 0.37. Digits beyond
    // the second decimal would be lost on the way.
    settings.GradientSaturation = 0.37;
    // Memory and store number the filters differently: Lanczos is 5 here and 6 in the store. The
    // read back to 5 shows that both directions convert.
    settings.StretchFilter = 5;  // Lanczos
    settings.SortByName = true;
    settings.ScrollTimer = 17;
    settings.GlobalTimerValue = 33;
    // Set without BubblesEnabled, so that the write has a bubble value to leave out.
    settings.Bubbles = true;
    Registry registry;
    // A leftover value directly in the key, which the full write has to delete.
    ASSERT_TRUE(registry.WriteString(kSaver, "ProgramFileName", "/old/place"));
    ASSERT_TRUE(WriteSettingsValues(settings, registry, ConfigurationScope()));
    EXPECT_FALSE(registry.ValueExists(kSaver, "ProgramFileName")) << "it lives under Version";
    EXPECT_EQ(registry.ReadInteger(kSaver, "GradientSaturation"), 37);
    EXPECT_EQ(registry.ReadInteger(kSaver, "StretchFilter"), 6) << "stored as the code of Lanczos";
    EXPECT_FALSE(registry.ValueExists(kSaver, "Bubbles")) << "no bubble value without the feature";
    EXPECT_FALSE(registry.ValueExists(kSaver, "BubblesEnabled")) << "never written";
    EXPECT_FALSE(registry.ValueExists(kSaver, "HelpDisplayWidth")) << "the viewer's values stay the viewer's";

    const TScreenSaverSettings back = Read(ConfigurationScope());
    EXPECT_EQ(back.Language, 1);
    EXPECT_EQ(back.TitleDisplay, 7);
    EXPECT_EQ(back.LogoFilename, settings.LogoFilename);
    EXPECT_EQ(back.GradientSaturation, 0.37);
    EXPECT_EQ(back.StretchFilter, 5);
    EXPECT_TRUE(back.SortByName);
    EXPECT_EQ(back.ScrollTimer, 17);
    EXPECT_EQ(back.GlobalTimerValue, 33);

    // The configuration's write has just stored this value, so it is removed first. The settings
    // still hold true, and a write in the scope of a run must not bring it back.
    ASSERT_TRUE(registry.DeleteValue(kSaver, "SortByName"));
    ASSERT_TRUE(WriteSettingsValues(settings, registry, RunScope()));
    EXPECT_FALSE(registry.ValueExists(kSaver, "SortByName")) << "the list editor's values only from the configuration";
}

TEST(ScreenSaverSettingsStore, TheConfigurationStoresTheFadeSpeedItUses) {
    Registry registry;
    // A plain run uses the fade speed without storing it; only the configuration writes it.
    Read(RunScope());
    EXPECT_FALSE(registry.ValueExists(kSaver, "ExtNameFadeSpeed"));
    EXPECT_EQ(Read(ConfigurationScope()).ExtNameFadeSpeed, 20);
    EXPECT_EQ(registry.ReadInteger(kSaver, "ExtNameFadeSpeed"), 20) << "written when missing";

    // The range is 1 to 100: 500 is lowered to 100, 0 is raised to 1, and 35 stays. The limited
    // value also replaces the stored one, so both places are checked.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{500, 100}, {0, 1}, {35, 35}};
    for (const auto& [stored, used] : cases) {
        ASSERT_TRUE(registry.WriteInteger(kSaver, "ExtNameFadeSpeed", stored));
        EXPECT_EQ(Read(ConfigurationScope()).ExtNameFadeSpeed, used) << stored;
        EXPECT_EQ(registry.ReadInteger(kSaver, "ExtNameFadeSpeed"), used) << stored;
    }
}

TEST(ScreenSaverSettingsStore, TheViewersGlobalFilterIsThePicturesUntilItHasItsOwn) {
    Registry registry;
    // Both viewer values hold stored codes, not the numbers used in memory: code 6 reads as 5 and
    // code 2 as 4. Once GlobalStretchFilterValue exists, it takes precedence over StretchFilter.
    ASSERT_TRUE(registry.WriteInteger(kViewer, "StretchFilter", 6));  // Lanczos
    EXPECT_EQ(Read().GlobalStretchFilterValue, 5) << "Lanczos in memory";
    ASSERT_TRUE(registry.WriteInteger(kViewer, "GlobalStretchFilterValue", 2));  // Spline
    EXPECT_EQ(Read().GlobalStretchFilterValue, 4);
}

// The picture number is ten times the sub-key number, so a test can tell the two apart. The
// function returns void because the ASSERT macros need it, and a failed one leaves only this
// function, not the test that called it.
void StoreEntry(Registry& registry, int n, const std::string& file) {
    ASSERT_TRUE(registry.WriteString(kSaver + "\\Image" + std::to_string(n), "Filename", file));
    ASSERT_TRUE(registry.WriteInteger(kSaver + "\\Image" + std::to_string(n), "ImageNumber", n * 10));
}

TEST(ScreenSaverWorkingList, OnlyTheSubKeysPresentAreReadAndMissingPicturesAreDropped) {
    Registry registry;
    StoreEntry(registry, 1, Picture("a.jpg"));
    StoreEntry(registry, 3, Picture("c.jpg"));
    StoreEntry(registry, 4, (TestFolder() / "gone.jpg").string());
    StoreEntry(registry, 9, Picture("beyond.jpg"));  // past the stored count
    ASSERT_TRUE(registry.WriteString(kSaver + "\\Image3", "ScrollTimer", "fast"));  // garbled: the default stays
    ASSERT_TRUE(registry.WriteInteger(kSaver + "\\Image3", "ScrollIncrement", 20000));  // clamped
    // With a count of 5, sub-key 9 lies outside the list, while the gap at 2 is passed over
    // without being reported as missing.
    ASSERT_TRUE(registry.WriteInteger(kSaver, "NumberOfImagesInList", 5));
    // The current entry is named by its sub-key number, not by its position: 3 selects the second
    // entry of the list that is read, since sub-key 2 is absent.
    ASSERT_TRUE(registry.WriteInteger(kSaver, "CurrentImageInList", 3));

    // The count and the current number reach the list reader through these settings, so they must
    // be read after both have been written.
    const TScreenSaverSettings settings = Read();
    const TStoredListRead read = ReadStoredImageList(registry, "Lumivista", settings, TPictureCheck::Exists);
    ASSERT_EQ(read.list.size(), 2u);
    EXPECT_EQ(read.list[0].ImageNumber, 10);
    EXPECT_FALSE(read.list[0].Current);
    EXPECT_EQ(read.list[1].ImageNumber, 30);
    EXPECT_TRUE(read.list[1].Current);
    EXPECT_EQ(read.list[1].StoredNumber, 3);
    EXPECT_EQ(read.list[1].ScrollTimer, 40);
    EXPECT_EQ(read.list[1].ScrollIncrement, 10000);
    EXPECT_EQ(read.missing, std::vector<std::string>{(TestFolder() / "gone.jpg").string()});
    EXPECT_FALSE(registry.KeyExists(kSaver + "\\Image2")) << "reading creates no sub-key";
}

TEST(ScreenSaverWorkingList, ARunKeepsOnlyThePicturesItCanRead) {
    Registry registry;
    const std::string readable = (TestFolder() / "whole.jpg").string();
    WriteSmallPicture(readable);
    StoreEntry(registry, 1, readable);
    StoreEntry(registry, 2, Picture("text.jpg"));
    StoreEntry(registry, 3, Picture("notes.txt"));
    ASSERT_TRUE(registry.WriteInteger(kSaver, "NumberOfImagesInList", 3));

    // The two unreadable files exist, yet a run reports them as missing, in the order of their
    // sub-keys.
    const TStoredListRead run = ReadStoredImageList(registry, "Lumivista", Read(), TPictureCheck::Readable);
    ASSERT_EQ(run.list.size(), 1u);
    EXPECT_EQ(run.list[0].Filename, readable);
    EXPECT_EQ(run.missing, (std::vector<std::string>{(TestFolder() / "text.jpg").string(),
                                                     (TestFolder() / "notes.txt").string()}));
    const TStoredListRead configuration =
        ReadStoredImageList(registry, "Lumivista", Read(ConfigurationScope()), TPictureCheck::Exists);
    EXPECT_EQ(configuration.list.size(), 3u) << "the configuration keeps every file that exists";
}

TEST(ScreenSaverWorkingList, AHugeStoredCountCostsOnlyTheSubKeysThatExist) {
    Registry registry;
    StoreEntry(registry, 1, Picture("a.jpg"));
    // This is the largest 32-bit integer, so the reader has to go by the sub-keys it finds. The
    // time limit below is wide enough for a slow machine but not for a lookup per number.
    ASSERT_TRUE(registry.WriteInteger(kSaver, "NumberOfImagesInList", 2147483647));
    const auto start = std::chrono::steady_clock::now();
    const TStoredListRead read = ReadStoredImageList(registry, "Lumivista", Read(), TPictureCheck::Exists);
    EXPECT_EQ(read.list.size(), 1u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "no loop over the number";
}

TEST(ScreenSaverWorkingList, AShorterListRemovesTheSubKeysItNoLongerHas) {
    Registry registry;
    TImageList list;
    // These files do not exist, which does not matter because writing the list does not check
    // them. Twelve entries give sub-key numbers of one and of two digits.
    for (int n = 1; n <= 12; ++n) {
        TImageListEntry entry;
        entry.Filename = "/p/" + std::to_string(n) + ".jpg";
        entry.ImageNumber = n;
        list.push_back(entry);
    }
    ASSERT_TRUE(WriteStoredImageList(list, registry, "Lumivista"));
    list.resize(5);
    int progress = 0;
    // The callback gets the number of entries done so far, and the variable keeps the last one
    // reported, which must equal the length of the list.
    ASSERT_TRUE(WriteStoredImageList(list, registry, "Lumivista", [&](int done) { progress = done; }));
    EXPECT_EQ(progress, 5);
    EXPECT_EQ(registry.ReadInteger(kSaver, "NumberOfImagesInList"), 5);
    EXPECT_TRUE(registry.KeyExists(kSaver + "\\Image5"));
    for (int n = 6; n <= 12; ++n) EXPECT_FALSE(registry.KeyExists(kSaver + "\\Image" + std::to_string(n))) << n;
    EXPECT_EQ(registry.ReadString(kSaver + "\\Image5", "Filename"), "/p/5.jpg");
    // The entries never set a filter, so this is the default of a new entry, converted to its
    // stored code.
    EXPECT_EQ(registry.ReadInteger(kSaver + "\\Image5", "StretchFilter"), 1) << "Linear's stored code";
}

// An entry's fields are as narrow as their ranges: each value at the far
// end of its range comes back as it was stored (a 0 in the ratio reads as
// 4 / 3), and so does each stretch filter.
TEST(ScreenSaverWorkingList, EachValueOfAnEntryComesBackWholeFromTheFarEndOfItsRange) {
    Registry registry;
    const std::string picture = Picture("a.jpg");
    // Writes a list of one entry with a single field changed and reads it back. Each call replaces
    // the list of the call before, so Image1 is the one sub-key in use. A failed ASSERT leaves
    // only the lambda, and the loop goes on with the next value.
    const auto roundTrip = [&](const TFieldDef<TImageListEntry>& field, std::int32_t value) {
        TImageList list(1);
        list[0].Filename = picture;
        field.access.set(list[0], value);
        ASSERT_TRUE(WriteStoredImageList(list, registry, "Lumivista"));
        const TStoredListRead read = ReadStoredImageList(registry, "Lumivista", Read(), TPictureCheck::Exists);
        ASSERT_EQ(read.list.size(), 1u);
        EXPECT_EQ(field.access.get(read.list[0]), TSettingValue(value)) << field.name;
    };
    // The loop follows the table, so a field added there is tested without a change here. Fields
    // stored as neither an integer nor a filter code are skipped.
    for (const auto& field : ImageEntryTable()) {
        if (field.storedAs == TStoredAs::StretchFilterCode)
            for (std::int32_t filter = 0; filter <= 6; ++filter) roundTrip(field, filter);
        if (field.storedAs != TStoredAs::Integer) continue;
        roundTrip(field, field.range.max);
        // A minimum of 0 is not tried, because a ratio part of 0 would not come back as stored; a
        // negative minimum shows that the field keeps its sign.
        if (field.range.min < 0) roundTrip(field, field.range.min);
    }
}

TEST(ScreenSaverWorkingList, TheUtilities) {
    TImageList a(2), b(2);
    a[0].Filename = "/p/Alps.jpg";
    b[0].Filename = "/p/alps.jpg";
    EXPECT_FALSE(ImageListsEqual(a, b)) << "file names compare with their case";
    b[0].Filename = a[0].Filename;
    // The two lists now differ in exactly these two fields, and they must still compare as equal.
    b[1].Current = true;
    b[1].StoredNumber = 7;
    EXPECT_TRUE(ImageListsEqual(a, b)) << "the current flag and the sub-key number do not count";
    EXPECT_FALSE(ImageListsEqual(a, TImageList(3)));

    b[1].Filename = "/p/alps.jpg";
    EXPECT_EQ(FindEntry(b, "/p/alps.jpg"), 1) << "names that differ in case are two pictures";
    EXPECT_EQ(FindEntry(b, "/p/Alps.jpg"), 0);
    // The path is brought to its plain form before the comparison, so the "." part does not hide
    // the match.
    EXPECT_EQ(FindEntry(b, "/p/./Alps.jpg"), 0);
    EXPECT_EQ(FindEntry(b, "/p/ALPS.jpg"), -1);

    // The result counts from 1, unlike FindEntry: the flag on b[1] gives 2. Without a current
    // entry the call changes the list by marking its first one, and 0 is left to mean an empty
    // list.
    EXPECT_EQ(FirstCurrentImageIndex(b), 2);
    EXPECT_EQ(FirstCurrentImageIndex(a), 1);
    EXPECT_TRUE(a[0].Current) << "the first entry becomes current";
    TImageList empty;
    EXPECT_EQ(FirstCurrentImageIndex(empty), 0);

    // The word matches in any case, but the rest must be a plain positive number without a leading
    // zero, or the result is 0. The last name has a number too large for an int, which must be
    // refused and not wrapped into some other number.
    for (const auto& [name, n] : std::vector<std::pair<std::string, int>>{
             {"Image1", 1}, {"image12", 12}, {"IMAGE3", 3}, {"Image0", 0}, {"Image01", 0}, {"Image", 0},
             {"Image-2", 0}, {"Image2x", 0}, {"Images2", 0}, {"Version", 0}, {"Image99999999999", 0}})
        EXPECT_EQ(ImageSubKeyNumber(name), n) << name;
}

TEST(ScreenSaverSettingsStore, TheDisplayRateOfAMode) {
    Registry registry;
    // Width, height and color depth together form the name of the value, so each mode has its own
    // rate. A mode without a stored value gives 0.
    ASSERT_TRUE(registry.WriteInteger(kViewer, "Frequency1024x768_32bits", 75));
    EXPECT_EQ(ReadDisplayFrequency(registry, "Lumivista", 1024, 768, 32), 75);
    EXPECT_EQ(ReadDisplayFrequency(registry, "Lumivista", 800, 600, 16), 0);
}

// The list as it was read is still there only when the count and the Image
// sub-keys 1 to it agree, whatever else the key holds.
TEST(ScreenSaverSettingsStore, TheStoreHoldsAListOnlyWhenCountAndSubKeysAgree) {
    struct Case {
        const char* what;
        int storedCount;
        std::vector<int> subKeys;
        int readCount;
        bool holds;
    };
    // The row with sub-keys 1 and 3 and a count of 2 shows why the numbers matter: there are two
    // sub-keys, as many as the count says, but 2 is absent. In the last row both counts agree on
    // 2000000000, and the single sub-key must still make the answer false.
    for (const Case& c : {Case{"as read", 3, {1, 2, 3}, 3, true}, Case{"empty", 0, {}, 0, true},
                          Case{"deleted", 0, {}, 3, false}, Case{"a count of another list", 4, {1, 2, 3}, 3, false},
                          Case{"a sub-key missing", 3, {1, 3}, 3, false}, Case{"one more", 3, {1, 2, 3, 4}, 3, false},
                          Case{"numbered past the count", 2, {1, 3}, 2, false},
                          Case{"a huge count", 2000000000, {1}, 2000000000, false}}) {
        // Each row starts from an empty store; otherwise the sub-keys of the row before would
        // still be there and be counted.
        std::filesystem::remove(RegistryFile());
        Registry registry;
        // A stored count of 0 leaves the value out altogether, so the "empty" row also shows that
        // a missing count agrees with a list of none.
        if (c.storedCount > 0) ASSERT_TRUE(registry.WriteInteger(kSaver, "NumberOfImagesInList", c.storedCount));
        for (const int n : c.subKeys)
            ASSERT_TRUE(registry.WriteString(kSaver + "\\Image" + std::to_string(n), "Filename", "/p.jpg"));
        // A sub-key that is not an image, present in each row, must not change the answer.
        ASSERT_TRUE(registry.CreateKey(kSaver + "\\Version"));
        EXPECT_EQ(StoreHoldsListOf(registry, "Lumivista", c.readCount), c.holds) << c.what;
    }
}

}  // namespace
}  // namespace lmv::test
