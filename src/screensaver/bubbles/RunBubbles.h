// The bubbles over a run: made when the run starts with them, told where the
// title and the information panel are, stopped before the run ends.
#pragma once

#include <functional>

class QRect;

namespace lmv {

class TfrmBubbles;
class TSaverServices;

class TRunBubbles {
public:
    // repaintInfoPanel: the bubbles passed over the information panel.
    TRunBubbles(TSaverServices& services, std::function<void()> repaintInfoPanel);
    TRunBubbles(const TRunBubbles&) = delete;
    TRunBubbles& operator=(const TRunBubbles&) = delete;

    // Over a run that has a picture, when the settings ask for them.
    void StartRunBubbles();
    void StopRunBubbles();
    // The title's pixels on the screen stay free of the bubbles' gradient.
    void ExcludeTitleArea(const QRect& title);
    // The information panel's too, while it shows more than the increment.
    void ExcludeInfoPanelFromBubbles(bool on, const QRect& panel);

    // The window over the run; none until the run starts it.
    const TfrmBubbles* Window() const { return frmBubbles; }

private:
    // The bubbles' window changed its shape: the frame under it is drawn again.
    void BubblesShapeChanged();

    TSaverServices& services_;
    std::function<void()> repaintInfoPanel_;
    TfrmBubbles* frmBubbles = nullptr;  // a child of the main window
};

}  // namespace lmv
