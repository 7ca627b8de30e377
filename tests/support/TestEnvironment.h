// Every test runs with its own settings store, home and XDG folders inside a
// fresh temporary folder, made before the test starts and removed after it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace lmv::test {

// The current test's private folder (HOME is "home" inside it).
std::filesystem::path TestFolder();
// The settings store file of the current test (LMV_REGISTRY).
std::filesystem::path RegistryFile();
// The current test's documents folder; ProductFolder() is "Lumivista" inside it.
std::filesystem::path DocumentsDir();

// Installs the per-test isolation; called once by the test main.
void InstallTestEnvironment();

// Sets an environment variable (for the programs a test starts) and restores
// it when it goes out of scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace lmv::test
