// The suite's own icons, drawn at any size: the three programs and the four
// file types, in the colours of the about windows' mountain strip.
#pragma once

#include <span>
#include <string>

#include <QIcon>
#include <QImage>

namespace lmv {

enum class TSuiteIcon { Viewer, ScreenSaver, Updater, ParameterFile, ListFile, ExportFile, SimplifiedListFile };

// The sizes an icon theme keeps of each icon (hicolor's fixed sizes).
inline constexpr int kThemeIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The icon, size x size pixels, transparent around its shape.
QImage DrawSuiteIcon(TSuiteIcon icon, int size);
// The icon at every theme size, for windows and dialogs.
QIcon SuiteIcon(TSuiteIcon icon);
// The PNG file of the icon at that size.
std::string SuiteIconPng(TSuiteIcon icon, int size);

}  // namespace lmv
