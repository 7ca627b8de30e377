#include "viewer/picture/SlowPreparationPaint.h"

#include <utility>

namespace lmv {

bool MayOutlastAFrame(const TPictureWork& work) {
    // Decoded at some hundred million pixels a second when the decoder
    // reduces baseline JPEG files; a progressive file is decoded whole, scan
    // by scan, and any large file takes its time to be read.
    constexpr std::int64_t kPixels = 4'000'000;
    constexpr std::int64_t kProgressivePixels = 1'000'000;
    constexpr std::uint64_t kFileBytes = 4u << 20;
    return work.pixels > (work.progressive ? kProgressivePixels : kPixels) || work.fileBytes > kFileBytes;
}

void TSlowPreparationPaint::Arm(std::function<void()> paint) {
    paint_ = std::move(paint);
    since_.start();
    Check();
}

void TSlowPreparationPaint::Check() {
    if (since_.elapsed() >= frame_.count()) PaintNow();
}

void TSlowPreparationPaint::PaintNow() {
    if (!paint_) return;
    // Taken first: the events it runs may reach another check.
    const std::function<void()> paint = std::exchange(paint_, nullptr);
    paint();
}

}  // namespace lmv
