#include "shared/Debug.h"

#include <array>

namespace lmv {
namespace {

// The stored code of each unlocked flag value 1, 3, 5, ..., 31 (index = value / 2).
// Fixed for the three programs: changing one locks out every stored setting.
constexpr std::array<std::int32_t, 16> kDebugCodes = {
    550932599, 727555868, 941748846, 433275187, 980446441, 252210627, 787911657, 967337000,
    919230761, 616286695, 470375922, 758508022, 537712404, 337379540, 310530482, 760335777,
};

constexpr TDebugFlags kKnownFlags =
    kDebugUnlocked | kDebugViewer | kDebugScreenSaver | kDebugUpdater | kDebugDisplaySpeedBuffer;

}  // namespace

TDebugFlags DecodeDebugCode(std::int32_t storedCode) {
    for (std::size_t i = 0; i < kDebugCodes.size(); ++i)
        if (kDebugCodes[i] == storedCode) return TDebugFlags(2 * i + 1);
    return 0;
}

std::int32_t EncodeDebugFlags(TDebugFlags flags) {
    if ((flags & kDebugUnlocked) == 0) return 0;
    return kDebugCodes[(flags & kKnownFlags) / 2];
}

}  // namespace lmv
