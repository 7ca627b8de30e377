/*
 * Multiplies the system's page count by its page size; a non-positive answer to either yields no
 * size.
 */
#include "platform/PhysicalMemory.h"

#include <unistd.h>

namespace lmv {

std::optional<std::uint64_t> PhysicalMemoryBytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return std::nullopt;
    return std::uint64_t(pages) * std::uint64_t(pageSize);
}

}  // namespace lmv
