// JPEG files with a GPS position in their Exif data, made for the tests.
#pragma once

#include <filesystem>
#include <string>

namespace lmv::test {

struct GpsPosition {
    std::string latitudeRef;   // "N" or "S"
    std::string latitude;      // three rationals, as exiv2 reads them: "46/1 33/1 2796/100"
    std::string longitudeRef;  // "E" or "W"
    std::string longitude;
};

// A small JPEG picture carrying the position.
void WriteJpegWithGps(const std::filesystem::path& path, const GpsPosition& position);
// A small JPEG picture with Exif data but no GPS tags.
void WriteJpegWithoutGps(const std::filesystem::path& path);

}  // namespace lmv::test
