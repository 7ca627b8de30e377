/*
 * Drives the settings store through its interface against real SQLite files: typed values in a
 * tree of keys addressed by backslash paths, then listings, groups of writes, bulk writes and the
 * making of the file itself. A Registry built without a path uses the store named by the
 * environment, so two of them in one test are two connections to the same file. Many tests write
 * through one and read through another, which shows that a result reached the file and not just
 * the writer. Key names such as K recur from test to test with different contents, so a test
 * counts on starting from an empty store.
 */
#include "platform/Registry.h"

#include "platform/SqliteConnection.h"

#include <chrono>
#include <climits>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <thread>
#include <variant>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TestEnvironment.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The mask drops the set-user, set-group and sticky bits, so comparisons see the nine read, write
// and execute bits alone.
fs::perms PermissionsOf(const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; }

// Writes one value per case, closes the store, then reads each back through a new Registry with
// both its content and its type checked.
TEST(Registry, ValuesKeepTheirTypeAndContentAcrossReopening) {
    using Value = std::variant<std::int32_t, std::string, Bytes>;
    // The cases sit at the edges: both ends of the 32-bit range, multi-byte UTF-8, and empty
    // contents that must come back as present values and not as missing ones. WithNul passes its
    // length, 3, because a string built from the bare literal would stop at the NUL and hold just
    // "a".
    const std::vector<std::pair<std::string, Value>> cases = {
        {"Zero", 0},
        {"Minimum", INT32_MIN},
        {"Maximum", INT32_MAX},
        {"Colour", 0x00FFFF},
        {"Empty", std::string()},
        {"Accents", std::string("Diaporama de paysages suisses \xC3\xA9\xE2\x82\xAC")},
        {"WithNul", std::string("a\0b", 3)},
        {"NoBytes", Bytes{}},
        {"Bytes", Bytes{0, 1, 0xFF, 0, 0x80}},
    };
    {
        // The inner scope closes this Registry before the reading starts, so nothing it holds in
        // memory can answer for the file.
        Registry registry;
        for (const auto& [name, value] : cases) {
            // The name is captured through an initialiser because C++17 does not let a lambda
            // capture a structured binding directly.
            const bool written = std::visit(
                [&, &name = name](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    // The variant's three types match one branch each, so an instantiation keeps a
                    // single return and calls the write that fits its type.
                    if constexpr (std::is_same_v<T, std::int32_t>) return registry.WriteInteger("Test", name, v);
                    if constexpr (std::is_same_v<T, std::string>) return registry.WriteString("Test", name, v);
                    if constexpr (std::is_same_v<T, Bytes>) return registry.WriteBinary("Test", name, v);
                },
                value);
            ASSERT_TRUE(written) << name;
        }
    }
    Registry reopened;
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name);
        if (const auto* integer = std::get_if<std::int32_t>(&value)) {
            // The read gives an optional, and an empty one is unequal to any plain value: a lost
            // "Zero" fails here instead of passing as 0.
            EXPECT_EQ(reopened.ReadInteger("Test", name), *integer);
            EXPECT_EQ(reopened.ValueType("Test", name), RegistryValueType::Integer);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            EXPECT_EQ(reopened.ReadString("Test", name), *text);
            EXPECT_EQ(reopened.ValueType("Test", name), RegistryValueType::String);
        } else {
            EXPECT_EQ(reopened.ReadBinary("Test", name), std::get<Bytes>(value));
            EXPECT_EQ(reopened.ValueType("Test", name), RegistryValueType::Binary);
        }
    }
}

// There is no boolean type in the store: true is written as 1 and false as 0, and a 7 written as
// an integer still reads as true.
TEST(Registry, BooleansAreIntegersAndAnyNonZeroIsTrue) {
    Registry registry;
    ASSERT_TRUE(registry.WriteBool("K", "On", true));
    ASSERT_TRUE(registry.WriteBool("K", "Off", false));
    ASSERT_TRUE(registry.WriteInteger("K", "Seven", 7));
    EXPECT_EQ(registry.ReadInteger("K", "On"), 1);
    EXPECT_EQ(registry.ReadInteger("K", "Off"), 0);
    EXPECT_EQ(registry.ReadBool("K", "On"), true);
    EXPECT_EQ(registry.ReadBool("K", "Off"), false);
    EXPECT_EQ(registry.ReadBool("K", "Seven"), true);
}

