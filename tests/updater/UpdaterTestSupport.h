// Parameter files and records for the updater's tests.
#pragma once

#include <filesystem>
#include <string>

#include "updater/PanoramaRecords.h"

namespace lmv::test {

// A record with every field set to a value no default gives.
TPanoramaInfoRecord SampleRecord(const std::string& fileName);

// Misc with a picture width, then Author and Map holding exactly the record,
// in the form the INI writer gives.
std::string UpToDateParameterText(const TPanoramaInfoRecord& record);

// A section "N" of a panorama-information reply for the record's picture.
std::string ReplySection(int n, const TPanoramaInfoRecord& record);

}  // namespace lmv::test
