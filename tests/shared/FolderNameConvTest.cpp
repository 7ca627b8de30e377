/*
 * Checks how paths are shortened to a placeholder such as <Windows> and expanded again. The
 * folders behind the placeholders are looked up through environment variables, which the fixture
 * points at folders below the test folder. These variables belong to the whole process, so SetUp
 * sets them anew before each test, and a test may change one for itself. The free functions look
 * the folders up at every call, while a TKnownFolders object keeps what it found when it was made.
 */
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "TestEnvironment.h"
#include "shared/FolderNameConv.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

// Install folders as on a real system: the system folder inside the Windows folder.
class FolderNameConvTest : public testing::Test {
protected:
    // Creating the system folder also creates the Windows folder around it. These folders have to
    // exist, because one that cannot be found is not matched. The documents folder is neither
    // created nor set through a variable here.
    void SetUp() override {
        root = test::TestFolder().string();
        documents = root + "/home/Documents";
        windows = root + "/win";
        system = windows + "/system32";
        programs = root + "/programs";
        for (const std::string& folder : {system, programs}) fs::create_directories(folder);
        ::setenv("LMV_WINDOWS_DIR", windows.c_str(), 1);
        ::setenv("LMV_SYSTEM_DIR", system.c_str(), 1);
        ::setenv("LMV_PROGRAM_FILES_DIR", (programs + "/").c_str(), 1);  // a trailing separator is dropped
    }
    std::string root, documents, windows, system, programs;
};

