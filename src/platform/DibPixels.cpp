#include "platform/DibPixels.h"

#include <bit>
#include <cstring>

#include "platform/Bitmap32.h"

namespace lmv {

// The pixel words are copied as bytes.
static_assert(std::endian::native == std::endian::little);

DibInfoHeader Dib24Header(int width, int height) {
    DibInfoHeader h{};
    PutLe32(&h[0], kDibInfoHeaderSize);
    PutLe32(&h[4], std::uint32_t(width));
    PutLe32(&h[8], std::uint32_t(height));  // positive: bottom-up rows
    PutLe16(&h[12], 1);                     // planes
    PutLe16(&h[14], 24);                    // bits per pixel; compression 0
    PutLe32(&h[20], std::uint32_t(Dib24ImageSize(width, height)));
    return h;
}

void Dib24Pixels(const Bitmap32& source, const QRect& area, std::vector<std::uint8_t>& out) {
    const int width = area.width();
    const int height = area.height();
    const std::size_t row = std::size_t(BytesPerScanLine(width, 24, 32));
    out.resize(row * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const Color32* in = source.ScanLine(area.top() + y) + area.left();
        std::uint8_t* to = out.data() + row * std::size_t(height - 1 - y);
        // Blue, green, red: the low three bytes of each pixel word.
        int x = 0;
        for (; x + 1 < width; ++x) std::memcpy(to + 3 * x, in + x, 4);  // the fourth byte is overwritten next
        for (; x < width; ++x) {
            to[3 * x] = std::uint8_t(in[x]);
            to[3 * x + 1] = std::uint8_t(in[x] >> 8);
            to[3 * x + 2] = std::uint8_t(in[x] >> 16);
        }
        std::memset(to + 3 * std::size_t(width), 0, row - 3 * std::size_t(width));
    }
}

}  // namespace lmv
