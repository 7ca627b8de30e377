// File associations the freedesktop way: a MIME type of our own per file
// extension (a shared-MIME-info package in the user's data folder), a
// desktop entry that opens it, and the default application in the user's
// mimeapps.list. Other programs' entries are kept as they are.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lmv {

// The user's folders, from the XDG variables (with their standard defaults).
struct XdgFolders {
    std::filesystem::path dataHome;                 // $XDG_DATA_HOME
    std::filesystem::path configHome;               // $XDG_CONFIG_HOME
    std::vector<std::filesystem::path> dataDirs;    // $XDG_DATA_DIRS
    std::vector<std::filesystem::path> configDirs;  // $XDG_CONFIG_DIRS
    static XdgFolders FromEnvironment();
    std::filesystem::path UserApplications() const { return dataHome / "applications"; }
    std::filesystem::path UserMimeApps() const { return configHome / "mimeapps.list"; }
    // The user's part of the icon theme every desktop falls back on.
    std::filesystem::path UserIconTheme() const { return dataHome / "icons" / "hicolor"; }
    // An icon of that theme: size x size pixels, in its context ("apps", "mimetypes").
    std::filesystem::path UserThemeIcon(int size, const std::string& context, const std::string& name) const;
};

// A program path as the first word of a desktop entry's Exec line: quoted,
// with the characters that quoting and the entry's own escapes need.
std::string DesktopExecQuote(const std::string& program);
// The Exec line's text before its first file or URL field code (%f, %F, %u,
// %U), without trailing blanks: what a user recognises as the command.
std::string DesktopExecCommand(const std::string& exec);
// The program (first word) of an Exec line, unquoted; empty when malformed.
std::string DesktopExecProgram(const std::string& exec);

// The words of an Exec line to start with the file: a file field code (%f,
// %F, %u, %U; the URL codes get a file: URL) gives the file, %% a percent
// sign, the other codes nothing; without a file code the file comes last.
// Empty when the line is malformed (an open quote, no program).
std::vector<std::string> DesktopExecArguments(const std::string& exec, const std::filesystem::path& file);
// One key of a group of a desktop entry or mimeapps.list text; nothing when absent.
std::optional<std::string> DesktopFileValue(const std::string& text, const std::string& group,
                                            const std::string& key);
// The text with the key of the group set (the group made when missing) or,
// for nothing, removed; every other line stays as it was.
std::string WithDesktopFileValue(const std::string& text, const std::string& group, const std::string& key,
                                 const std::optional<std::string>& value);

// The desktop entry (id such as "foo.desktop") the user's and the system's
// mimeapps.list files name first as the default for the type, or nothing.
std::optional<std::string> DefaultApplicationFor(const XdgFolders& folders, const std::string& mimeType);
// The desktop entry that opens files of the type: DefaultApplicationFor's,
// else the first that the applications' caches (mimeinfo.cache) list for it
// and that exists; nothing when none.
std::optional<std::string> ApplicationForType(const XdgFolders& folders, const std::string& mimeType);
// Where a desktop entry of that id lies, searching the user's data folder
// first; nothing when none exists.
std::optional<std::filesystem::path> FindDesktopEntry(const XdgFolders& folders, const std::string& desktopId);
// The MIME type another package gives to files named *.extension (the
// type itself excluded), or nothing.
std::optional<std::string> OtherMimeTypeForExtension(const XdgFolders& folders, const std::string& extension,
                                                     const std::string& ownType);

// Sets (or, for nothing, removes) the user's default application of the type
// in mimeapps.list, rewritten atomically. An error text on failure.
std::optional<std::string> SetUserDefaultApplication(const XdgFolders& folders, const std::string& mimeType,
                                                     const std::optional<std::string>& desktopId);

// A file written atomically, its folder made when missing; an error text on failure.
std::optional<std::string> WriteUserFile(const std::filesystem::path& path, const std::string& text);

// Runs update-mime-database and update-desktop-database on the user's
// folders when they are installed, and marks the user's icon theme as
// changed, so that desktops see the change.
void RefreshDesktopDatabases(const XdgFolders& folders);

}  // namespace lmv
