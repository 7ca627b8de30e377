// lmvreg run as people and scripts run it, on the test's own store.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BuildFolders.h"
#include "Fixtures.h"
#include "TestEnvironment.h"
#include "platform/Registry.h"
#include "platform/TextFiles.h"

namespace lmv {
namespace {

const std::filesystem::path kTool = test::BuildFolder() / "bin" / "lmvreg";

// The -1 stays when the tool did not start, crashed or timed out, so it cannot be mistaken for one
// of the tool's own statuses 0 to 3.
struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Returns without waiting for the program, which lets a test have many of them running together.
// The caller owns the process and passes it to Finish for the result.
std::unique_ptr<QProcess> Start(const std::vector<std::string>& arguments, const QProcessEnvironment& environment) {
    auto process = std::make_unique<QProcess>();
    QStringList list;
    for (const auto& argument : arguments) list << QString::fromStdString(argument);
    process->setProgram(QString::fromStdString(kTool.string()));
    process->setArguments(list);
    process->setProcessEnvironment(environment);
    process->start();
    return process;
}

Result Finish(QProcess& process) {
    Result result;
    // On a timeout or crash the output is dropped and the default Result goes back.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) return result;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput().toStdString();
    result.err = process.readAllStandardError().toStdString();
    return result;
}

// The test's environment: its LMV_REGISTRY names the test's store.
Result RunTool(const std::vector<std::string>& arguments,
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    // The temporary unique_ptr lives until the full expression ends, so the process outlasts the
    // wait inside Finish.
    return Finish(*Start(arguments, environment));
}

TEST(Lmvreg, SetThenGetPrintsTheValueAlone) {
    const std::string key = "Software\\Corvane\\Lumivista";
    struct Case {
        std::vector<std::string> set;
        std::string name;
        std::string printed;
    };
    // Numbers are stored as signed 32-bit values, so 0xFFFFFFFF comes back as -1 while 0x0000FFFF
    // is 65535. The option --string works before or after the arguments, and behind "--" the same
    // word is plain data.
    const std::vector<Case> cases = {
        {{"set", key, "ScrollTimer", "40"}, "ScrollTimer", "40\n"},
        {{"set", key, "XPosition", "-12"}, "XPosition", "-12\n"},
        {{"set", key, "TitleColor", "0x0000FFFF"}, "TitleColor", "65535\n"},
        {{"set", key, "Marker", "0xFFFFFFFF"}, "Marker", "-1\n"},
        {{"set", "--string", key, "ImageFileName", "/home/u/a b.jpg"}, "ImageFileName", "/home/u/a b.jpg\n"},
        {{"set", key, "UserCode", "12", "--string"}, "UserCode", "12\n"},
        {{"set", "--string", "--", key, "Odd", "--string"}, "Odd", "--string\n"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(RunTool(c.set).exitCode, 0) << c.name;
        const auto result = RunTool({"get", key, c.name});
        EXPECT_EQ(result.exitCode, 0) << c.name;
        EXPECT_EQ(result.out, c.printed) << c.name;
    }
    // The values went in typed, as the programs read them.
    Registry registry;
    // Read through the library as well, because printed text alone cannot tell the integer 12 from
    // the string "12".
    EXPECT_EQ(registry.ReadInteger(ProductKey("Lumivista"), "ScrollTimer"), 40);
    EXPECT_EQ(registry.ReadString(ProductKey("Lumivista"), "UserCode"), "12");
    // An integer read of a string value yields nothing; it does not convert "12".
    EXPECT_FALSE(registry.ReadInteger(ProductKey("Lumivista"), "UserCode"));
}

TEST(Lmvreg, BinaryValuesArePrintedAsHex) {
    ASSERT_TRUE(Registry().WriteBinary("K", "ProxyPassword", {0x00, 0x1F, 0xA0, 0xFF}));
    // Asked for in lower case although stored in mixed case: keys and names are matched without
    // regard to case. Each byte prints as two digits, so 0x00 and 0x1F keep their leading zeros.
    EXPECT_EQ(RunTool({"get", "k", "proxypassword"}).out, "001fa0ff\n");
}

TEST(Lmvreg, BadCommandsAndMissingValuesFailWithTheirOwnStatus) {
    // With K and V present, a failing line below fails for the one thing wrong in it and not
    // because the store is empty.
    ASSERT_TRUE(Registry().WriteInteger("K", "V", 1));
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
    };
    // Status 1 means the command was understood but its key or value is missing; 2 means the
    // command itself is bad. 4294967296 is 2 to the 32nd, one more than 32 bits can hold, and
    // "12abc" must not be taken as 12.
    const std::vector<Case> cases = {
        {{"get", "K", "Missing"}, 1},
        {{"get", "Missing", "V"}, 1},
        {{"delete", "K", "Missing"}, 1},
        {{"delete", "Missing"}, 1},
        {{"dump", "Missing"}, 1},
        {{"set", "K", "V", "12abc"}, 2},
        {{"set", "K", "V", "4294967296"}, 2},
        {{"set", "K", "V", ""}, 2},
        {{"set", "K", "V"}, 2},
        {{"get", "K"}, 2},
        {{"get", "--string", "K", "V"}, 2},
        {{"frobnicate"}, 2},
        {{}, 2},
    };
    for (const auto& c : cases) {
        const auto result = RunTool(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << testing::PrintToString(c.arguments);
        // Nothing on standard output, so a script that captures it cannot take an error message
        // for a value.
        EXPECT_EQ(result.out, "") << testing::PrintToString(c.arguments);
        EXPECT_NE(result.err, "") << testing::PrintToString(c.arguments);
    }
    EXPECT_EQ(Registry().ReadInteger("K", "V"), 1);  // the refused sets changed nothing
    EXPECT_EQ(RunTool({"--help"}).exitCode, 0);
}

TEST(Lmvreg, DeleteRemovesAValueOrAWholeKeyTree) {
    Registry registry;
    ASSERT_TRUE(registry.WriteInteger("Top", "A", 1));
    ASSERT_TRUE(registry.WriteInteger("Top", "B", 2));
    ASSERT_TRUE(registry.WriteInteger("Top\\Sub\\Deeper", "C", 3));
    // With a value name the key stays and loses that value alone; the name is matched without
    // regard to case.
    EXPECT_EQ(RunTool({"delete", "Top", "a"}).exitCode, 0);
    EXPECT_EQ(registry.ValueNames("Top"), std::vector<std::string>{"B"});
    // Without a value name the key goes with everything beneath it. The leading backslash and the
    // other case must still find Top\Sub, and Top itself keeps B.
    EXPECT_EQ(RunTool({"delete", "\\TOP\\sub"}).exitCode, 0);
    EXPECT_FALSE(registry.KeyExists("Top\\Sub\\Deeper"));
    EXPECT_EQ(registry.ReadInteger("Top", "B"), 2);
}

TEST(Lmvreg, DumpShowsTheTreeWithTypedValues) {
    Registry registry;
    // Written out of order on purpose: Language goes in before ImageFileName, and Name before
    // Blob, while the dump has to list them by name.
    ASSERT_TRUE(registry.WriteInteger("Software\\Corvane\\Lumivista", "Language", 1));
    ASSERT_TRUE(registry.WriteString("Software\\Corvane\\Lumivista", "ImageFileName", "a.jpg"));
    ASSERT_TRUE(registry.WriteString("Software\\Corvane\\Lumivista\\OldFile1", "Name", "two\nlines"));
    ASSERT_TRUE(registry.WriteBinary("Software\\Corvane\\Lumivista\\OldFile1", "Blob", {0xAB}));
    ASSERT_TRUE(registry.CreateKey("Software\\Corvane\\LmvInfo"));

    // A line break inside a string is printed as backslash and n, so each value keeps to one line.
    // An empty line closes each key.
    const std::string viewer =
        "[Software\\Corvane\\Lumivista]\n"
        "ImageFileName = a.jpg (string)\n"
        "Language = 1 (integer)\n"
        "\n"
        "[Software\\Corvane\\Lumivista\\OldFile1]\n"
        "Blob = ab (binary)\n"
        "Name = two\\nlines (string)\n"
        "\n";
    // The leading backslash is accepted but does not appear in the printed key names.
    const auto one = RunTool({"dump", "\\Software\\Corvane\\Lumivista"});
    EXPECT_EQ(one.exitCode, 0);
    EXPECT_EQ(one.out, viewer);

    const auto all = RunTool({"dump"});
    EXPECT_EQ(all.exitCode, 0);
    // The parents Software and Software\Corvane hold no values and were not written by name, yet
    // each gets its heading. LmvInfo comes before the viewer's key by name although it was created
    // last.
    EXPECT_EQ(all.out, "[Software]\n\n[Software\\Corvane]\n\n[Software\\Corvane\\LmvInfo]\n\n" + viewer);
}

TEST(Lmvreg, UsesTheStoreNamedByTheEnvironmentAndCreatesNothingToRead) {
    // Neither the file nor its folder exists yet, which lets the check below see whether a read
    // creates even the folder.
    const auto other = test::TestFolder() / "elsewhere" / "other.sqlite3";
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LMV_REGISTRY", QString::fromStdString(other.string()));

    // A missing store reads as an empty one: a value is not found, with status 1, while dumping
    // nothing succeeds.
    EXPECT_EQ(RunTool({"get", "K", "V"}, environment).exitCode, 1);
    EXPECT_EQ(RunTool({"dump"}, environment).exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(other.parent_path()));

    // The first write has to create the folder along with the store.
    ASSERT_EQ(RunTool({"set", "K", "V", "7"}, environment).exitCode, 0);
    EXPECT_EQ(Registry(other.string()).ReadInteger("K", "V"), 7);
    // The test's usual store is still absent, so the variable replaced it for these runs and no
    // command touched both.
    EXPECT_FALSE(std::filesystem::exists(test::RegistryFile()));
}

// Text in the store's place, and a store that opens but whose pages past
// its schema are damaged.
TEST(Lmvreg, CorruptStoreIsReportedAndLeftAlone) {
    const std::vector<std::function<void()>> stores = {
        [] { ASSERT_TRUE(WriteFileAtomically(test::RegistryFile(), std::string(4096, 'x'))); },
        [] {
            // Builds a working store first; each temporary Registry closes before the next one
            // opens, and the last before the damage is done.
            for (int n = 1; n <= 20; ++n) ASSERT_TRUE(Registry().WriteInteger("K\\Sub" + std::to_string(n), "V", n));
            test::DamageStoreAfterItsSchema(test::RegistryFile());
        }};
    for (std::size_t kind = 0; kind < stores.size(); ++kind) {
        // Clears away the previous kind. Otherwise the second entry would try to write its keys
        // into a file full of text.
        std::filesystem::remove(test::RegistryFile());
        stores[kind]();
        // Taken before the first command and compared after the last, so a repair or a rewrite by
        // one of the five shows.
        const std::string bytes = test::ReadBytes(test::RegistryFile());
        for (const auto& arguments : std::vector<std::vector<std::string>>{
                 {"get", "K\\Sub1", "V"}, {"set", "K", "V", "1"}, {"delete", "K"}, {"dump"}, {"dump", "K"}}) {
            const auto result = RunTool(arguments);
            // A status of its own: K\Sub1 did hold V in the second kind, so answering 1 for
            // "missing" would mislead.
            EXPECT_EQ(result.exitCode, 3) << kind << ' ' << arguments[0];
            EXPECT_NE(result.err.find(test::RegistryFile().string()), std::string::npos) << result.err;
        }
        EXPECT_EQ(ReadWholeFile(test::RegistryFile()), bytes) << kind;
    }
}

TEST(Lmvreg, ManyAtOnceLoseNothing) {
    constexpr int kProcesses = 24;
    std::vector<std::unique_ptr<QProcess>> running;
    // All are started before the first is waited for, so their writes compete. Odd numbers share
    // one key and even ones have a subkey each: 5 writes V5 = 15 into Shared, 4 writes V4 = 12
    // into Shared\Sub4.
    for (int i = 0; i < kProcesses; ++i)
        running.push_back(Start({"set", i % 2 ? "Shared" : "Shared\\Sub" + std::to_string(i), "V" + std::to_string(i),
                                 std::to_string(i * 3)},
                                QProcessEnvironment::systemEnvironment()));
    // A process that meets a locked store has to wait and still succeed; giving up shows here as a
    // status other than 0.
    for (auto& process : running) EXPECT_EQ(Finish(*process).exitCode, 0);
    Registry registry;
    for (int i = 0; i < kProcesses; ++i)
        EXPECT_EQ(registry.ReadInteger(i % 2 ? "Shared" : "Shared\\Sub" + std::to_string(i), "V" + std::to_string(i)),
                  i * 3)
            << i;
}

}  // namespace
}  // namespace lmv
