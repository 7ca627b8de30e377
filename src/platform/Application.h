// Process-wide set-up shared by the three programs.
#pragma once

namespace lmv {

// Call before the QApplication exists: windows keep their 96-dpi pixel sizes
// (no automatic high-density scaling).
void PrepareApplicationEnvironment();

}  // namespace lmv
