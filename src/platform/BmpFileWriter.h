// Writes a 24-bit bitmap file. The file appears only when it is complete: it
// is written under a temporary name in the same folder and renamed.
#pragma once

#include <filesystem>

#include <QRect>

namespace lmv {

class Bitmap32;

// Area of source to path; 0 on success, else the errno of the failure (no
// file is left behind then).
int WriteBmpFile(const std::filesystem::path& path, const Bitmap32& source, const QRect& area);

}  // namespace lmv
