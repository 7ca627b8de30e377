// The small window of the import of an export file: it runs the import as
// soon as it shows and tells the result until the user closes it with OK.
#pragma once

#include <string>

#include "viewer/texts/ViewerDialog.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace lmv {

class TfrmScreenSaverExport final : public TViewerDialog {
public:
    explicit TfrmScreenSaverExport(QWidget* owner);

    // What the caller found before the import.
    void SetProgramName(const std::string& name) { ProgramName = name; }
    void SetScreenSaverFound(bool found) { ScreenSaverFound = found; }
    void SetConfigurationOpen(bool open) { ConfigurationOpen = open; }
    // Keeps the file and asks for the import once the window's loop runs;
    // the caller then shows the window modally.
    void ExportToScreenSaver(const std::string& exportFile);
    // The import itself.
    void WMExportList();
    void ShowExportStatus(const QString& text, bool error, const QString& hint = QString());

    QLabel* lblInfo;
    QProgressBar* ProgressBar;
    QPushButton* sbtOk;

protected:
    bool event(QEvent* event) override;

private:
    void sbtOkClick();

    std::string ExportFileName;
    std::string ProgramName;
    bool ScreenSaverFound = false;
    bool ConfigurationOpen = false;
};

// Imports the export file through the window, shown modally, into the
// located screen saver (empty when there is none); whether its
// configuration is open is found here.
void RunExportFileImport(TfrmScreenSaverExport& window, const std::string& programName, const std::string& screenSaver,
                         const std::string& exportFile);

}  // namespace lmv
