// Finding the screen saver, the show's switch, and ending only the right copy.
#include <filesystem>
#include <fstream>

#include <QProcess>
#include <gtest/gtest.h>

#include "ChildProgram.h"
#include "Fixtures.h"
#include "RecordingScreenSaverControl.h"
#include "TestEnvironment.h"
#include "platform/Processes.h"
#include "platform/Registry.h"
#include "platform/ScreenSaverControl.h"
#include "platform/SpecialFolders.h"
#include "platform/XScreenSaverSettings.h"
#include "shared/RunningFlags.h"
#include "viewer/saverlink/ScreenSaverEntry.h"
#include "viewer/saverlink/ScreenSaverIntegration.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

// Checks how the viewer picks, finds, registers and ends the screen saver program. The first tests
// give plain values to functions that only decide. The next ones put small files into the test's
// system folders and hand the path from LocateScreenSaver or the file itself on to the activation
// and the desktop entry. The last ones use real processes and the running flag, where a process is
// judged by the path of its executable. The tests share file names such as Lumivista.scr, so each
// needs to begin with empty folders.
TEST(ScreenSaverShowSwitch, FollowsOrderLoopAndSound) {
    struct Case {
        int random;
        bool loop;
        bool sound;
        const char* expected;
    };
    for (const Case& c : {Case{0, true, true, "/SLM"}, Case{0, false, false, "/SV"}, Case{1, false, false, "/SR"},
                          Case{1, true, true, "/SRM"}, Case{2, false, false, "/SQ"}, Case{2, true, true, "/SQM"}})
        EXPECT_EQ(ScreenSaverShowSwitch(c.random, c.loop, c.sound), c.expected) << c.random << c.loop << c.sound;
}

TEST(ShowPlaysSound, OnlyWithADeviceAndWhenTheViewerIsNotPlayingItsOwnGlobalSound) {
    // The arguments are, in order: a device is there, the viewer closes for the show, its global
    // sound is on, and that sound is enabled. The show is silent when the last two hold while the
    // viewer stays open, and without a device whatever the rest says.
    EXPECT_TRUE(ShowPlaysSound(true, false, false, false)) << "global sound off";
    EXPECT_TRUE(ShowPlaysSound(true, false, true, false)) << "global sound not enabled";
    EXPECT_FALSE(ShowPlaysSound(true, false, true, true)) << "the viewer's own global sound plays on";
    EXPECT_TRUE(ShowPlaysSound(true, true, true, true)) << "the viewer closes: the screen saver plays";
    EXPECT_FALSE(ShowPlaysSound(false, true, false, false)) << "no device";
}

TEST(ScreenSaverRunOver, EndsWithTheChildOrWithTheFlagSeenAndGone) {
    // The arguments are: the child runs, its flag is set now, and the flag has been seen before.
    // The third is needed because a running child without a flag may be starting or finishing;
    // only a flag seen earlier tells the two apart.
    EXPECT_TRUE(ScreenSaverRunOver(false, true, true)) << "killed: its flag may linger no longer than the child";
    EXPECT_TRUE(ScreenSaverRunOver(false, false, false)) << "ended before setting its flag";
    EXPECT_FALSE(ScreenSaverRunOver(true, false, false)) << "still starting";
    EXPECT_FALSE(ScreenSaverRunOver(true, true, true)) << "running";
    EXPECT_TRUE(ScreenSaverRunOver(true, false, true)) << "its window closed, the process on its way out";
}

// Enough for a search that looks for a file: the folders are made as needed, and the content does
// not matter.
void Touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

