/*
 * Hands the base dialog the control names and number settings for this value and adds no state of
 * its own.
 */
#include "viewer/options/DisableScreenSaverDebugOptions_fm.h"

namespace lmv {

TfrmDisableScreenSaverDebugOptions::TfrmDisableScreenSaverDebugOptions(QWidget* owner)
    : TSingleValueDialog(owner, "frmDisableScreenSaverDebugOptions", "lblDebugScreenSaverDisableInterval",
                         "edtDebugDisableScreenSaverInterval", 5, false, 1, 86400) {}

}  // namespace lmv
