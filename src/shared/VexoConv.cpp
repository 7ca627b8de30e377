#include "shared/VexoConv.h"

#include <array>

namespace lmv {
namespace {

// Stored code of each in-memory filter (Nearest, Draft, Linear, Cosine, Spline, Lanczos, Mitchell).
constexpr std::array<int, 7> kStoredCodeOfFilter = {0, 4, 1, 5, 2, 6, 7};
constexpr int kLinearFilter = 2;
constexpr int kLinearStoredCode = 1;

}  // namespace

int StretchFilterToStored(int inMemoryFilter) {
    const int filter = inMemoryFilter & 0x7F;
    if (filter >= int(kStoredCodeOfFilter.size())) return kLinearStoredCode;
    return kStoredCodeOfFilter[std::size_t(filter)];
}

int StretchFilterFromStored(int storedCode) {
    switch (storedCode) {
    case 0: return 0;  // Nearest
    case 2:
    case 3: return 4;  // Spline; 3 is an old code that is never written
    case 4: return 1;  // Draft
    case 5: return 3;  // Cosine
    case 6: return 5;  // Lanczos
    case 7: return 6;  // Mitchell
    default: return kLinearFilter;
    }
}

}  // namespace lmv
