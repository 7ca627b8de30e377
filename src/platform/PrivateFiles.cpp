/*
 * Works out the user's configuration and cache folders from the environment, with the home folder
 * as the fallback, and creates folders level by level. The path functions only build names;
 * nothing is created until CreatePrivateFolders is called.
 */
#include "platform/PrivateFiles.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lmv {
namespace {

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    // The entry lies in storage the C library reuses, so the folder is copied into the returned
    // path.
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return {};
}

// The suite's folder in the XDG base folder that the variable names, else in that folder of the home.
std::filesystem::path SuiteFolderIn(const char* variable, const char* inHome) {
    const char* xdg = std::getenv(variable);
    const std::filesystem::path base =
        (xdg != nullptr && std::filesystem::path(xdg).is_absolute()) ? std::filesystem::path(xdg)
                                                                      : HomeFolder() / inHome;
    return base / "Corvane";
}

}  // namespace

std::filesystem::path UserConfigFolder() { return SuiteFolderIn("XDG_CONFIG_HOME", ".config"); }
std::filesystem::path UserCacheFolder() { return SuiteFolderIn("XDG_CACHE_HOME", ".cache"); }

bool CreatePrivateFolders(const std::filesystem::path& folder) {
    if (folder.empty()) return true;
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return true;
    const auto parent = folder.parent_path();
    // Parents come first, as mkdir makes one level only. The recursion ends at an existing folder,
    // at the root, which is its own parent, or at the empty parent of a relative name.
    if (parent != folder && !CreatePrivateFolders(parent)) return false;
    if (::mkdir(folder.c_str(), 0700) == 0) return true;
    // Another process may have made the folder since the check above; that counts as success, but
    // a file of that name does not.
    return errno == EEXIST && std::filesystem::is_directory(folder, error);
}

}  // namespace lmv
