// xscreensaver's settings file: its list of programs read as xscreensaver
// reads it, and the choice of our program written into it without touching
// the rest, whichever way the file was left.
#include <filesystem>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "PrivateXServer.h"
#include "TestEnvironment.h"
#include "platform/ScreenSaverControl.h"
#include "platform/XScreenSaverSettings.h"

// Last: the X headers define None, Bool and Status as macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

// Shaped as xscreensaver's own settings dialog writes the file.
const std::string kUserFile =
    "# XScreenSaver Preferences File\n"
    "timeout:\t0:10:00\n"
    "lock:\t\tFalse\n"
    "mode:\t\trandom\n"
    "selected:\t2\n"
    "\n"
    "textMode:\turl\n"
    "programs:\t\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
    "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
    "-\t\t\t\tnoseguy --root\t\t\t\t    \\n\\\n"
    "  \"Old saver\"  xflame -root\t\t\t\t    \\n\\\n"
    "\n"
    "\n"
    "pointerHysteresis:  10\n";

// As the system's defaults hold it: the last entry ends the resource.
const std::string kSystemDefaults =
    "*mode:\t\t\trandom\n"
    "*programs:\t\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
    "-\t\t\t\tpyro --root\t\t\t\t    \\n\n"
    "*pointerHysteresis:\t10\n";

// The path holds no blank or other character the shell treats specially, so the tests expect it
// unquoted in the list, as kSaver + " /s". Paths that need quotes have a test of their own below.
const std::string kSaver = "/opt/lumivista/Lumivista.scr";

// Keeps only the command of each entry and drops its name and its enabled mark, so disabled
// programs are in the result too: the defaults above give both maze and pyro although pyro's line
// starts with "-".
std::vector<std::string> Commands(const std::string& text) {
    std::vector<std::string> commands;
    for (const TXScreenSaverProgram& program : XScreenSaverPrograms(text)) commands.push_back(program.command);
    return commands;
}

