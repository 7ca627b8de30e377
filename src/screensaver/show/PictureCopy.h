// Copying or moving the current picture of a run or a show together with
// its parameter file.
#pragma once

#include <filesystem>
#include <string>

namespace lmv {

// The folder a copy goes to: the remembered one when it exists, else the
// sub-folder "Copies" of the picture's folder.
std::filesystem::path CopyFolderFor(const std::filesystem::path& picture, const std::string& copiedFilePath);

// The picture to target, and its parameter file (when it has one) to the
// target's parameter-file name. A move deletes a source only once its copy
// is safely in place (or it was renamed on the same file system). False when
// the picture could not be copied or moved.
bool TransferPictureWithParameters(const std::filesystem::path& picture, const std::filesystem::path& target,
                                   bool move);

}  // namespace lmv