// Reads do not convert: the text "5" is not readable as the integer 5. V goes from integer to text
// to bytes under one name, and after each write the former type must be gone, so a write replaces
// the type together with the content.
TEST(Registry, ReadingAnotherTypeGivesNothingAndRewritingChangesTheType) {
    Registry registry;
    ASSERT_TRUE(registry.WriteInteger("K", "V", 5));
    EXPECT_FALSE(registry.ReadString("K", "V"));
    EXPECT_FALSE(registry.ReadBinary("K", "V"));
    ASSERT_TRUE(registry.WriteString("K", "V", "5"));
    EXPECT_FALSE(registry.ReadInteger("K", "V"));
    EXPECT_FALSE(registry.ReadBool("K", "V"));
    EXPECT_EQ(registry.ReadString("K", "V"), "5");
    ASSERT_TRUE(registry.WriteBinary("K", "V", {5}));
    EXPECT_FALSE(registry.ReadString("K", "V"));
    EXPECT_EQ(registry.ValueType("K", "V"), RegistryValueType::Binary);
}

// Three spellings of one path meet here: with a leading backslash, with a trailing one, and with a
// doubled one in the middle. They must lead to one key, so the second write overwrites 10 with 20
// instead of adding a value.
TEST(Registry, KeyAndValueNamesIgnoreCaseAndKeepTheCaseTheyWereCreatedWith) {
    Registry registry;
    ASSERT_TRUE(registry.WriteInteger("\\Software\\Corvane\\Lumivista", "ScrollTimer", 10));
    ASSERT_TRUE(registry.WriteInteger("SOFTWARE\\corvane\\LUMIVISTA\\", "SCROLLTIMER", 20));
    ASSERT_TRUE(registry.WriteString("software\\\\CORVANE\\lumivista\\OldFile1", "Name", "a.jpg"));

    EXPECT_EQ(registry.ReadInteger("Software\\Corvane\\Lumivista", "scrolltimer"), 20);
    // The name keeps the spelling of the first write, although the second one used capitals.
    EXPECT_EQ(registry.ValueNames("software\\corvane\\lumivista"), std::vector<std::string>{"ScrollTimer"});
    // A lone backslash names the root, whose sub-keys are the top-level keys.
    EXPECT_EQ(registry.SubKeyNames("\\"), std::vector<std::string>{"Software"});
    EXPECT_EQ(registry.SubKeyNames("Software"), std::vector<std::string>{"Corvane"});
    // ProductKey has to give the same key as the paths spelled out above, or OldFile1 would not be
    // listed.
    EXPECT_EQ(registry.SubKeyNames(ProductKey("Lumivista")), std::vector<std::string>{"OldFile1"});
    EXPECT_TRUE(registry.KeyExists("\\SOFTWARE\\CORVANE\\LUMIVISTA\\OLDFILE1"));
}

TEST(Registry, ListingsAreSortedWithoutRegardToCase) {
    Registry registry;
    for (const char* name : {"b", "A", "C", "a2"}) {
        ASSERT_TRUE(registry.CreateKey(std::string("Root\\") + name));
        ASSERT_TRUE(registry.WriteInteger("Root", name, 1));
    }
    // Plain byte order would put capitals first and give A, C, a2, b.
    const std::vector<std::string> expected = {"A", "a2", "b", "C"};
    EXPECT_EQ(registry.SubKeyNames("Root"), expected);
    EXPECT_EQ(registry.ValueNames("Root"), expected);
    // A missing key and a key without values both give an empty list; KeyExists is what tells them
    // apart.
    EXPECT_TRUE(registry.SubKeyNames("Missing").empty());
    EXPECT_TRUE(registry.ValueNames("Root\\A").empty());
}