// The value of a one-line resource.
std::string ValueOf(const std::string& text, const std::string& key) {
    // Goes through the text line by line. On a last line without a newline, end is npos; substr
    // then takes the rest of the text, and the loop must stop there, since npos + 1 would wrap to
    // 0 and start over.
    for (std::size_t start = 0; start < text.size();) {
        const auto end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        // The key has to stand at the very start of the line and be followed by its colon, so
        // "mode" matches neither "textMode:" nor the defaults' "*mode:".
        if (line.rfind(key + ":", 0) == 0) {
            const auto value = line.find_first_not_of(" \t", key.size() + 1);
            return value == std::string::npos ? std::string() : line.substr(value);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return "<none>";
}

// Turns a refusal into the text "<refused>", so that every test can compare plain strings and a
// failure prints the whole file. A test that passes no defaults gets the system list with maze and
// pyro.
std::string Chosen(const std::string& text, const std::string& defaults = kSystemDefaults,
                   const std::string& program = kSaver) {
    return WithXScreenSaverProgramChosen(text, defaults, "Lumivista", program, "/s").value_or("<refused>");
}

TEST(XScreenSaverSettings, TheListIsReadAsXScreenSaverReadsIt) {
    const std::vector<TXScreenSaverProgram> programs = XScreenSaverPrograms(kUserFile);
    // A leading "-" disables an entry, a quoted text before the command is its name, and a prefix
    // such as "GL:" goes into neither the name nor the command. The blanks before the "\n"
    // separator are dropped.
    const std::vector<TXScreenSaverProgram> expected = {
        {true, "", "maze --root"},
        {false, "", "superquadrics --root"},
        {false, "", "noseguy --root"},
        {true, "Old saver", "xflame -root"},
    };
    EXPECT_EQ(programs, expected);
    EXPECT_EQ(Commands(kSystemDefaults), (std::vector<std::string>{"maze --root", "pyro --root"}))
        << "the defaults' \"*programs\"";
    EXPECT_TRUE(XScreenSaverPrograms("timeout: 0:10:00\n").empty());
}

TEST(XScreenSaverSettings, ChoosingAddsOurEntryLastSelectsItAndKeepsEverythingElse) {
    const std::string chosen = Chosen(kUserFile);
    EXPECT_EQ(ValueOf(chosen, "mode"), "one");
    // The index counts from 0 over all entries: the user's file has four, two of them disabled, at
    // 0 to 3, so the new one is 4. Counting enabled entries alone would give 2 and select another
    // program.
    EXPECT_EQ(ValueOf(chosen, "selected"), "4") << "disabled entries count";
    const std::vector<TXScreenSaverProgram> programs = XScreenSaverPrograms(chosen);
    ASSERT_EQ(programs.size(), 5u);
    EXPECT_EQ(programs[4], (TXScreenSaverProgram{true, "Lumivista", kSaver + " /s"}));
    EXPECT_EQ(Commands(chosen).front(), "maze --root");
    EXPECT_EQ(ValueOf(chosen, "pointerHysteresis"), "10") << "the resource after the list is still one";
    // Apart from the two values and the new line, the file is as it was.
    std::string back = chosen;
    // Undoes the three edits one by one and compares the rest byte for byte. The search for '\n'
    // finds the real end of the line, because the separator inside it is a backslash and a letter
    // n. If an expected text is absent, its find gives npos and erase or replace throws, which
    // fails the test as well.
    const auto entry = back.find("\t\t\t\t\"Lumivista\"");
    back.erase(entry, back.find('\n', entry) + 1 - entry);
    const std::string mode = "mode:\t\tone", selected = "selected:\t4";
    back.replace(back.find(mode), mode.size(), "mode:\t\trandom");
    back.replace(back.find(selected), selected.size(), "selected:\t2");
    EXPECT_EQ(back, kUserFile);
    // A second choice must find the entry written by the first one; otherwise the list would grow
    // by one line each time the program is chosen.
    EXPECT_EQ(Chosen(chosen), chosen) << "chosen again, nothing changes";
}

TEST(XScreenSaverSettings, OurEntryAlreadyListedIsSelectedAndEnabledWhereItStands) {
    // The listed command has quotes round the path that kSaver + " /s" lacks, so the entry can
    // only be recognised by the program it runs, not by comparing command texts. There is no
    // "selected" line either, so one has to be added.
    const std::string text = "mode:\t\trandom\n"
                             "programs:\t\\\n"
                             "\t\tmaze --root\t\\n\\\n"
                             "- \"Lumivista\" '/opt/lumivista/Lumivista.scr' /s\t\\n\\\n"
                             "\t\tflame --root\t\\n\\\n"
                             "\n";
    const std::string chosen = Chosen(text);
    EXPECT_EQ(ValueOf(chosen, "selected"), "1");
    const std::vector<TXScreenSaverProgram> programs = XScreenSaverPrograms(chosen);
    ASSERT_EQ(programs.size(), 3u) << "no second entry";
    EXPECT_TRUE(programs[1].enabled);
    // The entry loses its "-" but keeps the command as the user wrote it, quotes included.
    EXPECT_EQ(programs[1].command, "'/opt/lumivista/Lumivista.scr' /s");
}

TEST(XScreenSaverSettings, AFileWithoutAListStartsFromTheSystemsList) {
    struct Case {
        const char* what;
        std::string text;
        std::string defaults;
        std::vector<std::string> commands;
    };
    // The system's list is taken over first and our entry goes behind it, so that choosing our
    // program does not cost the user the others. With no list anywhere, our entry stands alone.
    const Case cases[] = {
        {"no file", "", kSystemDefaults, {"maze --root", "pyro --root", kSaver + " /s"}},
        {"settings but no list", "timeout:\t0:05:00\n", kSystemDefaults,
         {"maze --root", "pyro --root", kSaver + " /s"}},
        {"no defaults either", "", "", {kSaver + " /s"}},
    };
    for (const Case& c : cases) {
        const std::string chosen = Chosen(c.text, c.defaults);
        EXPECT_EQ(Commands(chosen), c.commands) << c.what;
        // Our entry is last, so its index is one less than the number of commands: 2 with the two
        // system entries before it, 0 when it is alone.
        EXPECT_EQ(ValueOf(chosen, "selected"), std::to_string(c.commands.size() - 1)) << c.what;
        EXPECT_EQ(ValueOf(chosen, "mode"), "one") << c.what;
        EXPECT_EQ(chosen.rfind(c.text, 0), 0u) << c.what << ": what the file held comes first, unchanged";
    }
}

TEST(XScreenSaverSettings, ListsLeftUnterminatedOrEmptyStillTakeTheEntry) {
    struct Case {
        const char* what;
        std::string list;
        std::vector<std::string> commands;
    };
    // In the first case flame has no separator after it, so one must be put in before our line or
    // both would be read as one command. In the last case the backslash joins the empty line to
    // the resource, and our entry has to go in before that end.
    const Case cases[] = {
        {"last entry without its separator", "programs: maze --root \\n\\\n  flame --root\n",
         {"maze --root", "flame --root", kSaver + " /s"}},
        {"empty list", "programs:\n", {kSaver + " /s"}},
        {"empty list with its continuation", "programs:\t\\\n\n", {kSaver + " /s"}},
    };
    for (const Case& c : cases) {
        // Chosen passes the system's defaults here too, yet maze and pyro are not expected for the
        // empty lists: a list that is present but empty still counts as the user's own.
        const std::string chosen = Chosen(c.list + "lock:\t\tFalse\n");
        EXPECT_EQ(Commands(chosen), c.commands) << c.what << "\n" << chosen;
        EXPECT_EQ(ValueOf(chosen, "lock"), "False") << c.what << ": the next resource is not swallowed";
    }
}

TEST(XScreenSaverSettings, APathIsQuotedForTheShellOrRefusedWhenTheFileCannotHoldIt) {
    const std::string spaced = "/home/me/my pictures/Lumivista.scr";
    const std::string chosen = Chosen("", "", spaced);
    ASSERT_EQ(XScreenSaverPrograms(chosen).size(), 1u);
    EXPECT_EQ(XScreenSaverPrograms(chosen)[0].command, "'" + spaced + "' /s");
    // ShellFirstWord undoes the quoting and gives the bare path back. This is what allows a listed
    // entry to be compared with a program's path whatever quotes it was written with.
    EXPECT_EQ(ShellFirstWord(XScreenSaverPrograms(chosen)[0].command), spaced);
    // An apostrophe would end the single-quoted word, a backslash starts an escape in a resource
    // file, and a newline ends the resource. Such a path gives no text at all rather than a
    // damaged list.
    for (const std::string bad : {"/opt/it's/Lumivista.scr", "/opt/back\\slash/Lumivista.scr", "/opt/a\nb/x.scr"})
        EXPECT_EQ(Chosen("", "", bad), "<refused>") << bad;
    EXPECT_EQ(ShellFirstWord("\"/opt/a b/x\" -root"), "/opt/a b/x");
    EXPECT_EQ(ShellFirstWord("  /opt/a\\ b/x -root"), "/opt/a b/x");
}

// Runs each test without DISPLAY, so that a screen saver on the developer's own display cannot
// change the outcome. A test that needs a display sets its own.
class SystemScreenSaverSelection : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's display has no xscreensaver daemon of its own.
        ::unsetenv("DISPLAY");
    }
    void TearDown() override {
        if (display_) ::setenv("DISPLAY", display_->c_str(), 1);
    }
    // Read while the fixture is constructed, which is before SetUp removes the variable. The value
    // is copied because the pointer from getenv may not outlive a change of the environment;
    // nullopt means there was none to restore.
    std::optional<std::string> display_ =
        std::getenv("DISPLAY") ? std::optional<std::string>(std::getenv("DISPLAY")) : std::nullopt;
};

