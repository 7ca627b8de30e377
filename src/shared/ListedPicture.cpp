/*
 * Asks accepted about the path as the list gives it, then about its last component joined to the
 * list's folder.
 */
#include "shared/ListedPicture.h"

namespace lmv {

std::string FindListedPicture(const std::string& named, const std::filesystem::path& listFolder,
                              const std::function<bool(const std::string&)>& accepted) {
    if (accepted(named)) return named;
    const std::string beside = (listFolder / std::filesystem::path(named).filename()).string();
    return accepted(beside) ? beside : std::string();
}

}  // namespace lmv
