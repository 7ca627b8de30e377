#include "screensaver/Panorama_fm.h"

namespace lmv {

TfrmScreenSaver::TfrmScreenSaver(QWidget* parent) : QWidget(parent) {
    setObjectName("frmScreenSaver");
    setWindowTitle("Lumivista");
    resize(640, 480);
}

}  // namespace lmv
