// The size of the machine's memory, which bounds what a reader may take in at once.
#pragma once

#include <cstdint>
#include <optional>

namespace lmv {

// Bytes of physical memory; nothing when the system does not tell.
std::optional<std::uint64_t> PhysicalMemoryBytes();

}  // namespace lmv
