// The JPEG decoder behind PictureLoader. It throws PictureLoadError
// (without the file name; the loader adds it).
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string_view>

#include "platform/Bitmap32.h"
#include "platform/PictureLoader.h"

namespace lmv::detail {

PictureSize ReadJpegSize(std::istream& in);

// Where a JPEG decoder reads the compressed bytes: bytes in memory, or an
// open file read a piece at a time at the decoder's own offset (several
// decoders may read one file at once). Either must outlive the decoders.
struct JpegInput {
    std::string_view bytes;
    int fd = -1;             // in place of bytes when 0 or more
    std::uint64_t size = 0;  // of the file
    static JpegInput Memory(std::string_view bytes) { return {bytes, -1, bytes.size()}; }
    static JpegInput File(int fd, std::uint64_t size) { return {{}, fd, size}; }
};

void DecodeJpeg(const JpegInput& input, Bitmap32& into);

struct JpegFacts {
    PictureSize size;
    bool progressive = false;
};
// Every check that comes before decoding (headers, the pixel limit, a
// truncated file), without decoding anything.
JpegFacts CheckJpeg(const JpegInput& input);
// A decoder of an input that passed CheckJpeg.
std::unique_ptr<PictureRowDecoder> DecodeJpegRows(const JpegInput& input, int reduction, int firstColumn, int columns);

}  // namespace lmv::detail
