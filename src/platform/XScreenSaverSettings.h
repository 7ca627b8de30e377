// xscreensaver's settings (the user's ~/.xscreensaver, and the system's
// defaults in the same resource syntax): the programs it runs and the choice
// of the one it shows.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lmv {

// One entry of the "programs" list: "[-] [visual:] ["name"] command".
struct TXScreenSaverProgram {
    bool enabled = true;
    std::string name;     // the quoted name, empty without one
    std::string command;  // the command line the shell runs

    bool operator==(const TXScreenSaverProgram&) const = default;
};

// The entries of the text's "programs" resource ("*programs" as the system's
// defaults write it), in order, disabled ones included: "selected" counts
// them all.
std::vector<TXScreenSaverProgram> XScreenSaverPrograms(const std::string& text);

// The first word of a command line as the shell reads it (quotes removed).
std::string ShellFirstWord(const std::string& command);

// The settings text with `program` chosen: "mode" one and "selected" the
// index of the first entry whose command runs it (enabled if it was not).
// Without such an entry one named `name` running the program with
// `arguments` is added at the end of the list; a text without a list starts
// from the list of the system's defaults. Every other line stays as it was.
// Nothing when the program's path cannot be written in the list (a quote, a
// backslash or a line break in it).
std::optional<std::string> WithXScreenSaverProgramChosen(const std::string& text, const std::string& systemDefaults,
                                                         const std::string& name, const std::string& program,
                                                         const std::string& arguments);

// ~/.xscreensaver.
std::filesystem::path XScreenSaverSettingsFile();
// The system's defaults file; empty when there is none.
std::filesystem::path XScreenSaverSystemDefaultsFile();
// Whether xscreensaver is the user's screen saver: its daemon runs on the
// X display, or the user has its settings file.
bool XScreenSaverIsUsersScreenSaver();

}  // namespace lmv
