// The version record every executable of the suite carries, in place of a
// version resource. It lives in its own ELF section so that a sibling program
// can read it from the file without running it.
#pragma once

#include <cstdint>

namespace lmv {

inline constexpr const char* kVersionSectionName = ".lmv_version";
inline constexpr char kVersionMagic[8] = {'L', 'M', 'V', 'V', 'E', 'R', '1', '\0'};

struct VersionRecord {
    char magic[8];
    std::uint16_t major;
    std::uint16_t minor;
    std::uint16_t release;
    std::uint16_t build;
    std::uint32_t flags;  // bit 0: pre-release
};

inline constexpr std::uint32_t kVersionFlagPrerelease = 1u;

}  // namespace lmv
