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

// The text with its placeholder replaced; folderText(i) gives the folder of kKnownFolders[i].
template <class FolderText>
std::string Expanded(const std::string& text, const FolderText& folderText) {
    std::string expanded = text;
    for (std::size_t i = 0; i < kKnownFolders.size(); ++i) {
        const KnownFolder& known = kKnownFolders[i];
        std::string_view placeholder;
        for (std::string_view form : {known.storageForm, known.displayForm})
            if (placeholder.empty() && StartsWithIgnoringCase(text, form)) placeholder = form;
        if (placeholder.empty()) continue;
        // A folder that cannot be found leaves the placeholder, so the path never points elsewhere.
        const std::string folder = folderText(i);
        if (!folder.empty()) expanded = folder + text.substr(placeholder.size());
        break;
    }
    // Paths stored by the Windows programs use backslashes.
    std::replace(expanded.begin(), expanded.end(), '\\', '/');
    return expanded;
}

}  // namespace

std::string ExpandFolderName(const std::string& text) {
    // Only the folder of the placeholder found is looked up.
    return Expanded(text, [](std::size_t i) { return FolderText(kKnownFolders[i]); });
}

std::string CompressFolderName(const std::string& path, bool displayForm) {
    return TKnownFolders().Compress(path, displayForm);
}

TKnownFolders::TKnownFolders() {
    for (std::size_t i = 0; i < kKnownFolders.size(); ++i) folders_[i] = FolderText(kKnownFolders[i]);
}

std::string TKnownFolders::Expand(const std::string& text) const {
    return Expanded(text, [this](std::size_t i) { return folders_[i]; });
}

std::string TKnownFolders::Compress(const std::string& path, bool displayForm) const {
    for (std::size_t i = 0; i < kKnownFolders.size(); ++i) {
        const std::string& folder = folders_[i];
        // File names compare with their case; no separator is needed after the folder.
        if (folder.empty() || path.compare(0, folder.size(), folder) != 0) continue;
        return (displayForm ? kKnownFolders[i].displayForm : kKnownFolders[i].storageForm) + path.substr(folder.size());
    }
    return path;
}

}  // namespace lmv
