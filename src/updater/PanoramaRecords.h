// One picture's information as the updater writes it into a parameter file,
// from the product site's reply or from the table built into the program.
#pragma once

#include <string>
#include <vector>

#include "shared/ProductSiteReplies.h"

namespace lmv {

struct TPanoramaInfoRecord {
    std::string FileName;  // the parameter file's name, no folder
    std::string DescriptionE;
    std::string DescriptionF;
    std::string AuthorName;
    std::string EMail;  // empty in both sources
    std::string WebSite;
    bool ShowMap = false;
    std::string Latitude = "0";  // decimal degrees as text
    std::string Longitude = "0";
    int MapType = 1;
    int ZoomLevel = 13;
    bool Marker = true;
};

// The reply's record: its parameter file is the picture name PN + ".lmv".
TPanoramaInfoRecord RecordFromReply(const PanoramaInfoRecord& reply);

// The records of the built-in table, in their order. It holds the demo
// panoramas that come with the suite; their author's site is the product site.
std::vector<TPanoramaInfoRecord> BuiltInPanoramaRecords(const std::string& productSiteAddress);

}  // namespace lmv
