// The export file (.lmx) names the list file a panorama show or the screen
// saver's working list is taken from: one section with one key.
#pragma once

#include <filesystem>
#include <string>

namespace lmv {

inline constexpr const char* kExportFileSection = "Show for screensaver";
inline constexpr const char* kExportFileKey = "Filename";

// The list the export file names, its folder placeholder expanded; empty when
// the file cannot be read or names none.
std::string ReadExportFileList(const std::filesystem::path& exportFile);

}  // namespace lmv
