// Every test runs with its own settings store, home and XDG folders inside a
// fresh temporary folder, made before the test starts and removed after it.
#pragma once

#include <filesystem>

namespace lmv::test {

// The current test's private folder (HOME is "home" inside it).
std::filesystem::path TestFolder();
// The settings store file of the current test (LMV_REGISTRY).
std::filesystem::path RegistryFile();
// The current test's documents folder; ProductFolder() is "Lumivista" inside it.
std::filesystem::path DocumentsDir();

// Installs the per-test isolation; called once by the test main.
void InstallTestEnvironment();

}  // namespace lmv::test