// A store that does not exist yet counts as readable and empty, not as damaged. Deletions are
// tried too: they find nothing to delete and must not make the file on the way.
TEST(Registry, ReadingAMissingStoreCreatesNoFile) {
    const auto path = test::TestFolder() / "new" / "store.sqlite3";
    Registry registry(path.string());
    EXPECT_TRUE(registry.IsReadable());
    EXPECT_FALSE(registry.KeyExists("Software"));
    EXPECT_FALSE(registry.ReadInteger("Software", "X"));
    EXPECT_FALSE(registry.ValueType("Software", "X"));
    EXPECT_TRUE(registry.SubKeyNames("").empty());
    EXPECT_FALSE(registry.DeleteValue("Software", "X"));
    EXPECT_FALSE(registry.DeleteKey("Software"));
    // The check is on the parent folder, which is stricter than checking the file: even the folder
    // "new" must not appear.
    EXPECT_FALSE(fs::exists(path.parent_path()));
}

// Looks below an existing key at several depths, then checks that neither the lookups nor the
// listing left a key behind under A.
TEST(Registry, ReadingNeverCreatesKeys) {
    Registry registry;
    ASSERT_TRUE(registry.WriteInteger("A", "X", 1));
    EXPECT_FALSE(registry.ReadInteger("A\\B\\C", "X"));
    EXPECT_FALSE(registry.ValueExists("A\\B", "X"));
    EXPECT_TRUE(registry.SubKeyNames("A\\B").empty());
    EXPECT_FALSE(registry.KeyExists("A\\B"));
    EXPECT_TRUE(registry.SubKeyNames("A").empty());
}

// The reader is used before there is a file, so it must not settle on the store being absent:
// after the other Registry's first write it has to find the file, and after the second it has to
// see 2 and not a remembered 1.
TEST(Registry, WriteSeesValuesWrittenByAnotherRegistryOnTheSameFile) {
    Registry reader;
    EXPECT_FALSE(reader.ReadInteger("K", "V"));  // before the file exists
    Registry writer;
    ASSERT_TRUE(writer.WriteInteger("K", "V", 1));
    EXPECT_EQ(reader.ReadInteger("K", "V"), 1);
    ASSERT_TRUE(writer.WriteInteger("K", "V", 2));
    EXPECT_EQ(reader.ReadInteger("K", "V"), 2);
}

TEST(Registry, AHeldStoreFoldsItsLogBackOnlyAtTheEnd) {
    const std::string path = (test::TestFolder() / "held.sqlite3").string();
    { ASSERT_TRUE(Registry(path).WriteInteger("Test", "Before", 1)); }
    // The last connection to close folds the log back into the file.
    EXPECT_FALSE(fs::exists(path + "-wal"));
    // From here a connection stays open in this process, so the temporary Registry below is not
    // the last to close and its log stays beside the file. Without this line the log would be gone
    // again, as it was above.
    HoldStoreOpen(path);
    { ASSERT_TRUE(Registry(path).WriteInteger("Test", "After", 2)); }
    EXPECT_TRUE(fs::exists(path + "-wal"));
    // Before was folded into the main file earlier, while After was written with the log kept, so
    // a reader has to combine the two.
    const Registry reader(path);
    EXPECT_EQ(reader.ReadInteger("Test", "Before"), 1);
    EXPECT_EQ(reader.ReadInteger("Test", "After"), 2);
}

// A long list written in one go leaves its log as large as itself: the next
// write takes the log back to a few megabytes, even while the store is held.
TEST(Registry, TheLogOfALongWriteShrinksWithTheNextWrite) {
    const std::string path = (test::TestFolder() / "long.sqlite3").string();
    { ASSERT_TRUE(Registry(path).WriteInteger("Test", "Before", 1)); }
    // The hold keeps the closing of a connection from removing the log, so a smaller log at the
    // end is the work of the next write.
    HoldStoreOpen(path);
    Registry registry(path);
    std::vector<RegistryKeyValues> pictures;
    // 20000 sub-keys with ten integers and one string each make 220000 values, enough to push the
    // log past the limit checked below.
    for (int i = 1; i <= 20000; ++i) {
        std::vector<RegistryValue> values;
        for (const char* name : {"AddMirror", "AutoReverse", "Orientation", "AutoScroll", "ImageNumber", "ReverseDelay",
                                 "ScrollTimer", "StretchFilter", "AspectRatioNumerator", "AspectRatioDenominator"})
            values.push_back(RegistryValue::Integer(name, i));
        values.push_back(RegistryValue::String("Filename", "/pictures/Panorama" + std::to_string(i) + ".jpg"));
        pictures.push_back({"Image" + std::to_string(i), std::move(values)});
    }
    ASSERT_TRUE(registry.ReplaceSubKeys("Saver", pictures));
    // 4 shifted left by 20 bits is 4194304 bytes, or 4 MiB.
    constexpr std::uintmax_t kKeptLog = 4u << 20;
    // Guards the test itself: if the long write left a small log, the check after the next write
    // would pass without showing anything.
    ASSERT_GT(fs::file_size(path + "-wal"), kKeptLog) << "the write did not fill the log";
    ASSERT_TRUE(registry.WriteInteger("Test", "After", 2));
    // The size of the file is what counts. SQLite by default reuses a log from its start once it
    // is folded back, and leaves the file as long as it was.
    EXPECT_LE(fs::file_size(path + "-wal"), kKeptLog);
    // Shrinking the log must not cost data: the last picture is still found through a separate
    // connection.
    EXPECT_EQ(Registry(path).ReadString("Saver\\Image20000", "Filename"), "/pictures/Panorama20000.jpg");
}

