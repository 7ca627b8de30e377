// What a preparation paints before its work, the waiting window and the
// window without its old picture, waits until the work has lasted a frame:
// a shorter preparation is over before any frame could show it.
#pragma once

#include <chrono>
#include <functional>

#include <QElapsedTimer>

namespace lmv {

class TSlowPreparationPaint {
public:
    static constexpr std::chrono::milliseconds kFrame{16};
    explicit TSlowPreparationPaint(std::chrono::milliseconds frame = kFrame) : frame_(frame) {}

    // The work starts: paint runs at the first Check a frame from now.
    void Arm(std::function<void()> paint);
    // Called as the work goes on; paints once, when a frame has passed.
    void Check();
    // The work is done: nothing is painted for it any more.
    void Disarm() { paint_ = nullptr; }

private:
    std::chrono::milliseconds frame_;
    QElapsedTimer since_;
    std::function<void()> paint_;
};

}  // namespace lmv
