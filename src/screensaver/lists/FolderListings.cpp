#include "screensaver/lists/FolderListings.h"

#include <algorithm>
#include <cstring>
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
    // Counted first, so that the text and the names are made once at their
    // size: grown as they are read, they would leave their outgrown blocks
    // in the heap of each thread that reads a folder.
    std::size_t count = 0;
    std::size_t letters = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        ++count;
        letters += std::strlen(entry->d_name);
    }
    listing.names.reserve(count);
    listing.text.reserve(letters);
    ::rewinddir(dir.get());
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name(entry->d_name);
        listing.names.push_back({std::uint32_t(listing.text.size()), std::uint16_t(name.size()), entry->d_type});
        listing.text.append(name);
    }
    std::sort(listing.names.begin(), listing.names.end(),
              [&](const Name& a, const Name& b) { return listing.NameOf(a) < listing.NameOf(b); });
    return listing;
}

const TFolderListings::Name* TFolderListings::Listing::Find(std::string_view name) const {
    const auto found = std::lower_bound(names.begin(), names.end(), name,
                                        [&](const Name& a, std::string_view b) { return NameOf(a) < b; });
    return found != names.end() && NameOf(*found) == name ? &*found : nullptr;
}

bool TFolderListings::IsRegularFile(const std::string& path) {
    const auto [folder, name] = Split(path);
    if (name.empty() || name == "." || name == "..") return lmv::IsRegularFile(path);
    const Listing& listing = Of(folder);
    if (!listing.read) return lmv::IsRegularFile(path);
    const Name* found = listing.Find(name);
    if (!found) return false;
    if (found->type == DT_REG) return true;
    // A link, or a file system that gives no types: as the file itself says.
    return (found->type == DT_LNK || found->type == DT_UNKNOWN) && lmv::IsRegularFile(path);
}

std::string TFolderListings::ParameterFileName(const std::string& picture) {
    return ParameterFileNameOnDisk(ParameterFileNameOf(picture), [this](const std::string& name) { return IsRegularFile(name); });
}

}  // namespace lmv
