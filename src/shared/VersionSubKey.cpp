/*
 * Collects the running executable's path and version numbers and stores such a record in the
 * registry, one value per number.
 */
#include "shared/VersionSubKey.h"

#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "shared/FileVersionInfo.h"

namespace lmv {

TProgramVersion RunningProgramVersion() {
    FileVersionNumbers version;
    GetFileVersionString(ExecutablePath(), 0, false, version);
    return {ExecutablePath().string(), version.major, version.minor, version.release, version.build};
}

bool WriteVersionSubKey(Registry& registry, const std::string& key, const TProgramVersion& version) {
    const std::string versionKey = key + "\\" + kVersionSubKey;
    bool written = registry.WriteString(versionKey, "ProgramFileName", version.programFileName);
    // The write stands left of && so that it runs even after an earlier one failed; the result is
    // true just when all five succeeded.
    written = registry.WriteInteger(versionKey, "Major", version.major) && written;
    written = registry.WriteInteger(versionKey, "Minor", version.minor) && written;
    written = registry.WriteInteger(versionKey, "Sub", version.sub) && written;
    return registry.WriteInteger(versionKey, "Build", version.build) && written;
}

}  // namespace lmv