// DoomedNot begins with the same letters as Doomed, so a deletion that compared paths as bare text
// prefixes would take it too. The tree has to be matched by whole key names, and without regard to
// case.
TEST(Registry, DeleteKeyRemovesTheWholeTreeAndNothingElse) {
    Registry registry;
    ASSERT_TRUE(registry.WriteInteger("Top", "Kept", 1));
    ASSERT_TRUE(registry.WriteInteger("Top\\Doomed", "A", 1));
    ASSERT_TRUE(registry.WriteString("Top\\Doomed\\Deeper\\Deepest", "B", "x"));
    ASSERT_TRUE(registry.WriteInteger("Top\\DoomedNot", "C", 1));

    EXPECT_TRUE(registry.DeleteKey("top\\DOOMED"));
    EXPECT_FALSE(registry.KeyExists("Top\\Doomed"));
    EXPECT_FALSE(registry.KeyExists("Top\\Doomed\\Deeper\\Deepest"));
    EXPECT_FALSE(registry.ReadString("Top\\Doomed\\Deeper\\Deepest", "B"));
    EXPECT_EQ(registry.ReadInteger("Top", "Kept"), 1);
    EXPECT_EQ(registry.ReadInteger("Top\\DoomedNot", "C"), 1);
    EXPECT_EQ(registry.SubKeyNames("Top"), std::vector<std::string>{"DoomedNot"});

    // The key is gone, so a second deletion reports false. The empty path and the lone backslash
    // both name the root, which is refused, and Top is still there afterwards.
    EXPECT_FALSE(registry.DeleteKey("Top\\Doomed"));
    EXPECT_FALSE(registry.DeleteKey(""));
    EXPECT_FALSE(registry.DeleteKey("\\"));
    EXPECT_TRUE(registry.KeyExists("Top"));

    // A key made again after its deletion starts empty.
    ASSERT_TRUE(registry.CreateKey("Top\\Doomed"));
    EXPECT_TRUE(registry.ValueNames("Top\\Doomed").empty());
    EXPECT_TRUE(registry.SubKeyNames("Top\\Doomed").empty());
}

// The result tells whether a value was there: true the first time, false the second. The key stays
// even when its last value goes.
TEST(Registry, DeleteValueReportsWhetherSomethingWasDeleted) {
    Registry registry;
    ASSERT_TRUE(registry.WriteInteger("K", "V", 1));
    EXPECT_TRUE(registry.DeleteValue("k", "v"));
    EXPECT_FALSE(registry.ValueExists("K", "V"));
    EXPECT_FALSE(registry.DeleteValue("K", "V"));
    EXPECT_TRUE(registry.KeyExists("K"));
}