TEST_F(SystemScreenSaverSelection, OnlyAUserOfXScreenSaverGetsItsListChanged) {
    const fs::path file = XScreenSaverSettingsFile();
    // Stops the test before anything is written unless the settings file lies in the test's own
    // folder, so a real user's file is never touched.
    ASSERT_EQ(file, TestFolder() / "home" / ".xscreensaver");
    EXPECT_EQ(SelectSystemScreenSaver(kSaver).choice, TSystemScreenSaverChoice::NoneToChoose);
    EXPECT_FALSE(fs::exists(file)) << "nothing written for another screen saver";

    WriteBytes(file, kUserFile);
    ::chmod(file.c_str(), 0640);
    EXPECT_EQ(SelectSystemScreenSaver(kSaver).choice, TSystemScreenSaverChoice::Chosen);
    // The file's text must equal what the text function alone gives. The system's defaults play no
    // part in it, because kUserFile brings its own list.
    EXPECT_EQ(ReadBytes(file), Chosen(kUserFile));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640)) << "the file keeps its mode";
}

// A running xscreensaver marks its daemon on an unmapped window of its own
// below the root window, or on the root window itself; its user need not
// have a settings file yet.
TEST_F(SystemScreenSaverSelection, ARunningDaemonIsSeenBeforeItsUserHasASettingsFile) {
    for (const bool onRoot : {false, true}) {
        SCOPED_TRACE(onRoot ? "on the root window" : "on a window below it");
        // Each round gets a new server, so the property set in the first round is gone and the
        // second starts without a daemon again.
        const PrivateXServer server(320, 240);
        if (!server.Running()) GTEST_SKIP() << "no X server of the test's own: " << server.Failure();
        const ScopedEnvironment display("DISPLAY", server.DisplayName());
        const fs::path file = XScreenSaverSettingsFile();
        // The first round leaves a settings file behind. If it stayed, the user would be
        // recognised by the file and the second round would no longer test the daemon's mark.
        fs::remove(file);
        EXPECT_EQ(SelectSystemScreenSaver(kSaver).choice, TSystemScreenSaverChoice::NoneToChoose) << "no daemon yet";
        EXPECT_FALSE(fs::exists(file));

        Display* x = XOpenDisplay(server.DisplayName().c_str());
        ASSERT_NE(x, nullptr);
        const Window daemon =
            onRoot ? DefaultRootWindow(x) : XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
        const char version[] = "6.06";
        XChangeProperty(x, daemon, XInternAtom(x, "_SCREENSAVER_VERSION", False), XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(version), 4);
        // Waits until the server has handled the requests; they could otherwise still sit in this
        // connection's buffer when the daemon is looked for. The connection stays open until after
        // the choice, since closing it destroys the window that carries the mark.
        XSync(x, False);
        EXPECT_EQ(SelectSystemScreenSaver(kSaver).choice, TSystemScreenSaverChoice::Chosen);
        XCloseDisplay(x);

        const std::string written = ReadBytes(file);
        EXPECT_EQ(ValueOf(written, "mode"), "one");
        const std::vector<TXScreenSaverProgram> programs = XScreenSaverPrograms(written);
        // With no file before, the length of the list depends on the defaults found on the
        // machine, so the test follows the stored index instead of expecting a fixed number.
        const std::size_t selected = std::stoul(ValueOf(written, "selected"));
        ASSERT_LT(selected, programs.size());
        EXPECT_EQ(programs[selected].command, kSaver + " /s");
    }
}

TEST_F(SystemScreenSaverSelection, AFileThatCannotBeReadOrNamedIsLeftAsItWas) {
    const fs::path file = XScreenSaverSettingsFile();
    // A folder at that path exists but cannot be read as a file. It must be reported as a failure,
    // not taken for a user without settings, and the error has to name the path.
    fs::create_directories(file);  // a folder where the file should be
    const TSystemScreenSaverSelection unreadable = SelectSystemScreenSaver(kSaver);
    EXPECT_EQ(unreadable.choice, TSystemScreenSaverChoice::NotWritten);
    EXPECT_NE(unreadable.error.find(file.string()), std::string::npos) << unreadable.error;
    EXPECT_TRUE(fs::is_directory(file));

    fs::remove(file);
    WriteBytes(file, kUserFile);
    // The apostrophe makes the text function refuse the path, and the file must then keep its old
    // bytes.
    EXPECT_EQ(SelectSystemScreenSaver("/opt/it's/Lumivista.scr").choice, TSystemScreenSaverChoice::NotWritten);
    EXPECT_EQ(ReadBytes(file), kUserFile);
}

}  // namespace
}  // namespace lmv::test
