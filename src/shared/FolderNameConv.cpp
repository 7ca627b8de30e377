#include "shared/FolderNameConv.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "platform/SpecialFolders.h"

namespace lmv {
namespace {

struct KnownFolder {
    const char* storageForm;
    const char* displayForm;
    std::filesystem::path (*folder)();
};

// Compression order: the system folder comes before the Windows folder that
// may contain it. Expansion tries each storage form before its display form.
const std::array<KnownFolder, 4> kKnownFolders = {{
    {"<PersonalFolder>", "<Documents>", &DocumentsFolder},
    {"<WindowsSystemFolder>", "<System>", &SystemFolder},
    {"<ProgramFilesFolder>", "<Program files>", &ProgramFilesFolder},
    {"<WindowsFolder>", "<Windows>", &WindowsFolder},
}};

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
           });
}

// The folder's text without a trailing separator; empty when it cannot be found.
std::string FolderText(const KnownFolder& known) {
    std::string text = known.folder().string();
    while (!text.empty() && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

std::string ExpandFolderName(const std::string& text) {
    std::string expanded = text;
    for (const KnownFolder& known : kKnownFolders) {
        std::string_view placeholder;
        for (std::string_view form : {known.storageForm, known.displayForm})
            if (placeholder.empty() && StartsWithIgnoringCase(text, form)) placeholder = form;
        if (placeholder.empty()) continue;
        // A folder that cannot be found leaves the placeholder, so the path never points elsewhere.
        const std::string folder = FolderText(known);
        if (!folder.empty()) expanded = folder + text.substr(placeholder.size());
        break;
    }
    // Paths stored by the Windows programs use backslashes.
    std::replace(expanded.begin(), expanded.end(), '\\', '/');
    return expanded;
}

std::string CompressFolderName(const std::string& path, bool displayForm) {
    for (const KnownFolder& known : kKnownFolders) {
        const std::string folder = FolderText(known);
        // File names compare with their case; no separator is needed after the folder.
        if (folder.empty() || path.compare(0, folder.size(), folder) != 0) continue;
        return (displayForm ? known.displayForm : known.storageForm) + path.substr(folder.size());
    }
    return path;
}

}  // namespace lmv
