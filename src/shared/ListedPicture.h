// Where a picture that a list names is looked for: where the list names it,
// then under its file name in the list's own folder (a list carried over
// with its pictures, or one that names them by file name alone).
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace lmv {

// The first of the two places that accepted takes; empty when it takes neither.
std::string FindListedPicture(const std::string& named, const std::filesystem::path& listFolder,
                              const std::function<bool(const std::string&)>& accepted);

}  // namespace lmv
