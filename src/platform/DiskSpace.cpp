/*
 * Climbs from the absolute path to its nearest existing folder and asks that folder's file system
 * for the space and block size.
 */
#include "platform/DiskSpace.h"

#include <sys/statvfs.h>

namespace lmv {

DiskSpace DiskSpaceFor(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::absolute(path, error);
    if (error) return {};
    while (!std::filesystem::is_directory(folder, error)) {
        if (!folder.has_relative_path()) return {};
        folder = folder.parent_path();
    }
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0) return {};
    // f_bavail counts in f_frsize units; f_bsize stands in when that is zero.
    const auto unit = std::int64_t(info.f_frsize ? info.f_frsize : info.f_bsize);
    return {std::int64_t(info.f_bavail) * unit, unit};
}

}  // namespace lmv
