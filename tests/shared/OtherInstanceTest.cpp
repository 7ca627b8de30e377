/*
 * Checks how a second copy of the program passes its command line to the first. On the sending
 * side BuildCommandLine quotes arguments and makes file names absolute; ReceiveCommandLine makes
 * such a text the current command line, which InstanceParamCount and InstanceParamStr read. The
 * first tests do this within one process, the later ones start a helper program under a chosen
 * name, since copies find each other by name. The current command line, the receiver and the lock
 * belong to the whole process, so what one test sets is still there for the next.
 */
#include "shared/OtherInstance.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QProcess>
#include <gtest/gtest.h>

#include "BuildFolders.h"
#include "EventPump.h"
#include "TestEnvironment.h"
#include "platform/HandOverClient.h"
#include "platform/SingleInstance.h"
#include "platform/SpecialFolders.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;
using Arguments = std::vector<std::string>;

// Every argument ParseCommandLineParam takes from text, up to the first empty one.
Arguments ParseAll(std::string_view text) {
    // ParseCommandLineParam stores one argument and returns the rest of the text. An empty
    // argument can mark the end because a pair of quotes standing alone is skipped and not
    // returned as an empty argument.
    Arguments arguments;
    for (std::string argument;;) {
        text = ParseCommandLineParam(text, argument);
        if (argument.empty()) return arguments;
        arguments.push_back(argument);
    }
}

HandOverMessage HandedOver(const std::string& line, const std::string& folder = "/home/u") {
    HandOverMessage message;
    message.commandLine = line;
    message.workingFolder = folder;
    return message;
}

struct ParseCase {
    const char* name;
    std::string text;
    Arguments expected;
};
// Lets the test framework print the case's name instead of its contents, which include a NUL and
// texts of 5000 characters.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseCommandLine : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLine, TakesTheArgumentsOneByOne) { EXPECT_EQ(ParseAll(GetParam().text), GetParam().expected); }

// Longer than the limit of 4096. Unquoted, the remaining 904 characters come back as a second
// argument; in a quoted part they are dropped and "tail" is next.
const std::string kLong(5000, 'x');

// Quotes may open and close inside an argument: a"b c"d gives "ab cd", as the blank between them
// does not separate. Two quotes within a quoted part stand for one quote, but before an argument
// they are skipped. The NUL case passes its length, 5, because a string built from the literal
// alone would stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseCommandLine,
    ::testing::Values(
        ParseCase{"TwoQuotesBeforeAnArgumentAreSkipped", "\"\" Alps.jpg", {"Alps.jpg"}},
        ParseCase{"PairsOfQuotesAndBlanksBetween", "a \"\"\"\"  \"\"b", {"a", "b"}},
        ParseCase{"QuotedPathIsOneArgument", "prog \"/my pics/Mont Blanc.jpg\" next",
                  {"prog", "/my pics/Mont Blanc.jpg", "next"}},
        ParseCase{"TextAfterTheClosingQuoteJoins", "\"/my pics/Alps\".jpg", {"/my pics/Alps.jpg"}},
        ParseCase{"QuotesInsideAnArgument", "a\"b c\"d e", {"ab cd", "e"}},
        ParseCase{"TwoQuotesInAQuotedPartStandForOne", "\"say \"\"cheese\"\"\".jpg x", {"say \"cheese\".jpg", "x"}},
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

// The folder stands for the sender's working folder; it need not exist, as the paths are joined as
// text.
TEST_P(BuildCommandLineFrom, QuotesAndMakesRelativePathsAbsolute) {
    const std::string line = BuildCommandLine(GetParam().arguments, "/home/u/pics");
    EXPECT_EQ(line, GetParam().expected);
    EXPECT_EQ(ParseAll(line), ParseAll(GetParam().expected)) << "reads back as the same arguments";
}

// The first argument is the program and is at most quoted. Command words are recognised in upper
// or lower case and stay as they are, but only before "--". That mark itself is dropped, and what
// follows is a file name: "restart" becomes /home/u/pics/restart, and so does a second "--". The
// "../" case shows that paths are not shortened.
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
        BuildCase{"FileNamesAfterTheEndOfOptions", {"prog", "--", "Alps.jpg"}, "prog /home/u/pics/Alps.jpg"},
        BuildCase{"CommandWordsAfterTheEndOfOptionsAreFileNames",
                  {"prog", "shutdown", "--", "restart", "--"},
                  "prog shutdown /home/u/pics/restart /home/u/pics/--"},
        BuildCase{"ProgramPathNeverChanged", {"my apps/Lumivista", "x"}, "\"my apps/Lumivista\" /home/u/pics/x"},
        BuildCase{"EmptyArgumentLeftOut", {"prog", "", "x"}, "prog /home/u/pics/x"},
        BuildCase{"QuotesDoubledInAQuotedArgument",
                  {"prog", "say \"cheese\".jpg", "/a\"b"},
                  "prog \"/home/u/pics/say \"\"cheese\"\".jpg\" \"/a\"\"b\""}),
    [](const auto& param) { return std::string(param.param.name); });

