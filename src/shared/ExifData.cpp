/*
 * Reads a picture's GPS position out of a text listing of its metadata. LoadExifCoordinates gets
 * the listing and TakeCoordinatesFromListing scans it for four tags, turning each value line into
 * a sign or a number. The fields are set together at the end: either a complete, plausible
 * position or, through SetNoPosition, none, so nothing of an earlier picture's position stays
 * behind.
 */
#include "shared/ExifData.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "platform/Exif.h"
#include "platform/TextFiles.h"

namespace lmv {

// Each load overwrites the position of the one before.
TExifInfo ExifInfo;

namespace {

// Carriage returns are stripped too, so listings with either kind of line ending match the tags.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The separator of the process's numeric locale (single-byte ones only).
char LocaleDecimalSeparator() {
    const char* point = std::localeconv()->decimal_point;
    return point != nullptr && point[0] != '\0' && point[1] == '\0' ? point[0] : '.';
}

bool IsUsablePosition(double latitude, double longitude) {
    return std::isfinite(latitude) && std::isfinite(longitude) && std::abs(latitude) <= 90 &&
           std::abs(longitude) <= 180;
}

}  // namespace

double ParseLeadingNumber(const std::string& text) { return ParseLeadingNumber(text, LocaleDecimalSeparator()); }

// A minus sign is skipped like any other leading character, so the result is never negative; the
// reference letters supply the sign.
double ParseLeadingNumber(const std::string& text, char localeDecimalSeparator) {
    const auto isNumberChar = [&](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == localeDecimalSeparator;
    };
    std::size_t start = 0;
    while (start < text.size() && !isNumberChar(text[start])) ++start;
    std::string run;
    // from_chars knows only the point as decimal mark, whatever the locale, so the locale's
    // separator is replaced: with a comma, "46,55 deg" is read as 46.55.
    for (std::size_t i = start; i < text.size() && isNumberChar(text[i]); ++i)
        run += text[i] == localeDecimalSeparator ? '.' : text[i];
    double value = 0;
    const auto [end, error] = std::from_chars(run.data(), run.data() + run.size(), value);
    (void)end;
    // An empty run or a lone point is an error and gives 0; after a second point the rest is
    // ignored, so "46.5.2" gives 46.5.
    return error == std::errc() && std::isfinite(value) ? value : 0;
}

void TExifInfo::SetNoPosition() {
    CoordinatesValid = false;
    Latitude = 0;
    Longitude = 0;
}

void TExifInfo::LoadExifCoordinates(const std::string& fileName) {
    FileName = fileName;
    std::error_code error;
    // The error code overload keeps a missing or unreadable path from throwing; it then counts as
    // a file without a listing.
    const auto listing = std::filesystem::is_regular_file(fileName, error) ? MetadataListing(fileName) : std::nullopt;
    if (!listing) {
        SetNoPosition();
        return;
    }
    TakeCoordinatesFromListing(*listing);
}

void TExifInfo::TakeCoordinatesFromListing(const std::string& listing) {
    enum Tag { LatitudeRef, LatitudeValue, LongitudeRef, LongitudeValue, TagCount };
    static constexpr const char* kTagLines[TagCount] = {"<GPSLatitudeRef>", "<GPSLatitude>", "<GPSLongitudeRef>",
                                                        "<GPSLongitude>"};
    bool found[TagCount] = {};
    // The signs start at 0: a coordinate listed before its reference letter counts as 0.
    double latitudeSign = 0, longitudeSign = 0;
    double latitude = 0, longitude = 0;

    std::istringstream lines(listing);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string tagLine = Trimmed(line);
        int tag = 0;
        while (tag < TagCount && !SameTextIgnoringCase(tagLine, kTagLines[tag])) ++tag;
        if (tag == TagCount) continue;
        std::string value;
        // The value line is consumed here, so it is never tested as a tag itself.
        if (!std::getline(lines, value)) break;  // a tag without its value line is not found
        value = Trimmed(value);
        found[tag] = true;
        switch (tag) {
            // Any letter other than N counts as south, as any other than E counts as west below:
            // "S" followed by a latitude of 33.5 gives -33.5.
            case LatitudeRef: latitudeSign = SameTextIgnoringCase(value, "N") ? 1 : -1; break;
            case LatitudeValue: latitude = ParseLeadingNumber(value) * latitudeSign; break;
            case LongitudeRef: longitudeSign = SameTextIgnoringCase(value, "E") ? 1 : -1; break;
            default: longitude = ParseLeadingNumber(value) * longitudeSign; break;
        }
    }

    const bool allFound = found[LatitudeRef] && found[LatitudeValue] && found[LongitudeRef] && found[LongitudeValue];
    // One coordinate of 0 is a real place on the equator or the prime meridian; only both at 0 are
    // doubtful.
    const bool nonZero = latitude != 0 || longitude != 0;
    if (allFound && (nonZero || !NoInfoIfZero) && IsUsablePosition(latitude, longitude)) {
        CoordinatesValid = true;
        Latitude = latitude;
        Longitude = longitude;
    } else {
        SetNoPosition();
    }
}

}  // namespace lmv
