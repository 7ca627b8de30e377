// The freedesktop pieces of the file associations: Exec lines that survive
// any path, mimeapps.list edits that keep every other line, the default
// lookup across the user's and the system's lists, clear errors, and a
// failed database refresh that takes its half-written files away.
#include <fstream>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "TestEnvironment.h"
#include "platform/FileAssociations.h"
#include "platform/TextFiles.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

XdgFolders FoldersIn(const fs::path& root) {
    XdgFolders folders;
    folders.dataHome = root / "data";
    folders.configHome = root / "config";
    folders.dataDirs = {root / "system"};
    folders.configDirs = {root / "etc"};
    return folders;
}

TEST(DesktopExec, AnyProgramPathComesBackFromItsExecLine) {
    for (const std::string path : {"/opt/Lumivista/Lumivista", "/home/a b/Lumi vista", "/x/100%/L",
                                   "/x/quo\"te/$HOME/`b`/back\\slash", "/x/%f/L"}) {
        const std::string exec = DesktopExecQuote(path) + " %f";
        EXPECT_EQ(DesktopExecProgram(exec), path) << exec;
        EXPECT_EQ(DesktopExecCommand(exec).back(), '"') << "no field code kept: " << exec;
    }
}

TEST(DesktopExec, CommandIsTheTextBeforeTheFirstFieldCode) {
    const struct {
        const char* exec;
        const char* command;
    } cases[] = {
        {"\"/opt/other tool/other\" %f", "\"/opt/other tool/other\""},
        {"other --flag %U extra", "other --flag"},
        {"viewer --new-window", "viewer --new-window"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(DesktopExecCommand(c.exec), c.command) << c.exec;
    EXPECT_EQ(DesktopExecProgram("\"/unclosed %f"), "");
}

TEST(DesktopExec, TheFileTakesThePlaceOfItsFieldCodeOrComesLast) {
    const fs::path file = "/run/user/1000/reply data.txt";
    using Words = std::vector<std::string>;
    const struct {
        const char* exec;
        Words words;
    } cases[] = {
        {"mousepad %F", {"mousepad", file.string()}},
        {"\"/opt/my editor/edit\" --new %f", {"/opt/my editor/edit", "--new", file.string()}},
        {"kate -b %U", {"kate", "-b", "file:///run/user/1000/reply%20data.txt"}},
        {"gedit", {"gedit", file.string()}},
        {"xed %i %c --100%% %k %u", {"xed", "--100%", "file:///run/user/1000/reply%20data.txt"}},
        {"edit --file=%f", {"edit", "--file=" + file.string()}},
        // As the entry's file holds it: its string escapes first, then the quoting's.
        {R"("a \\"b\\" \\$c\\\\" %f)", {R"(a "b" $c\)", file.string()}},
        {"edit\\s--wait %f", {"edit", "--wait", file.string()}},  // \s is a blank of the entry's own escapes
        {"\"/unclosed %f", {}},
        {"", {}},
        {"%f", {file.string()}},
    };
    for (const auto& c : cases) EXPECT_EQ(DesktopExecArguments(c.exec, file), c.words) << c.exec;
}

TEST(MimeAppsList, SettingAndRemovingOneKeyLeavesEveryOtherLineAsItWas) {
    const std::string list =
        "# my defaults\n"
        "[Added Associations]\n"
        "image/png=eog.desktop;\n"
        "\n"
        "[Default Applications]\n"
        "text/plain=gedit.desktop\n"
        "image/jpeg=eog.desktop;gimp.desktop;\n"
        "\n"
        "[Removed Associations]\n"
        "text/html=firefox.desktop\n";
    const std::string added = WithDesktopFileValue(list, "Default Applications", "application/x-a", "a.desktop");
    EXPECT_EQ(added,
              "# my defaults\n[Added Associations]\nimage/png=eog.desktop;\n\n[Default Applications]\n"
              "text/plain=gedit.desktop\nimage/jpeg=eog.desktop;gimp.desktop;\napplication/x-a=a.desktop\n\n"
              "[Removed Associations]\ntext/html=firefox.desktop\n");
    EXPECT_EQ(DesktopFileValue(added, "Default Applications", "application/x-a"), "a.desktop");
    EXPECT_EQ(DesktopFileValue(added, "Added Associations", "application/x-a"), std::nullopt);
    const std::string replaced = WithDesktopFileValue(added, "Default Applications", "text/plain", "b.desktop");
    EXPECT_EQ(DesktopFileValue(replaced, "Default Applications", "text/plain"), "b.desktop");
    EXPECT_EQ(WithDesktopFileValue(added, "Default Applications", "application/x-a", std::nullopt), list);
    // No such group yet: it is added at the end.
    EXPECT_EQ(WithDesktopFileValue("[Added Associations]\nx/y=z.desktop\n", "Default Applications", "a/b", "c"),
              "[Added Associations]\nx/y=z.desktop\n\n[Default Applications]\na/b=c\n");
}

TEST(MimeAppsList, TheDefaultIsTheFirstExistingEntryOfTheUsersThenTheSystemsLists) {
    const XdgFolders folders = FoldersIn(TestFolder());
    WriteBytes(folders.dataDirs[0] / "applications" / "sys.desktop", "[Desktop Entry]\nExec=sys %f\n");
    WriteBytes(folders.UserApplications() / "mine.desktop", "[Desktop Entry]\nExec=mine %f\n");
    WriteBytes(folders.dataDirs[0] / "applications" / "mimeapps.list",
              "[Default Applications]\na/one=sys.desktop\na/two=sys.desktop\n");
    EXPECT_EQ(DefaultApplicationFor(folders, "a/one"), "sys.desktop");
    WriteBytes(folders.UserMimeApps(), "[Default Applications]\na/one=gone.desktop;mine.desktop;\n");
    EXPECT_EQ(DefaultApplicationFor(folders, "a/one"), "mine.desktop") << "a vanished entry is passed over";
    EXPECT_EQ(DefaultApplicationFor(folders, "a/two"), "sys.desktop");
    EXPECT_EQ(DefaultApplicationFor(folders, "a/three"), std::nullopt);
}

TEST(MimeAppsList, WithoutADefaultTheApplicationsCacheNamesTheApplicationForAType) {
    const XdgFolders folders = FoldersIn(TestFolder());
    const fs::path system = folders.dataDirs[0] / "applications";
    WriteBytes(system / "editor.desktop", "[Desktop Entry]\nExec=editor %f\n");
    WriteBytes(system / "other.desktop", "[Desktop Entry]\nExec=other %f\n");
    WriteBytes(system / "mimeinfo.cache", "[MIME Cache]\ntext/plain=gone.desktop;editor.desktop;other.desktop;\n");
    EXPECT_EQ(ApplicationForType(folders, "text/plain"), "editor.desktop");
    EXPECT_EQ(ApplicationForType(folders, "text/html"), std::nullopt);
    // The user's choice goes first.
    WriteBytes(folders.UserMimeApps(), "[Default Applications]\ntext/plain=other.desktop\n");
    EXPECT_EQ(ApplicationForType(folders, "text/plain"), "other.desktop");
}

TEST(MimeAppsList, AnotherPackagesTypeForAnExtensionIsFoundInTheGlobs) {
    const XdgFolders folders = FoldersIn(TestFolder());
    WriteBytes(folders.dataDirs[0] / "mime" / "globs2",
              "# comment\n50:application/x-other:*.lmq\n70:application/x-better:*.LMQ\n"
              "90:application/x-upper-only:*.LMQ:cs\n60:application/x-own:*.lmq\n50:text/plain:*.txt\n");
    EXPECT_EQ(OtherMimeTypeForExtension(folders, "lmq", "application/x-own"), "application/x-better");
    EXPECT_EQ(OtherMimeTypeForExtension(folders, "lmv", "application/x-own"), std::nullopt);
}

TEST(MimeAppsList, TheUsersListIsRewrittenAtomicallyAndNeverReplacedWhenUnreadable) {
    const XdgFolders folders = FoldersIn(TestFolder());
    WriteBytes(folders.UserMimeApps(), "[Default Applications]\ntext/plain=gedit.desktop\n");
    EXPECT_EQ(SetUserDefaultApplication(folders, "a/b", "c.desktop"), std::nullopt);
    EXPECT_EQ(ReadWholeFile(folders.UserMimeApps()), "[Default Applications]\ntext/plain=gedit.desktop\na/b=c.desktop\n");
    EXPECT_EQ(SetUserDefaultApplication(folders, "a/b", std::nullopt), std::nullopt);
    EXPECT_EQ(ReadWholeFile(folders.UserMimeApps()), "[Default Applications]\ntext/plain=gedit.desktop\n");

    // A folder in the list's place cannot be read: it is left alone, with a clear error.
    XdgFolders odd = FoldersIn(TestFolder() / "odd");
    fs::create_directories(odd.UserMimeApps());
    const auto error = SetUserDefaultApplication(odd, "a/b", "c.desktop");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("mimeapps.list"), std::string::npos) << *error;
    EXPECT_TRUE(fs::is_directory(odd.UserMimeApps()));
}

TEST(UserFiles, AFolderThatCannotBeMadeGivesAnErrorNamingIt) {
    const fs::path blocker = TestFolder() / "blocker";
    WriteBytes(blocker, "a file where a folder should be");
    const auto error = WriteUserFile(blocker / "applications" / "x.desktop", "[Desktop Entry]\n");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find((blocker / "applications").string()), std::string::npos) << *error;
}

