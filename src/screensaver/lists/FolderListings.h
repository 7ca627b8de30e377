// The files of the folders that a list names, each folder read once: a list
// of many pictures asks for thousands of names in each of a few folders,
// and for each picture's parameter file in every letter case of ".lmv".
#pragma once

#include <cstdint>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lmv {

// Safe to ask from several threads at once.
class TFolderListings {
public:
    // As IsRegularFile: a regular file there, or a link to one.
    bool IsRegularFile(const std::string& path);
    // As GetParameterFileName, from the listing of the picture's folder.
    std::string ParameterFileName(const std::string& picture);

private:
    // A folder's names one after another in one text, found by their
    // order: a folder of a long list holds hundreds of thousands of them.
    struct Name {
        std::uint32_t offset = 0;
        std::uint16_t length = 0;
        unsigned char type = 0;  // dirent type
    };
    struct Listing {
        std::once_flag made;
        bool read = false;  // false: the folder could not be read, each name is looked up on its own
        std::string text;
        std::vector<Name> names;  // sorted by name
        void Read(const std::string& folder);
        std::string_view NameOf(const Name& name) const { return {text.data() + name.offset, name.length}; }
        // That name of the folder, nullptr when the folder has none.
        const Name* Find(std::string_view name) const;
    };
    const Listing& Of(const std::string& folder);

    std::shared_mutex mutex_;  // guards folders_; a listing, once made, is only read
    std::unordered_map<std::string, Listing> folders_;
};

}  // namespace lmv
