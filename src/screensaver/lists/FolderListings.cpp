#include "screensaver/lists/FolderListings.h"

#include <memory>
#include <mutex>

#include <dirent.h>

#include "platform/RegularFiles.h"
#include "shared/ParameterFileName.h"

namespace lmv {
namespace {

struct FolderAndName {
    std::string folder;
    std::string name;
};

FolderAndName Split(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace

const TFolderListings::Listing& TFolderListings::Of(const std::string& folder) {
    {
        // Most asks find a folder read already: they share the lock.
        const std::shared_lock lock(mutex_);
        const auto found = folders_.find(folder);
        if (found != folders_.end()) return found->second;
    }
    const std::lock_guard lock(mutex_);
    const auto found = folders_.find(folder);
    if (found != folders_.end()) return found->second;
    Listing& listing = folders_[folder];
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return listing;
    listing.read = true;
    while (const dirent* entry = ::readdir(dir.get())) listing.types.emplace(entry->d_name, entry->d_type);
    return listing;
}

bool TFolderListings::IsRegularFile(const std::string& path) {
    const auto [folder, name] = Split(path);
    if (name.empty() || name == "." || name == "..") return lmv::IsRegularFile(path);
    const Listing& listing = Of(folder);
    if (!listing.read) return lmv::IsRegularFile(path);
    const auto type = listing.types.find(name);
    if (type == listing.types.end()) return false;
    if (type->second == DT_REG) return true;
    // A link, or a file system that gives no types: as the file itself says.
    return (type->second == DT_LNK || type->second == DT_UNKNOWN) && lmv::IsRegularFile(path);
}

std::string TFolderListings::ParameterFileName(const std::string& picture) {
    return ParameterFileNameOnDisk(ParameterFileNameOf(picture), [this](const std::string& name) { return IsRegularFile(name); });
}

}  // namespace lmv
