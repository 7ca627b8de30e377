/*
 * Makes small JPEG files with chosen Exif tags. The two public functions fill an ExifData and pass
 * it to WriteExif, which writes the picture first and then adds the tags through exiv2.
 */
#include "ExifFixtures.h"

#include <stdexcept>

#include <exiv2/exiv2.hpp>

#include "Fixtures.h"

namespace lmv::test {
namespace {

void WriteExif(const std::filesystem::path& path, const Exiv2::ExifData& exif) {
    // The picture must be on disk first, because exiv2 opens an existing file here.
    WriteJpegFile(path, MakePatternBitmap(16, 8));
    auto image = Exiv2::ImageFactory::open(path.string());
    if (image.get() == nullptr) throw std::runtime_error("cannot reopen " + path.string());
    image->setExifData(exif);
    // setExifData changes the image object alone; this call puts the tags into the file.
    image->writeMetadata();
}

}  // namespace

void WriteJpegWithGps(const std::filesystem::path& path, const GpsPosition& position) {
    Exiv2::ExifData exif;
    exif["Exif.Image.Make"] = "Test camera";
    exif["Exif.GPSInfo.GPSVersionID"] = "2 2 0 0";
    exif["Exif.GPSInfo.GPSLatitudeRef"] = position.latitudeRef;
    exif["Exif.GPSInfo.GPSLatitude"] = position.latitude;
    exif["Exif.GPSInfo.GPSLongitudeRef"] = position.longitudeRef;
    exif["Exif.GPSInfo.GPSLongitude"] = position.longitude;
    WriteExif(path, exif);
}

void WriteJpegWithoutGps(const std::filesystem::path& path) {
    Exiv2::ExifData exif;
    exif["Exif.Image.Make"] = "Test camera";
    WriteExif(path, exif);
}

}  // namespace lmv::test
