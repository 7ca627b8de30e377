/*
 * Sets up the global value dialog with scale 1000: seconds in the edit, milliseconds in the value.
 */
#include "viewer/options/GlobalTimerOptions_fm.h"

namespace lmv {

TfrmGlobalTimerOptions::TfrmGlobalTimerOptions(QWidget* owner)
    : TGlobalValueDialog(owner, "frmGlobalTimerOptions", "chbGlobalTimer", "lblGlobalTimerValue",
                         "edtGlobalTimerValue", 6, 1000, 1, 60000) {}

}  // namespace lmv
