#include "shared/OtherInstance.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QProcess>
#include <gtest/gtest.h>

#include "EventPump.h"
#include "TestEnvironment.h"
#include "platform/SpecialFolders.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;
using Arguments = std::vector<std::string>;

// Every argument ParseCommandLineParam takes from text, up to the first empty one.
Arguments ParseAll(std::string_view text) {
    Arguments arguments;
    for (std::string argument;;) {
        text = ParseCommandLineParam(text, argument);
        if (argument.empty()) return arguments;
        arguments.push_back(argument);
    }
}

HandOverMessage Block(const std::string& text, const std::string& folder = "/home/u") {
    HandOverMessage message;
    text.copy(message.block.data(), std::min(text.size(), kHandOverBlockSize));
    message.workingFolder = folder;
    return message;
}

struct ParseCase {
    const char* name;
    std::string text;
    Arguments expected;
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseCommandLine : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLine, TakesTheArgumentsOneByOne) { EXPECT_EQ(ParseAll(GetParam().text), GetParam().expected); }

const std::string kLong(5000, 'x');

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseCommandLine,
    ::testing::Values(
        ParseCase{"TwoQuotesBeforeAnArgumentAreSkipped", "\"\" Alps.jpg", {"Alps.jpg"}},
        ParseCase{"PairsOfQuotesAndBlanksBetween", "a \"\"\"\"  \"\"b", {"a", "b"}},
        ParseCase{"QuotedPathIsOneArgument", "prog \"/my pics/Mont Blanc.jpg\" next",
                  {"prog", "/my pics/Mont Blanc.jpg", "next"}},
        ParseCase{"TextAfterTheClosingQuoteJoins", "\"/my pics/Alps\".jpg", {"/my pics/Alps.jpg"}},
        ParseCase{"QuotesInsideAnArgument", "a\"b c\"d e", {"ab cd", "e"}},
        ParseCase{"ControlCharactersSeparate", "a\tb\r\nc", {"a", "b", "c"}},
        ParseCase{"UnclosedQuoteRunsToTheEnd", "a \"b c", {"a", "b c"}},
        ParseCase{"LoneQuoteAtTheEndEndsTheList", "a \"", {"a"}},
        ParseCase{"QuoteBeforeABlankStartsAQuotedPart", "a \" b", {"a", " b"}},
        ParseCase{"NulEndsTheText", std::string("a b\0c", 5), {"a", "b"}},
        ParseCase{"EightBitCharactersAreKept", "\xE9t\xE9.jpg", {"\xE9t\xE9.jpg"}},
        ParseCase{"LongUnquotedArgumentIsSplitAtTheLimit", kLong, {kLong.substr(0, 4096), kLong.substr(4096)}},
        ParseCase{"LongQuotedPartIsCutAtTheLimit", "\"" + kLong + "\" tail", {kLong.substr(0, 4096), "tail"}}),
    [](const auto& param) { return std::string(param.param.name); });

struct BuildCase {
    const char* name;
    Arguments arguments;
    std::string expected;
};
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

class BuildCommandLineFrom : public ::testing::TestWithParam<BuildCase> {};

