/*
 * Formats an executable's version numbers as text, with the build number and the beta mark
 * depending on the mode and on whether it is a prerelease.
 */
#include "shared/FileVersionInfo.h"

#include "platform/ExecutableVersion.h"

namespace lmv {

std::string GetFileVersionString(const std::filesystem::path& fileName, int mode, bool beta,
                                 FileVersionNumbers& numbers) {
    const auto version = ReadExecutableVersion(fileName);
    if (!version) return {};
    // Filled from the least significant part up; left untouched when no version can be read.
    numbers = {version->prerelease, version->build, version->release, version->minor, version->major};

    std::string text = std::to_string(version->major) + "." + std::to_string(version->minor) + "." +
                       std::to_string(version->release);
    if (mode == 3 || (mode == 1 && version->prerelease)) text += "." + std::to_string(version->build);
    if (beta && version->prerelease) text += " beta";
    if (mode == 4 || (mode == 2 && version->prerelease)) text += "  build " + std::to_string(version->build);
    return text;
}

std::string GetFileVersionString(const std::filesystem::path& fileName, int mode, bool beta) {
    FileVersionNumbers ignored;
    return GetFileVersionString(fileName, mode, beta, ignored);
}

}  // namespace lmv
