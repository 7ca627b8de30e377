// The bubbles over a run: created when the run starts with them, told where
// the title and the information panel are, stopped before the run ends.
#include <QFrame>

#include "screensaver/BubbleParameters.h"
#include "screensaver/Bubbles_fm.h"
#include "screensaver/Panorama_fm.h"

namespace lmv {

void TfrmScreenSaver::StartRunBubbles() {
    if (Run_.SaverMode() != smExecute || Run_.PanoramaShowMode()) return;
    if (!BubblesEnabled || !Bubbles || ImageFileName.empty()) return;
    frmBubbles = new TfrmBubbles(this, geometry());
    if (HostWindow_) EmbedInHostWindow(*frmBubbles, geometry());
    frmBubbles->OnShapeChanged = [this] { BubblesShapeChanged(); };
    frmBubbles->OnRepaintInfoPanel = [this] {
        if (pnlIncrementDisplay) pnlIncrementDisplay->repaint();
    };
    frmBubbles->StartBubbles(RefreshBubbles,
                             BubbleParameters(BubblesSize, BubblesCount, BubblesSpeed, width(), height()));
}

void TfrmScreenSaver::StopRunBubbles() {
    if (!frmBubbles) return;
    frmBubbles->StopBubbles();
    frmBubbles->hide();
}

void TfrmScreenSaver::BubblesShapeChanged() {
    if (BubblesEnabled && !DisplayBuffer.Empty()) DrawFrameAt(FramePosition_);
}

void TfrmScreenSaver::ExcludeInfoPanelFromBubbles(bool on) {
    if (frmBubbles) frmBubbles->ExcludeInfoPanelArea(on, pnlIncrementDisplay->geometry());
}

}  // namespace lmv
