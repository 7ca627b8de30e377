#include "updater/LmvInfo_fm.h"

namespace lmv {

TfrmLmvInfo::TfrmLmvInfo(QWidget* parent) : QWidget(parent) {
    setObjectName("frmLmvInfo");
    setWindowTitle("LmvInfo");
    resize(480, 360);
}

}  // namespace lmv
