/*
 * Chooses the folder for a picture's copy, and transfers the picture first and its parameter file
 * second, both by the same copy or move function.
 */
#include "screensaver/show/PictureCopy.h"

#include "platform/FileTransfer.h"
#include "shared/ParameterFileName.h"
#include "shared/ParameterFileSections.h"

namespace lmv {

namespace fs = std::filesystem;

fs::path CopyFolderFor(const fs::path& picture, const std::string& copiedFilePath) {
    std::error_code error;
    // With the error code, a path that cannot be queried counts as no folder instead of throwing.
    if (!copiedFilePath.empty() && fs::is_directory(copiedFilePath, error)) return fs::path(copiedFilePath);
    return picture.parent_path() / "Copies";
}

bool TransferPictureWithParameters(const fs::path& picture, const fs::path& target, bool move) {
    const std::string parameters = GetParameterFileName(picture.string());
    // Settled while the picture is still at its source path.
    const bool hasParameters = IsParameterFile(parameters);
    const auto transfer = move ? &MoveFileSafely : &CopyFileVerified;
    if (!transfer(picture, target)) return false;
    if (hasParameters) transfer(parameters, ParameterFileNameOf(target.string()));
    return true;
}

}  // namespace lmv
