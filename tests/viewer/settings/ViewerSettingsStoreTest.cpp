/*
 * Checks how the viewer's settings travel between memory and the store: defaults come first,
 * stored values are read over them, and bad ones are clamped or dropped. ReadSettings runs the
 * read with a fixed context, and NonDefaultSettings gives values that differ from the defaults, so
 * that a round trip cannot pass by accident. FullSet and ShowSubset each write their own values,
 * which the settings tables decide. Tests that go through several stores call RemoveStore between
 * them, while no Registry is open. The last groups cover the deletion of the suite's keys and the
 * forgetting of vanished files.
 */
#include "viewer/settings/ViewerSettingsStore.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include <QProcess>

#include "ChildProgram.h"
#include "Fixtures.h"
#include "FrenchNumbers.h"
#include "SettingsTestSupport.h"
#include "platform/Registry.h"
#include "platform/TextFiles.h"

namespace lmv {
namespace {

using test::kViewerKey;
using test::TestDefaultContext;
using test::ValueOf;

// The path of a key below the viewer's own: Sub("OldFile2") gives
// Software\Corvane\Lumivista\OldFile2.
std::string Sub(const std::string& name) { return std::string(kViewerKey) + "\\" + name; }

// The store file with its write-ahead log, so that a test can look for a text in it.
std::string StoreBytes() {
    const auto file = test::RegistryFile().string();
    // A value just written may still be in the log and not yet in the main file, so a search of
    // the main file alone could miss it.
    return test::ReadBytes(file) + test::ReadBytes(file + "-wal");
}

// The side files go with the store: a log left behind would lie beside the next store and does not
// belong to it. Files that do not exist are passed over. A Registry still open would keep working
// on the removed file, so callers close theirs first.
void RemoveStore() {
    const auto file = test::RegistryFile().string();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file + suffix);
}

// Value and key names do not depend on case, so both sides of a comparison are brought to lower
// case. The set also makes the order of the names irrelevant.
std::set<std::string> Lower(const std::vector<std::string>& names) {
    std::set<std::string> lower;
    for (const auto& name : names) lower.insert(ToLowerAscii(name));
    return lower;
}

// The settings come back even when the read fails, and then hold the defaults; a test that cares
// passes ok. The registry is not const because a read can also change the store, as the tests on
// old names, dropped values and the password show.
ViewerSettings ReadSettings(Registry& registry, bool* ok = nullptr) {
    ViewerSettings settings;
    const bool read = ReadParametersFromRegistry(settings, registry, "Lumivista", TestDefaultContext());
    if (ok != nullptr) *ok = read;
    return settings;
}

TEST(ViewerSettingsStore, FirstStartGivesTheDefaults) {
    Registry registry;
    bool ok = false;
    // No store exists yet, and that counts as a successful read, unlike a store that cannot be
    // read.
    const ViewerSettings s = ReadSettings(registry, &ok);
    EXPECT_TRUE(ok);
    const auto product = test::DocumentsDir() / "Lumivista";

    // The comparison covers the type as well as the value: true and 1 are different setting
    // values. The positions centre the window on the 1920 by 1080 screen of the context, so
    // XPosition is (1920 - 605) / 2 = 657 after integer division.
    const std::pair<const char*, TSettingValue> spotChecks[] = {
        {"HelpDisplayWidth", 800},
        {"XPosition", (1920 - 605) / 2},
        {"YPosition", (1080 - 438) / 2},
        {"SplashXPosition", -1},
        {"Language", 0},
        {"ControlPanelLocation", 1},
        {"CompleteImageDisplayLocation", 4},
        {"ScrollTimer", 10},
        {"ReverseDelay", 1500},
        {"AutoReverse", 2},
        {"NoLmxAssociation", true},
        {"NoLmqAssociation", false},
        {"ImageFileName", (product / "Schilthorn.jpg").string()},
        {"LastImageFilePath", product.string() + "/"},
        {"TitleColor", 0x0000FFFF},
        {"GlobalTimerValue", 40},
        {"InternetConnection", 1},
        {"DisableScreenSaver", 2},
        {"MapEnabled", 2},
        {"ExifMapType", 3},
        {"StretchFilter", 2},  // Linear, in memory
        {"HideSlidesEdges", 2},
        {"CaptureAviFilename", (product / "VexoVideo.avi").string()},
        {"AviFrameDuration", 50},
        {"PanoramaSearchWholeword", true},
        {"Frequency2048x1536_32bits", 0},
    };
    for (const auto& [name, expected] : spotChecks) EXPECT_EQ(ValueOf(s, name), expected) << name;

    // With no picture name in the store the demo picture is shown, together with its own
    // description and position.
    EXPECT_EQ(s.PictureInfo.PictureDescriptionE, "View from the Schilthorn%(Berner Oberland, Switzerland)");
    EXPECT_TRUE(s.PictureInfo.ShowMap);
    EXPECT_DOUBLE_EQ(s.PictureInfo.Latitude, 46.557768);
    EXPECT_DOUBLE_EQ(s.PictureInfo.Longitude, 7.833914);
    EXPECT_EQ(s.PictureInfo.CoordinatesSource, csBoth);
    EXPECT_EQ(s.PictureInfo.ZoomLevel, 13);
    EXPECT_TRUE(s.PictureInfo.Marker);

    // The first history entry is a demo too, with values of its own: its ScrollTimer is 2000,
    // while the viewer's is 10. The other entries stay free.
    const TOldFileParameters& first = s.OldFiles[0];
    EXPECT_EQ(first.Name, (product / "SwissLandscape1.jpg").string());
    EXPECT_EQ(first.PictureInfo.PictureDescriptionF, "Diaporama de paysages suisses");
    EXPECT_EQ(first.PictureInfo.ZoomLevel, 8);
    EXPECT_FALSE(first.PictureInfo.Marker);
    EXPECT_EQ(first.XPosition, (1920 - 565) / 2);
    EXPECT_EQ(first.ScrollTimer, 2000);
    EXPECT_EQ(first.PositionInImageDisplay, pdFrameNumber);
    for (std::size_t n = 1; n < s.OldFiles.size(); ++n) EXPECT_TRUE(s.OldFiles[n].Name.empty());
}

TEST(ViewerSettingsStore, AShutDownAfterAFirstStartLeavesTheDefaultsInTheStore) {
    {
        // The block closes this Registry before another program opens the store.
        Registry registry;
        const ViewerSettings s = ReadSettings(registry);
        ASSERT_TRUE(WriteParametersToRegistry(s, registry, "Lumivista", TSettingsWrite::FullSet));
    }
    // The store is read by a separate program, so the check does not rest on the reading code of
    // this process.
    QProcess lmvreg;
    lmvreg.start(test::BinFolder() + QStringLiteral("lmvreg"), {"dump", kViewerKey});
    ASSERT_TRUE(lmvreg.waitForFinished(30000));
    ASSERT_EQ(lmvreg.exitCode(), 0) << lmvreg.readAllStandardError().toStdString();
    const std::string dump = lmvreg.readAllStandardOutput().toStdString();
    const auto product = (test::DocumentsDir() / "Lumivista").string();
    // The dump shows the stored form: a latitude of 46.557768 degrees becomes 46557768, true
    // becomes 1, and the filter that is 2 in memory is stored as 1.
    for (const std::string& line : {"ImageFileName = " + product + "/Schilthorn.jpg (string)",
                                   std::string("Latitude = 46557768 (integer)"),
                                   std::string("ScrollTimer = 10 (integer)"),
                                   std::string("StretchFilter = 1 (integer)"),  // Linear, as stored
                                   std::string("NoLmxAssociation = 1 (integer)"),
                                   "Name = " + product + "/SwissLandscape1.jpg (string)",
                                   std::string("ZoomLevel = 8 (integer)")})
        EXPECT_NE(dump.find(line), std::string::npos) << line << "\nin\n" << dump;
}

TEST(ViewerSettingsStore, TheLanguageFollowsAFrenchSystem) {
    Registry registry;
    ViewerSettings s;
    TDefaultContext context = TestDefaultContext();
    // The context alone differs from the other tests, so both languages must come from it and not
    // from the system the test runs on.
    context.frenchSystem = true;
    ReadParametersFromRegistry(s, registry, "Lumivista", context);
    EXPECT_EQ(s.Language, 1);
    EXPECT_EQ(s.HelpLanguage, 1);
}

TEST(ViewerSettingsStore, ReadingNeverCreatesTheStoreOrAKey) {
    Registry registry;
    ReadSettings(registry);
    // A read that opened the store for writing would leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(test::RegistryFile()));

    // Now a store exists, made by a neighbour's key. The read must not add the viewer's key beside
    // it.
    ASSERT_TRUE(registry.WriteInteger("Software\\Corvane\\Other", "Kept", 1));
    const auto before = registry.SubKeyNames("Software\\Corvane");
    ReadSettings(registry);
    EXPECT_EQ(registry.SubKeyNames("Software\\Corvane"), before);
}

// Text in the store's place, or a store whose pages past its schema are
// damaged: the defaults, without internet use since the user's choice is
// unknown, and the file left as it is.
TEST(ViewerSettingsStore, AnUnreadableStoreKeepsTheDefaultsWithoutInternetAndIsLeftAlone) {
    // Each entry makes one kind of bad store. The loop runs them one after the other, each from an
    // empty place.
    const std::vector<std::pair<const char*, std::function<void()>>> stores = {
        {"text", [] { test::WriteBytes(test::RegistryFile(), "this is not a settings store, only text in its place"); }},
        {"damaged", [] {
             // Values are stored before the damage, so there is something to lose: if ScrollTimer
             // were still readable it would come back as 25, not as the default 10. Each temporary
             // Registry is closed at the end of its statement, before the file is damaged.
             ASSERT_TRUE(Registry().WriteInteger(kViewerKey, "InternetConnection", 0));
             ASSERT_TRUE(Registry().WriteInteger(kViewerKey, "ScrollTimer", 25));
             test::DamageStoreAfterItsSchema(test::RegistryFile());
         }}};
    for (const auto& [kind, make] : stores) {
        RemoveStore();
        make();
        // Taken before the Registry is made, so that a change made by merely opening the store
        // would show as well.
        const std::string bytes = test::ReadBytes(test::RegistryFile());
        Registry registry;
        // Starts as true, so that the false expected below must come from the read.
        bool ok = true;
        const ViewerSettings s = ReadSettings(registry, &ok);
        EXPECT_FALSE(ok) << kind;
        EXPECT_EQ(s.ScrollTimer, 10) << kind;
        EXPECT_EQ(s.PictureInfo.ZoomLevel, 13) << kind;
        // The one value that departs from its default: a first start gives 1, a failed read turns
        // internet use off.
        EXPECT_EQ(s.InternetConnection, icNone) << kind;
        EXPECT_EQ(test::ReadBytes(test::RegistryFile()), bytes) << kind;
    }
}

// A value for every row that differs from its default and is inside its range.
TSettingValue OtherValue(const TViewerSetting& setting, const TSettingValue& value) {
    // The value is built from the row's own type and range, so a row added to the table is covered
    // without a change here.
    const auto& field = setting.field;
    switch (field.storedAs) {
        case TStoredAs::Boolean: return !std::get<bool>(value);
        // These are the codes used in memory: 4 becomes 5, any other becomes 4.
        case TStoredAs::StretchFilterCode: return std::int32_t(std::get<std::int32_t>(value) == 4 ? 5 : 4);
        case TStoredAs::Integer: {
            const std::int32_t v = std::get<std::int32_t>(value);
            // One step up, or one down for a value already at its upper limit. A ScrollTimer of 10
            // becomes 11. A value outside the range would be changed by the read and spoil the
            // round trip.
            return v < field.range.max ? v + 1 : v - 1;
        }
        // The text contains the row's name, so two rows that were mixed up would not compare
        // equal.
        default: return "/somewhere/" + std::string(field.name);
    }
}

ViewerSettings NonDefaultSettings() {
    ViewerSettings s;
    // The defaults are set first because OtherValue works out each new value from the one already
    // there.
    SetDefaultParameters(s, TestDefaultContext());
    for (const auto& setting : ViewerSettingsTable())
        setting.field.access.set(s, OtherValue(setting, setting.field.access.get(s)));
    // A letter outside ASCII, to see that texts keep their encoding.
    s.PictureInfo.PictureDescriptionE = "Über den Wolken";
    s.PictureInfo.AuthorEMail = "a@b.test";
    s.PictureInfo.Latitude = 46.557768;
    // The coordinates have at most six decimals, since the store keeps millionths; a seventh would
    // not survive. They include negative values and values just inside the limits of 90 and 180
    // degrees.
    s.PictureInfo.Longitude = -7.833914;
    s.PictureInfo.AlternateLatitude = -89.999999;
    s.PictureInfo.AlternateLongitude = 179.999999;
    s.PictureInfo.CoordinatesSource = csExif;
    s.PictureInfo.MapType = 2;
    s.PictureInfo.ZoomLevel = 17;
    s.PictureInfo.Marker = false;
    for (int n = 0; n < kHistoryEntries; ++n) {
        TOldFileParameters& entry = s.OldFiles[std::size_t(n)];
        // Fields that are not set below keep the values of the demo entry.
        entry = HistoryDemoEntry(TestDefaultContext());
        // Name, sizes, timer and description change with n, so an entry read back into the wrong
        // slot is noticed.
        entry.Name = "/pictures/p" + std::to_string(n) + ".jpg";
        entry.ImageWidth = 100 + n;
        entry.ScrollTimer = 20 + n;
        entry.Orientation = omVertical;
        entry.AutoReverse = arOn;
        entry.StretchFilter = 6;
        entry.BackgroundColor = 0x102030;
        entry.SoundFilename = "/sounds/s.wav";
        entry.PictureInfo.PictureDescriptionF = "Vue " + std::to_string(n);
        entry.PictureInfo.Latitude = -10.5 - n;
        entry.PictureInfo.ZoomLevel = 3 + n;
    }
    return s;
}

// Only rows written in the given mode are compared. The others are not in the store after such a
// write and come back as defaults.
void ExpectSameRows(const ViewerSettings& a, const ViewerSettings& b, TWriteMode mode) {
    for (const auto& setting : ViewerSettingsTable()) {
        if (setting.field.write != mode) continue;
        EXPECT_EQ(setting.field.access.get(a), setting.field.access.get(b)) << setting.field.name;
    }
}

void ExpectSameInfo(const TPictureInfo& a, const TPictureInfo& b, const std::string& whose) {
    for (const auto& field : PictureInfoTable()) {
        // Descriptions that are never written, such as the German one, cannot come back and are
        // left out.
        if (field.write != TWriteMode::Full) continue;
        EXPECT_EQ(field.access.get(a), field.access.get(b)) << field.name << " of " << whose;
    }
}

TEST(ViewerSettingsStore, TheFullSetReadsBackAsWritten) {
    const ViewerSettings written = NonDefaultSettings();
    {
        // Closed before the second Registry opens, so the values have to come from the store and
        // not from this object.
        Registry registry;
        ASSERT_TRUE(WriteParametersToRegistry(written, registry, "Lumivista", TSettingsWrite::FullSet));
    }
    Registry registry;
    const ViewerSettings read = ReadSettings(registry);
    ExpectSameRows(written, read, TWriteMode::Full);
    ExpectSameInfo(read.PictureInfo, written.PictureInfo, "current picture");
    for (int n = 0; n < kHistoryEntries; ++n) {
        const auto& readEntry = read.OldFiles[std::size_t(n)];
        const auto& writtenEntry = written.OldFiles[std::size_t(n)];
        // All fields of an entry are compared: this table is not split by write mode.
        for (const auto& field : OldFileTable())
            EXPECT_EQ(field.access.get(readEntry), field.access.get(writtenEntry)) << field.name << " of entry " << n;
        ExpectSameInfo(readEntry.PictureInfo, writtenEntry.PictureInfo, "entry " + std::to_string(n));
    }
}

TEST(ViewerSettingsStore, TheShowSubsetReadsBackAsWritten) {
    const ViewerSettings written = NonDefaultSettings();
    Registry registry;
    ASSERT_TRUE(WriteParametersToRegistry(written, registry, "Lumivista", TSettingsWrite::ShowSubset));
    const ViewerSettings read = ReadSettings(registry);
    ExpectSameRows(written, read, TWriteMode::Show);
    EXPECT_EQ(read.ScrollTimer, 10);  // a full-set value: still the default
}

// The expected names come from the tables themselves, so the test follows them when rows are
// added. A value that is in neither mode appears in neither set.
std::set<std::string> NamesWritten(TWriteMode mode) {
    std::set<std::string> names;
    for (const auto& setting : ViewerSettingsTable())
        if (setting.field.write == mode) names.insert(ToLowerAscii(setting.field.name));
    for (const auto& field : PictureInfoTable())
        if (field.write == mode) names.insert(ToLowerAscii(field.name));
    return names;
}

TEST(ViewerSettingsStore, EachModeWritesItsOwnValuesAndNoOthers) {
    const ViewerSettings s = NonDefaultSettings();
    {
        Registry registry;
        ASSERT_TRUE(WriteParametersToRegistry(s, registry, "Lumivista", TSettingsWrite::ShowSubset));
        // Sets are compared as a whole, so a value missing and a value too many both fail.
        EXPECT_EQ(Lower(registry.ValueNames(kViewerKey)), NamesWritten(TWriteMode::Show));
        // History entries and the version live in keys below the viewer's, and the show subset
        // touches neither.
        EXPECT_TRUE(registry.SubKeyNames(kViewerKey).empty());
        EXPECT_TRUE(registry.ValueExists(kViewerKey, "Language"));
        EXPECT_FALSE(registry.ValueExists(kViewerKey, "XPosition"));
    }
    // What the subset wrote would otherwise still be there and count as written by the full set.
    // The Registry of the block above is already closed.
    RemoveStore();
    Registry registry;
    // The last argument carries the program's path with its four version numbers, and a window
    // title, which is not given here.
    ASSERT_TRUE(WriteParametersToRegistry(s, registry, "Lumivista", TSettingsWrite::FullSet,
                                          {{"/opt/lumivista/Lumivista", 1, 2, 3, 4}, std::nullopt}));
    const auto values = Lower(registry.ValueNames(kViewerKey));
    // The full set does not include the show values, so after it alone names such as Language are
    // absent.
    EXPECT_EQ(values, NamesWritten(TWriteMode::Full));
    EXPECT_EQ(values.count("logodisplay"), 0u);
    EXPECT_EQ(values.count("usercode"), 0u);  // written by the debug menu only
    EXPECT_EQ(values.count("frequency320x240_8bits"), 1u);
    // History keys are numbered from 1: slot 0 in memory is OldFile1 in the store.
    std::set<std::string> expectedKeys = {"version"};
    for (int n = 1; n <= kHistoryEntries; ++n) expectedKeys.insert("oldfile" + std::to_string(n));
    EXPECT_EQ(Lower(registry.SubKeyNames(kViewerKey)), expectedKeys);
    EXPECT_EQ(registry.ReadString(Sub("Version"), "ProgramFileName"), "/opt/lumivista/Lumivista");
    // The fourth number of the version handed over.
    EXPECT_EQ(registry.ReadInteger(Sub("Version"), "Build"), 4);
    // Of the seven descriptions a history entry keeps only the English and French ones.
    EXPECT_TRUE(registry.ValueExists(Sub("OldFile3"), "PictureDescriptionF"));
    EXPECT_FALSE(registry.ValueExists(Sub("OldFile3"), "PictureDescriptionG"));
}

TEST(ViewerSettingsStore, TheFullWriteTidiesTheKey) {
    Registry registry;
    // A value left under the viewer's key; the program's path is now written under Version.
    ASSERT_TRUE(registry.WriteString(kViewerKey, "ProgramFileName", "C:\\old\\Lumivista.exe"));
    ASSERT_TRUE(registry.WriteString(kViewerKey, "ApplicationTitle", "Lumivista - new copy"));
    ViewerSettings s;
    SetDefaultParameters(s, TestDefaultContext());
    // A restarted copy wrote its own title: it stays.
    ASSERT_TRUE(WriteParametersToRegistry(s, registry, "Lumivista", TSettingsWrite::FullSet,
                                          {{}, std::string("Lumivista - old copy")}));
    // The full write itself removes it, although no version was handed over.
    EXPECT_FALSE(registry.ValueExists(kViewerKey, "ProgramFileName"));
    // The stored title differs from the one handed over, so it belongs to another copy and must
    // not be removed.
    EXPECT_EQ(registry.ReadString(kViewerKey, "ApplicationTitle"), "Lumivista - new copy");
    // Now the two titles are the same, so the value is this copy's own and goes.
    ASSERT_TRUE(WriteParametersToRegistry(s, registry, "Lumivista", TSettingsWrite::FullSet,
                                          {{}, std::string("Lumivista - new copy")}));
    EXPECT_FALSE(registry.ValueExists(kViewerKey, "ApplicationTitle"));
}

// Two rules are at work. A quantity outside its range goes to the nearest limit: a ReverseDelay of
// 900000 becomes 60000 and a ScrollIncrement of -3 becomes 1. A choice that does not exist falls
// back to its default: a TitleFontSize of 7 becomes 1.
TEST(ViewerSettingsStore, BadStoredValuesKeepTheirDefaultOrAreClamped) {
    Registry registry;
    ASSERT_TRUE(registry.WriteString(kViewerKey, "ScrollTimer", "fast"));         // another type
    ASSERT_TRUE(registry.WriteInteger(kViewerKey, "ReverseDelay", 900000));      // above: clamped
    ASSERT_TRUE(registry.WriteInteger(kViewerKey, "ScrollIncrement", -3));       // below: clamped
    ASSERT_TRUE(registry.WriteInteger(kViewerKey, "DefaultImageWidth", 5));
    ASSERT_TRUE(registry.WriteInteger(kViewerKey, "GlobalTimerValue", 0));
    ASSERT_TRUE(registry.WriteInteger(kViewerKey, "LogoRatio", 400));
    ASSERT_TRUE(registry.WriteInteger(kViewerKey, "ExifZoomLevel", 40));
    ASSERT_TRUE(registry.WriteInteger(kViewerKey, "Language", 9));               // unknown language: English
    ASSERT_TRUE(registry.WriteInteger(kViewerKey, "HelpLanguage", -1));
    ASSERT_TRUE(registry.WriteInteger(kViewerKey, "TitleFontSize", 7));          // unknown choice: default
    ASSERT_TRUE(registry.WriteInteger(kViewerKey, "MapEnabled", 12));
    ASSERT_TRUE(registry.WriteInteger(kViewerKey, "AutoReverse", 3));
    // Above the highest port number. It is not clamped, as the nearest valid port would be a wrong
    // one; it reads as 0, the default.
    ASSERT_TRUE(registry.WriteInteger(kViewerKey, "ProxyPort", 70000));
    ASSERT_TRUE(registry.WriteInteger(kViewerKey, "TitleColor", -16777201));     // a system colour
    ASSERT_TRUE(registry.WriteInteger(kViewerKey, "StretchFilter", 9));          // unknown code: Linear
    ASSERT_TRUE(registry.WriteInteger(kViewerKey, "SplashXPosition", -250));     // positions are any number
    // A value of the wrong type counts as missing. For this name that has a second effect, seen in
    // the coordinates below.
    ASSERT_TRUE(registry.WriteBool(kViewerKey, "ImageFileName", true));
    ASSERT_TRUE(registry.WriteInteger(kViewerKey, "Latitude", 95000000));        // beyond the pole
    ASSERT_TRUE(registry.WriteInteger(kViewerKey, "Longitude", -181000000));
    // A history entry's values are checked as well: 1000000 becomes 60000, and the unknown
    // orientation becomes omAuto.
    ASSERT_TRUE(registry.WriteInteger(Sub("OldFile2"), "ScrollTimer", 1000000));
    ASSERT_TRUE(registry.WriteInteger(Sub("OldFile2"), "Orientation", 200));

    const ViewerSettings s = ReadSettings(registry);
    const std::pair<const char*, TSettingValue> expected[] = {
        {"ScrollTimer", 10},      {"ReverseDelay", 60000}, {"ScrollIncrement", 1},   {"DefaultImageWidth", 25},
        {"GlobalTimerValue", 1},  {"LogoRatio", 50},       {"ExifZoomLevel", 18},    {"Language", 0},
        {"HelpLanguage", 0},      {"TitleFontSize", 1},    {"MapEnabled", 2},        {"AutoReverse", 2},
        {"ProxyPort", 0},         {"TitleColor", 0x0000FFFF}, {"StretchFilter", 2}, {"SplashXPosition", -250},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(ValueOf(s, name), value) << name;
    // ImageFileName held a number, so this counts as a first start: the demo position stays.
    EXPECT_DOUBLE_EQ(s.PictureInfo.Latitude, 46.557768);
    EXPECT_DOUBLE_EQ(s.PictureInfo.Longitude, 7.833914);
    // OldFile2 in the store is slot 1 in memory.
    EXPECT_EQ(s.OldFiles[1].ScrollTimer, 60000);
    EXPECT_EQ(s.OldFiles[1].Orientation, omAuto);
}

TEST(ViewerSettingsStore, CoordinatesAreStoredAsMillionths) {
    ViewerSettings s;
    SetDefaultParameters(s, TestDefaultContext());
    s.PictureInfo.Latitude = 46.557768;
    // Seven decimals, one more than is kept: -122.4194158 is rounded to -122419416, where cutting
    // it off would give -122419415.
    s.PictureInfo.Longitude = -122.4194158;
    // Stays in force for the write and the read. Whole numbers carry no decimal sign, so French
    // number conventions must not change them.
    test::FrenchNumbers french;
    Registry registry;
    ASSERT_TRUE(WriteParametersToRegistry(s, registry, "Lumivista", TSettingsWrite::FullSet));
    EXPECT_EQ(registry.ReadInteger(kViewerKey, "Latitude"), 46557768);
    EXPECT_EQ(registry.ReadInteger(kViewerKey, "Longitude"), -122419416);
    const ViewerSettings read = ReadSettings(registry);
    EXPECT_DOUBLE_EQ(read.PictureInfo.Latitude, 46.557768);
    // What comes back is the rounded value and not the one that was in memory.
    EXPECT_DOUBLE_EQ(read.PictureInfo.Longitude, -122.419416);
}

TEST(ViewerSettingsStore, AKnownPictureStartsWithItsOwnInformationOnly) {
    Registry registry;
    // With a picture name in the store this is not a first start, so nothing of the demo picture's
    // information may show through.
    ASSERT_TRUE(registry.WriteString(kViewerKey, "ImageFileName", "/pictures/Alps.jpg"));
    ASSERT_TRUE(registry.WriteString(kViewerKey, "PictureDescriptionG", "Blick auf die Alpen"));
    ASSERT_TRUE(registry.WriteString(Sub("OldFile1"), "Name", "/pictures/Lake.jpg"));
    ASSERT_TRUE(registry.WriteInteger(Sub("OldFile1"), "ZoomLevel", 5));
    ViewerSettings s = ReadSettings(registry);

    EXPECT_EQ(s.ImageFileName, "/pictures/Alps.jpg");
    // The demo text must not appear under another picture. An English description that was not
    // stored is empty.
    EXPECT_EQ(s.PictureInfo.PictureDescriptionE, "");
    EXPECT_EQ(s.PictureInfo.PictureDescriptionG, "Blick auf die Alpen");
    EXPECT_FALSE(s.PictureInfo.ShowMap);
    // Cleared information does not mean zeros: the map type, the zoom level and the marker go back
    // to 1, 13 and true.
    EXPECT_EQ(s.PictureInfo.MapType, 1);
    EXPECT_EQ(s.PictureInfo.ZoomLevel, 13);
    EXPECT_TRUE(s.PictureInfo.Marker);
    // History entry 1: its stored values over the demo entry, its information cleared first.
    EXPECT_EQ(s.OldFiles[0].Name, "/pictures/Lake.jpg");
    // Not stored, so it is still the value of the demo entry, while the description, which is
    // information, was cleared.
    EXPECT_EQ(s.OldFiles[0].ScrollTimer, 2000);
    EXPECT_EQ(s.OldFiles[0].PictureInfo.PictureDescriptionE, "");
    EXPECT_EQ(s.OldFiles[0].PictureInfo.ZoomLevel, 5);

    // The German description is never written, so the next full write leaves it.
    s.PictureInfo.PictureDescriptionG = "changed in memory";
    // A full write replaces the values it knows and leaves the rest of the key alone.
    ASSERT_TRUE(WriteParametersToRegistry(s, registry, "Lumivista", TSettingsWrite::FullSet));
    EXPECT_EQ(registry.ReadString(kViewerKey, "PictureDescriptionG"), "Blick auf die Alpen");
}

TEST(ViewerSettingsStore, OldValueNamesAreReadWhenTheNewOnesAreMissing) {
    struct Case {
        // What is stored under the old name. The second setting of each pair gets the opposite
        // value, so a mix-up of the two settings would show.
        bool oldValue;
        // Empty when the new name is not in the store.
        std::optional<bool> newValue;
        bool expected;
        bool oldKept;
    };
    const Case cases[] = {
        {true, std::nullopt, true, true},  // only the old name: used and kept
        {true, false, false, false},       // both: the new one wins, the old one goes
    };
    for (const auto& c : cases) {
        // The store is emptied for each case, or the new names of one case would still be there in
        // the next.
        RemoveStore();
        Registry registry;
        ASSERT_TRUE(registry.WriteBool(kViewerKey, "NoBorder", c.oldValue));
        ASSERT_TRUE(registry.WriteBool(kViewerKey, "NoInfoIfCoordinatesZero", !c.oldValue));
        if (c.newValue) {
            ASSERT_TRUE(registry.WriteBool(kViewerKey, "NoBorders", *c.newValue));
            ASSERT_TRUE(registry.WriteBool(kViewerKey, "NoExifInfoIfCoordinatesZero", !*c.newValue));
        }
        // The read does the tidying: with both names present it takes the new value and deletes
        // the old one. With the old name alone nothing is deleted, as that would lose the user's
        // choice.
        const ViewerSettings s = ReadSettings(registry);
        EXPECT_EQ(s.NoBorders, c.expected);
        EXPECT_EQ(s.NoExifInfoIfCoordinatesZero, !c.expected);
        EXPECT_EQ(registry.ValueExists(kViewerKey, "NoBorder"), c.oldKept);
        EXPECT_EQ(registry.ValueExists(kViewerKey, "NoInfoIfCoordinatesZero"), c.oldKept);
    }
}

TEST(ViewerSettingsStore, ReadingDropsValuesTheKeyShouldNoLongerHold) {
    Registry registry;
    ASSERT_TRUE(registry.WriteInteger(kViewerKey, "Debug", 12345));  // no debug code
    ASSERT_TRUE(registry.WriteBool(kViewerKey, "DisableMainFormAllowed", true));
    // The result is not needed; what counts is what the read does to the store.
    ReadSettings(registry);
    EXPECT_FALSE(registry.ValueExists(kViewerKey, "Debug"));
    EXPECT_FALSE(registry.ValueExists(kViewerKey, "DisableMainFormAllowed"));
}

TEST(ViewerSettingsStore, TheProxyPasswordIsNeverStoredInTheClear) {
    const std::string password = "s3cret-Passw0rd";
    ViewerSettings s;
    SetDefaultParameters(s, TestDefaultContext());
    s.ProxyPassword = password;
    Registry registry;
    // The password belongs to the show subset, so this smaller write is enough to store it.
    ASSERT_TRUE(WriteParametersToRegistry(s, registry, "Lumivista", TSettingsWrite::ShowSubset));
    EXPECT_EQ(registry.ValueType(kViewerKey, "ProxyPassword"), RegistryValueType::Binary);
    const auto stored = registry.ReadBinary(kViewerKey, "ProxyPassword");
    ASSERT_TRUE(stored);
    // std::search gives the end of the range when the text is not found.
    EXPECT_EQ(std::search(stored->begin(), stored->end(), password.begin(), password.end()), stored->end());
    // The whole store is searched, not just the value, since a copy in clear text could also
    // remain elsewhere in the file or in its log.
    EXPECT_EQ(StoreBytes().find(password), std::string::npos);
    // It has to be readable again; bytes that merely hide the password would pass the checks
    // above.
    EXPECT_EQ(ReadSettings(registry).ProxyPassword, password);

    s.ProxyPassword.clear();
    ASSERT_TRUE(WriteParametersToRegistry(s, registry, "Lumivista", TSettingsWrite::ShowSubset));
    // An empty password is stored as an empty binary value. A missing value would be an empty
    // optional and would not compare equal, and the old password would remain if nothing were
    // written.
    EXPECT_EQ(registry.ReadBinary(kViewerKey, "ProxyPassword"), std::vector<std::uint8_t>());
    EXPECT_EQ(ReadSettings(registry).ProxyPassword, "");
}

TEST(ViewerSettingsStore, APasswordFoundInTheClearIsStoredProtectedAtOnce) {
    Registry registry;
    ASSERT_TRUE(registry.WriteString(kViewerKey, "ProxyPassword", "old-clear-text"));
    // This read returns the clear text and at the same time replaces it in the store.
    EXPECT_EQ(ReadSettings(registry).ProxyPassword, "old-clear-text");
    EXPECT_EQ(registry.ValueType(kViewerKey, "ProxyPassword"), RegistryValueType::Binary);
    // The second read goes through the protected form and must give the same password.
    EXPECT_EQ(ReadSettings(registry).ProxyPassword, "old-clear-text");
}

TEST(ViewerSettingsStore, AProtectedPasswordThatCannotBeDecryptedIsEmpty) {
    Registry registry;
    // Bytes of the right type that no password was protected into. The read must give an empty
    // password and not pass them on as text.
    ASSERT_TRUE(registry.WriteBinary(kViewerKey, "ProxyPassword", {1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(ReadSettings(registry).ProxyPassword, "");
}

TEST(ViewerSettingsStore, FrequencyValueNamesFollowTheModes) {
    // The name is built from width, height and colour depth. Stored rates are found by it, so a
    // changed name would lose them.
    EXPECT_EQ(FrequencyValueName(gm320x240_8), "Frequency320x240_8bits");
    EXPECT_EQ(FrequencyValueName(gm1024x768_32), "Frequency1024x768_32bits");
    EXPECT_EQ(FrequencyValueName(gm2048x1536_32), "Frequency2048x1536_32bits");

    ViewerSettings s;
    SetDefaultParameters(s, TestDefaultContext());
    // The table is indexed by mode. Only this entry differs from its default, so its name and its
    // place are both checked.
    s.RefreshRateTable[gm1280x1024_24] = 75;
    Registry registry;
    ASSERT_TRUE(WriteParametersToRegistry(s, registry, "Lumivista", TSettingsWrite::FullSet));
    EXPECT_EQ(registry.ReadInteger(kViewerKey, "Frequency1280x1024_24bits"), 75);
    EXPECT_EQ(ReadSettings(registry).RefreshRateTable[gm1280x1024_24], 75);
}

TEST(ViewerSettingsStore, StoredFoldersKeepTheirPlaceholder) {
    ViewerSettings s;
    SetDefaultParameters(s, TestDefaultContext());
    s.OldPath[0] = (test::DocumentsDir() / "Trips" / "Alps").string();
    Registry registry;
    ASSERT_TRUE(WriteParametersToRegistry(s, registry, "Lumivista", TSettingsWrite::FullSet));
    // The documents folder at the start of a path is replaced by the placeholder, so the stored
    // path still fits when that folder moves. OldPath[0] in memory is OldPath1 in the store.
    EXPECT_EQ(registry.ReadString(kViewerKey, "OldPath1"), "<PersonalFolder>/Trips/Alps");
    // The read also knows this second placeholder and turns backslashes into slashes:
    // <Documents>\Old\Windows becomes Old/Windows below the documents folder.
    ASSERT_TRUE(registry.WriteString(kViewerKey, "OldPath2", "<Documents>\\Old\\Windows"));
    ASSERT_TRUE(registry.WriteString(kViewerKey, "ImageFileName", "<PersonalFolder>\\Pano\\Alps.jpg"));
    const ViewerSettings read = ReadSettings(registry);
    EXPECT_EQ(read.OldPath[0], s.OldPath[0]);
    EXPECT_EQ(read.OldPath[1], (test::DocumentsDir() / "Old" / "Windows").string());
    EXPECT_EQ(read.ImageFileName, (test::DocumentsDir() / "Pano" / "Alps.jpg").string());
}

TEST(ViewerSettingsReset, DeletesTheWholeKeyTreesOfTheSuite) {
    Registry registry;
    // Values below the viewer's key, so a deletion has to take the keys beneath it along.
    ASSERT_TRUE(registry.WriteInteger(Sub("OldFile4"), "ScrollTimer", 5));
    ASSERT_TRUE(registry.WriteInteger(Sub("Version"), "Major", 1));
    const std::string saver = "Software\\Corvane\\LumivistaScreenSaver";
    // A damaged count must not drive the deletion.
    ASSERT_TRUE(registry.WriteInteger(saver, "NumberOfImagesInList", 2000000000));
    // The image keys have a gap between 1 and 7, so a deletion that counts up from 1 and stops at
    // the first missing key would leave one behind.
    ASSERT_TRUE(registry.WriteString(saver + "\\Image7", "ImageFileName", "/x.jpg"));
    ASSERT_TRUE(registry.WriteString(saver + "\\Image1", "ImageFileName", "/y.jpg"));
    ASSERT_TRUE(registry.WriteInteger("Software\\Corvane\\LmvInfo", "Debug", 0));
    // A key beside those of the suite, which has to survive.
    ASSERT_TRUE(registry.WriteInteger("Software\\Corvane\\Other", "Kept", 1));

    // The last argument is the debug mode; with false the keys are really deleted.
    const TResetResult result = ClearParametersFromRegistry(registry, "Lumivista", false);
    EXPECT_TRUE(result.deleted);
    EXPECT_TRUE(result.wouldClear.empty());
    // Names are listed one level below Corvane, so the viewer's key, the screen saver's and
    // LmvInfo must all be gone as a whole.
    EXPECT_EQ(Lower(registry.SubKeyNames("Software\\Corvane")), (std::set<std::string>{"other"}));
}

TEST(ViewerSettingsReset, UnderAnotherNameTheUpdaterKeyStays) {
    Registry registry;
    ASSERT_TRUE(registry.WriteInteger("Software\\Corvane\\Panorama", "ScrollTimer", 5));
    ASSERT_TRUE(registry.WriteInteger("Software\\Corvane\\PanoramaScreenSaver", "Language", 1));
    ASSERT_TRUE(registry.WriteInteger("Software\\Corvane\\LmvInfo", "Debug", 0));
    // The viewer's key and the screen saver's follow the name given. LmvInfo goes only with the
    // shipped name, as a copy under another name shares it with the shipped one.
    EXPECT_TRUE(ClearParametersFromRegistry(registry, "Panorama", false).deleted);
    EXPECT_EQ(Lower(registry.SubKeyNames("Software\\Corvane")), (std::set<std::string>{"lmvinfo"}));
}

TEST(ViewerSettingsReset, InDebugModeNothingIsDeletedAndTheProgramsAreListed) {
    Registry registry;
    ASSERT_TRUE(registry.WriteInteger(kViewerKey, "ScrollTimer", 5));
    // In debug mode the call only tells which programs' settings it would clear, and reports that
    // nothing was deleted.
    const TResetResult shipped = ClearParametersFromRegistry(registry, "Lumivista", true);
    EXPECT_FALSE(shipped.deleted);
    EXPECT_EQ(shipped.wouldClear, (std::vector<std::string>{"Lumivista", "Lumivista.scr", "LmvInfo"}));
    // Under another name the updater is missing from the list, in line with the deletion, which
    // leaves its key alone.
    EXPECT_EQ(ClearParametersFromRegistry(registry, "Panorama", true).wouldClear,
              (std::vector<std::string>{"Panorama", "Panorama.scr"}));
    EXPECT_EQ(registry.ReadInteger(kViewerKey, "ScrollTimer"), 5);
}

TEST(ViewerSettingsStartUp, VanishedFilesAreForgotten) {
    const auto folder = test::TestFolder();
    // Makes the file and returns its path, so a name in the list below exists on disk only where
    // this is used.
    const auto present = [&](const char* name) {
        test::WriteBytes(folder / name, "x");
        return (folder / name).string();
    };
    ViewerSettings s;
    SetDefaultParameters(s, TestDefaultContext());
    s.CurrentImageListFilename = (folder / "gone.lmq").string();
    s.LogoFilename = present("logo.jpg");
    // Slots 0, 3 and 5 name files that exist, 1 and 2 name files that do not, and slot 4 is free.
    const std::string names[] = {present("1.jpg"), (folder / "2.jpg").string(), (folder / "3.jpg").string(),
                                 present("4.jpg"), "", present("6.jpg")};
    for (std::size_t n = 0; n < std::size(names); ++n) s.OldFiles[n].Name = names[n];
    // Marks the entry of 4.jpg, to show that an entry moves as a whole and not just by its name.
    s.OldFiles[3].ScrollTimer = 444;
    // The remaining slots are filled with missing files, so the removal has to work up to the end
    // of the array and several times in a row.
    for (std::size_t n = std::size(names); n < s.OldFiles.size(); ++n) s.OldFiles[n].Name = "/missing/x.jpg";

    ForgetVanishedFiles(s);
    EXPECT_EQ(s.CurrentImageListFilename, "");
    EXPECT_EQ(s.LogoFilename, (folder / "logo.jpg").string());
    EXPECT_EQ(s.OldFiles[0].Name, names[0]);
    EXPECT_EQ(s.OldFiles[1].Name, names[3]);  // entries 2 and 3 dropped, entry 4 moved up twice
    EXPECT_EQ(s.OldFiles[1].ScrollTimer, 444);
    // A free slot is not a vanished file: it stays and moves up from 4 to 2, and 6.jpg behind it
    // moves from 5 to 3.
    EXPECT_EQ(s.OldFiles[2].Name, "");
    EXPECT_EQ(s.OldFiles[3].Name, names[5]);
    for (std::size_t n = 4; n < s.OldFiles.size(); ++n) EXPECT_EQ(s.OldFiles[n].Name, "") << n;
}

}  // namespace
}  // namespace lmv
