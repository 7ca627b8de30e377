#include "platform/Bitmap32.h"

#include <cstring>
#include <new>

#include <sys/mman.h>

#include <QPainter>

namespace lmv {
namespace {

// The system's large pages, where it gives them to memory that asks.
constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;

// A buffer of several large pages has its first writes fault once per large
// page instead of once per small one: a display buffer of a few tens of
// megabytes, first written by its preparation, takes a few milliseconds
// less each time. The pages inside the buffer only; the system may refuse.
void AskForLargePages(void* start, std::size_t bytes) {
    if (bytes < 2 * kLargePage) return;
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t first = (address + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t end = (address + bytes) & ~(kLargePage - 1);
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

}  // namespace

Bitmap32::Bitmap32(const Bitmap32& other) : StretchFilter(other.StretchFilter) {
    SetSize(other.width_, other.height_);
    if (!Empty()) std::memcpy(pixels_.get(), other.pixels_.get(), ByteCount());
}

Bitmap32& Bitmap32::operator=(const Bitmap32& other) {
    if (this != &other) {
        SetSize(other.width_, other.height_);
        if (!Empty()) std::memcpy(pixels_.get(), other.pixels_.get(), ByteCount());
        StretchFilter = other.StretchFilter;
    }
    return *this;
}

void Bitmap32::SetSize(int width, int height) {
    if (width < 0 || height < 0) throw std::bad_alloc();
    if (width == width_ && height == height_) return;
    pixels_.reset();
    width_ = height_ = 0;
    if (width == 0 || height == 0) return;
    // Default-initialised: a 200000-pixel buffer is not touched before it is drawn.
    pixels_.reset(new Color32[std::size_t(width) * std::size_t(height)]);
    width_ = width;
    height_ = height;
    AskForLargePages(pixels_.get(), ByteCount());
}

void Bitmap32::Clear(Color32 colour) { FillRect(QRect(0, 0, width_, height_), colour); }

void Bitmap32::FillRect(const QRect& area, Color32 colour) {
    const QRect r = area.intersected(QRect(0, 0, width_, height_));
    if (r.isEmpty()) return;
    for (int y = r.top(); y <= r.bottom(); ++y) std::fill_n(ScanLine(y) + r.left(), r.width(), colour);
}

void Bitmap32::CopyBlock(int dstX, int dstY, const Bitmap32& source, const QRect& srcRect) {
    QRect src = srcRect.intersected(QRect(0, 0, source.width_, source.height_));
    if (src.isEmpty()) return;
    // Keep the destination offset of the block when the source was clipped.
    dstX += src.left() - srcRect.left();
    dstY += src.top() - srcRect.top();
    const QRect dst = QRect(dstX, dstY, src.width(), src.height()).intersected(QRect(0, 0, width_, height_));
    if (dst.isEmpty()) return;
    const int sx = src.left() + (dst.left() - dstX);
    const int sy = src.top() + (dst.top() - dstY);
    for (int row = 0; row < dst.height(); ++row)
        std::memmove(ScanLine(dst.top() + row) + dst.left(), source.ScanLine(sy + row) + sx,
                     std::size_t(dst.width()) * sizeof(Color32));
}

void Bitmap32::TextOut(int x, int y, const QString& text, const QFont& font, Color32 colour) {
    if (Empty()) return;
    QImage view(reinterpret_cast<uchar*>(pixels_.get()), width_, height_, width_ * 4, QImage::Format_RGB32);
    QPainter painter(&view);
    painter.setFont(font);
    painter.setPen(QColorOf(colour));
    const QFontMetrics metrics(font);
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

QImage Bitmap32::View() const {
    if (Empty()) return QImage();
    return QImage(reinterpret_cast<const uchar*>(pixels_.get()), width_, height_, width_ * 4, QImage::Format_RGB32);
}

Bitmap32 Bitmap32::FromImage(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Bitmap32 result(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(result.ScanLine(y), rgb.constScanLine(y), std::size_t(rgb.width()) * sizeof(Color32));
    return result;
}

}  // namespace lmv