TEST(Registry, TransactionCommitsAllOrNothing) {
    Registry registry;
    {
        // The group belongs to this Registry, and the plain write calls on it take part without
        // being told. The inner scope ends the group before the checks that follow.
        Registry::Transaction group(registry);
        ASSERT_TRUE(registry.WriteInteger("K", "A", 1));
        ASSERT_TRUE(registry.WriteInteger("K", "B", 2));
        EXPECT_EQ(registry.ReadInteger("K", "A"), 1);  // visible inside the group
        // The temporary Registry is a connection of its own, so it sees the last committed state,
        // in which A does not exist.
        EXPECT_FALSE(Registry().ReadInteger("K", "A"));  // and to nobody else yet
        EXPECT_TRUE(group.Commit());
    }
    EXPECT_EQ(Registry().ReadInteger("K", "B"), 2);
    {
        // This group ends without Commit, so its destructor takes back both the write and the
        // deletion: A is 1 again and not 10, and B is back with its key.
        Registry::Transaction abandoned(registry);
        ASSERT_TRUE(registry.WriteInteger("K", "A", 10));
        ASSERT_TRUE(registry.DeleteKey("K"));
    }
    EXPECT_EQ(registry.ReadInteger("K", "A"), 1);
    EXPECT_EQ(registry.ReadInteger("K", "B"), 2);
}

TEST(Registry, NestedTransactionsCommitIntoTheOuterOneOrRollBackAlone) {
    Registry registry;
    {
        Registry::Transaction outer(registry);
        ASSERT_TRUE(registry.WriteInteger("K", "Outer", 1));
        {
            // Committing a nested group only hands its writes to the outer one; they reach the
            // file when the outer group commits.
            Registry::Transaction kept(registry);
            ASSERT_TRUE(registry.WriteInteger("K", "Kept", 2));
            EXPECT_TRUE(kept.Commit());
        }
        {
            // Left without Commit, this group undoes its own write and leaves Outer and Kept in
            // place.
            Registry::Transaction dropped(registry);
            ASSERT_TRUE(registry.WriteInteger("K", "Dropped", 3));
        }
        // Kept was committed in its group, but another connection must not see it while the outer
        // group is open.
        EXPECT_FALSE(Registry().ValueExists("K", "Kept"));
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(registry.ValueNames("K"), (std::vector<std::string>{"Kept", "Outer"}));
    // The Registry is usable for single writes again afterwards.
    EXPECT_TRUE(registry.WriteInteger("K", "After", 4));
    EXPECT_EQ(Registry().ReadInteger("K", "After"), 4);
}

// A group remembers the keys it found or made; a key that goes away inside
// the group, deleted or rolled back with a nested group, is made again by
// the next write instead of receiving values under a key that no longer exists.
TEST(Registry, AKeyGoneInsideAGroupIsMadeAgainByTheNextWrite) {
    // The first two ways remove Top\Gone; the third leaves it and instead makes Top\New in a
    // nested group that is rolled back. A failed ASSERT inside one of these functions returns from
    // that function alone, and the test goes on.
    const std::vector<std::pair<const char*, std::function<void(Registry&)>>> ways = {
        {"deleted", [](Registry& r) { ASSERT_TRUE(r.DeleteKey("Top\\Gone")); }},
        {"deleted as a sub-key", [](Registry& r) {
             ASSERT_TRUE(r.DeleteSubKeys("Top", [](const std::string& name) { return name == "Gone"; }));
         }},
        {"rolled back", [](Registry& r) {
             Registry::Transaction dropped(r);
             ASSERT_TRUE(r.WriteInteger("Top\\New", "V", 1));
         }},
    };
    for (const auto& [how, removeKey] : ways) {
        SCOPED_TRACE(how);
        Registry registry;
        {
            Registry::Transaction group(registry);
            ASSERT_TRUE(registry.WriteInteger("Top\\Gone", "Before", 1));
            removeKey(registry);
            // Both keys are written after each way, so whichever one vanished is covered by the
            // same two lines.
            ASSERT_TRUE(registry.WriteInteger("Top\\Gone", "After", 2));
            ASSERT_TRUE(registry.WriteInteger("Top\\New", "After", 3));
            ASSERT_TRUE(group.Commit());
        }
        // The check goes through another connection because the writer could still remember the
        // vanished key and answer from that.
        Registry fresh;
        EXPECT_EQ(fresh.ReadInteger("Top\\Gone", "After"), 2);
        EXPECT_EQ(fresh.ReadInteger("Top\\New", "After"), 3);
        // Listing the names shows more than reading After does: V, from the group that was rolled
        // back, must not return with the key.
        EXPECT_EQ(fresh.ValueNames("top\\new"), std::vector<std::string>{"After"});
    }
}

TEST(Registry, ReadValuesGivesEveryValueOfAKeyWithItsType) {
    Registry registry;
    ASSERT_TRUE(registry.WriteInteger("K\\Sub", "Number", -7));
    ASSERT_TRUE(registry.WriteString("K\\Sub", "Text", "abc"));
    ASSERT_TRUE(registry.WriteBinary("K\\Sub", "Bytes", Bytes{1, 2}));
    ASSERT_TRUE(registry.WriteInteger("K", "Parent", 1));
    // The values of K\Sub alone are expected: Parent belongs to the key above and must not be
    // among them.
    std::vector<RegistryValue> values = Registry().ReadValues("k\\SUB");
    // ReadValues is not relied on for an order, so the test sorts by name to get fixed positions:
    // Bytes, Number, Text.
    std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].name, "Bytes");
    EXPECT_EQ(values[0].type, RegistryValueType::Binary);
    EXPECT_EQ(values[0].binary, (Bytes{1, 2}));
    EXPECT_EQ(values[1].name, "Number");
    EXPECT_EQ(values[1].type, RegistryValueType::Integer);
    EXPECT_EQ(values[1].integer, -7);
    EXPECT_EQ(values[2].name, "Text");
    EXPECT_EQ(values[2].type, RegistryValueType::String);
    EXPECT_EQ(values[2].text, "abc");
    EXPECT_TRUE(Registry().ReadValues("Missing").empty());
}

