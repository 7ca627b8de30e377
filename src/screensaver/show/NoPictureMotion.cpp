/*
 * Advances the no-picture display by elapsed time and judges from its first nine tick intervals
 * whether double buffering stays. The hue and label functions change what the caller passes in;
 * the buffering choice gathers its intervals over successive ticks.
 */
#include "screensaver/show/NoPictureMotion.h"

#include <algorithm>

namespace lmv {
namespace {

constexpr double kHuePerMs = 3.33e-5;

int MiddleOf(int a, int b, int c) { return std::max(std::min(a, b), std::min(std::max(a, b), c)); }

}  // namespace

void AdvanceGradientHues(std::array<double, 3>& hues, int elapsedMs) {
    for (double& hue : hues) {
        hue += elapsedMs * kHuePerMs;
        if (hue > 1) hue -= 1;
    }
}

double GradientHueCycleSeconds() { return 1.0 / (kHuePerMs * 1000); }

void MoveBouncingLabel(TBouncingLabel& label, QSize size, QSize window, int elapsedMs) {
    // One pixel per 50 ms, rounded, but at least 1: 20 ms gives 1, 100 ms gives 2.
    const int d = std::max(1, (elapsedMs + 25) / 50);
    QPoint& at = label.position;
    if (at.x() + size.width() + d >= window.width() - 3) label.direction.setX(-1);
    if (at.x() <= d + 4) label.direction.setX(1);
    if (at.y() + size.height() + d >= window.height() - 3) label.direction.setY(-1);
    if (at.y() <= d - 1) label.direction.setY(1);
    at += label.direction * d;
}

TDoubleBufferChoice::TStep TDoubleBufferChoice::Tick(int tick, int elapsedMs) {
    if (decided_ || tick < 1 || tick > 9) return TStep::Keep;
    intervals_[std::size_t(tick)] = elapsedMs;
    const auto sum = [this](int from) {
        // The median drops one outlier among the first three intervals: 20, 90, 22, 21 give 22 +
        // 21 = 43.
        return MiddleOf(intervals_[std::size_t(from)], intervals_[std::size_t(from + 1)], intervals_[std::size_t(from + 2)]) +
               intervals_[std::size_t(from + 3)];
    };
    // Tick 5, the first after the switch, enters neither sum.
    if (tick == 4) {
        firstSum_ = sum(1);
        return TStep::SwitchOn;
    }
    if (tick == 9) {
        secondSum_ = sum(6);
        decided_ = true;
        return secondSum_ > 3 * firstSum_ ? TStep::SwitchOff : TStep::Keep;
    }
    return TStep::Keep;
}

}  // namespace lmv
