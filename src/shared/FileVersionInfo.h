// Version numbers of a program file of the suite, and their display text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace lmv {

struct FileVersionNumbers {
    bool prerelease = false;
    std::uint16_t build = 0;
    std::uint16_t release = 0;
    std::uint16_t minor = 0;
    std::uint16_t major = 0;
};

// "major.minor.release", then ".build" (mode 3, or mode 1 for a prerelease),
// " beta" (beta set and a prerelease), "  build N" (mode 4, or mode 2 for a
// prerelease). A file without a version record gives "" and leaves numbers
// as the caller set them.
std::string GetFileVersionString(const std::filesystem::path& fileName, int mode, bool beta,
                                 FileVersionNumbers& numbers);
std::string GetFileVersionString(const std::filesystem::path& fileName, int mode, bool beta);

}  // namespace lmv
