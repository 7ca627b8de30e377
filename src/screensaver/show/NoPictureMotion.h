// The moving parts of the no-picture display: the gradient's hues, the
// label that bounces inside the window, and the automatic choice of double
// buffering from the first ticks' intervals.
#pragma once

#include <array>

#include <QPoint>
#include <QSize>

namespace lmv {

// Each hue moves on by elapsed milliseconds (a full turn in about 30 s).
void AdvanceGradientHues(std::array<double, 3>& hues, int elapsedMs);
double GradientHueCycleSeconds();

struct TBouncingLabel {
    QPoint position;
    QPoint direction{1, 1};  // each +1 or -1
};

// Turns at the window's edges, then moves by the speed that elapsed gives.
void MoveBouncingLabel(TBouncingLabel& label, QSize labelSize, QSize window, int elapsedMs);

// Times the first ticks without and then with double buffering; double
// buffering stays only when it does not make the ticks more than three times slower.
class TDoubleBufferChoice {
public:
    enum class TStep { Keep, SwitchOn, SwitchOff };
    // tick counts from 1; elapsed is the interval that ended at it.
    TStep Tick(int tick, int elapsedMs);
    bool Decided() const { return decided_; }
    int FirstSum() const { return firstSum_; }
    int SecondSum() const { return secondSum_; }

private:
    std::array<int, 10> intervals_{};
    int firstSum_ = 0;
    int secondSum_ = 0;
    bool decided_ = false;
};

}  // namespace lmv
