// Dialogs of the viewer's shell that the main window creates at start; each
// is completed by the feature it serves (screen-saver export, web services,
// picture information, version signalling).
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
class TfrmPanoramaSearch final : public TViewerDialog {
public:
    explicit TfrmPanoramaSearch(QWidget* owner) : TViewerDialog(owner, "frmPanoramaSearch", 520, 420) {}
};
class TfrmProxySettings final : public TViewerDialog {
public:
    explicit TfrmProxySettings(QWidget* owner) : TViewerDialog(owner, "frmProxySettings", 360, 260) {}
};
class TfrmImageInfo final : public TViewerDialog {
public:
    explicit TfrmImageInfo(QWidget* owner) : TViewerDialog(owner, "frmImageInfo", 480, 360) {}
};
class TfrmSignalNewVersionInitialization final : public TViewerDialog {
public:
    explicit TfrmSignalNewVersionInitialization(QWidget* owner)
        : TViewerDialog(owner, "frmSignalNewVersionInitialization", 420, 220) {}
};
class TfrmGetVersionsFromWebsite final : public TViewerDialog {
public:
    explicit TfrmGetVersionsFromWebsite(QWidget* owner)
        : TViewerDialog(owner, "frmGetVersionsFromWebsite", 460, 300) {}
};

}  // namespace lmv