TEST(LocateScreenSaver, TakesTheViewerFolderOnlyWithTheMarkerAndTheFileThere) {
    const fs::path system = SystemFolder() / "Lumivista.scr";
    const fs::path windows = WindowsFolder() / "Lumivista.scr";
    // Nothing found gives an empty string. From here files are added in rising order of
    // precedence, and the earlier ones stay: the Windows folder, then the system folder, then
    // SysWOW64, which beats both.
    EXPECT_EQ(LocateScreenSaver("Lumivista"), "");
    Touch(windows);
    // The result has its symbolic links resolved, so the expected path has to be made canonical
    // too.
    EXPECT_EQ(LocateScreenSaver("Lumivista"), fs::canonical(windows).string());
    Touch(system);
    EXPECT_EQ(LocateScreenSaver("Lumivista"), fs::canonical(system).string()) << "the system folder comes first";
    Touch(WindowsFolder() / "SysWOW64" / "Lumivista.scr");
    EXPECT_EQ(LocateScreenSaver("Lumivista"), fs::canonical(WindowsFolder() / "SysWOW64" / "Lumivista.scr").string());

    // The marker, but no screen saver beside the test program: the system folders as usual.
    Registry().WriteInteger(ProductKey("Other"), "UseScreensaverInViewerFolder", kScreenSaverInViewerFolderMarker);
    // Another name keeps the files made above out of this search; the marker counts for the
    // product it is stored under.
    Touch(SystemFolder() / "Other.scr");
    EXPECT_EQ(LocateScreenSaver("Other"), fs::canonical(SystemFolder() / "Other.scr").string());
}

