/*
 * Locates the screen saver, works out its switches, and starts it or ends its configuration copy.
 * Nothing is remembered between calls: the file is searched for each time, and the state of a copy
 * is read from its running flag. Ending a copy needs the located path as well, because the flag's
 * holder is checked against it.
 */
#include "viewer/saverlink/ScreenSaverIntegration.h"

#include <filesystem>
#include <vector>

#include "platform/Processes.h"
#include "platform/Registry.h"
#include "platform/ScreenSaverControl.h"
#include "platform/SpecialFolders.h"
#include "shared/RunningFlags.h"
#include "viewer/picture/FileNames.h"

namespace lmv {
namespace {

// A configuration copy asked to end closes its window and clears its flags.
constexpr int kConfigurationEndGraceMs = 3000;

std::string LongForm(const std::filesystem::path& path) {
    std::error_code error;
    // canonical() fails for a path that does not exist; the path is then returned as it was given.
    const std::filesystem::path canonical = std::filesystem::canonical(path, error);
    return (error ? path : canonical).string();
}

std::string FindScreenSaver(const std::string& programName) {
    const std::string fileName = programName + ".scr";
    const auto marker = Registry().ReadInteger(ProductKey(programName), "UseScreensaverInViewerFolder");
    if (marker && *marker == kScreenSaverInViewerFolderMarker) {
        const auto beside = ExecutableFolder() / fileName;
        if (FileExistsAt(beside.string())) return LongForm(beside);
    }
    // An empty folder is skipped, since joining it to the file name would give a path relative to
    // the current directory.
    std::vector<std::filesystem::path> candidates;
    if (!WindowsFolder().empty()) candidates.push_back(WindowsFolder() / "SysWOW64" / fileName);
    if (!SystemFolder().empty()) candidates.push_back(SystemFolder() / fileName);
    if (!WindowsFolder().empty()) candidates.push_back(WindowsFolder() / fileName);
    for (const auto& candidate : candidates)
        if (FileExistsAt(candidate.string())) return LongForm(candidate);
    return std::string();
}

}  // namespace

std::string LocateScreenSaver(const std::string& programName) { return FindScreenSaver(programName); }

TSystemScreenSaverSelection ActivateScreenSaver(const std::string& screenSaver) {
    const TSystemScreenSaverSelection selection = SelectSystemScreenSaver(screenSaver);
    SystemScreenSaverControl().SetSystemScreenSaverActive(true);
    return selection;
}

std::string ScreenSaverShowSwitch(int randomShow, bool loopShow, bool withSound) {
    // A random mode wins over the loop: mode 2 with the loop on and sound gives "/SQM", mode 0
    // without either gives "/SV".
    std::string argument = randomShow == 1 ? "/SR" : randomShow == 2 ? "/SQ" : loopShow ? "/SL" : "/SV";
    if (withSound) argument += 'M';
    return argument;
}

bool ShowPlaysSound(bool soundDevice, bool viewerClosing, bool globalSound, bool globalSoundEnabled) {
    return soundDevice && (viewerClosing || !globalSound || !globalSoundEnabled);
}

bool EndScreenSaverConfiguration(const std::string& programName, const std::string& screenSaver) {
    const auto holder = RunningFlagHolder(programName, TRunningFlag::ParametersMode);
    // No holder means there is nothing to end, so true; a holder that is another program is left
    // running and gives false.
    if (!holder || !IsOwnProcessOf(*holder, screenSaver)) return !holder;
    return EndOwnProcess(*holder, screenSaver, kConfigurationEndGraceMs);
}

bool RunScreenSaverCommand(const std::string& programName, const std::string& command) {
    const std::string screenSaver = LocateScreenSaver(programName);
    if (screenSaver.empty()) return false;
    if (IsRunningFlagSet(programName, TRunningFlag::ParametersMode))
        EndScreenSaverConfiguration(programName, screenSaver);
    // Any command other than "SSCONFIG" runs the screen saver with "/S".
    return StartProgram(screenSaver, {command == "SSCONFIG" ? "/CX" : "/S"});
}

bool ScreenSaverRunOver(bool childRunning, bool runFlagSet, bool runFlagSeen) {
    // A copy that is still starting has not set its flag yet, so a clear flag ends the wait only
    // after it was seen set.
    return !childRunning || (runFlagSeen && !runFlagSet);
}

}  // namespace lmv