// The list has 70 integers, one string and one binary value, 72 entries in all. "value7" names the
// same value as "Value7", which leaves 71, and being later in the list its text replaces the
// integer 7.
TEST(Registry, ManyValuesOfAKeyAreWrittenAtOnceAndTheLastOfANameCounts) {
    Registry registry;
    std::vector<RegistryValue> values;
    for (int i = 0; i < 70; ++i) values.push_back(RegistryValue::Integer("Value" + std::to_string(i), i));
    values.push_back(RegistryValue::String("value7", "seven"));
    values.push_back(RegistryValue::Binary("Bytes", {0, 1, 2}));
    ASSERT_TRUE(registry.WriteValues("K\\Sub", values));
    EXPECT_EQ(registry.ValueNames("K\\Sub").size(), 71u);
    EXPECT_EQ(registry.ReadInteger("K\\Sub", "Value69"), 69);
    EXPECT_EQ(registry.ReadString("K\\Sub", "Value7"), "seven");
    EXPECT_EQ(registry.ReadBinary("K\\Sub", "Bytes"), (Bytes{0, 1, 2}));
    // An empty list succeeds and still makes the key.
    EXPECT_TRUE(registry.WriteValues("Empty", {}));
    EXPECT_TRUE(registry.KeyExists("Empty"));
}

