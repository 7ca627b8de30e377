// The Version sub-key that each program writes under its settings key: its
// own path and file version, so that the other programs can compare.
#pragma once

#include <cstdint>
#include <string>

namespace lmv {

class Registry;

inline constexpr const char* kVersionSubKey = "Version";

struct TProgramVersion {
    std::string programFileName;
    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t sub = 0;
    std::int32_t build = 0;
};

// This program's path and the numbers of its version record.
TProgramVersion RunningProgramVersion();

// ProgramFileName, Major, Minor, Sub and Build under key + "\Version"; false
// when one of them could not be written.
bool WriteVersionSubKey(Registry& registry, const std::string& key, const TProgramVersion& version);

}  // namespace lmv
