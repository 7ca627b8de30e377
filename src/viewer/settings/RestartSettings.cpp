/*
 * Passes settings between two runs through a temporary store whose path both derive from the
 * program name, so both must use the same one. The first run writes it, the second reads and
 * removes it.
 */
#include "viewer/settings/RestartSettings.h"

#include <system_error>

#include "platform/Registry.h"
#include "platform/SpecialFolders.h"

namespace lmv {

std::filesystem::path RestartSettingsPath(const std::string& programName) {
    const std::filesystem::path folder = RuntimeFolder();
    // An empty folder is returned as it is: joined to the name it would give a path in the working
    // directory.
    return folder.empty() ? folder : folder / (programName + ".restart-settings");
}

void DiscardRestartSettings(const std::string& programName) {
    const std::filesystem::path path = RestartSettingsPath(programName);
    if (path.empty()) return;
    std::error_code ignored;
    // The store's side files go too, and a missing file or failed removal does not stop the loop.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(path.string() + suffix, ignored);
}

bool HandSettingsToRestart(const ViewerSettings& settings, const std::string& programName,
                           const TFullWriteOptions& full) {
    const std::filesystem::path path = RestartSettingsPath(programName);
    if (path.empty()) return false;
    // A fresh store: nothing of an earlier session may mix in.
    DiscardRestartSettings(programName);
    bool written = false;
    {
        // The inner block ends the store's life before the files may be discarded.
        Registry handed(path.string());
        written = WriteParametersToRegistry(settings, handed, programName, TSettingsWrite::ShowSubset) &&
                  WriteParametersToRegistry(settings, handed, programName, TSettingsWrite::FullSet, full);
    }
    if (!written) DiscardRestartSettings(programName);
    return written;
}

bool TakeRestartSettings(ViewerSettings& settings, const std::string& programName, const TDefaultContext& context) {
    const std::filesystem::path path = RestartSettingsPath(programName);
    std::error_code error;
    // symlink_status does not follow links, so a link at this path is not accepted.
    if (path.empty() || !std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error))) return false;
    // Reading into a copy keeps a half-finished read out of the caller's settings.
    ViewerSettings read = settings;
    bool readOk = false;
    {
        Registry handed(path.string());
        readOk = ReadParametersFromRegistry(read, handed, programName, context);
    }
    DiscardRestartSettings(programName);
    if (readOk) settings = read;
    return readOk;
}

}  // namespace lmv
