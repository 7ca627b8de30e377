// Places in a list of named things, found by name without regard to ASCII
// case in constant time: an open-addressing table of (hash, place) pairs. It
// holds no copy of the names and no pointer into the list, so the list may
// grow, move or be copied with it; the caller hands over the names to
// compare with when it looks one up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/TextFiles.h"

namespace lmv {

class NameIndex {
public:
    // nameAt(place) gives the name held at that place of the list.
    template <typename NameAt>
    std::optional<std::size_t> Find(std::string_view name, NameAt nameAt) const {
        if (slots_.empty()) return std::nullopt;
        const std::uint32_t hash = HashOf(name);
        for (std::size_t slot = hash & Mask();; slot = (slot + 1) & Mask()) {
            const std::uint64_t held = slots_[slot];
            if (held == 0) return std::nullopt;
            const std::size_t place = std::size_t(held & 0xFFFFFFFFu) - 1;
            if (std::uint32_t(held >> 32) == hash && SameTextIgnoringCase(nameAt(place), name)) return place;
        }
    }
    // name is held at place and not in the index yet.
    void Add(std::string_view name, std::size_t place);
    void Clear();

    static std::uint32_t HashOf(std::string_view name);

private:
    std::size_t Mask() const { return slots_.size() - 1; }
    void Put(std::uint64_t held);

    // Hash in the high 32 bits, place + 1 in the low ones; 0 is a free slot.
    std::vector<std::uint64_t> slots_;
    std::size_t used_ = 0;
};

}  // namespace lmv
