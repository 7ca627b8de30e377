// The viewer's scroll: the one routine that moves the picture, the scroll
// thread's tick, auto scroll and auto reverse in force, the turn at an end
// with its pause, the auto-reverse commands and the drag of the picture or of
// a position marker. It reaches the rest of the viewer only through its
// services; the buttons, keys and mouse events stay the window's and call it.
#pragma once

#include <cstdint>

#include <QPoint>
#include <QTimer>

class QWidget;

namespace lmv {

class TPicturePreparation;
class TViewerMenus;

class TViewerServices;
enum TAutoReverseMode : std::uint8_t;

class TScrolling {
public:
    TScrolling(TViewerServices& services, TViewerMenus& menus, const TPicturePreparation& preparation);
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

    // A drag of the picture, or of one of the position bar's two markers, holds the ticks;
    // a marker's drag stops at the picture's ends, as with auto reverse.
    enum class TDragHold { Picture, FirstMarker, SecondMarker };
    // The left button down on the surface, at a point of the surface.
    void BeginDrag(QWidget& surface, TDragHold hold, QPoint at);
    void DragTo(QPoint at);
    // The left button up: false when no drag ran. A drag that moved the picture ends the pause of a turn.
    bool EndDrag();
    bool IsDragging() const { return Dragging; }
    bool IsDragSurface(const QWidget* widget) const { return widget == DragSurface; }
    // A step runs: a resize waits for it.
    bool StepRunning() const { return StepInProgress; }

private:
    void ReverseScrollDirection();
    void tmrReverseDelayTimer();
    bool AutoReverseWanted(TAutoReverseMode mode) const;

    TViewerServices& services_;
    TViewerMenus& menus_;
    const TPicturePreparation& preparation_;
    bool AutoScrollActive = false;
    bool AutoReverseActive = false;
    bool SavedAutoReverseActive = false;
    bool SkipNextTick = false;
    bool Dragging = false;
    bool ReversePause = false;
    bool StepInProgress = false;
    QTimer tmrReverseDelay;
    // The drag: its surface, the position it started at, the last pointer place along the
    // axis, and for a marker the point of the marker under the pointer.
    QWidget* DragSurface = nullptr;
    int DragStartPosition = 0;
    int DragLast = 0;
    bool MarkerDragging = false;
    int MarkerGrabX = 0;
};

}  // namespace lmv
