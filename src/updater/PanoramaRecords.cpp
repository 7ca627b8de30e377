/*
 * Turns two differently shaped sources, a parsed site reply and the compiled-in demo table, into
 * the same record type, so that the update code need not know where a record came from. Both
 * conversions copy field by field and leave EMail at its empty default.
 */
#include "updater/PanoramaRecords.h"

#include "shared/DemoPictureInfo.h"
#include "shared/ParameterFileName.h"
#include "shared/ProductSiteAddresses.h"

namespace lmv {

TPanoramaInfoRecord RecordFromReply(const PanoramaInfoRecord& reply) {
    TPanoramaInfoRecord record;
    record.FileName = reply.PN + ".lmv";
    record.DescriptionE = reply.DE;
    record.DescriptionF = reply.DF;
    record.AuthorName = reply.N;
    record.WebSite = reply.W;
    record.ShowMap = reply.S;
    record.Latitude = reply.Lt;
    record.Longitude = reply.Lg;
    record.MapType = reply.T;
    record.ZoomLevel = reply.Z;
    record.Marker = reply.M;
    return record;
}

std::vector<TPanoramaInfoRecord> BuiltInPanoramaRecords(const std::string& productSiteAddress) {
    std::vector<TPanoramaInfoRecord> records;
    for (const TDemoPictureInfo& demo : kDemoPictures) {
        TPanoramaInfoRecord record;
        // The table's name goes through ParameterFileNameOf, since a record must name the
        // parameter file to be found in the folder.
        record.FileName = ParameterFileNameOf(std::string(demo.fileName));
        record.DescriptionE = demo.descriptionE;
        record.DescriptionF = demo.descriptionF;
        record.AuthorName = kDemoAuthorName;
        record.WebSite = productSiteAddress;
        record.ShowMap = true;
        // Coordinates become text here because the update compares and writes them as strings, not
        // as numbers.
        record.Latitude = FormatCoordinate(demo.latitude);
        record.Longitude = FormatCoordinate(demo.longitude);
        record.MapType = demo.mapType;
        record.ZoomLevel = demo.zoomLevel;
        record.Marker = demo.marker;
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace lmv
