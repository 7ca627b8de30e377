// Placeholders for four well-known folders at the start of stored and shown paths.
#pragma once

#include <array>
#include <string>

namespace lmv {

// The text with a leading placeholder (storage or display form, any case)
// replaced by its folder; any other text unchanged.
std::string ExpandFolderName(const std::string& text);
// The path with a leading known folder replaced by its placeholder, in the
// display form ("<Documents>") or the storage form ("<PersonalFolder>").
std::string CompressFolderName(const std::string& path, bool displayForm);

// The four folders found once, for converting many paths in a row (a long
// list): each free function above finds them again at every call.
class TKnownFolders {
public:
    TKnownFolders();
    std::string Expand(const std::string& text) const;
    std::string Compress(const std::string& path, bool displayForm) const;

private:
    std::array<std::string, 4> folders_;
};

}  // namespace lmv
