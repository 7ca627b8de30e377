/*
 * Sets up the global value dialog for a whole-number increment from 1 to 10000, at most five
 * characters long.
 */
#include "viewer/options/GlobalIncrementOptions_fm.h"

namespace lmv {

TfrmGlobalIncrementOptions::TfrmGlobalIncrementOptions(QWidget* owner)
    : TGlobalValueDialog(owner, "frmGlobalIncrementOptions", "chbGlobalIncrement", "lblGlobalIncrementValue",
                         "edtGlobalIncrementValue", 5, 1, 1, 10000) {}

}  // namespace lmv