TEST_P(BuildCommandLineFrom, QuotesAndMakesRelativePathsAbsolute) {
    const std::string line = BuildCommandLine(GetParam().arguments, "/home/u/pics");
    EXPECT_EQ(line, GetParam().expected);
    EXPECT_EQ(ParseAll(line), ParseAll(GetParam().expected)) << "reads back as the same arguments";
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, BuildCommandLineFrom,
    ::testing::Values(
        BuildCase{"RelativeFile", {"/opt/lmv/Lumivista", "Alps.jpg"}, "/opt/lmv/Lumivista /home/u/pics/Alps.jpg"},
        BuildCase{"RelativeWithBlank", {"prog", "Mont Blanc.jpg"}, "prog \"/home/u/pics/Mont Blanc.jpg\""},
        BuildCase{"ParentFolder", {"prog", "../Alps.jpg"}, "prog /home/u/pics/../Alps.jpg"},
        BuildCase{"AbsoluteKept", {"prog", "/srv/a b.jpg"}, "prog \"/srv/a b.jpg\""},
        BuildCase{"CommandWordsKept",
                  {"prog", "shutdown", "Restart", "SSCONFIG", "ssPreview"},
                  "prog shutdown Restart SSCONFIG ssPreview"},
        BuildCase{"ProgramPathNeverChanged", {"my apps/Lumivista", "x"}, "\"my apps/Lumivista\" /home/u/pics/x"},
        BuildCase{"EmptyArgumentLeftOut", {"prog", "", "x"}, "prog /home/u/pics/x"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(OtherInstance, AReceivedBlockBecomesTheCurrentCommandLine) {
    ReceiveCommandLine(Block("/opt/lmv/Lumivista \"\" Alps.jpg SHUTDOWN", "/home/u/pics"));
    EXPECT_EQ(InstanceParamCount(), 2);
    EXPECT_EQ(InstanceParamStr(1), "/home/u/pics/Alps.jpg") << "relative to the sender's folder";
    EXPECT_EQ(InstanceParamStr(2), "SHUTDOWN");
    EXPECT_EQ(InstanceParamStr(3), "");
    EXPECT_EQ(InstanceParamStr(0), ExecutablePath().string()) << "still the receiver's own program";

    ReceiveCommandLine(Block("prog a \""));
    EXPECT_EQ(InstanceParamCount(), 1) << "every later block replaces the last";
}

TEST(OtherInstance, AReceivedCommandLineKeepsAtMost255Characters) {
    const std::string prefix = "prog /";
    for (const std::size_t length : {std::size_t(255), std::size_t(256)}) {
        ReceiveCommandLine(Block(prefix + std::string(length - prefix.size(), 'a')));
        EXPECT_EQ(InstanceParamStr(1), "/" + std::string(255 - prefix.size(), 'a')) << length;
    }
}

// The test program is the first copy; a copy of the helper under the test
// program's name is the second, started in a folder of its own.
TEST(OtherInstance, ASecondCopyHandsItsCommandLineToTheFirst) {
    ASSERT_FALSE(IsOtherInstanceRunning()) << "no other copy yet";
    std::optional<HandOverMessage> received;
    SetCommandLineReceiver([&](const HandOverMessage& message) {
        if (message.className != "TfrmLumivista" || message.windowTitle != "Lumivista - Alps.jpg") return false;
        received = message;
        ReceiveCommandLine(message);
        return true;
    });

    const fs::path copy = test::TestFolder() / "bin" / ExecutablePath().filename();
    fs::create_directories(copy.parent_path());
    fs::copy_file(LMV_BINARY_DIR "/tests/lmv_instance_peer", copy);
    const fs::path pictures = test::TestFolder() / "pics";
    fs::create_directories(pictures);
    const auto runSecondCopy = [&](const QStringList& arguments, const QString& title) {
        QProcess second;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LMV_PEER_ROLE", "viewer");
        environment.insert("LMV_PEER_TITLE", title);
        second.setProcessEnvironment(environment);
        second.setWorkingDirectory(QString::fromStdString(pictures.string()));
        second.start(QString::fromStdString(copy.string()), arguments);
        EXPECT_TRUE(test::PumpUntil([&] { return second.state() == QProcess::NotRunning; }, 20000));
        return second.exitCode();
    };

    EXPECT_EQ(runSecondCopy({"Mont Blanc.jpg"}, "Lumivista - Alps.jpg"), 0);
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(received->workingFolder, pictures.string());
    EXPECT_EQ(InstanceParamCount(), 1);
    EXPECT_EQ(InstanceParamStr(1), (pictures / "Mont Blanc.jpg").string());

    EXPECT_EQ(runSecondCopy({"shutdown"}, "Lumivista - Alps.jpg"), 0);
    EXPECT_EQ(InstanceParamStr(1), "shutdown");

    received.reset();
    EXPECT_NE(runSecondCopy({"Alps.jpg"}, "Lumivista"), 0) << "no window with that caption took it";
    EXPECT_FALSE(received.has_value());
}

}  // namespace
}  // namespace lmv
