// The viewer's scroll: the one routine that moves the picture, the scroll
// thread's tick, auto scroll and auto reverse in force, the turn at an end
// with its pause, and the auto-reverse commands. It reaches the rest of the
// viewer only through its services; the controls that start a step (buttons,
// keys, mouse) stay the window's and call it.
#pragma once

#include <cstdint>

#include <QTimer>

namespace lmv {

class TViewerServices;
enum TAutoReverseMode : std::uint8_t;

class TScrolling {
public:
    explicit TScrolling(TViewerServices& services);
    TScrolling(const TScrolling&) = delete;
    TScrolling& operator=(const TScrolling&) = delete;

    // Moves the picture by one step and draws it; nothing while a picture is being prepared.
    void ScrollStep(int direction, int increment, bool explicitIncrement, bool advance);
    // The scroll thread's tick: a step in the scroll direction, unless a drag holds the
    // picture or the tick only keeps the pace after a change.
    void WMScrollTick();
    void CancelReverseDelay();
    // The position brought into the auto-reverse range along the scroll axis.
    void ClampPositionForAutoReverse();

    // Auto scroll in force (the box and the settings keep the user's choice).
    bool IsAutoScrollActive() const { return AutoScrollActive; }
    void SetAutoScrollActive(bool active) { AutoScrollActive = active; }
    // The next tick keeps the pace instead of stepping.
    bool NextTickSkipped() const { return SkipNextTick; }
    void SetNextTickSkipped(bool skipped) { SkipNextTick = skipped; }

    bool IsAutoReverseActive() const { return AutoReverseActive; }
    // Active, and useful for the picture shown (its menu item enabled).
    bool AutoReverseInForce() const;
    bool ReversePaused() const { return ReversePause; }
    // A picture was prepared: automatic reverse for a picture that does not close on itself,
    // useful only when it is longer than the view.
    void ApplyAutoReverseOfPicture();
    // The picture was found to close on itself, or not, after its first frame.
    void PictureClosureFound();
    void SetAutoReverseCommand(TAutoReverseMode mode);
    void mnuAutoReverseAutoClick();
    void mnuAutoReverseOffClick();
    void mnuAutoReverseOnClick();

    // A drag of the picture or of the position marker holds the ticks; the marker's drag
    // stops at the picture's ends, as with auto reverse, and gives the setting back after it.
    bool IsDragging() const { return Dragging; }
    void DragStarted() { Dragging = true; }
    void HoldAutoReverseForDrag();
    void ReleaseAutoReverseAfterDrag();
    // A drag that moved the picture ends the pause of a turn.
    void DragEnded(bool moved);
    // A step runs: a resize waits for it.
    bool StepRunning() const { return StepInProgress; }

private:
    void ReverseScrollDirection();
    void tmrReverseDelayTimer();
    bool AutoReverseWanted(TAutoReverseMode mode) const;

    TViewerServices& services_;
    bool AutoScrollActive = false;
    bool AutoReverseActive = false;
    bool SavedAutoReverseActive = false;
    bool SkipNextTick = false;
    bool Dragging = false;
    bool ReversePause = false;
    bool StepInProgress = false;
    QTimer tmrReverseDelay;
};

}  // namespace lmv