// Whatever a file name holds, a second viewer's command line gives the
// receiver that name back.
TEST(OtherInstance, EveryArgumentSurvivesTheHandOver) {
    const Arguments names = {"/pics/say \"cheese\".jpg", "/pics/\"", "/pics/a \"\" b.jpg", "/pics/\"quoted\"",
                             "/pics/tab\there.jpg", "/pics/plain.jpg"};
    for (const std::string& name : names) {
        // The names are absolute, so they must come back unchanged. "next" shows that the quoting
        // of the name before it ends in the right place, as a quote left open would swallow it.
        const std::string line = BuildCommandLine({"/opt/lmv/Lumivista", name, "next"}, "/home/u");
        ReceiveCommandLine(HandedOver(line));
        EXPECT_EQ(InstanceParamCount(), 2) << line;
        EXPECT_EQ(InstanceParamStr(1), name) << line;
        EXPECT_EQ(InstanceParamStr(2), "/home/u/next") << line;
    }
}

TEST(OtherInstance, TheProgramsArgumentsBecomeTheCommandLine) {
    const char* const argv[] = {"/opt/lmv/Lumivista", "Mont Blanc.jpg", "SHUTDOWN"};
    UseProgramArguments(3, argv);
    // The program itself is not counted, so two arguments give 2, and index 1 is the first of
    // them.
    EXPECT_EQ(InstanceParamCount(), 2);
    EXPECT_EQ(InstanceParamStr(1), (fs::current_path() / "Mont Blanc.jpg").string());
    EXPECT_EQ(InstanceParamStr(2), "SHUTDOWN");
}

// The toolkit would take "-style" and its value out even after "--".
TEST(OtherInstance, WhatFollowsTheEndOfOptionsIsKeptFromTheToolkitAndComesBackAsFileNames) {
    // The strings own writable characters, which an argv of char* needs, and must outlive it.
    std::string words[] = {"/opt/lmv/Lumivista", "-platform", "offscreen", "--", "-style", "Alps.jpg"};
    char* argv[] = {words[0].data(), words[1].data(), words[2].data(), words[3].data(), words[4].data(),
                    words[5].data(), nullptr};
    int argc = 6;
    const Arguments taken = TakeFileNamesAfterOptions(argc, argv);
    // The count drops from 6 to 3, which hides "--" and what follows from the toolkit. The taken
    // words keep the "--", so that the next step still knows them to be file names.
    EXPECT_EQ(argc, 3);
    EXPECT_EQ(taken, (Arguments{"--", "-style", "Alps.jpg"}));
    // A count of 1 is what remains once the toolkit has removed "-platform offscreen" for itself.
    // The taken words are added after it, and "-style" becomes a path in the current folder.
    UseProgramArguments(1, argv, taken);
    EXPECT_EQ(InstanceParamCount(), 2);
    EXPECT_EQ(InstanceParamStr(1), (fs::current_path() / "-style").string());
    EXPECT_EQ(InstanceParamStr(2), (fs::current_path() / "Alps.jpg").string());

    argc = 3;
    EXPECT_TRUE(TakeFileNamesAfterOptions(argc, argv).empty());
    EXPECT_EQ(argc, 3) << "nothing to take without a \"--\"";
}

TEST(OtherInstance, AReceivedCommandLineBecomesTheCurrentOne) {
    ReceiveCommandLine(HandedOver("/opt/lmv/Lumivista \"\" Alps.jpg SHUTDOWN", "/home/u/pics"));
    EXPECT_EQ(InstanceParamCount(), 2);
    EXPECT_EQ(InstanceParamStr(1), "/home/u/pics/Alps.jpg") << "relative to the sender's folder";
    EXPECT_EQ(InstanceParamStr(2), "SHUTDOWN");
    // An index past the last argument gives an empty string.
    EXPECT_EQ(InstanceParamStr(3), "");
    EXPECT_EQ(InstanceParamStr(0), ExecutablePath().string()) << "still the receiver's own program";

    // A single quote at the end adds no argument, so "a" is the only one. The two arguments of the
    // line before are gone.
    ReceiveCommandLine(HandedOver("prog a \""));
    EXPECT_EQ(InstanceParamCount(), 1) << "every later one replaces the last";

    // The length 18 counts the NUL and the six characters after it, so the second path really is
    // in the message and is ignored.
    ReceiveCommandLine(HandedOver(std::string("prog /a.jpg\0/b.jpg", 18)));
    EXPECT_EQ(InstanceParamCount(), 1) << "a NUL ends the text";
}

