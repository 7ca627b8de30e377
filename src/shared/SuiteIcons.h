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
// The sizes that a window's frame and a task switcher show: a program starts
// with these, and takes the larger ones, which only docks show, once its
// window is on the screen.
inline constexpr int kWindowFrameIconSizes[] = {16, 22, 24, 32, 48, 64};

// The icon at those sizes, for windows and dialogs.
QIcon SuiteIcon(TSuiteIcon icon, std::span<const int> sizes = kThemeIconSizes);
// The PNG file of the icon at that size.
std::string SuiteIconPng(TSuiteIcon icon, int size);

}  // namespace lmv
