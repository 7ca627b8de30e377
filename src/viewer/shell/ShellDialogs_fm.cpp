/*
 * Titles the dialog with the program's name, then runs it modally with a request that carries the
 * export file.
 */
#include "viewer/shell/ShellDialogs_fm.h"

#include "platform/ModalResponder.h"

namespace lmv {

void TfrmScreenSaverExport::ImportExportFile(const std::string& programName, const std::string& exportFile) {
    setWindowTitle(QString::fromStdString(programName));
    ExecModal(*this, ModalRequest{"screen-saver-import", programName, exportFile, {}, this});
}

}  // namespace lmv
