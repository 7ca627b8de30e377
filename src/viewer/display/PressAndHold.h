// Press-and-hold on a button: its action repeats at a steady pace, clocked by
// the repeat thread, while the button is held and the pointer stays on it;
// the first repeat that acts sets the faster pace.
#pragma once

#include <functional>

#include "viewer/display/ScrollControls.h"

class QWidget;

namespace lmv {

class TThreadRepeatKeyTimer;

class TPressAndHold {
public:
    // The thread that clocks the repeats; none before the threads are made or after they are freed.
    void SetTimer(TThreadRepeatKeyTimer* timer) { timer_ = timer; }

    void Start(QWidget* button, std::function<void()> action);
    void Stop();
    // The repeat thread's tick: the action, which may stop the repeat.
    void Tick();
    // The pointer is still on the button that started it (edges included).
    bool MayAct();
    // Counts one repeat and returns the multiplier of its step.
    int NextMultiplier() { return Acceleration_.NextMultiplier(); }

private:
    TThreadRepeatKeyTimer* timer_ = nullptr;
    QWidget* Button_ = nullptr;
    std::function<void()> Action_;
    TRepeatAcceleration Acceleration_;
    bool FirstRepeatPending_ = true;
};

}  // namespace lmv
