/*
 * Finds the updater program beside the viewer and reads build numbers from program files, with one
 * fixed value standing for a missing build.
 */
#include "viewer/saverlink/SiblingPrograms.h"

#include "platform/ExecutableVersion.h"
#include "platform/SpecialFolders.h"
#include "viewer/web/VersionComparison.h"

namespace lmv {

std::filesystem::path LocateInfoUpdater() {
    const std::filesystem::path folder = ExecutableFolder();
    for (const auto& candidate : {folder / "LmvInfo", folder / "LmvInfo" / "LmvInfo"}) {
        std::error_code error;
        // A folder named LmvInfo fails this test, so the search goes on inside it. The error code
        // turns a failed lookup into "not found" instead of an exception.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return {};
}

int SiblingBuild(const std::filesystem::path& program) {
    if (program.empty()) return kMissingBuild;
    const auto version = ReadExecutableVersion(program);
    return version ? int(version->build) : kMissingBuild;
}

}  // namespace lmv
