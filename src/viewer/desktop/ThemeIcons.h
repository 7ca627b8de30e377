// The suite's icons in the user's part of the icon theme, at every size the
// theme keeps, named as desktops look them up.
#pragma once

#include <string>
#include <vector>

#include "platform/FileAssociations.h"
#include "shared/SuiteIcons.h"

namespace lmv {

// Contexts of the theme: programs' icons and file types' icons.
inline constexpr const char* kAppsContext = "apps";
inline constexpr const char* kMimeTypesContext = "mimetypes";

// The programs' names in the theme, as their desktop entries give them.
inline constexpr const char* kViewerIconName = "lumivista";
inline constexpr const char* kScreenSaverIconName = "lumivista-screensaver";
inline constexpr const char* kUpdaterIconName = "lmvinfo";

// Writes the icon at every size; the failures, as error texts, are added to errors.
void WriteThemeIcon(const XdgFolders& folders, const char* context, const std::string& name, TSuiteIcon icon,
                    std::vector<std::string>& errors);
// Every size of it is there.
bool ThemeIconComplete(const XdgFolders& folders, const char* context, const std::string& name);
// Removes whatever sizes of it are there; true when one was.
bool RemoveThemeIcon(const XdgFolders& folders, const char* context, const std::string& name);

}  // namespace lmv
