/*
 * Gives each test a private folder by way of a googletest listener that acts before and after
 * every test. At the start it makes the folder and points the environment at it, so code under
 * test and the programs it starts find their settings there. The path functions derive their
 * results from the same folder. Separate from that, a scope object overrides a single variable and
 * puts it back.
 */
#include "TestEnvironment.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

#include <gtest/gtest.h>
#include <unistd.h>

namespace lmv::test {
namespace {

// Set only while a test runs in this process; empty otherwise, which sends TestFolder() to its
// fallback.
std::filesystem::path g_folder;

void SetEnv(const char* name, const std::filesystem::path& value) { ::setenv(name, value.c_str(), 1); }

std::filesystem::path MakeTempFolder() {
    // mkdtemp writes the final name over the X characters, so it needs a mutable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "lmvtest-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a test folder");
    return pattern;
}

class IsolationListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        g_folder = MakeTempFolder();
        const auto home = g_folder / "home";
        for (const char* sub : {"home/Documents", "config", "data", "cache", "runtime", "system", "windows",
                                "programfiles"})
            std::filesystem::create_directories(g_folder / sub);
        // The XDG rules want the runtime folder open to its owner alone.
        std::filesystem::permissions(g_folder / "runtime", std::filesystem::perms::owner_all);
        SetEnv("HOME", home);
        SetEnv("XDG_CONFIG_HOME", g_folder / "config");
        SetEnv("XDG_DATA_HOME", g_folder / "data");
        SetEnv("XDG_CACHE_HOME", g_folder / "cache");
        SetEnv("XDG_RUNTIME_DIR", g_folder / "runtime");
        // Sound goes to SDL's silent driver, never to the machine's speakers.
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        SetEnv("LMV_REGISTRY", g_folder / "config" / "registry.sqlite3");
        SetEnv("LMV_SYSTEM_DIR", g_folder / "system");
        SetEnv("LMV_WINDOWS_DIR", g_folder / "windows");
        SetEnv("LMV_PROGRAM_FILES_DIR", g_folder / "programfiles");
        ::unsetenv("XDG_DOCUMENTS_DIR");
        // Proxy settings of the calling shell would otherwise redirect the tests' own requests.
        for (const char* proxy : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(proxy);
    }
    void OnTestEnd(const ::testing::TestInfo& info) override {
        std::error_code ignored;
        // A folder survives only when its test did not pass and LMV_KEEP_TEST_FOLDERS is set. The
        // error code keeps a failed removal from throwing.
        if (info.result()->Passed() || std::getenv("LMV_KEEP_TEST_FOLDERS") == nullptr)
            std::filesystem::remove_all(g_folder, ignored);
        g_folder.clear();
    }
};

}  // namespace

// A death-test child gets no test events: it works in its parent's folder,
// which the environment it inherited names.
std::filesystem::path TestFolder() {
    if (!g_folder.empty()) return g_folder;
    const char* home = std::getenv("HOME");
    // HOME is "home" inside the folder, so its parent is the folder itself.
    return home != nullptr ? std::filesystem::path(home).parent_path() : std::filesystem::path();
}
std::filesystem::path RegistryFile() { return TestFolder() / "config" / "registry.sqlite3"; }
std::filesystem::path DocumentsDir() { return TestFolder() / "home" / "Documents"; }

// googletest takes ownership of the listener. This must run before RUN_ALL_TESTS for the first
// test to be isolated.
void InstallTestEnvironment() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new IsolationListener);
}

// Keeps the name pointer, not a copy, so the name must outlive the object.
ScopedEnvironment::ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    // A variable that was unset leaves old_ without a value, unlike one set to empty text, so the
    // destructor knows to unset it.
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment() {
    if (old_)
        ::setenv(name_, old_->c_str(), 1);
    else
        ::unsetenv(name_);
}

}  // namespace lmv::test
