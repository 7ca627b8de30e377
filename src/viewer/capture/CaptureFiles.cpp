/*
 * Finds the numbered files that already exist for a capture name, deletes them on request, and
 * moves a capture name to another folder when its own cannot serve. Disk queries report through
 * std::error_code, so a missing folder or a refused deletion becomes a result instead of an
 * exception. SameFile decides for both the deletion and the move whether two paths mean the same
 * place.
 */
#include "viewer/capture/CaptureFiles.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace lmv {
namespace {

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

bool IsNumberedName(const std::string& name, const std::string& stemName, const std::string& extension) {
    // The 2 stands for the underscore and at least one digit. Without it "pano_.bmp" would pass,
    // because all_of is true for an empty range.
    if (name.size() < stemName.size() + 2 + extension.size()) return false;
    if (name.compare(0, stemName.size(), stemName) != 0 || name[stemName.size()] != '_') return false;
    // The extension may differ in case but the stem may not: for pano and .bmp, pano_003.BMP
    // matches and Pano_003.bmp does not.
    if (!EqualsIgnoringCase(name.substr(name.size() - extension.size()), extension)) return false;
    const auto first = name.begin() + std::ptrdiff_t(stemName.size() + 1);
    const auto last = name.end() - std::ptrdiff_t(extension.size());
    return std::all_of(first, last, [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::filesystem::path> NumberedFiles(const std::string& stem, const std::string& extension) {
    const std::filesystem::path stemPath(stem);
    const std::string stemName = stemPath.filename().string();
    std::filesystem::path folder = stemPath.parent_path();
    // Used for the listing alone; the paths returned are built from the stem's own folder, so a
    // relative stem gives relative paths.
    if (folder.empty()) folder = ".";
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (IsNumberedName(name, stemName, extension) && !it->is_directory(error))
            found.push_back(stemPath.parent_path() / name);
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    const bool same = std::filesystem::equivalent(a, b, error);
    // When the disk cannot answer, as for paths that do not exist, the spelling decides: a/./b
    // equals a/b.
    return error ? a.lexically_normal() == b.lexically_normal() : same;
}

std::string CaptureNameInPlace(const std::string& name, const std::filesystem::path& productFolder,
                               const std::filesystem::path& programFolder) {
    if (name.empty()) return name;
    const std::filesystem::path current(name);
    std::error_code error;
    // A bare file name has an empty parent path, which is no directory, so it moves to the product
    // folder too.
    const bool folderGone = !std::filesystem::is_directory(current.parent_path(), error);
    const bool inStandIn = !SameFile(productFolder, programFolder) && SameFile(current.parent_path(), programFolder);
    return folderGone || inStandIn ? (productFolder / current.filename()).string() : name;
}

bool DeleteCaptureFiles(const TExistingCaptureFiles& files, const std::filesystem::path& keep) {
    std::vector<std::filesystem::path> all = files.numbered;
    if (!files.single.empty()) all.push_back(files.single);
    bool allGone = true;
    for (const std::filesystem::path& file : all) {
        // The file to keep is skipped and makes the result false, since not everything is gone.
        if (!keep.empty() && SameFile(file, keep)) {
            allGone = false;
            continue;
        }
        std::error_code error;
        // Removing a file that no longer exists sets no error and counts as gone. After a failure
        // the loop goes on with the remaining files.
        std::filesystem::remove(file, error);
        if (error) allGone = false;
    }
    return allGone;
}

}  // namespace lmv
