// A picture file read every way the programs read one, for the fuzzer and
// for the tests of what it found: the header alone, the checks of a file
// opened before decoding, the whole decoding and, for a JPEG file, the row
// decoders of the panorama buffer (reduced in the decoder, read in bands)
// and of the seam lines (a few columns cut out, rows skipped), plus one cut
// of a reduced picture chosen by the file's bytes.
#pragma once

#include <filesystem>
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
// opens); throws BrokenDecoding.
PictureFileReadings ReadPictureFileEveryWay(const std::filesystem::path& path);

}  // namespace lmv::test
