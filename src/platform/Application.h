// Process-wide set-up shared by the three programs.
#pragma once

class QLocale;

namespace lmv {

// Call before the QApplication exists: windows keep their 96-dpi pixel sizes
// (no automatic high-density scaling).
void PrepareApplicationEnvironment();

// Call once the application exists: the toolkit's own dialogs and buttons
// (file dialogs, standard buttons) speak the language of `locale`, as the
// system's own dialogs would. False when the toolkit has no texts for it.
bool UseToolkitTexts(const QLocale& locale);

}  // namespace lmv
