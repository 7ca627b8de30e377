#include "viewer/engine/SlowPreparationPaint.h"

#include <utility>

namespace lmv {

void TSlowPreparationPaint::Arm(std::function<void()> paint) {
    paint_ = std::move(paint);
    since_.start();
    Check();
}

void TSlowPreparationPaint::Check() {
    if (!paint_ || since_.elapsed() < frame_.count()) return;
    // Taken first: the events it runs may reach another check.
    const std::function<void()> paint = std::exchange(paint_, nullptr);
    paint();
}

}  // namespace lmv
