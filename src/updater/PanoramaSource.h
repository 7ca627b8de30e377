// Where the run's records come from: the product site's panorama
// information, read in memory, with a private copy of the reply kept for the
// debug button.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "updater/PanoramaRecords.h"

namespace lmv {

class HttpCancellation;
struct ProductSiteSettings;
struct WebConnection;

struct TWebRecords {
    bool failed = false;     // the request failed: no reply
    bool cancelled = false;  // ended through its cancellation: no reply, and no failure to report
    std::string reply;    // the reply as sent, possibly empty
    std::vector<TPanoramaInfoRecord> records;
};

// Sends the panorama-information request (French adds the language part)
// and reads the records of its reply. At most as many records as the reply
// has sections, each naming a plain file. cancellation, when given, ends the
// request at once from another thread.
TWebRecords FetchWebRecords(const ProductSiteSettings& site, const WebConnection& connection, bool french,
                            HttpCancellation* cancellation = nullptr);

// The debug copy of the last reply: "LmvInfo-data.txt" in the user's private
// runtime folder, a text to read whatever the site sent; empty when there is none.
std::filesystem::path DebugReplyFile();
// Replaces the copy by a new file of the user's only (mode 0600), created
// exclusively so that nothing planted in its place is written through.
bool WriteDebugReplyCopy(const std::string& reply);
void DeleteDebugReplyCopy();

}  // namespace lmv
