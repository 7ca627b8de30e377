// The debug switches shared by the three programs and their stored code.
#pragma once

#include <cstdint>

namespace lmv {

using TDebugFlags = std::uint8_t;

inline constexpr TDebugFlags kDebugUnlocked = 1;
inline constexpr TDebugFlags kDebugViewer = 2;
inline constexpr TDebugFlags kDebugScreenSaver = 4;
inline constexpr TDebugFlags kDebugUpdater = 8;
inline constexpr TDebugFlags kDebugDisplaySpeedBuffer = 16;

// The flags of a stored code; any value that is not one of the codes gives 0.
TDebugFlags DecodeDebugCode(std::int32_t storedCode);
// 0 unless kDebugUnlocked is set; bits above 16 are ignored.
std::int32_t EncodeDebugFlags(TDebugFlags flags);

}  // namespace lmv
