// The GPS position stored in a picture's Exif data.
#pragma once

#include <string>

namespace lmv {

class TExifInfo {
public:
    std::string FileName;
    bool CoordinatesValid = false;
    double Latitude = 0;   // signed decimal degrees, north positive
    double Longitude = 0;  // east positive
    // Set by the caller: a position of exactly 0, 0 counts as no position.
    bool NoInfoIfZero = false;

    // Examines the file and fills the fields; a file without a usable
    // position leaves CoordinatesValid false and both coordinates 0.
    void LoadExifCoordinates(const std::string& fileName);
    // The same from a metadata listing ("<Tag>" lines, each followed by its value).
    void TakeCoordinatesFromListing(const std::string& listing);

private:
    void SetNoPosition();
};

// The process-wide instance the viewer and the screen saver share.
extern TExifInfo ExifInfo;

// The first number in a text: leading characters that are not digits or a
// decimal separator are skipped, the run of number characters that follows
// is read ("." and the locale's separator both mark the decimals); 0 when
// there is none.
double ParseLeadingNumber(const std::string& text);
double ParseLeadingNumber(const std::string& text, char localeDecimalSeparator);

}  // namespace lmv
