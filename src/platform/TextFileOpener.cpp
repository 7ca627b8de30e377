/*
 * Looks up the desktop's handler for text/plain, reads its desktop entry and turns the Exec value
 * into an argument list with the file in it. A lookup that yields nothing gives an empty list, and
 * OpenAsText then leaves the file to OpenWithDesktop.
 */
#include "platform/TextFileOpener.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/FileAssociations.h"
#include "platform/Processes.h"
#include "platform/TextFiles.h"

namespace lmv {
namespace {

// The command line of the text application for the file; empty when there is none to start.
std::vector<std::string> TextApplicationCommand(const std::filesystem::path& file) {
    const XdgFolders folders = XdgFolders::FromEnvironment();
    const std::optional<std::string> id = ApplicationForType(folders, "text/plain");
    const auto entry = id ? FindDesktopEntry(folders, *id) : std::nullopt;
    const auto text = entry ? ReadWholeFile(*entry, 1u << 20) : std::nullopt;
    // An entry without a Terminal key passes: an empty optional differs from "true", so only that
    // exact value rules the application out.
    if (!text || DesktopFileValue(*text, "Desktop Entry", "Terminal") == "true") return {};
    const std::optional<std::string> exec = DesktopFileValue(*text, "Desktop Entry", "Exec");
    return exec ? DesktopExecArguments(*exec, file) : std::vector<std::string>{};
}

}  // namespace

bool OpenAsText(const std::filesystem::path& file) {
    std::vector<std::string> command = TextApplicationCommand(file);
    if (command.empty()) return OpenWithDesktop(file.string());
    const std::string program = command.front();
    command.erase(command.begin());
    return StartProgram(program, command);
}

}  // namespace lmv
