#include "platform/Exif.h"

#include <charconv>
#include <cmath>
#include <mutex>

#include <exiv2/exiv2.hpp>

#include "platform/RegularFiles.h"

namespace lmv {
namespace {

void InitialiseReader() {
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    });
}

// One line per value: a value holding line breaks would shift every later pair.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

bool IsGpsCoordinate(const Exiv2::Exifdatum& datum) {
    const std::string key = datum.key();
    return key == "Exif.GPSInfo.GPSLatitude" || key == "Exif.GPSInfo.GPSLongitude";
}

// Degrees, minutes and seconds as stored (three rationals) to decimal degrees.
std::optional<std::string> DecimalDegrees(const Exiv2::Exifdatum& datum) {
    if (datum.count() == 0) return std::nullopt;
    double degrees = 0;
    double unit = 1;
    for (long i = 0; i < datum.count() && i < 3; ++i, unit *= 60) {
        const Exiv2::Rational part = datum.toRational(i);
        if (part.second == 0) return std::nullopt;
        degrees += double(part.first) / double(part.second) / unit;
    }
    if (!std::isfinite(degrees)) return std::nullopt;
    char text[40];
    const auto [end, error] = std::to_chars(text, text + sizeof text, degrees, std::chars_format::fixed, 9);
    if (error != std::errc()) return std::nullopt;
    return std::string(text, end);
}

void AppendTags(const Exiv2::IptcData& data, std::string& listing) {
    for (const auto& datum : data) {
        listing += '<' + datum.tagName() + ">\n";
        listing += OneLine(datum.toString()) + '\n';
    }
}

}  // namespace

std::optional<std::string> MetadataListing(const std::filesystem::path& file) {
    InitialiseReader();
    // The library opens the file itself: a FIFO or a device is never handed to it.
    if (!IsRegularFile(file)) return std::nullopt;
    try {
        auto image = Exiv2::ImageFactory::open(file.string());
        if (image.get() == nullptr) return std::nullopt;
        image->readMetadata();
        std::string listing;
        for (const auto& datum : image->exifData()) {
            std::string value;
            if (IsGpsCoordinate(datum)) {
                // A position that cannot be read is left out rather than half read.
                const auto degrees = DecimalDegrees(datum);
                if (!degrees) continue;
                value = *degrees;
            } else {
                value = OneLine(datum.toString());
            }
            listing += '<' + datum.tagName() + ">\n" + value + '\n';
        }
        AppendTags(image->iptcData(), listing);
        if (listing.empty()) return std::nullopt;
        return listing;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace lmv