TEST(ActivateScreenSaver, ChoosesItInXScreenSaversListWhenThereIsOneAndSwitchesTheSystemScreenSaverOn) {
    ScopedRecordingScreenSaverControl control;
    Touch(SystemFolder() / "Lumivista.scr");
    const std::string found = LocateScreenSaver("Lumivista");
    const fs::path settings = XScreenSaverSettingsFile();
    // Without a settings file there is no list to choose from, and the activation does not create
    // one.
    EXPECT_EQ(ActivateScreenSaver(found).choice, TSystemScreenSaverChoice::NoneToChoose);
    EXPECT_FALSE(fs::exists(settings));
    EXPECT_EQ(control.Calls(), std::vector<bool>{true}) << "on, whatever the choice";

    // One program in a list continued over lines, with mode random. The screen saver is added
    // behind it: maze has index 0 and the new one index 1, hence "selected: 1", and the mode
    // becomes "one" so that the selection counts.
    WriteBytes(settings, "mode:\t\trandom\nprograms:\t\\\n\t\tmaze --root\t\\n\\\n\n");
    EXPECT_EQ(ActivateScreenSaver(found).choice, TSystemScreenSaverChoice::Chosen);
    const std::string text = ReadBytes(settings);
    const std::vector<TXScreenSaverProgram> programs = XScreenSaverPrograms(text);
    ASSERT_EQ(programs.size(), 2u);
    // Compares the program alone and leaves out any arguments that follow it in the command.
    EXPECT_EQ(ShellFirstWord(programs[1].command), found);
    EXPECT_NE(text.find("selected:\t\t1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("mode:\t\tone\n"), std::string::npos) << text;
}

// MATE's screen saver runs only programs of its programs folder: the entry
// names the screen saver's link there when an administrator made one.
TEST(ScreenSaverEntry, NamesTheLinkInTheProgramsFolderOnlyWhenItIsTheSameFile) {
    const XdgFolders folders = XdgFolders::FromEnvironment();
    const fs::path programs = TestFolder() / "hacks";
    const fs::path saver = SystemFolder() / "Lumivista.scr";
    Touch(saver);
    Touch(TestFolder() / "other.scr");
    fs::create_directories(programs);
    // Installs the entry anew at each call, so the Exec line read back reflects the links as they
    // are at that moment. An empty result from the installation means no error.
    const auto exec = [&] {
        EXPECT_EQ(InstallScreenSaverEntry(folders, "Lumivista", saver.string(), programs), std::nullopt);
        return DesktopFileValue(ReadBytes(ScreenSaverEntryPath(folders, "Lumivista")), "Desktop Entry", "Exec");
    };
    EXPECT_EQ(exec(), DesktopExecQuote(saver.string()) + " /s") << "no link";
    // The right name with the wrong target: the name alone must not be enough, or the entry would
    // start another program.
    fs::create_symlink(TestFolder() / "other.scr", programs / "Lumivista.scr");
    EXPECT_EQ(exec(), DesktopExecQuote(saver.string()) + " /s") << "a link to another program";
    // Creating a link throws when the name is taken, so the old one goes first.
    fs::remove(programs / "Lumivista.scr");
    fs::create_symlink(saver, programs / "Lumivista.scr");
    EXPECT_EQ(exec(), DesktopExecQuote((programs / "Lumivista.scr").string()) + " /s");
}

// A process of the user's started from an executable of its own.
struct Sleeper {
    // The argument is sleep's 30 seconds, longer than the waits of the test together, so the
    // process does not end by itself in the middle. Waiting for the start makes the process id
    // valid.
    explicit Sleeper(const fs::path& executable) {
        process.start(QString::fromStdString(executable.string()), {QStringLiteral("30")});
        EXPECT_TRUE(process.waitForStarted(5000));
    }
    // Runs when a check has failed as well, so no sleeper outlives its test; a process already
    // ended does no harm here.
    ~Sleeper() {
        process.kill();
        process.waitForFinished(5000);
    }
    QProcess process;
};

// Copies of one program under different paths: equal content, but different executables to whoever
// compares paths. Copying throws if the name exists, so a name serves once per test.
fs::path CopyOfSleep(const std::string& name) {
    const fs::path copy = TestFolder() / name;
    fs::copy_file("/bin/sleep", copy);
    fs::permissions(copy, fs::perms::owner_all);
    return copy;
}

TEST(EndOwnProcess, EndsOnlyAProcessRunningTheExactExecutable) {
    const fs::path mine = CopyOfSleep("Lumivista.scr");
    const fs::path other = CopyOfSleep("Other.scr");
    Sleeper sleeper(mine);
    const std::int64_t pid = sleeper.process.processId();
    // Shows first that the id and path match; otherwise the refusals below would prove nothing.
    ASSERT_TRUE(IsOwnProcessOf(pid, mine.string()));
    EXPECT_FALSE(IsOwnProcessOf(pid, other.string())) << "same program, another file";
    // True means that no such process runs any more, not that one was ended, so the sleeper's
    // state is checked separately.
    EXPECT_TRUE(EndOwnProcess(pid, other.string(), 200)) << "not that program: nothing to end";
    EXPECT_EQ(sleeper.process.state(), QProcess::Running) << "a process of another executable was ended";

    EXPECT_TRUE(EndOwnProcess(pid, mine.string(), 3000));
    // The sleeper is this test's own child, so QProcess has to collect it before the id is asked
    // about again.
    EXPECT_TRUE(sleeper.process.waitForFinished(5000));
    EXPECT_FALSE(IsOwnProcessOf(pid, mine.string()));
}

TEST(EndScreenSaverConfiguration, EndsTheHolderOfTheFlagOnlyWhenItIsTheLocatedScreenSaver) {
    Touch(SystemFolder() / "Lumivista.scr");
    const std::string located = LocateScreenSaver("Lumivista");
    // The viewer's own import holds the flag: this process is no screen saver.
    auto hold = TrySetRunningFlag("Lumivista", TRunningFlag::ParametersMode);
    ASSERT_TRUE(hold);
    // The flag names its holder by process id, here the test itself. A match on the flag alone
    // would end the test program.
    EXPECT_EQ(RunningFlagHolder("Lumivista", TRunningFlag::ParametersMode), std::int64_t(::getpid()));
    EXPECT_FALSE(EndScreenSaverConfiguration("Lumivista", located)) << "the holder is not the screen saver";
    // Releases the flag. With no holder left there is nothing to end, and that counts as success.
    hold.reset();
    EXPECT_EQ(RunningFlagHolder("Lumivista", TRunningFlag::ParametersMode), std::nullopt);
    EXPECT_TRUE(EndScreenSaverConfiguration("Lumivista", located)) << "no configuration runs";
}

}  // namespace
}  // namespace lmv::test
