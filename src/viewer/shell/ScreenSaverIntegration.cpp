/*
 * Finds the screen saver file for a program name and starts it with the switch a command asks for.
 * Each start looks the file up again, so nothing is cached. An empty path means not found and ends
 * the start with false.
 */
#include "viewer/shell/ScreenSaverIntegration.h"

#include <filesystem>

#include "platform/Processes.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "viewer/shell/FileNames.h"

namespace lmv {
namespace {

// The debug menu's marker that makes the viewer use the screen saver beside it.
constexpr std::int32_t kScreenSaverInViewerFolderMarker = 0x4C4D5653;

}  // namespace

std::string LocateScreenSaver(const std::string& programName) {
    const std::string fileName = programName + ".scr";
    const auto marker = Registry().ReadInteger(ProductKey(programName), "UseScreensaverInViewerFolder");
    if (marker && *marker == kScreenSaverInViewerFolderMarker) {
        const auto beside = ExecutableFolder() / fileName;
        if (FileExistsAt(beside.string())) return beside.string();
    }
    std::vector<std::filesystem::path> candidates;
    // The order matters, as the first existing file wins. An empty folder adds no candidate, so
    // the bare file name is not tried against the current folder.
    if (!WindowsFolder().empty()) candidates.push_back(WindowsFolder() / "SysWOW64" / fileName);
    if (!SystemFolder().empty()) candidates.push_back(SystemFolder() / fileName);
    if (!WindowsFolder().empty()) candidates.push_back(WindowsFolder() / fileName);
    for (const auto& candidate : candidates)
        if (FileExistsAt(candidate.string())) return std::filesystem::weakly_canonical(candidate).string();
    return std::string();
}

bool RunScreenSaverCommand(const std::string& programName, const std::string& command) {
    const std::string screenSaver = LocateScreenSaver(programName);
    if (screenSaver.empty()) return false;
    // Any command other than SSCONFIG gets the preview switch.
    return StartProgram(screenSaver, {command == "SSCONFIG" ? "/CX" : "/S"});
}

}  // namespace lmv
