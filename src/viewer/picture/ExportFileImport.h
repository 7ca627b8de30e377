// The import of an export file into the screen saver's settings: the list it
// names becomes the screen saver's working list, with the show options the
// list sets. Everything is written in one transaction, the picture count
// last, so a failed write leaves the settings as they were.
#pragma once

#include <functional>
#include <string>

namespace lmv {

class Registry;

// The program whose key the import writes, whatever the viewer's own name.
inline constexpr const char* kShippedScreenSaverProgram = "Lumivista";

enum class TImportOutcome {
    NoScreenSaver,
    ConfigurationOpen,
    InvalidFile,     // the export file names no list
    ListNotFound,
    NoPictures,      // the list cannot be read or holds no picture section
    RegistryFailure,
    Imported,
};

struct TImportResult {
    TImportOutcome outcome = TImportOutcome::InvalidFile;
    std::string listFile;  // as the export file names it
    int pictures = 0;      // written to the screen saver's key
};

struct TImportSteps {
    // The list is being read: its path and the number of pictures to write.
    std::function<void(const std::string& listFile, int pictures)> started;
    // After each picture, with the count written so far.
    std::function<void(int written)> progress;
};

// screenSaverFound and configurationOpen are what the caller found before.
TImportResult ImportExportFile(const std::string& exportFile, bool screenSaverFound, bool configurationOpen,
                               Registry& registry, const TImportSteps& steps = {});

}  // namespace lmv
