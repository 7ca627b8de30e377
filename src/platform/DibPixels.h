// 24-bit device-independent bitmap pixels: the bottom-up rows, each padded to
// a multiple of 4 bytes, that bitmap files and uncompressed video frames hold,
// with the 40-byte information header that describes them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QRect>

namespace lmv {

class Bitmap32;

inline constexpr int kDibInfoHeaderSize = 40;
using DibInfoHeader = std::array<std::uint8_t, kDibInfoHeaderSize>;

// Bytes of one row of width pixels of the given bits, padded to alignment bits.
constexpr std::int64_t BytesPerScanLine(std::int64_t width, int bits, int alignment) {
    return ((width * bits + alignment - 1) & ~std::int64_t(alignment - 1)) / 8;
}
constexpr std::int64_t Dib24ImageSize(int width, int height) {
    return BytesPerScanLine(width, 24, 32) * height;
}

// The header of a width x height picture of 24 bits, uncompressed.
DibInfoHeader Dib24Header(int width, int height);

// The pixels of area (inside source) as 24-bit rows, bottom row first; out
// gets Dib24ImageSize bytes.
void Dib24Pixels(const Bitmap32& source, const QRect& area, std::vector<std::uint8_t>& out);

// Little-endian stores, shared by the file writers.
inline void PutLe16(std::uint8_t* at, std::uint32_t v) {
    at[0] = std::uint8_t(v);
    at[1] = std::uint8_t(v >> 8);
}
inline void PutLe32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = std::uint8_t(v >> (8 * i));
}

}  // namespace lmv
