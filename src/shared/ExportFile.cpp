/*
 * Reads the list name from the export file and expands its folder placeholder, passing an empty
 * name straight through.
 */
#include "shared/ExportFile.h"

#include "platform/IniFile.h"
#include "shared/FolderNameConv.h"

namespace lmv {

std::string ReadExportFileList(const std::filesystem::path& exportFile) {
    const IniFile ini(exportFile);
    const std::string stored = ini.ReadString(kExportFileSection, kExportFileKey, "");
    return stored.empty() ? stored : ExpandFolderName(stored);
}

}  // namespace lmv
