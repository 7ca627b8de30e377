// Picture metadata (Exif and IPTC) read as text.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace lmv {

// Every metadata tag of a picture file, one after the other: the tag name in
// angle brackets on a line of its own ("<GPSLatitudeRef>"), its value as text
// on the following line. GPS latitudes and longitudes are given as decimal
// degrees written with "." ("46.557768"), the reference letter apart.
// Nothing when the file cannot be read or holds no metadata the reader knows.
std::optional<std::string> MetadataListing(const std::filesystem::path& file);

}  // namespace lmv
