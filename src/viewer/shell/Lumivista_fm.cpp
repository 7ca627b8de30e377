/*
 * Builds the main window with its object name, title and starting size.
 */
#include "viewer/shell/Lumivista_fm.h"

namespace lmv {

TfrmLumivista::TfrmLumivista(QWidget* parent) : QMainWindow(parent) {
    setObjectName("frmLumivista");
    setWindowTitle("Lumivista");
    resize(800, 300);
}

}  // namespace lmv