// A database tool of the test's own, first on the path, that writes its
// files as NAME.new the way update-mime-database does and then fails, as
// on a full disk.
TEST(DesktopDatabases, AFailedRefreshLeavesNoneOfItsHalfWrittenFilesBehind) {
    const XdgFolders folders = FoldersIn(TestFolder());
    const fs::path mime = folders.dataHome / "mime";
    WriteBytes(mime / "packages" / "lumivista-lmv.xml", "<mime-info/>\n");
    WriteBytes(mime / "globs2", "50:application/x-old:*.old\n");
    // Not the tool's: there before it ran.
    WriteBytes(mime / "notes.new", "the user's own");
    const fs::path tools = TestFolder() / "tools";
    fs::create_directories(tools);
    const auto tool = [&](const std::string& name, int status) {
        std::ofstream(tools / name) << "#!/bin/sh\n: > \"$1/globs.new\"\nmkdir -p \"$1/application\"\n"
                                       ": > \"$1/application/x-lumivista-lmv.xml.new\"\nexit "
                                    << status << "\n";
        fs::permissions(tools / name, fs::perms::owner_all);
    };
    tool("update-mime-database", 1);
    const ScopedEnvironment path("PATH", tools.string() + ":/usr/bin:/bin");
    RefreshDesktopDatabases(folders);
    EXPECT_FALSE(fs::exists(mime / "globs.new"));
    EXPECT_FALSE(fs::exists(mime / "application" / "x-lumivista-lmv.xml.new"));
    EXPECT_EQ(ReadWholeFile(mime / "notes.new"), "the user's own");
    EXPECT_EQ(ReadWholeFile(mime / "globs2"), "50:application/x-old:*.old\n");
    EXPECT_TRUE(fs::exists(mime / "packages" / "lumivista-lmv.xml"));

    // A run that succeeds is the tool's business: what it leaves stays.
    tool("update-mime-database", 0);
    RefreshDesktopDatabases(folders);
    EXPECT_TRUE(fs::exists(mime / "globs.new"));
}

}  // namespace
}  // namespace lmv::test
