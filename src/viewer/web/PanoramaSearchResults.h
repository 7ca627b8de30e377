// The names of a search reply sorted into the pictures present in a folder
// and those only on the site, without the window that lists them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "shared/ProductSiteReplies.h"

namespace lmv {

struct TSearchResults {
    std::vector<std::string> local;    // file names (with extension) of regular files in the folder
    std::vector<std::string> website;  // picture names (without extension) not in the folder
};

// Only plain file names of the reply are looked for, and only inside the
// folder; a marked variant (names with "_WithNames", "_SpecialEffect" ...)
// that is not in the folder is not offered from the site.
TSearchResults SortSearchReply(const SearchReply& reply, const std::filesystem::path& folder);

// The three lines of a tab's count: "", n, "panorama(s)"; or the no-result
// words when n is 0.
struct TCountWords {
    std::string no;         // "No"
    std::string panoramas;  // "panoramas"
    std::string found;      // "found"
    std::string panorama;   // the singular, for n = 1 and before the plural "s"
};
std::vector<std::string> CountLines(std::size_t n, const TCountWords& words);

}  // namespace lmv
