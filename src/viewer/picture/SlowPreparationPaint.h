// What a preparation paints before its work, the waiting window and the
// window without its old picture: painted before the decoding starts when the
// picture may take longer than a frame, else only once the work has lasted
// one. A shorter preparation is over before any frame could show it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include <QElapsedTimer>

namespace lmv {

// What is known of a picture before any of its pixels is decoded.
struct TPictureWork {
    std::int64_t pixels = 0;
    bool progressive = false;  // a JPEG that holds all its scans before its first row
    std::uint64_t fileBytes = 0;
};

// Whether decoding and scaling the picture may last longer than a frame.
bool MayOutlastAFrame(const TPictureWork& work);

class TSlowPreparationPaint {
public:
    static constexpr std::chrono::milliseconds kFrame{16};
    explicit TSlowPreparationPaint(std::chrono::milliseconds frame = kFrame) : frame_(frame) {}

    // The work starts: paint runs at the first Check a frame from now.
    void Arm(std::function<void()> paint);
    // Called as the work goes on; paints once, when a frame has passed.
    void Check();
    // Paints now, once, when still armed.
    void PaintNow();
    bool Armed() const { return bool(paint_); }
    // The work is done: nothing is painted for it any more.
    void Disarm() { paint_ = nullptr; }

private:
    std::chrono::milliseconds frame_;
    QElapsedTimer since_;
    std::function<void()> paint_;
};

}  // namespace lmv
