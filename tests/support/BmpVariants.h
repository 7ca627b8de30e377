// BMP files in every common layout, written byte by byte for the loader's
// tests and the fuzzing seeds.
#pragma once

#include <string>

#include "platform/Bitmap32.h"

namespace lmv::test {

enum class BmpEncoding {
    Indexed1,
    Indexed4,
    Indexed8,
    Rle4,
    Rle8,
    Rgb555,       // 16 bits, no masks
    Rgb565,       // 16 bits with bit-field masks
    Rgb24,
    Rgb32,        // 32 bits, fourth byte unused
    Bitfields32,  // 32 bits with masks in a version 4 or 5 header and an alpha byte of 0x80
};

struct BmpLayout {
    BmpEncoding encoding = BmpEncoding::Rgb24;
    bool topDown = false;
    int infoHeaderSize = 40;  // 12 (OS/2), 40, 108 or 124
};

// Indexed and run-length encodings take their palette from the picture's
// distinct colours (at most 2, 16 or 256, else std::invalid_argument);
// 16-bit encodings keep the top 5 (6 for green in 565) bits of each channel.
std::string EncodeBmp(const Bitmap32& picture, const BmpLayout& layout);

// Bits per pixel of an encoding.
int BmpBitsPerPixel(BmpEncoding encoding);

}  // namespace lmv::test
