// The arithmetic of the scroll controls: the increment and timer values with
// their press-and-hold acceleration, the increment keys, the drag of the
// position marker and the timer read-out. The main window applies the results.
#pragma once

#include <QChar>
#include <QString>

namespace lmv {

inline constexpr int kMaxScrollIncrement = 10000;
inline constexpr int kMaxScrollTimer = 60000;

// The acceleration of a held value button: every fifth repeat doubles the step.
class TRepeatAcceleration {
public:
    // The first repeat after a press starts counting again.
    void Restart();
    // Counts one repeat and returns the multiplier of its step.
    int NextMultiplier();
    int Count() const { return count_; }
    int Multiplier() const { return multiplier_; }

private:
    int count_ = 0;
    int multiplier_ = 1;
};

// One repeat's step: (value div 500 + 1) x multiplier for the increment,
// (value div 600 + 1) x multiplier for the timer.
int IncrementRepeatStep(int increment, int multiplier);
int TimerRepeatStep(int timer, int multiplier);

// The value after a step, kept in its range (increment 1..10000, timer
// minimum..60000).
int LowerIncrement(int increment, int step);
int RaiseIncrement(int increment, int step);
int LowerTimer(int timer, int step, int minimum);
int RaiseTimer(int timer, int step);

// The increment after one of the keys "/", "-", "+", "*"; any other key
// leaves it.
int IncrementAfterKey(int increment, QChar key);

// The picture movement for a move of the position marker that brings the
// marker's grab point back under the pointer: the bar stands for the whole
// scaled length in 100 pixels. pointerX and markerGrabX are in marker
// coordinates. A negative movement moves the picture forwards.
int MarkerDragDistance(int scaledLength, int markerGrabX, int pointerX);

// The timer label: seconds in their shortest decimal form with the given
// decimal separator, followed by "s" ("0.04s", "2s").
QString ScrollTimerText(int milliseconds, QChar decimalSeparator);
// The same with the decimal separator of the system's number format.
QString TimerLabel(int milliseconds);

}  // namespace lmv
