/*
 * Puts the bubbles' window over the run window and keeps the two in step. StartRunBubbles makes
 * the window and hands it its callbacks; each new shape then comes back through
 * BubblesShapeChanged, which has the frame drawn again. The other calls act on that window and do
 * nothing while there is none, so callers need not know whether this run has bubbles.
 */
#include "screensaver/bubbles/RunBubbles.h"

#include "screensaver/bubbles/BubbleParameters.h"
#include "screensaver/bubbles/Bubbles_fm.h"
#include "screensaver/settings/SaverServices.h"
#include "screensaver/settings/ScreenSaverSettings.h"
#include "screensaver/show/PreviewHost.h"

namespace lmv {

TRunBubbles::TRunBubbles(TSaverServices& services, std::function<void()> repaintInfoPanel)
    : services_(services), repaintInfoPanel_(std::move(repaintInfoPanel)) {}

void TRunBubbles::StartRunBubbles() {
    TRunServices& run = services_.Run();
    if (run.SaverMode() != smExecute || run.PanoramaShowMode()) return;
    const TScreenSaverSettings& s = services_.Settings();
    if (!s.BubblesEnabled || !s.Bubbles || s.ImageFileName.empty()) return;
    TSaverWindowServices& windows = services_.Windows();
    QWidget& window = windows.MainWindow();
    frmBubbles = new TfrmBubbles(&window, window.geometry());
    TPreviewHost& host = services_.PreviewHost();
    if (host.Hosted()) host.EmbedInHostWindow(*frmBubbles, window.geometry());
    // Both callbacks are in place before StartBubbles, so that the first shape change already
    // finds them.
    frmBubbles->OnShapeChanged = [this] { BubblesShapeChanged(); };
    frmBubbles->OnRepaintInfoPanel = repaintInfoPanel_;
    frmBubbles->StartBubbles(s.RefreshBubbles, BubbleParameters(s.BubblesSize, s.BubblesCount, s.BubblesSpeed,
                                                                window.width(), window.height()));
}

void TRunBubbles::StopRunBubbles() {
    if (!frmBubbles) return;
    // The window is stopped and hidden but not deleted: it belongs to the main window, which frees
    // it.
    frmBubbles->StopBubbles();
    frmBubbles->hide();
}

void TRunBubbles::ExcludeTitleArea(const QRect& title) {
    if (frmBubbles) frmBubbles->ExcludeTitleArea(title);
}

void TRunBubbles::ExcludeInfoPanelFromBubbles(bool on, const QRect& panel) {
    if (frmBubbles) frmBubbles->ExcludeInfoPanelArea(on, panel);
}

void TRunBubbles::BubblesShapeChanged() {
    if (services_.Settings().BubblesEnabled) services_.Frame().RedrawFrame();
}

}  // namespace lmv
