/*
 * Splits the names of a search reply by looking each one up on disk, and words the count shown
 * beside each list. Local names keep their extension because they are opened as files; site names
 * lose it.
 */
#include "viewer/web/PanoramaSearchResults.h"

#include <array>
#include <string_view>

namespace lmv {
namespace {

constexpr std::array<std::string_view, 7> kVariantMarks = {"_AvecNoms",      "_WithNames",       "_EffetSpecial",
                                                           "_SpecialEffect", "_EffetsSpeciaux", "_SpecialEffects",
                                                           "_Extra"};

// "a.b.jpg" gives "a.b"; a name whose only dot comes first, such as ".jpg", stays whole.
std::string WithoutExtension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool IsVariant(const std::string& pictureName) {
    for (const std::string_view mark : kVariantMarks)
        if (pictureName.find(mark) != std::string::npos) return true;
    return false;
}

}  // namespace

TSearchResults SortSearchReply(const SearchReply& reply, const std::filesystem::path& folder) {
    TSearchResults results;
    if (reply.noPanoramasFound) return results;
    for (const std::string& name : reply.fileNames) {
        std::error_code error;
        // An empty folder means none is chosen, so no name counts as local. The error code keeps
        // an unreadable path from throwing; the name is then treated as not local.
        if (!folder.empty() && std::filesystem::is_regular_file(folder / name, error)) {
            results.local.push_back(name);
            continue;
        }
        const std::string pictureName = WithoutExtension(name);
        if (!IsVariant(pictureName)) results.website.push_back(pictureName);
    }
    return results;
}

std::vector<std::string> CountLines(std::size_t n, const TCountWords& words) {
    if (n == 0) return {words.no, words.panoramas, words.found};
    return {std::string(), std::to_string(n), n == 1 ? words.panorama : words.panorama + "s"};
}

}  // namespace lmv
