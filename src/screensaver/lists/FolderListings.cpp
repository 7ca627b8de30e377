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
    Listing* listing = nullptr;
    {
        // Most asks find a folder known already: they share the lock.
        const std::shared_lock lock(mutex_);
        const auto found = folders_.find(folder);
        if (found != folders_.end()) listing = &found->second;
    }
    if (!listing) {
        const std::lock_guard lock(mutex_);
        listing = &folders_[folder];  // stays where it is as the map grows
    }
    // Read by the first thread that asks, without the lock: the others go on
    // with the folders they need meanwhile.
    std::call_once(listing->made, [&] { listing->Read(folder); });
    return *listing;
}

void TFolderListings::Listing::Read(const std::string& folder) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return;
    read = true;
    // Counted first, so that the text and the names are made once at their
    // size: grown as they are read, they would leave their outgrown blocks
    // in the heap of each thread that reads a folder.
    std::size_t count = 0;
    std::size_t letters = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        ++count;
        letters += std::strlen(entry->d_name);
    }
    names.reserve(count);
    text.reserve(letters);
    ::rewinddir(dir.get());
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name(entry->d_name);
        names.push_back({std::uint32_t(text.size()), std::uint16_t(name.size()), entry->d_type});
        text.append(name);
    }
    std::sort(names.begin(), names.end(), [&](const Name& a, const Name& b) { return NameOf(a) < NameOf(b); });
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
