// Free space and allocation unit of the disk that would receive a file.
#pragma once

#include <cstdint>
#include <filesystem>

namespace lmv {

struct DiskSpace {
    std::int64_t freeBytes = 0;    // for the user, not the reserve of the administrator
    std::int64_t clusterSize = 0;  // 0 when unknown
};

// Of the nearest existing folder of path (the path itself when it is one);
// zeros when none can be asked.
DiskSpace DiskSpaceFor(const std::filesystem::path& path);

}  // namespace lmv
