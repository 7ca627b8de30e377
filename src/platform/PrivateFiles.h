// Where the suite keeps the user's own files (settings store, protection key),
// and folders made for them that only the user can enter.
#pragma once

#include <filesystem>

namespace lmv {

// $XDG_CONFIG_HOME/Corvane, or ~/.config/Corvane when XDG_CONFIG_HOME is not
// an absolute path.
std::filesystem::path UserConfigFolder();
// $XDG_CACHE_HOME/Corvane, or ~/.cache/Corvane when XDG_CACHE_HOME is not an
// absolute path.
std::filesystem::path UserCacheFolder();

// Creates the folder and its missing parents, each new one with mode 0700;
// folders that already exist keep their mode. False when it cannot be made.
bool CreatePrivateFolders(const std::filesystem::path& folder);

}  // namespace lmv
