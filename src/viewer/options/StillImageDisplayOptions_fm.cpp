/*
 * Sets the whole-seconds dialog to 1 to 3600 s; a point may be typed, but the value is rounded.
 */
#include "viewer/options/StillImageDisplayOptions_fm.h"

namespace lmv {

TfrmStillImageDisplayOptions::TfrmStillImageDisplayOptions(QWidget* owner)
    : TSingleValueDialog(owner, "frmStillImageDisplayOptions", "lblStillImageDisplayDuration",
                         "edtStillImageDisplayDuration", 4, true, 1, 3600) {}

}  // namespace lmv
