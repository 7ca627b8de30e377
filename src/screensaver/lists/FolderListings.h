// The files of the folders that a list names, each folder read once: a list
// of many pictures asks for thousands of names in each of a few folders,
// and for each picture's parameter file in every letter case of ".lmv".
#pragma once

#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace lmv {

// Safe to ask from several threads at once.
class TFolderListings {
public:
    // As IsRegularFile: a regular file there, or a link to one.
    bool IsRegularFile(const std::string& path);
    // As GetParameterFileName, from the listing of the picture's folder.
    std::string ParameterFileName(const std::string& picture);

private:
    struct Listing {
        bool read = false;  // false: the folder could not be read, each name is looked up on its own
        std::unordered_map<std::string, unsigned char> types;  // name -> dirent type
    };
    const Listing& Of(const std::string& folder);

    std::shared_mutex mutex_;  // guards folders_; a listing, once read, is only read
    std::unordered_map<std::string, Listing> folders_;
};

}  // namespace lmv
