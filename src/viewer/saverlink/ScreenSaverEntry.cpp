/*
 * Lists the screen saver on desktops that read such entries, and takes it off the list again.
 * Installing first finds the path to start the program by, builds the entry's whole text from it
 * and writes the file only when the stored text differs. Installing and removing both derive the
 * file's path from the program name, so the two must be given the same name.
 */
#include "viewer/saverlink/ScreenSaverEntry.h"

#include "platform/TextFiles.h"
#include "viewer/desktop/ThemeIcons.h"

namespace lmv {

std::filesystem::path ScreenSaverEntryPath(const XdgFolders& folders, const std::string& programName) {
    return folders.UserApplications() / "screensavers" / (programName + ".desktop");
}

std::string ScreenSaverEntryProgram(const std::string& screenSaver, const std::filesystem::path& programsFolder) {
    // The link counts only when it leads to the same file as the screen saver. A missing link or
    // another program of that name makes equivalent() answer false, and the given path is used.
    const std::filesystem::path link = programsFolder / std::filesystem::path(screenSaver).filename();
    std::error_code error;
    return std::filesystem::equivalent(link, screenSaver, error) ? link.string() : screenSaver;
}

std::string ScreenSaverEntryText(const std::string& programName, const std::string& program) {
    // Exec is a command line, so its program is quoted; TryExec holds the bare path.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" + programName + "\n"
           "Comment=Panoramas scrolling one after another\n"
           "Comment[fr]=Des panoramas qui défilent l'un après l'autre\n"
           // Run as a screen saver is run; the window comes in XSCREENSAVER_WINDOW.
           "Exec=" + DesktopExecQuote(program) + " /s\n"
           "TryExec=" + program + "\n"
           "Icon=" + kScreenSaverIconName + "\n"
           "Terminal=false\n"
           "StartupNotify=false\n"
           "Categories=Screensaver;\n"
           // The desktops whose screen savers read these entries.
           "OnlyShowIn=MATE;XFCE;\n";
}

std::optional<std::string> InstallScreenSaverEntry(const XdgFolders& folders, const std::string& programName,
                                                   const std::string& screenSaver,
                                                   const std::filesystem::path& programsFolder) {
    std::vector<std::string> errors;
    if (!ThemeIconComplete(folders, kAppsContext, kScreenSaverIconName))
        WriteThemeIcon(folders, kAppsContext, kScreenSaverIconName, TSuiteIcon::ScreenSaver, errors);
    const std::filesystem::path path = ScreenSaverEntryPath(folders, programName);
    const std::string text = ScreenSaverEntryText(programName, ScreenSaverEntryProgram(screenSaver, programsFolder));
    // A missing or outdated file differs from the text and is written anew. An icon error does not
    // stop this step, but being first in the list it is the one returned.
    if (ReadWholeFile(path, 1u << 20) != text)
        if (auto error = WriteUserFile(path, text)) errors.push_back(*error);
    if (errors.empty()) return std::nullopt;
    return errors.front();
}

void RemoveScreenSaverEntry(const XdgFolders& folders, const std::string& programName) {
    std::error_code ignored;
    std::filesystem::remove(ScreenSaverEntryPath(folders, programName), ignored);
    RemoveThemeIcon(folders, kAppsContext, kScreenSaverIconName);
}

}  // namespace lmv
