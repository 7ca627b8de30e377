// The viewer's option dialogs and its help windows. Each is created once by
// the main window and reused; the editing content of each arrives with the
// option it edits.
#pragma once

#include "platform/Image32View.h"
#include "shared/help/HelpExport_fm.h"
#include "viewer/help/HelpDisplayOptions_fm.h"
#include "viewer/help/Help_fm.h"
#include "viewer/texts/ValueDialogs_fm.h"
#include "viewer/texts/ViewerDialog.h"

namespace lmv {

class TfrmGlobalTimerOptions final : public TViewerDialog {
public:
    explicit TfrmGlobalTimerOptions(QWidget* owner) : TViewerDialog(owner, "frmGlobalTimerOptions", 220, 110) {}
};
class TfrmGlobalIncrementOptions final : public TViewerDialog {
public:
    explicit TfrmGlobalIncrementOptions(QWidget* owner)
        : TViewerDialog(owner, "frmGlobalIncrementOptions", 220, 110) {}
};
class TfrmLogoRatioOptions final : public TViewerDialog {
public:
    explicit TfrmLogoRatioOptions(QWidget* owner) : TViewerDialog(owner, "frmLogoRatioOptions", 330, 220) {}
};
class TfrmStillImageDisplayOptions final : public TViewerDialog {
public:
    explicit TfrmStillImageDisplayOptions(QWidget* owner)
        : TViewerDialog(owner, "frmStillImageDisplayOptions", 220, 90) {}
};
class TfrmDisableScreenSaverDebugOptions final : public TViewerDialog {
public:
    explicit TfrmDisableScreenSaverDebugOptions(QWidget* owner)
        : TViewerDialog(owner, "frmDisableScreenSaverDebugOptions", 220, 90) {}
};
class TfrmExifParameters final : public TViewerDialog {
public:
    explicit TfrmExifParameters(QWidget* owner) : TViewerDialog(owner, "frmExifParameters", 300, 220) {}
};
class TfrmGlobalMapParameters final : public TViewerDialog {
public:
    explicit TfrmGlobalMapParameters(QWidget* owner) : TViewerDialog(owner, "frmGlobalMapParameters", 300, 220) {}
};
class TfrmDefaultValues final : public TViewerDialog {
public:
    explicit TfrmDefaultValues(QWidget* owner) : TViewerDialog(owner, "frmDefaultValues", 480, 420) {}
};

// The title dialog's sample shows the moving picture behind it; the display
// buffer keeps room for it.
class TfrmTitleOptions final : public TViewerDialog {
public:
    explicit TfrmTitleOptions(QWidget* owner);
    static constexpr int kSampleWidth = 150;
    static constexpr int kSampleHeight = 50;
    Image32View* imgSampleBackground;
};

}  // namespace lmv
