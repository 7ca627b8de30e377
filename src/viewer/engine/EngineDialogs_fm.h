// Dialogs of the display engine that the main window creates at start; each
// is completed by the feature it serves (display modes).
#pragma once

#include "viewer/texts/ViewerDialog.h"

namespace lmv {

class TfrmFrequency final : public TViewerDialog {
public:
    explicit TfrmFrequency(QWidget* owner) : TViewerDialog(owner, "frmFrequency", 420, 320) {}
};
class TfrmFullScreenTest final : public TViewerDialog {
public:
    explicit TfrmFullScreenTest(QWidget* owner) : TViewerDialog(owner, "frmFullScreenTest", 300, 120) {}
};

}  // namespace lmv