// ReplaceSubKeys empties the sub-keys it is given and fills them anew; siblings that are not in
// the list, such as Other, stay as they were.
TEST(Registry, ReplacedSubKeysHoldExactlyTheirNewValuesAndNoSubKeys) {
    Registry registry;
    ASSERT_TRUE(registry.WriteInteger("Root\\K", "Gone", 1));
    ASSERT_TRUE(registry.WriteInteger("Root\\K", "Kept", 2));
    ASSERT_TRUE(registry.WriteString("Root\\K\\Child\\Grandchild", "V", "x"));
    ASSERT_TRUE(registry.WriteInteger("Root\\Other", "Kept", 3));
    ASSERT_TRUE(registry.ReplaceSubKeys(
        "Root", {{"k", {RegistryValue::String("KEPT", "now a text"), RegistryValue::Bool("New", true)}},
                 {"Made", {RegistryValue::Integer("V", 4)}},
                 {"MADE", {RegistryValue::Integer("V", 5)}}}));
    // "k" found the existing K, and "KEPT" comes back spelled Kept as before although its type
    // changed. Gone, which was not in the new list, has been dropped.
    EXPECT_EQ(registry.ValueNames("Root\\K"), (std::vector<std::string>{"Kept", "New"}));
    EXPECT_EQ(registry.ReadString("Root\\K", "Kept"), "now a text");
    EXPECT_TRUE(registry.SubKeyNames("Root\\K").empty());
    EXPECT_FALSE(registry.KeyExists("Root\\K\\Child\\Grandchild"));
    EXPECT_EQ(registry.ReadInteger("Root\\Made", "V"), 5) << "the last of a name counts";
    EXPECT_EQ(registry.ReadInteger("Root\\Other", "Kept"), 3);
    // A sub-key name must be one plain name, so an empty one and one with a backslash are refused.
    // The valid "Fine" stands before the bad name in the list, and still not even the parent key
    // may remain.
    for (const std::string name : {"", "Deeper\\Key"}) {
        EXPECT_FALSE(registry.ReplaceSubKeys("Fresh", {{"Fine", {}}, {name, {RegistryValue::Integer("V", 6)}}})) << name;
        EXPECT_FALSE(registry.KeyExists("Fresh")) << "nothing is written";
    }

    // More sub-keys than one statement names, half of them there already.
    std::vector<RegistryKeyValues> many;
    // The 75 even numbers exist beforehand with a value Old, so replaced and newly made sub-keys
    // alternate through the list.
    for (int i = 1; i <= 150; ++i) {
        if (i % 2 == 0) {
            ASSERT_TRUE(registry.WriteInteger("Long\\Item" + std::to_string(i), "Old", i));
        }
        many.push_back({"Item" + std::to_string(i), {RegistryValue::Integer("N", i)}});
    }
    ASSERT_TRUE(registry.ReplaceSubKeys("Long", many));
    EXPECT_EQ(registry.SubKeyNames("Long").size(), 150u);
    // Samples both ends of the list and the neighbours 64 and 65, one of which existed before and
    // one of which did not.
    for (const int i : {1, 64, 65, 150}) {
        EXPECT_EQ(registry.ReadInteger("Long\\Item" + std::to_string(i), "N"), i) << i;
        // N must be the sole value: for 64 and 150 this shows that Old was removed.
        EXPECT_EQ(registry.ValueNames("Long\\Item" + std::to_string(i)), std::vector<std::string>{"N"}) << i;
    }
}

// Three things are kept apart: a sub-key without values is still visited, values deeper down are
// not counted for c, and the parent's own value is no sub-key.
TEST(Registry, EachSubKeyIsVisitedWithAllItsValuesInNameOrder) {
    Registry registry;
    ASSERT_TRUE(registry.WriteValues("Root\\b", {RegistryValue::Integer("N", 2), RegistryValue::String("S", "two")}));
    ASSERT_TRUE(registry.CreateKey("Root\\A"));
    ASSERT_TRUE(registry.WriteBinary("Root\\c", "Bytes", {9}));
    ASSERT_TRUE(registry.WriteInteger("Root\\c\\Deeper", "Hidden", 1));
    ASSERT_TRUE(registry.WriteInteger("Root", "Own", 1));
    std::vector<std::string> seen;
    registry.ForEachSubKey("root", [&](const RegistryKeyValues& subKey) {
        seen.push_back(subKey.name + ":" + std::to_string(subKey.values.size()));
        if (subKey.name == "b") {
            // Find ignores case and gives a null pointer for a missing name, as the last check of
            // this block shows. The others dereference its result at once, so a lost value would
            // crash the test here instead of failing it.
            EXPECT_EQ(subKey.Find("n")->AsInteger(), 2);
            EXPECT_EQ(subKey.Find("S")->AsString(), "two");
            // A value asked for as another type gives nothing, as the reads of Registry do.
            EXPECT_FALSE(subKey.Find("S")->AsInteger());
            EXPECT_EQ(subKey.Find("Missing"), nullptr);
        }
        if (subKey.name == "c") {
            EXPECT_EQ(subKey.Find("Bytes")->AsBinary(), Bytes{9});
        }
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"A:0", "b:2", "c:1"}));
    registry.ForEachSubKey("Missing", [&](const RegistryKeyValues&) { ADD_FAILURE() << "a missing key has none"; });
}

