// The files an earlier capture left that a new one would overwrite: a file
// of the exact name, and the numbered files stem + "_" + digits + extension
// in the stem's folder. Nothing else is ever listed, so nothing else is
// deleted.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lmv {

struct TExistingCaptureFiles {
    std::filesystem::path single;                  // empty when absent
    std::vector<std::filesystem::path> numbered;  // sorted
    bool Any() const { return !single.empty() || !numbered.empty(); }
};

// extension with its dot; it matches without regard to case, the stem exactly.
std::vector<std::filesystem::path> NumberedFiles(const std::string& stem, const std::string& extension);

// Whether name is stem's file name + "_" + at least one digit + extension.
bool IsNumberedName(const std::string& name, const std::string& stemName, const std::string& extension);

// Deletes the files, except keep (the picture shown); false when one of them stays.
bool DeleteCaptureFiles(const TExistingCaptureFiles& files, const std::filesystem::path& keep);

// Whether a and b name the same existing file (or the same path).
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Where a capture's file name goes, keeping its file part: into the product
// folder (or the program's folder while that does not exist) when its own
// folder is gone, and into the product folder once it exists when the name
// lies in the program's folder, which stands in only for a missing product
// folder. Any other name stays.
std::string CaptureNameInPlace(const std::string& name, const std::filesystem::path& productFolder,
                               const std::filesystem::path& programFolder);

}  // namespace lmv
