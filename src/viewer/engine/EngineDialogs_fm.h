// Dialogs of the display engine that the main window creates at start; each
// is completed by the feature it serves (display modes, capture).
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
class TfrmMovie final : public TViewerDialog {
public:
    explicit TfrmMovie(QWidget* owner) : TViewerDialog(owner, "frmMovie", 420, 300) {}
};
class TfrmCaptureProgress final : public TViewerDialog {
public:
    explicit TfrmCaptureProgress(QWidget* owner) : TViewerDialog(owner, "frmCaptureProgress", 320, 120) {}
};

}  // namespace lmv
