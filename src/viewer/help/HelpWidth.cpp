/*
 * Bounds a stored help width and leaves one already within the bounds unchanged.
 */
#include "viewer/help/HelpWidth.h"

#include <algorithm>

namespace lmv {

int CorrectedHelpDisplayWidth(int stored, int workAreaWidth, int controlsWidth) {
    if (stored < kNarrowestStoredHelpWidth) return kNarrowestStoredHelpWidth;
    // Stored 1200 on a work area of 800 gives 900 when the controls need 900, and 800 when they
    // need 700.
    if (stored > workAreaWidth) return std::max(workAreaWidth, std::min(stored, controlsWidth));
    return stored;
}

}  // namespace lmv
