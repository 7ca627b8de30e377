/*
 * Works out the folders that the program uses from environment variables, the user's desktop
 * settings and the location of the executable. Most lookups try a configured place first and then
 * a fallback, and an empty path tells the caller that none was found. The documents folder is
 * returned without a check that it exists, whereas the product, install and runtime folders are
 * checked.
 */
#include "platform/SpecialFolders.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/PrivateFiles.h"

namespace lmv {
namespace fs = std::filesystem;

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// Absolute, without "." parts and without a trailing separator.
fs::path Tidy(const fs::path& path) {
    std::error_code ignored;
    fs::path result = fs::absolute(path, ignored).lexically_normal();
    // A trailing separator leaves the path without a file name: "/a/./b/" becomes "/a/b/" and then
    // "/a/b". The root "/" is kept as it is.
    if (!result.has_filename() && result != result.root_path()) result = result.parent_path();
    return result;
}

bool IsDirectory(const fs::path& path) {
    std::error_code ignored;
    return !path.empty() && fs::is_directory(path, ignored);
}

fs::path HomeFolder() {
    std::string home = Environment("HOME");
    if (home.empty()) {
        if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) home = entry->pw_dir;
    }
    return home;
}

fs::path ConfigFolder() {
    // A relative value is ignored as if the variable were not set.
    const fs::path config = Environment("XDG_CONFIG_HOME");
    return config.is_absolute() ? config : HomeFolder() / ".config";
}

// The value of XDG_DOCUMENTS_DIR in user-dirs.dirs: a quoted "$HOME/..." or
// absolute path, with shell backslash escapes. Empty when not set there.
fs::path DocumentsFromUserDirs() {
    std::ifstream file(ConfigFolder() / "user-dirs.dirs");
    const std::string key = "XDG_DOCUMENTS_DIR=";
    fs::path found;
    // The loop does not stop at a match, so the last usable assignment wins, as it would in a
    // shell.
    for (std::string line; std::getline(file, line);) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string raw = line.substr(start + key.size());
        if (const auto end = raw.find_last_not_of(" \t\r"); end != std::string::npos) raw.erase(end + 1);
        if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"') continue;
        std::string value;
        for (std::size_t i = 1; i + 1 < raw.size(); ++i) {
            // The bound keeps the closing quote from being taken as an escaped character; a
            // backslash right before it stays in the value.
            if (raw[i] == '\\' && i + 2 < raw.size()) ++i;
            value += raw[i];
        }
        const std::string homeVariable = "$HOME";
        // The name must end there, so "$HOMES/x" does not match. For "$HOME/Papers" the rest is
        // "/Papers"; relative_path() drops its slash, since appending an absolute path would
        // replace the home folder.
        if (value.compare(0, homeVariable.size(), homeVariable) == 0 &&
            (value.size() == homeVariable.size() || value[homeVariable.size()] == '/'))
            found = HomeFolder() / fs::path(value.substr(homeVariable.size())).relative_path();
        else if (fs::path(value).is_absolute())
            found = value;
    }
    return found;
}

// A folder of the install: the one the variable names, else the program's.
fs::path InstallFolder(const char* variable) {
    const std::string overridden = Environment(variable);
    const fs::path folder = overridden.empty() ? ExecutableFolder() : Tidy(overridden);
    // An override that names no existing folder gives an empty path, not the program's folder.
    return IsDirectory(folder) ? folder : fs::path();
}

}  // namespace

fs::path DocumentsFolder() {
    const fs::path configured = DocumentsFromUserDirs();
    return Tidy(configured.empty() ? HomeFolder() / "Documents" : configured);
}

fs::path ProductFolder() {
    const fs::path product = DocumentsFolder() / "Lumivista";
    return IsDirectory(product) ? product : ExecutableFolder();
}

fs::path SystemFolder() { return InstallFolder("LMV_SYSTEM_DIR"); }
fs::path WindowsFolder() { return InstallFolder("LMV_WINDOWS_DIR"); }
fs::path ProgramFilesFolder() { return InstallFolder("LMV_PROGRAM_FILES_DIR"); }

fs::path ExecutablePath() {
    std::error_code error;
    // On failure the path is empty, and so is the folder derived from it.
    fs::path path = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : path;
}

fs::path ExecutableFolder() { return ExecutablePath().parent_path(); }

fs::path RuntimeFolder() {
    const fs::path runtime = Environment("XDG_RUNTIME_DIR");
    if (runtime.is_absolute() && IsDirectory(runtime)) return Tidy(runtime);

    // A folder in the user's own cache folder, which no one else can make
    // first as they could a name in the shared temporary folder; refused
    // when it is not the user's alone.
    const fs::path fallback = UserCacheFolder() / "runtime";
    if (!fallback.is_absolute() || !CreatePrivateFolders(fallback)) return {};
    struct stat info {};
    // lstat does not follow a symbolic link, so a link to a folder is refused too. Mode 0700
    // passes, while 0750 leaves 050 under the mask and is refused.
    if (::lstat(fallback.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
        (info.st_mode & 077) != 0)
        return {};
    return fallback;
}

}  // namespace lmv
