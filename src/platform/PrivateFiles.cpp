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
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path UserConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path base =
        (xdg != nullptr && std::filesystem::path(xdg).is_absolute()) ? std::filesystem::path(xdg)
                                                                      : HomeFolder() / ".config";
    return base / "Corvane";
}

bool CreatePrivateFolders(const std::filesystem::path& folder) {
    if (folder.empty()) return true;
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return true;
    const auto parent = folder.parent_path();
    if (parent != folder && !CreatePrivateFolders(parent)) return false;
    if (::mkdir(folder.c_str(), 0700) == 0) return true;
    return errno == EEXIST && std::filesystem::is_directory(folder, error);
}

}  // namespace lmv
