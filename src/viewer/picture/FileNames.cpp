/*
 * Sorts paths by the text of their extension and asks the file system only in the two existence
 * tests, so a kind says nothing about whether the file is there or what it holds.
 */
#include "viewer/picture/FileNames.h"

#include <filesystem>

#include "platform/TextFiles.h"

namespace lmv {

bool HasExtension(const std::string& path, const char* extension) {
    return SameTextIgnoringCase(std::filesystem::path(path).extension().string(), extension);
}

TFileKind FileKindOf(const std::string& path) {
    const std::string extension = ToLowerAscii(std::filesystem::path(path).extension().string());
    if (extension == ".jpg" || extension == ".jpeg" || extension == ".jpe" || extension == ".bmp")
        return TFileKind::Picture;
    if (extension == ".lmv") return TFileKind::Parameters;
    if (extension == ".lmq") return TFileKind::List;
    if (extension == ".lmz") return TFileKind::SimplifiedList;
    if (extension == ".lmx") return TFileKind::Export;
    if (extension == ".wav" || extension == ".mid" || extension == ".mp3") return TFileKind::Sound;
    return TFileKind::Other;
}

bool FileExistsAt(const std::string& path) {
    std::error_code error;
    // The error_code overload turns a failed lookup, such as in a folder that may not be searched,
    // into false instead of an exception.
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

bool NameExistsAt(const std::string& path) {
    std::error_code error;
    // The system would read a name with a NUL only up to it: another name.
    return !path.empty() && path.find('\0') == std::string::npos && std::filesystem::exists(path, error);
}

std::string ImageNameFromParameterFile(const std::string& name) {
    const std::filesystem::path path(name);
    std::string stem = path.stem().string();
    // Only the stem is searched: pics_old/my_trip_jpg.lmv has the stem my_trip_jpg, whose last
    // underscore gives pics_old/my_trip.jpg. With _jpg.lmv the underscore is at 0, so the result
    // is _jpg.
    const std::size_t underscore = stem.rfind('_');
    if (underscore != std::string::npos && underscore != 0) stem[underscore] = '.';
    return path.parent_path().empty() ? stem : (path.parent_path() / stem).string();
}

}  // namespace lmv
