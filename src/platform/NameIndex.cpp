/*
 * Fills the open-addressing table that Find probes: each entry packs hash and place into one
 * 64-bit slot, put at the first free slot from the hash's low bits on.
 */
#include "platform/NameIndex.h"

#include <utility>

namespace lmv {

std::uint32_t NameIndex::HashOf(std::string_view name) {
    // FNV-1a over the lower-case bytes.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        hash = (hash ^ (byte >= 'A' && byte <= 'Z' ? byte + 32u : byte)) * 16777619u;
    }
    return hash;
}

void NameIndex::Add(std::string_view name, std::size_t place) {
    // At most half full, so that a probe ends soon.
    if (2 * (used_ + 1) > slots_.size()) {
        // Sizes stay powers of two, as Mask() needs: the ninth name gives 2 * 9 > 16 and doubles
        // 16 to 32. Old slots carry their hashes, so no names are needed to move them.
        std::vector<std::uint64_t> held = std::exchange(slots_, std::vector<std::uint64_t>(std::max<std::size_t>(16, 2 * slots_.size())));
        for (const std::uint64_t slot : held)
            if (slot != 0) Put(slot);
    }
    Put(std::uint64_t(HashOf(name)) << 32 | std::uint64_t(place + 1));
    ++used_;
}

void NameIndex::Clear() {
    slots_.clear();
    used_ = 0;
}

void NameIndex::Put(std::uint64_t held) {
    std::size_t slot = std::size_t(held >> 32) & Mask();
    while (slots_[slot] != 0) slot = (slot + 1) & Mask();
    slots_[slot] = held;
}

}  // namespace lmv