// A copy of the single-instance helper under the name given, in a folder of the test's own.
fs::path PeerCopy(const fs::path& name) {
    // The file name is what matters: the helper run as a viewer looks for a first copy under the
    // name of its own executable.
    const fs::path copy = test::TestFolder() / "bin" / name;
    fs::create_directories(copy.parent_path());
    fs::copy_file(test::BuildFolder() / "tests" / "lmv_instance_peer", copy, fs::copy_options::overwrite_existing);
    return copy;
}

// Runs this thread's events until the process ends; its exit status.
int Finish(QProcess& process) {
    // Waits by running events and not with waitForFinished, because this process can be the first
    // copy: the second one gets its answer only while events run here.
    EXPECT_TRUE(test::PumpUntil([&] { return process.state() == QProcess::NotRunning; }, 20000));
    // A process that crashed or was killed gives -1, which differs from the 0 of a successful
    // hand-over.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void StartPeer(QProcess& process, const fs::path& program, const std::map<QString, QString>& variables,
               const QStringList& arguments = {}, const fs::path& folder = test::TestFolder()) {
    // The variables are added to the inherited environment, so the helper keeps the settings that
    // the test run itself depends on.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : variables) environment.insert(name, value);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(folder.string()));
    process.start(QString::fromStdString(program.string()), arguments);
}

// The test program is the first copy; a copy of the helper under the test
// program's name is the second, started in a folder of its own. The copies
// find each other by the lock and the socket of that name alone.
TEST(OtherInstance, ASecondCopyHandsItsCommandLineToTheFirst) {
    ASSERT_FALSE(IsOtherInstanceRunning()) << "no other copy yet";
    // Filled by the receiver, which runs from this thread's events while the helper is at work.
    std::optional<HandOverMessage> received;
    const auto receive = [&](const HandOverMessage& message) {
        received = message;
        ReceiveCommandLine(message);
    };
    SetCommandLineReceiver("TfrmLumivista", receive);

    // Carries the test program's own file name, so the helper takes this process for its first
    // copy.
    const fs::path copy = PeerCopy(ExecutablePath().filename());
    const fs::path pictures = test::TestFolder() / "pics";
    fs::create_directories(pictures);
    // The second copy's exit status, once the first has run what it took.
    const auto runSecondCopy = [&](const QStringList& arguments) {
        // Cleared first, so that a message from an earlier run is not taken for the new one.
        received.reset();
        QProcess second;
        StartPeer(second, copy, {{"LMV_PEER_ROLE", "viewer"}}, arguments, pictures);
        const int status = Finish(second);
        // The second copy may exit with 0 before the message has been run here, so its arrival
        // needs a wait of its own. After a refusal there is nothing to wait for.
        if (status == 0) EXPECT_TRUE(test::PumpUntil([&] { return received.has_value(); }, 20000));
        return status;
    };

    EXPECT_EQ(runSecondCopy({"Mont Blanc.jpg"}), 0);
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(received->workingFolder, pictures.string());
    EXPECT_EQ(InstanceParamCount(), 1);
    EXPECT_EQ(InstanceParamStr(1), (pictures / "Mont Blanc.jpg").string());

    EXPECT_EQ(runSecondCopy({"shutdown"}), 0);
    // A command word arrives as it is, not joined to the sender's folder.
    EXPECT_EQ(InstanceParamStr(1), "shutdown");

    // Names that a 256-byte block cut: one of 72 Chinese characters (216 bytes),
    // and the longest path a file can have.
    std::string chinese;
    // Each character takes three bytes in UTF-8, 216 in all; with ".jpg" the name stays within the
    // 255 bytes that common file systems allow.
    for (int i = 0; i < 72; ++i) chinese += "\xE5\xB1\xB1";  // U+5C71
    std::string longest;
    while (longest.size() < 3800) longest += "/" + std::string(250, 'd');
    // Sixteen folders of 251 bytes make 4016. The last part adds a slash, 74 letters and ".jpg",
    // which is 79, so the path is 4095 bytes long: the Linux limit of 4096 without its closing
    // NUL.
    longest += "/" + std::string(4095 - longest.size() - 5, 'f') + ".jpg";
    for (const std::string& name : {(pictures / (chinese + ".jpg")).string(), longest}) {
        EXPECT_EQ(runSecondCopy({QString::fromStdString(name), QStringLiteral("next")}), 0);
        EXPECT_EQ(InstanceParamStr(1), name) << "the path arrives whole";
        EXPECT_EQ(InstanceParamStr(2), (pictures / "next").string());
    }

    // The receiver now goes by a class name that the second copy does not address, so the
    // hand-over is refused.
    SetCommandLineReceiver("TfrmOther", receive);
    EXPECT_NE(runSecondCopy({"Alps.jpg"}), 0) << "a refused command line is a failure of the second copy";
    // Leaves time for a message that arrives late, since an empty `received` right after the exit
    // would prove little.
    test::PumpFor(300);
    EXPECT_FALSE(received.has_value());
    SetCommandLineReceiver("TfrmLumivista", receive);
}

