/*
 * Derives the parameter file's name from the picture's name as pure path work, then tries the
 * eight letter cases of the last three characters against a predicate and settles on the first
 * that exists.
 */
#include "shared/ParameterFileName.h"

#include <filesystem>
#include <system_error>

namespace lmv {
namespace {

bool FileExists(const std::string& name) {
    std::error_code error;
    return std::filesystem::is_regular_file(name, error);
}

}  // namespace

std::string ParameterFileNameOf(const std::string& pictureFile) {
    const std::filesystem::path picture(pictureFile);
    std::string extension = picture.extension().string();
    if (!extension.empty()) extension.erase(0, 1);
    return (picture.parent_path() / (picture.stem().string() + "_" + extension + ".lmv")).string();
}

std::string ParameterFileNameOnDisk(const std::string& name, const std::function<bool(const std::string&)>& exists) {
    // Files made on Windows may carry ".LMV" or ".Lmv": the one on disk is the picture's file.
    for (unsigned upper = 0; upper < 8; ++upper) {
        // Bit i of upper turns character i of the ending into a capital: 0 tries the name as
        // given, 5 ends in "LmV", 7 in "LMV". The arithmetic needs those three to be lower-case
        // letters.
        std::string variant = name;
        for (std::size_t i = 0; i < 3; ++i)
            if (upper & (1u << i)) variant[variant.size() - 3 + i] = char(variant[variant.size() - 3 + i] - 'a' + 'A');
        if (exists(variant)) return variant;
    }
    return name;
}

std::string GetParameterFileName(const std::string& pictureFile) {
    return ParameterFileNameOnDisk(ParameterFileNameOf(pictureFile), FileExists);
}

}  // namespace lmv
