// Bringing the Author and Map sections of one parameter file up to date
// from a picture's record, without a window.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/TextFiles.h"
#include "updater/PanoramaRecords.h"

namespace lmv {

// The plain files of a folder, listed once: regular files that are not
// hidden (no leading "."); links, folders, pipes and devices are left out.
// Safe to search from several threads once made.
class TFolderFiles {
public:
    explicit TFolderFiles(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return folder_; }
    // The file of that plain name. Names are case-sensitive, the extension
    // aside: the exact name when it is there, else the one file whose name
    // differs only in the extension's letter case (SwissLandscape1_jpg.LMV,
    // from Windows); nothing when there is none or several.
    std::optional<std::filesystem::path> Find(const std::string& name) const;

private:
    std::filesystem::path folder_;
    std::unordered_set<std::string> names_;
    // The name with its extension in small letters, to the file; empty when several.
    std::unordered_map<std::string, std::string> byExtensionInSmallLetters_;
};

struct TParameterFileChange {
    enum class Kind {
        PassedOver,  // no such file, or it describes no picture
        Unchanged,
        Changed,
    };
    Kind kind = Kind::PassedOver;
    std::filesystem::path file;
    std::string text;  // the new content when changed
};

// Reads the record's parameter file and works out its new content: both
// sections rewritten in full when one of their keys is missing, otherwise
// each value that differs (texts exactly) written, and the descriptions in
// other languages removed.
TParameterFileChange PrepareParameterFileUpdate(const TFolderFiles& files, const TPanoramaInfoRecord& record);

// The new content of a changed file, written beside it for a batch to replace.
// Nothing (and the file untouched) when it is read-only or cannot be written;
// failure, when given, is then as WriteReplacement gives it.
std::optional<PendingReplacement> WriteChangedParameterFile(const TParameterFileChange& change,
                                                            int* failure = nullptr);

// Removes the temporaries of parameter files that a run or a save killed
// before its renames left in folder.
void RemoveLeftoverParameterFileTemporaries(const std::filesystem::path& folder);

}  // namespace lmv