TEST_F(FolderNameConvTest, ExpandsEitherFormInAnyCaseAtTheStartOnly) {
    struct Case {
        std::string text, expanded;
    };
    // A known placeholder is replaced only at the first character and only once, and the text
    // behind it is appended without adding a separator. Backslashes turn into slashes in every
    // case, even where no placeholder is recognised, as with the misspelt <Document>.
    const Case cases[] = {
        {"<documents>\\Pictures\\Alps.jpg", documents + "/Pictures/Alps.jpg"},
        {"<PERSONALFOLDER>/a.wav", documents + "/a.wav"},
        {"<WindowsSystemFolder>\\Lumivista.scr", system + "/Lumivista.scr"},
        {"<system>", system},
        {"<ProgramFilesFolder>\\Lumivista", programs + "/Lumivista"},
        {"<Program Files>/x", programs + "/x"},
        {"<WindowsFolder>\\Media\\ding.wav", windows + "/Media/ding.wav"},
        {"<Windows>more", windows + "more"},
        {"<Documents><Documents>", documents + "<Documents>"},  // one placeholder only
        {"x<Documents>\\a", "x<Documents>/a"},                   // not at the first character
        {" <Documents>", " <Documents>"},
        {"<Document>\\a", "<Document>/a"},
        {"C:\\Pictures\\a.jpg", "C:/Pictures/a.jpg"},  // stored backslashes become slashes
        {"/home/a.jpg", "/home/a.jpg"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ExpandFolderName(c.text), c.expanded) << c.text;
}

// The system folder lies inside the Windows folder, so both prefixes match its paths. If the
// Windows folder were tried first, the result would be <Windows>/system32/Lumivista.scr. The flag
// chooses between the short form for display, <System>, and the longer one, <WindowsSystemFolder>.
TEST_F(FolderNameConvTest, CompressesTheSystemFolderBeforeTheWindowsFolder) {
    EXPECT_EQ(CompressFolderName(system + "/Lumivista.scr", true), "<System>/Lumivista.scr");
    EXPECT_EQ(CompressFolderName(system + "/Lumivista.scr", false), "<WindowsSystemFolder>/Lumivista.scr");
    EXPECT_EQ(CompressFolderName(windows + "/Media", true), "<Windows>/Media");
    EXPECT_EQ(CompressFolderName(windows + "/Media", false), "<WindowsFolder>/Media");
    EXPECT_EQ(CompressFolderName(documents + "/a.jpg", true), "<Documents>/a.jpg");
    EXPECT_EQ(CompressFolderName(documents + "/a.jpg", false), "<PersonalFolder>/a.jpg");
    EXPECT_EQ(CompressFolderName(programs + "/a", true), "<Program files>/a");
    EXPECT_EQ(CompressFolderName(programs + "/a", false), "<ProgramFilesFolder>/a");
}

TEST_F(FolderNameConvTest, OtherPathsStayAsTheyAre) {
    for (const std::string& path : {std::string("/usr/share/a.jpg"), std::string("relative/a.jpg"), std::string(""),
                                    root + "/WIN/Media",  // file names keep their case
                                    "x" + documents})
        for (bool display : {true, false}) EXPECT_EQ(CompressFolderName(path, display), path);
}

TEST_F(FolderNameConvTest, ThePrefixNeedsNoSeparatorAndComesBackExactly) {
    // The match is made on characters, not on whole folder names. This loses nothing, because the
    // remainder is kept as it is and expansion puts the folder's path directly in front of it
    // again.
    const std::string path = windows + "dows/readme.txt";  // ".../windows/readme.txt" shares ".../win"
    const std::string compressed = CompressFolderName(path, false);
    EXPECT_EQ(compressed, "<WindowsFolder>dows/readme.txt");
    EXPECT_EQ(ExpandFolderName(compressed), path);
}

TEST_F(FolderNameConvTest, CompressionThenExpansionGivesThePathBack) {
    // The last path is the documents folder itself, with nothing left behind the placeholder.
    for (const std::string& path : {documents + "/Lumivista/Alps_jpg.lmv", system + "/Lumivista.scr",
                                    programs + "/Lumivista/Lumivista", windows + "/Media/x y.wav", documents})
        for (bool display : {true, false}) {
            const std::string compressed = CompressFolderName(path, display);
            // Without this check a path that was returned unchanged would pass the comparison
            // below as well.
            EXPECT_EQ(compressed.front(), '<') << path;
            EXPECT_EQ(ExpandFolderName(compressed), path) << compressed;
        }
}

TEST_F(FolderNameConvTest, AFolderThatCannotBeFoundNeverMatches) {
    ::setenv("LMV_PROGRAM_FILES_DIR", (root + "/absent").c_str(), 1);
    // The variable now names a folder that does not exist. The path is therefore kept in full, and
    // in the other direction the placeholder stays in the text while its backslash is still
    // converted.
    EXPECT_EQ(CompressFolderName(root + "/absent/a", true), root + "/absent/a");
    EXPECT_EQ(ExpandFolderName("<Program files>\\a"), "<Program files>/a");
    // The others still work.
    EXPECT_EQ(ExpandFolderName("<Windows>\\a"), windows + "/a");
}

// Found once for a long list: what changes afterwards is not seen.
TEST_F(FolderNameConvTest, KnownFoldersFoundOnceServeManyPaths) {
    // The object must be made before the variable changes: its constructor takes the folders as
    // they are at this moment.
    const TKnownFolders folders;
    ::setenv("LMV_WINDOWS_DIR", (root + "/absent").c_str(), 1);
    EXPECT_EQ(folders.Compress(system + "/Lumivista.scr", true), "<System>/Lumivista.scr");
    EXPECT_EQ(folders.Compress(windows + "/Media", false), "<WindowsFolder>/Media");
    EXPECT_EQ(folders.Compress("/usr/share/a.jpg", true), "/usr/share/a.jpg");
    EXPECT_EQ(folders.Expand("<windows>\\Media\\ding.wav"), windows + "/Media/ding.wav");
    EXPECT_EQ(folders.Expand("<PersonalFolder>\\a.jpg"), documents + "/a.jpg");
    EXPECT_EQ(folders.Expand("x<Documents>\\a"), "x<Documents>/a");
    // The free function looks again, no longer finds the Windows folder and leaves the path as it
    // is, whereas the object above still shortened the same path.
    EXPECT_EQ(CompressFolderName(windows + "/Media", false), windows + "/Media") << "found at each call";
}

}  // namespace
}  // namespace lmv
