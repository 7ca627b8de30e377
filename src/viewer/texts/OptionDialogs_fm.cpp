/*
 * Builds the title options dialog as a 330 by 260 window with one child view at a fixed place.
 */
#include "viewer/texts/OptionDialogs_fm.h"

namespace lmv {

TfrmTitleOptions::TfrmTitleOptions(QWidget* owner)
    : TViewerDialog(owner, "frmTitleOptions", 330, 260), imgSampleBackground(new Image32View(this)) {
    imgSampleBackground->setObjectName("imgSampleBackground");
    imgSampleBackground->setGeometry(170, 20, kSampleWidth, kSampleHeight);
}

}  // namespace lmv