// A first copy that holds the lock but does not take hand-overs yet (it is
// starting): the second one waits for it instead of starting on its own.
TEST(OtherInstance, ASecondCopyWaitsForAFirstOneThatIsStarting) {
    // Uses a name of its own, so the two helpers deal with each other and not with the test
    // program.
    const fs::path copy = PeerCopy("lmv_starting_peer");
    QProcess first;
    StartPeer(first, copy,
              {{"LMV_PEER_ROLE", "serve"}, {"LMV_PEER_NAME", "lmv_starting_peer"}, {"LMV_PEER_CLASS", "TfrmLumivista"},
               {"LMV_PEER_LISTEN_DELAY_MS", "1500"}});
    // The helper prints "locked" once it holds the lock. Without this wait the second copy could
    // start first and find no other one.
    ASSERT_TRUE(first.waitForReadyRead(10000));
    ASSERT_EQ(first.readLine().trimmed(), "locked");

    QProcess second;
    StartPeer(second, copy, {{"LMV_PEER_ROLE", "viewer"}}, {"Alps.jpg"});
    EXPECT_EQ(Finish(second), 0) << "the second copy did not wait for the first";
    // The sender is answered once the message is taken, before the first copy has run it.
    QString output;
    EXPECT_TRUE(test::PumpUntil(
        [&] {
            // Output can arrive in pieces, so it is collected until the whole marker is there.
            output += QString::fromUtf8(first.readAll());
            return output.contains(QStringLiteral("received\tTfrmLumivista\t"));
        },
        10000))
        << output.toStdString();
    // The serving helper is stopped by force once its part is done; waiting for it lets the
    // QProcess be destroyed with no process running.
    first.kill();
    first.waitForFinished();
}

// A restarted copy waits for the copy it replaces to let the lock go, and
// takes over one that is slower than that whenever it does; a copy that
// leaves lets both go.
TEST(OtherInstance, ARestartedCopyTakesOverFromTheCopyItReplaces) {
    // The lock's name is the test program's, while the helper's file has another one;
    // LMV_PEER_NAME tells the helper which lock to hold.
    const std::string name = ExecutablePath().filename().string();
    const fs::path copy = PeerCopy("lmv_replaced_peer");
    const auto startReplaced = [&](QProcess& replaced) {
        StartPeer(replaced, copy,
                  {{"LMV_PEER_ROLE", "serve"}, {"LMV_PEER_NAME", QString::fromStdString(name)},
                   {"LMV_PEER_CLASS", "TfrmLumivista"}});
        ASSERT_TRUE(replaced.waitForReadyRead(10000));
        ASSERT_EQ(replaced.readLine().trimmed(), "locked");
    };
    // A second InstanceLock in this process finds the lock taken as well, so "held by other" can
    // mean this process. It proves that only when the helper is known to be gone.
    const auto heldHere = [&] {
        return InstanceLock(name).GetState() == InstanceLock::State::HeldByOther && HandOverServerAnswers(name);
    };

    QProcess slow;
    startReplaced(slow);
    // The helper is still running, so the call gives up after 300 ms and returns false. The
    // take-over stays pending and completes from events later.
    EXPECT_FALSE(TakeOverFromReplacedInstance(std::chrono::milliseconds(300)));
    slow.kill();
    // Must come before heldHere is asked: while the slow copy lives, its own lock and server would
    // satisfy that check.
    slow.waitForFinished();
    EXPECT_TRUE(test::PumpUntil(heldHere, 5000)) << "not taken over once the slow copy let go";

    LeaveInstance();
    EXPECT_FALSE(HandOverServerAnswers(name));
    // The probe is a temporary and ends with this statement, so the next helper can get the lock.
    EXPECT_EQ(InstanceLock(name).GetState(), InstanceLock::State::Acquired);

    QProcess ending;
    startReplaced(ending);
    // The take-over below blocks this thread, so another has to end the helper. It sends the
    // signal by process number because a QProcess should be used only from its own thread.
    std::thread end([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(pid_t(ending.processId()), SIGKILL);
    });
    // The helper ends after about 300 ms, well within the ten seconds, so the call succeeds by
    // itself.
    EXPECT_TRUE(TakeOverFromReplacedInstance(std::chrono::seconds(10)));
    // A std::thread that is still joinable when destroyed ends the program.
    end.join();
    ending.waitForFinished();
    // Checked without running events first: when the call returns true, the lock and the server
    // are already here.
    EXPECT_TRUE(heldHere());
    LeaveInstance();
}

}  // namespace
}  // namespace lmv
