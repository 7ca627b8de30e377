// The product web site's replies, read in memory. A reply that is not in the
// expected form is no error: what is missing reads as its default. Text is
// taken as UTF-8, or Windows-1252 when the bytes are not valid UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "shared/ProductSiteSettings.h"

namespace lmv {

// The current-versions reply; every value 0 when missing.
struct CurrentVersions {
    // Misc
    int BetaVersion = 0;  // 1: a beta is published
    int BetaNumber = 0;
    int ViewerMapOk = 0;  // 1: the viewer may show the map page in its own window
    // ExeVersions
    int Major = 0, Minor = 0, Release = 0, Build = 0, Year = 0;
    int BetaMajor = 0, BetaMinor = 0, BetaRelease = 0, BetaBuild = 0, BetaYear = 0;
    // ScrVersions and LmvInfoVersions
    int ScrBuild = 0, ScrBetaBuild = 0;
    int LmvInfoBuild = 0, LmvInfoBetaBuild = 0;
};
CurrentVersions ParseCurrentVersions(std::string_view reply);

// Only the exact confirmation text counts, byte for byte.
bool IsConnectionConfirmed(std::string_view reply, const ProductSiteSettings& site);

inline constexpr std::string_view kNoPanoramasFound = "-= No panoramas found =-";

struct SearchReply {
    bool noPanoramasFound = false;   // the reply was exactly kNoPanoramasFound
    std::vector<std::string> lines;  // every line ended by a carriage return, as sent
    std::vector<std::string> fileNames;  // the lines that are plain file names
};
SearchReply ParseSearchReply(std::string_view reply);

// One picture's record of the panorama-information reply.
struct PanoramaInfoRecord {
    std::string PN;  // picture name; its parameter file is PN + ".lmv"
    std::string DE;  // English description
    std::string DF;  // French description
    std::string N;   // author's name
    std::string W;   // author's web site
    bool S = false;  // show the map
    std::string Lt = "0";  // latitude in decimal degrees, within ±90
    std::string Lg = "0";  // longitude in decimal degrees, within ±180
    int T = 1;   // map type 0..3
    int Z = 13;  // zoom level 1..18
    bool M = true;  // show the position marker
};
// The records of sections "1" to TotalPanoramas that exist and name a plain
// file; the count never drives more reads than there are sections.
std::vector<PanoramaInfoRecord> ParsePanoramasInfo(std::string_view reply);

// The longest file name a folder takes (NAME_MAX).
inline constexpr std::size_t kMaxFileNameBytes = 255;

// A name from a reply that may be used as a file name in a folder: 1 to 255
// bytes, not ".", no path separator, no "..", no control character (NUL,
// line breaks, escapes, DEL).
bool IsPlainFileName(std::string_view name);

}  // namespace lmv
