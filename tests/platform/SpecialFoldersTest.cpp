/*
 * Checks where the program finds its documents, product, install and runtime folders: from
 * environment variables and the user-dirs.dirs file first, from fallbacks otherwise. The expected
 * paths lie mostly below the test's own folder, so the tests rely on an environment whose
 * variables already point there. ScopedVariable then changes single variables within a test and
 * puts them back at its end. The runtime folder gets the closest look, since its fallback in the
 * cache folder must be refused when its mode, kind or owner is wrong.
 */
#include "platform/SpecialFolders.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Fixtures.h"
#include "TestEnvironment.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

// Sets a variable for one test and puts the old value back.
class ScopedVariable {
public:
    // No value means that the variable is unset, which is not the same as setting it to an empty
    // text.
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        // The old text is copied, since the pointer from getenv may not outlast the setenv below.
        // If there was none, old_ stays empty and the destructor unsets the variable again.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

fs::path Home() { return test::TestFolder() / "home"; }

struct UserDirsCase {
    const char* name;
    const char* fileText;  // nullptr: no user-dirs.dirs
    fs::path expected;     // relative: below the home folder
};

// GoogleTest finds this by the type's namespace and shows the case's name in failures instead of
// the struct's raw bytes.
void PrintTo(const UserDirsCase& c, std::ostream* os) { *os << c.name; }

class DocumentsFolderFrom : public ::testing::TestWithParam<UserDirsCase> {};

TEST_P(DocumentsFolderFrom, UserDirsOrTheDefault) {
    // Without a text no file is written at all, which is the case of a user who has no
    // user-dirs.dirs.
    if (GetParam().fileText != nullptr)
        test::WriteBytes(test::TestFolder() / "config" / "user-dirs.dirs", GetParam().fileText);
    // "Documents" is expected as home/Documents below the test folder, while "/srv/docs" is
    // compared as it stands.
    const fs::path expected = GetParam().expected.is_absolute() ? GetParam().expected : Home() / GetParam().expected;
    EXPECT_EQ(DocumentsFolder(), expected);
}

// The values show the rules of the file: a closing slash is dropped, \" inside the quotes is a
// plain quote, and a path must be absolute or start with $HOME. $HOMEX is another variable, not
// $HOME followed by an X. The names become parts of test names, so they must be unique and hold no
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, DocumentsFolderFrom,
    ::testing::Values(UserDirsCase{"NoFile", nullptr, "Documents"},
                      UserDirsCase{"HomeRelative",
                                   "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                   "XDG_DOCUMENTS_DIR=\"$HOME/Mes documents/\"\n",
                                   "Mes documents"},
                      UserDirsCase{"Absolute", "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n", "/srv/docs"},
                      UserDirsCase{"Escaped", "XDG_DOCUMENTS_DIR=\"$HOME/a\\\"b\"\n", "a\"b"},
                      UserDirsCase{"CommentedOut", "#XDG_DOCUMENTS_DIR=\"$HOME/Old\"\n", "Documents"},
                      UserDirsCase{"RelativeIgnored", "XDG_DOCUMENTS_DIR=\"Docs\"\n", "Documents"},
                      UserDirsCase{"OtherVariableIgnored", "XDG_DOCUMENTS_DIR=\"$HOMEX/Docs\"\n", "Documents"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SpecialFolders, ProductFolderIsInTheDocumentsWhenItExistsElseTheProgramsFolder) {
    // The order matters: the first call comes before the folder exists, the second after. An
    // answer kept from the first call would fail the second check.
    EXPECT_EQ(ProductFolder(), ExecutableFolder());
    fs::create_directories(test::DocumentsDir() / "Lumivista");
    EXPECT_EQ(ProductFolder(), test::DocumentsDir() / "Lumivista");
}

TEST(SpecialFolders, ExecutableIsTheRunningProgram) {
    // Ties the test to the name of its own binary; a renamed test program has to be renamed here
    // too.
    EXPECT_EQ(ExecutablePath().filename(), "platform_tests");
    EXPECT_TRUE(ExecutablePath().is_absolute());
    EXPECT_EQ(ExecutableFolder(), ExecutablePath().parent_path());
}

TEST(SpecialFolders, InstallFoldersComeFromTheVariablesElseTheProgramsFolder) {
    EXPECT_EQ(SystemFolder(), test::TestFolder() / "system");
    EXPECT_EQ(WindowsFolder(), test::TestFolder() / "windows");
    EXPECT_EQ(ProgramFilesFolder(), test::TestFolder() / "programfiles");

    // fs::path takes "system/" and "system" for different paths, so the closing slash must have
    // been removed for this to be equal.
    ScopedVariable trailing("LMV_SYSTEM_DIR", (test::TestFolder() / "system/").string());
    EXPECT_EQ(SystemFolder(), test::TestFolder() / "system");
    // A variable that names a missing folder gives an empty path and not the fallback; only an
    // unset one, as below, leads to the program's folder.
    ScopedVariable missing("LMV_WINDOWS_DIR", (test::TestFolder() / "nowhere").string());
    EXPECT_EQ(WindowsFolder(), fs::path()) << "a folder that cannot be found is empty";
    ScopedVariable unset("LMV_PROGRAM_FILES_DIR", std::nullopt);
    EXPECT_EQ(ProgramFilesFolder(), ExecutableFolder());
}

TEST(SpecialFolders, RuntimeFolderIsXdgRuntimeDirElseAPrivateFolderInTheCacheFolder) {
    EXPECT_EQ(RuntimeFolder(), test::TestFolder() / "runtime");

    ScopedVariable noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    const fs::path privateFolder = test::TestFolder() / "cache" / "Corvane" / "runtime";
    EXPECT_EQ(RuntimeFolder(), privateFolder);
    // The mask leaves the nine read, write and execute bits, which must be exactly 0700:
    // everything for the owner, nothing for anyone else.
    EXPECT_EQ(fs::status(privateFolder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(RuntimeFolder(), privateFolder) << "made once, then found again";

    // XDG_RUNTIME_DIR is still unset here, so this reaches the last step of the search, .cache in
    // the home folder.
    ScopedVariable noCache("XDG_CACHE_HOME", std::nullopt);
    EXPECT_EQ(RuntimeFolder(), Home() / ".cache" / "Corvane" / "runtime");
}

// Anyone can make a name in the shared temporary folder before the user
// does; that must not take the user's runtime folder away.
TEST(SpecialFolders, ANameMadeFirstInTheTemporaryFolderDoesNotMatter) {
    ScopedVariable noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    ScopedVariable temporary("TMPDIR", test::TestFolder().string());
    const fs::path planted = test::TestFolder() / ("lmv-" + std::to_string(::geteuid()));
    // The mode is set by chmod afterwards because the umask cuts the mode of a newly made folder.
    fs::create_directory(planted);
    ::chmod(planted.c_str(), 0777);
    EXPECT_EQ(RuntimeFolder(), test::TestFolder() / "cache" / "Corvane" / "runtime");
}

TEST(SpecialFolders, RuntimeFolderRefusesAFolderOthersCouldHaveMade) {
    ScopedVariable noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    const fs::path privateFolder = test::TestFolder() / "cache" / "Corvane" / "runtime";
    // Only the parent is made, so that each step below can put its own wrong thing in the runtime
    // folder's place.
    fs::create_directories(privateFolder.parent_path());

    fs::create_directory(privateFolder);
    ::chmod(privateFolder.c_str(), 0755);
    // The folder belongs to the user and only its mode is wrong. It is refused with an empty path,
    // not quietly narrowed to 0700.
    EXPECT_EQ(RuntimeFolder(), fs::path()) << "open to others";
    fs::remove(privateFolder);

    // The link's target is the user's own and has mode 0700, so being a link is the one reason
    // left to refuse it.
    fs::create_directory(test::TestFolder() / "elsewhere");
    ::chmod((test::TestFolder() / "elsewhere").c_str(), 0700);
    fs::create_directory_symlink(test::TestFolder() / "elsewhere", privateFolder);
    EXPECT_EQ(RuntimeFolder(), fs::path()) << "a link planted in its place";
    // Removes the link itself and leaves the folder it names, which clears the place for the next
    // step.
    fs::remove(privateFolder);

    // Stands after the two checks above so that they run for ordinary users too; only giving a
    // folder away needs root.
    if (::geteuid() != 0) GTEST_SKIP() << "a folder of another owner needs root to make";
    fs::create_directory(privateFolder);
    ::chmod(privateFolder.c_str(), 0700);
    // The mode is already the right one, so the foreign owner alone must cause the refusal.
    ASSERT_EQ(::chown(privateFolder.c_str(), 65534, 65534), 0);
    EXPECT_EQ(RuntimeFolder(), fs::path()) << "owned by another user";
}

}  // namespace
}  // namespace lmv
