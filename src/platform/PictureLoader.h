// Decodes a picture file into a Bitmap32, choosing the decoder by the file's
// extension (".bmp"; ".jpg", ".jpeg", ".jpe"; any case). Every failure
// (unknown extension, unreadable, corrupt or truncated file, no pixels, or
// more pixels than the limit) throws PictureLoadError before any large
// allocation is made; its message names the file and the cause.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/Bitmap32.h"
#include "platform/RegularFiles.h"

namespace lmv {

namespace detail {
struct JpegInput;
}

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

// The pixels of a picture decoded a few rows at a time, top to bottom.
class PictureRowDecoder {
public:
    virtual ~PictureRowDecoder() = default;
    // Of the rows it delivers.
    virtual QSize Size() const = 0;
    // The column of the (reduced) picture where its rows start: a cut widens to whole blocks.
    virtual int FirstColumn() const = 0;
    virtual int RowsLeft() const = 0;
    // The next count rows (at most RowsLeft()), Size().width() opaque pixels
    // each; PictureLoadError when the data is damaged.
    virtual void Read(Color32* const* rows, int count) = 0;
    virtual void Skip(int count) = 0;
};

// A picture file opened and checked as LoadPicture checks it, before any pixel
// is decoded; its pixels are then decoded whole or, for a JPEG file, in rows
// (a JPEG file stays open meanwhile and is read as the decoders need it).
class PictureFile {
public:
    explicit PictureFile(const std::filesystem::path& path);
    ~PictureFile();
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    PictureFormat Format() const { return format_; }
    PictureSize Size() const { return size_; }
    bool DecodesInRows() const { return format_ == PictureFormat::Jpeg; }
    // A baseline JPEG file can be reduced by 2, 4 or 8 in the decoder (in the
    // DCT domain) and decoded by several decoders at once; a progressive one
    // holds all its coefficients in each decoder, so it is decoded once, whole.
    bool ReducesInDecoder() const { return format_ == PictureFormat::Jpeg && !progressive_; }
    bool Progressive() const { return format_ == PictureFormat::Jpeg && progressive_; }
    // reduction 1, 2, 4 or 8 (1 unless ReducesInDecoder); columns 0: all of them.
    std::unique_ptr<PictureRowDecoder> DecodeRows(int reduction = 1, int firstColumn = 0, int columns = 0) const;
    void DecodeWhole(Bitmap32& into) const;

private:
    detail::JpegInput JpegInput() const;

    std::filesystem::path path_;
    PictureFormat format_ = PictureFormat::Bmp;
    PictureSize size_;
    bool progressive_ = false;
    // A JPEG file stays open: its decoders read it as they go.
    FileHandle file_;
    std::uint64_t fileSize_ = 0;
};

// Size from the file's header only.
PictureSize ReadPictureSize(const std::filesystem::path& path);
// True when path is a picture with pixels that passes every check made
// before decoding (as PictureFile opens it); nothing is decoded.
bool IsReadablePicture(const std::filesystem::path& path);
// The pixels; the bitmap's previous content is replaced, and is empty after a failure.
void LoadPicture(const std::filesystem::path& path, Bitmap32& into);
// The same for a file's bytes already in memory.
void DecodePicture(std::string_view bytes, PictureFormat format, Bitmap32& into);

namespace detail {

// For the decoders. Refuses a picture whose decoding needs more than the pixel
// limit's worth of memory (4 bytes per allowed pixel): bytesPerPixel counts
// the bitmap and any decoder buffer of the same size.
void CheckPictureBudget(std::uint64_t width, std::uint64_t height, std::uint64_t bytesPerPixel);
// SetSize with the memory failure turned into PictureLoadError.
void AllocatePicture(Bitmap32& into, int width, int height);

}  // namespace detail

}  // namespace lmv
