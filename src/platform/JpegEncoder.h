// JPEG encoding of a Bitmap32 (demo panoramas, test fixtures).
#pragma once

#include <filesystem>
#include <string>

#include "platform/Bitmap32.h"

namespace lmv {

// quality 1..100; false when encoding or writing fails. Written atomically.
bool SaveJpeg(const Bitmap32& bitmap, const std::filesystem::path& path, int quality = 90);
std::string EncodeJpeg(const Bitmap32& bitmap, int quality = 90);

}  // namespace lmv