// The picked sub-keys hold no values themselves, just a key Deep below, so the test shows that
// whole trees go. The function picks 149 of 150 by name; Item1 under another parent must survive.
TEST(Registry, DeleteSubKeysDeletesThePickedTreesAndNothingElse) {
    Registry registry;
    for (int i = 1; i <= 150; ++i) ASSERT_TRUE(registry.WriteInteger("Root\\Item" + std::to_string(i) + "\\Deep", "V", i));
    ASSERT_TRUE(registry.WriteInteger("Root", "Own", 1));
    ASSERT_TRUE(registry.WriteInteger("Elsewhere\\Item1", "V", 1));
    ASSERT_TRUE(registry.DeleteSubKeys("Root", [](const std::string& name) { return name != "Item150"; }));
    EXPECT_EQ(registry.SubKeyNames("Root"), std::vector<std::string>{"Item150"});
    EXPECT_EQ(registry.ReadInteger("Root\\Item150\\Deep", "V"), 150);
    EXPECT_FALSE(registry.KeyExists("Root\\Item7\\Deep"));
    EXPECT_EQ(registry.ReadInteger("Root", "Own"), 1);
    EXPECT_EQ(registry.ReadInteger("Elsewhere\\Item1", "V"), 1);
    // Unlike DeleteKey, this succeeds when the parent is missing: there is nothing to pick from.
    EXPECT_TRUE(registry.DeleteSubKeys("Missing", [](const std::string&) { return true; }));
}

// Two processes that create a fresh store at the same moment: the second
// switches the store's journal mode while the first is inside its first
// write, and SQLite answers that at once with "busy".
TEST(Registry, AFreshStoreIsMadeWhileAnotherCreatorHoldsIt) {
    const std::string path = (test::TestFolder() / "fresh.sqlite3").string();
    SqliteConnection other;
    ASSERT_TRUE(other.Open(path, SqliteConnection::Mode::ReadWriteCreate, 0));
    // BEGIN IMMEDIATE takes the write lock at once, and the open transaction keeps it until the
    // thread below commits.
    ASSERT_TRUE(other.Execute("BEGIN IMMEDIATE; CREATE TABLE first_write(x)"));
    // The other creator commits as a real one does: a commit that meets our
    // reading of the file waits for it (a busy commit stays open and is retried).
    bool committed = false;
    // From here until the join, the other connection is used by this thread alone.
    std::thread creator([&other, &committed] {
        // The pause gives the main thread time to run into the lock, so that its write has to wait
        // and try again.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        committed = other.ExecuteWaitingForLocks("COMMIT", 20000);
    });
    Registry registry(path);
    // The result is kept and checked after the join: a failed ASSERT here would leave the test
    // while the thread is still joinable, and destroying such a thread ends the program.
    const bool written = registry.WriteInteger("Software\\Corvane\\Lumivista", "Language", 1);
    // The join also makes it valid to read committed, a plain bool set by the other thread.
    creator.join();
    EXPECT_TRUE(committed);
    EXPECT_TRUE(written);
    EXPECT_EQ(Registry(path).ReadInteger("Software\\Corvane\\Lumivista", "Language"), 1);
}

// Two levels of folders are missing, and the first write has to make both. The upper one is
// checked as well, since making a path in one go can give restricted permissions to the last
// folder alone.
TEST(Registry, FirstWriteMakesAPrivateFileInPrivateFolders) {
    const auto folder = test::TestFolder() / "fresh" / "deeper";
    const auto path = folder / "store.sqlite3";
    Registry registry(path.string());
    ASSERT_TRUE(registry.WriteInteger("K", "V", 1));
    EXPECT_EQ(PermissionsOf(path), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(PermissionsOf(folder), fs::perms::owner_all);
    EXPECT_EQ(PermissionsOf(folder.parent_path()), fs::perms::owner_all);
}

// While LMV_REGISTRY is set, it decides the path, both for DefaultStorePath and for a Registry
// built without one. Once it is unset, the path falls back to Corvane/registry.sqlite3 in the
// configuration folder, which lies inside the test folder here.
TEST(Registry, StorePathComesFromTheEnvironment) {
    EXPECT_EQ(Registry::DefaultStorePath(), test::RegistryFile().string());
    EXPECT_EQ(Registry().StorePath(), test::RegistryFile().string());
    ::unsetenv("LMV_REGISTRY");
    EXPECT_EQ(Registry::DefaultStorePath(), (test::TestFolder() / "config" / "Corvane" / "registry.sqlite3").string());
}

}  // namespace
}  // namespace lmv
