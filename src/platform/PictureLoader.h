// Decodes a picture file into a Bitmap32, choosing the decoder by the file's
// extension (".bmp"; ".jpg", ".jpeg", ".jpe"; any case). Every failure
// (unknown extension, unreadable, corrupt or truncated file, no pixels, or
// more pixels than the limit) throws PictureLoadError before any large
// allocation is made; its message names the file and the cause.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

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

enum class PictureFormat { Bmp, Jpeg };

// True for the extensions the loader decodes.
bool IsLoadablePictureExtension(const std::filesystem::path& path);
// The decoder the extension picks, if any.
std::optional<PictureFormat> PictureFormatOf(const std::filesystem::path& path);

// The largest picture, in pixels, that the loader accepts. The default is
// what a Bitmap32 of a quarter of physical memory holds. Decoders that need
// working memory beside the bitmap (palette pictures, progressive JPEG)
// count it against the same budget.
std::uint64_t PicturePixelLimit();
void SetPicturePixelLimit(std::uint64_t pixels);  // 0 restores the default

// Size from the file's header only.
PictureSize ReadPictureSize(const std::filesystem::path& path);
// The pixels; the bitmap's previous content is replaced, and is empty after a failure.
void LoadPicture(const std::filesystem::path& path, Bitmap32& into);
// The same for a file's bytes already in memory.
void DecodePicture(std::string_view bytes, PictureFormat format, Bitmap32& into);

}  // namespace lmv
