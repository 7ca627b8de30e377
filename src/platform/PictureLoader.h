// Decodes a picture file into a Bitmap32, choosing the decoder by the file's
// extension (".bmp"; ".jpg", ".jpeg", ".jpe"; any case). Every failure
// (unknown extension, unreadable, corrupt or truncated file, no pixels, or
// more pixels than the limit) throws PictureLoadError before any large
// allocation is made.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/Bitmap32.h"

namespace lmv {

class PictureLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PictureSize {
    int width = 0;
    int height = 0;
};

// True for the extensions the loader decodes.
bool IsLoadablePictureExtension(const std::filesystem::path& path);

// The largest picture, in pixels, that the loader accepts. The default is
// what a Bitmap32 of a quarter of physical memory holds.
std::uint64_t PicturePixelLimit();
void SetPicturePixelLimit(std::uint64_t pixels);  // 0 restores the default

// Size from the file's header only.
PictureSize ReadPictureSize(const std::filesystem::path& path);
// The pixels; the bitmap's previous content is replaced.
void LoadPicture(const std::filesystem::path& path, Bitmap32& into);

}  // namespace lmv
