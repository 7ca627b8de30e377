// Reads the version record of an executable of the suite from its file,
// without running or loading it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace lmv {

struct ExecutableVersion {
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint16_t release = 0;
    std::uint16_t build = 0;
    bool prerelease = false;
};

// The record of the file's version section; nothing when the file is missing,
// is not a regular ELF file, or carries no valid record.
std::optional<ExecutableVersion> ReadExecutableVersion(const std::filesystem::path& file);

}  // namespace lmv
