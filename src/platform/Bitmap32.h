// A width x height map of packed 32-bit pixels (blue in bits 0-7, green 8-15,
// red 16-23; the top byte is unused and kept at 0xFF so that the memory is a
// valid QImage::Format_RGB32 image).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>

namespace lmv {

using Color32 = std::uint32_t;

// $00BBGGRR colour integer of the settings (the form the programs store) to a pixel.
constexpr Color32 Color32FromStored(std::uint32_t bbggrr) {
    return 0xFF000000u | ((bbggrr & 0xFFu) << 16) | (bbggrr & 0xFF00u) | ((bbggrr >> 16) & 0xFFu);
}
constexpr Color32 MakeColor32(int r, int g, int b) {
    return 0xFF000000u | (std::uint32_t(r & 0xFF) << 16) | (std::uint32_t(g & 0xFF) << 8) | std::uint32_t(b & 0xFF);
}
constexpr int RedOf(Color32 c) { return int((c >> 16) & 0xFFu); }
constexpr int GreenOf(Color32 c) { return int((c >> 8) & 0xFFu); }
constexpr int BlueOf(Color32 c) { return int(c & 0xFFu); }
inline QColor QColorOf(Color32 c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
// A colour integer of the settings to a toolkit colour.
inline QColor QColorFromStored(std::int32_t bbggrr) { return QColorOf(Color32FromStored(std::uint32_t(bbggrr))); }

// The seven stretch filters in their in-memory codes.
enum class StretchFilterKind : int { Nearest = 0, Draft = 1, Linear = 2, Cosine = 3, Spline = 4, Lanczos = 5, Mitchell = 6 };
inline constexpr int kStretchFilterCount = 7;

class Bitmap32 {
public:
    Bitmap32() = default;
    Bitmap32(int width, int height) { SetSize(width, height); }
    Bitmap32(const Bitmap32& other);
    Bitmap32& operator=(const Bitmap32& other);
    Bitmap32(Bitmap32&&) noexcept = default;
    Bitmap32& operator=(Bitmap32&&) noexcept = default;

    // Reallocates when the size changes (the pixels are then undefined);
    // 0 x 0 frees them. Throws std::bad_alloc when the pixels cannot be had.
    void SetSize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    void Clear(Color32 colour);
    void FillRect(const QRect& area, Color32 colour);

    Color32 Pixel(int x, int y) const { return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }
    void SetPixel(int x, int y, Color32 c) { pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = c; }
    Color32* ScanLine(int y) { return pixels_.get() + std::size_t(y) * std::size_t(width_); }
    const Color32* ScanLine(int y) const { return pixels_.get() + std::size_t(y) * std::size_t(width_); }
    Color32* Bits() { return pixels_.get(); }
    const Color32* Bits() const { return pixels_.get(); }
    std::size_t ByteCount() const { return std::size_t(width_) * std::size_t(height_) * sizeof(Color32); }

    // Filter used when this bitmap is the source of a stretched draw.
    StretchFilterKind StretchFilter = StretchFilterKind::Nearest;

    // Draws srcRect of source into dstRect of this bitmap, resampled with
    // source.StretchFilter; the destination is clipped to this bitmap.
    // Rectangles of equal size copy the pixels.
    void Draw(const QRect& dstRect, const QRect& srcRect, const Bitmap32& source);
    // Copies a block without resampling (clipped to both bitmaps).
    void CopyBlock(int dstX, int dstY, const Bitmap32& source, const QRect& srcRect);

    // Text in one colour at (x, y), top-left of the text box.
    void TextOut(int x, int y, const QString& text, const QFont& font, Color32 colour);

    // A QImage over the same pixels (no copy); valid while the bitmap keeps its size.
    QImage View() const;
    // A copy of a QImage converted to this layout.
    static Bitmap32 FromImage(const QImage& image);

private:
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<Color32[]> pixels_;
};

}  // namespace lmv
