// A picture file read every way the programs read one, for the fuzzer and
// for the tests of what it found: the header alone, the checks of a file
// opened before decoding, the whole decoding and, for a JPEG file, the row
// decoders of the panorama buffer (reduced in the decoder, read in bands)
// and of the seam lines (a few columns cut out, rows skipped), plus one cut
// of a reduced picture chosen by the file's bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <stdexcept>

namespace lmv::test {

// A decoding that ended without an error but broke its promise (a row
// decoder of the wrong size, a cut that misses its columns).
class BrokenDecoding : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

struct PictureFileReadings {
    bool opened = false;  // it passed the checks before decoding
    bool decodedWhole = false;
};

// Every way is tried, whatever the ones before it gave (once the file
// opens); throws BrokenDecoding. A picture of more than decodedPixels gets
// the header, the checks and the first band of its rows only: a small file
// may claim a size that takes long to decode, and what it is for is the
// checks of such sizes.
PictureFileReadings ReadPictureFileEveryWay(const std::filesystem::path& path,
                                            std::uint64_t decodedPixels = std::numeric_limits<std::uint64_t>::max());

}  // namespace lmv::test
