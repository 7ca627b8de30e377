// The dialog of the viewer's shell that the main window creates at start; the
// screen-saver export completes it.
#pragma once

#include <string>

#include "viewer/texts/ViewerDialog.h"

namespace lmv {

// The import of an export file into the screen saver's settings.
class TfrmScreenSaverExport final : public TViewerDialog {
public:
    explicit TfrmScreenSaverExport(QWidget* owner) : TViewerDialog(owner, "frmScreenSaverExport", 420, 300) {}
    // Shows the window for the file, modally.
    void ImportExportFile(const std::string& programName, const std::string& exportFile);
};

}  // namespace lmv
