/*
 * Writes, checks and removes one icon as a set of files, one for each size in kThemeIconSizes. The
 * three functions build the paths alike, so the same context and name must be given to each.
 */
#include "viewer/desktop/ThemeIcons.h"

#include <filesystem>

namespace lmv {

namespace fs = std::filesystem;

void WriteThemeIcon(const XdgFolders& folders, const char* context, const std::string& name, TSuiteIcon icon,
                    std::vector<std::string>& errors) {
    // A failed size does not stop the others; each failure adds its own error text.
    for (const int size : kThemeIconSizes)
        if (auto error = WriteUserFile(folders.UserThemeIcon(size, context, name), SuiteIconPng(icon, size)))
            errors.push_back(*error);
}

bool ThemeIconComplete(const XdgFolders& folders, const char* context, const std::string& name) {
    std::error_code error;
    // With the error code a path that cannot be examined counts as missing instead of throwing.
    for (const int size : kThemeIconSizes)
        if (!fs::is_regular_file(folders.UserThemeIcon(size, context, name), error)) return false;
    return true;
}

bool RemoveThemeIcon(const XdgFolders& folders, const char* context, const std::string& name) {
    bool removed = false;
    for (const int size : kThemeIconSizes) {
        std::error_code ignored;
        // The removal stands before the "or": the other way round, the first success would skip
        // the remaining sizes.
        removed = fs::remove(folders.UserThemeIcon(size, context, name), ignored) || removed;
    }
    return removed;
}

}  // namespace lmv
