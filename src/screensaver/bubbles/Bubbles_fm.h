// The bubbles over a run: a topmost window of a colour-cycling gradient with
// round holes that drift and bounce, through which the panorama shows, and
// two rectangles kept free for the title and the information panel. A
// pacing thread asks for a step every 40 ms; every step runs on the
// interface thread, which owns the window.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include <QElapsedTimer>
#include <QWidget>

#include "screensaver/bubbles/BubbleMotion.h"

namespace lmv {

class TGradient;

// Waits the delay (or until it changes), then asks for one step, until stopped.
class TThreadBubbleMove {
public:
    explicit TThreadBubbleMove(std::function<void()> requestStep);
    ~TThreadBubbleMove();
    TThreadBubbleMove(const TThreadBubbleMove&) = delete;
    TThreadBubbleMove& operator=(const TThreadBubbleMove&) = delete;

    void Start();
    // The new delay applies at once: a waiting step starts now.
    void ChangeDelay(int milliseconds);
    int Delay() const { return delay_.load(); }
    // Ends the thread and waits for it.
    void Stop();

private:
    void Run();

    std::function<void()> requestStep_;
    std::atomic<int> delay_{40};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool delayChanged_ = false;
    bool ending_ = false;
    std::thread thread_;
};

class TfrmBubbles : public QWidget {
    Q_OBJECT
public:
    // Over the run window `owner`, which takes its input, redraws under it and frees it.
    TfrmBubbles(QWidget* owner, QRect geometry);
    ~TfrmBubbles() override;

    void StartBubbles(bool refresh, const TBubbleParameters& parameters);
    void StopBubbles();
    void ExcludeTitleArea(QRect area);
    void ExcludeInfoPanelArea(bool on, QRect area);
    void UpdateBubblesRegion();
    void MoveBubbles();
    void CycleBubblesGradient();

    // With refresh: after each new shape, the run window draws its frame again.
    std::function<void()> OnShapeChanged;
    // With refresh: the information panel is drawn again before its place is cut out.
    std::function<void()> OnRepaintInfoPanel;

    std::vector<TBubble> Bubbles;
    std::array<double, 3> Hues{1.0, 0.17, 0.5};
    TGradient* grdBubbles;
    bool Refresh = false;
    bool Moving = false;
    int Steps() const { return steps_; }
    const TThreadBubbleMove* Mover() const { return mover_.get(); }
    std::optional<QRect> TitleArea() const { return title_; }
    std::optional<QRect> InfoPanelArea() const { return infoPanel_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Forward(QEvent* event);

    QWidget* owner_;
    std::unique_ptr<TThreadBubbleMove> mover_;
    std::optional<QRect> title_;
    std::optional<QRect> infoPanel_;
    std::atomic<bool> stepQueued_{false};
    bool stepRunning_ = false;
    QElapsedTimer lastColourStep_;
    std::mt19937 random_;
    int steps_ = 0;
};

}  // namespace lmv
