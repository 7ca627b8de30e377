// The width the help window's layout keeps in the settings.
#pragma once

namespace lmv {

// The least width the layout keeps.
inline constexpr int kNarrowestStoredHelpWidth = 130;

// stored raised to the least width, or lowered to the work area's width, but
// never below what the help's own controls need: a small screen must not
// leave the help too narrow for them on a larger one.
int CorrectedHelpDisplayWidth(int stored, int workAreaWidth, int controlsWidth);

}  // namespace lmv
