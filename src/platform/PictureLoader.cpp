/*
 * Chooses a decoder from the file's extension, opens the file, has its header checked against the
 * pixel limit and then lets the BMP or JPEG decoder fill the bitmap or deliver rows. A BMP file is
 * opened once for the check and again for decoding, while a JPEG file keeps one descriptor in the
 * PictureFile for both. Two wrappers carry the failure rules: Guarded puts the path in front of a
 * PictureLoadError, and ClearedOnFailure empties the bitmap. The pixel limit is one process-wide
 * value, looked up anew at each check.
 */
#include "platform/PictureLoader.h"

#include <cerrno>

#include <ext/stdio_filebuf.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <istream>
#include <memory>
#include <optional>

#include "platform/PhysicalMemory.h"
#include "platform/BmpDecoder.h"
#include "platform/JpegDecoder.h"
#include "platform/RegularFiles.h"

namespace lmv {
namespace {

// Relaxed access is enough, because the number stands alone and no other data is published through
// it.
std::atomic<std::uint64_t> g_pixelLimit{0};  // 0: the default

std::uint64_t DefaultPixelLimit() {
    const std::optional<std::uint64_t> memory = PhysicalMemoryBytes();
    if (!memory) return 256ull << 20;  // 1 GiB of pixels when the size is unknown
    // A quarter of memory, counted in pixels: 16 GiB gives 4 GiB, which at 4 bytes a pixel is 2^30
    // pixels.
    return *memory / 4 / sizeof(Color32);
}

std::optional<PictureFormat> FormatOf(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // Lowers ASCII letters by hand, so ".JPG" matches whatever the locale is; other bytes pass
    // unchanged.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    if (extension == ".bmp") return PictureFormat::Bmp;
    if (extension == ".jpg" || extension == ".jpeg" || extension == ".jpe") return PictureFormat::Jpeg;
    return std::nullopt;
}

PictureFormat RequireFormat(const std::filesystem::path& path) {
    const std::optional<PictureFormat> format = FormatOf(path);
    if (!format) throw PictureLoadError("not a picture type that can be loaded (" + path.extension().string() + ")");
    return *format;
}

// Only a regular file is opened (a FIFO would block the open and the reads).
FileHandle OpenPictureFile(const std::filesystem::path& path) {
    FileHandle file = OpenRegularFile(path);
    // errno tells a wrong kind of file from a failed open, so nothing that may change it can come
    // between the open and this line.
    if (!file) throw PictureLoadError(errno == EINVAL ? "not a regular file" : "cannot open the file");
    return file;
}

void OpenBmp(const std::filesystem::path& path, QFile& into) {
    FileHandle file = OpenPictureFile(path);
    if (!into.open(file.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        throw PictureLoadError("cannot open the file");
    // QFile closes the descriptor from here on, so the handle must let go of it or it would be
    // closed twice. This comes after the open, since a failed open leaves the descriptor with the
    // handle.
    file.Release();
}

// Compressed pictures stay in their file: the decoders read it as they go,
// so that a large one never sits in memory whole.
FileHandle OpenCompressedFile(const std::filesystem::path& path, std::uint64_t& size) {
    FileHandle file = OpenPictureFile(path);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) throw PictureLoadError("cannot read the file");
    // A compressed picture is never near the size of its pixels.
    const std::uint64_t limit = std::max<std::uint64_t>(PicturePixelLimit() * sizeof(Color32), 64u << 20);
    // The 64 MiB floor matters for small limits: 1 million pixels would allow only 4 MB of file,
    // while 256 Mi pixels allow 1 GiB.
    if (std::uint64_t(info.st_size) > limit) throw PictureLoadError("file too large");
    size = std::uint64_t(info.st_size);
    return file;
}

// Every failure names the file.
template <typename Action>
auto Guarded(const std::filesystem::path& path, Action action) {
    // Other exceptions, such as std::bad_alloc, pass through unchanged. Nesting two of these would
    // put the path in the message twice, which is why LoadPicture leaves the naming to
    // PictureFile.
    try {
        return action();
    } catch (const PictureLoadError& error) {
        throw PictureLoadError(path.string() + ": " + error.what());
    }
}

// A failed decoding leaves no half-filled picture behind.
template <typename Action>
void ClearedOnFailure(Bitmap32& into, Action action) {
    // Catches every exception, not only PictureLoadError, and passes it on after emptying the
    // bitmap.
    try {
        action();
    } catch (...) {
        into.SetSize(0, 0);
        throw;
    }
}

}  // namespace

namespace detail {

// The budget is in bytes, so decoders with extra buffers reach it sooner: a limit of 100 million
// pixels is 400 MB, which admits 100 million pixels at 4 bytes each but only 80 million at 5.
void CheckPictureBudget(std::uint64_t width, std::uint64_t height, std::uint64_t bytesPerPixel) {
    const std::uint64_t limit = PicturePixelLimit();
    // Dimensions come from 16- or 32-bit header fields, so the products fit.
    if (width * height * bytesPerPixel > limit * sizeof(Color32))
        throw PictureLoadError("picture of " + std::to_string(width) + " x " + std::to_string(height) +
                               " pixels exceeds the limit of " + std::to_string(limit) + " pixels");
}

// Callers here handle PictureLoadError only; a bare std::bad_alloc would miss the file's name and
// escape IsReadablePicture.
void AllocatePicture(Bitmap32& into, int width, int height) {
    try {
        into.SetSize(width, height);
    } catch (const std::bad_alloc&) {
        throw PictureLoadError("not enough memory for " + std::to_string(width) + " x " + std::to_string(height) +
                               " pixels");
    }
}

}  // namespace detail

bool IsLoadablePictureExtension(const std::filesystem::path& path) { return FormatOf(path).has_value(); }

std::optional<PictureFormat> PictureFormatOf(const std::filesystem::path& path) { return FormatOf(path); }

std::uint64_t PicturePixelLimit() {
    // Without a set limit the memory size is asked for again on each call; nothing is cached.
    const std::uint64_t set = g_pixelLimit.load(std::memory_order_relaxed);
    return set ? set : DefaultPixelLimit();
}

void SetPicturePixelLimit(std::uint64_t pixels) { g_pixelLimit.store(pixels, std::memory_order_relaxed); }

// Does not go through PictureFile, so the size limit of OpenCompressedFile is not applied here. A
// BMP goes to its decoder as a QFile, a JPEG as a standard stream over the same kind of checked
// descriptor.
PictureSize ReadPictureSize(const std::filesystem::path& path) {
    return Guarded(path, [&] {
        if (RequireFormat(path) == PictureFormat::Bmp) {
            QFile file;
            OpenBmp(path, file);
            return detail::ReadBmpSize(file);
        }
        // The buffer takes the descriptor over and closes it.
        __gnu_cxx::stdio_filebuf<char> buffer(OpenPictureFile(path).Release(), std::ios::in | std::ios::binary);
        std::istream in(&buffer);
        return detail::ReadJpegSize(in);
    });
}

bool IsReadablePicture(const std::filesystem::path& path) {
    try {
        // The PictureFile is a temporary, so a JPEG's descriptor is held only for this statement.
        const PictureSize size = PictureFile(path).Size();
        return size.width > 0 && size.height > 0;
    } catch (const PictureLoadError&) {
        return false;
    }
}

namespace {

// Prefixes the file's name to every failure of a decoder.
class NamedRowDecoder final : public PictureRowDecoder {
public:
    // Owns the inner decoder and a copy of the path, so error messages do not depend on the
    // PictureFile that made it.
    NamedRowDecoder(std::filesystem::path path, std::unique_ptr<PictureRowDecoder> inner)
        : path_(std::move(path)), inner_(std::move(inner)) {}
    QSize Size() const override { return inner_->Size(); }
    int FirstColumn() const override { return inner_->FirstColumn(); }
    int RowsLeft() const override { return inner_->RowsLeft(); }
    void Read(Color32* const* rows, int count) override {
        Guarded(path_, [&] { inner_->Read(rows, count); });
    }
    void Skip(int count) override {
        Guarded(path_, [&] { inner_->Skip(count); });
    }

private:
    std::filesystem::path path_;
    std::unique_ptr<PictureRowDecoder> inner_;
};

}  // namespace

// The extension is judged first, so an unknown type is refused without opening anything. For a
// JPEG, file_ and fileSize_ must be set before JpegInput() is called, as it is built from them.
// The BMP file is closed again when the lambda returns.
PictureFile::PictureFile(const std::filesystem::path& path) : path_(path) {
    Guarded(path, [&] {
        format_ = RequireFormat(path);
        if (format_ == PictureFormat::Bmp) {
            QFile file;
            OpenBmp(path, file);
            size_ = detail::CheckBmp(file);
            return;
        }
        file_ = OpenCompressedFile(path, fileSize_);
        const detail::JpegFacts facts = detail::CheckJpeg(JpegInput());
        size_ = facts.size;
        progressive_ = facts.progressive;
    });
}

PictureFile::~PictureFile() = default;

// Lends the descriptor; file_ keeps the ownership, so several inputs can be made from one open
// file.
detail::JpegInput PictureFile::JpegInput() const { return detail::JpegInput::File(file_.get(), fileSize_); }

std::unique_ptr<PictureRowDecoder> PictureFile::DecodeRows(int reduction, int firstColumn, int columns) const {
    // Thrown outside Guarded, so it adds the path itself.
    if (format_ != PictureFormat::Jpeg) throw PictureLoadError(path_.string() + ": not decoded in rows");
    return Guarded(path_, [&]() -> std::unique_ptr<PictureRowDecoder> {
        return std::make_unique<NamedRowDecoder>(path_, detail::DecodeJpegRows(JpegInput(), reduction, firstColumn, columns));
    });
}

void PictureFile::DecodeWhole(Bitmap32& into) const {
    Guarded(path_, [&] {
        // The bitmap is emptied first, then the error travels on to Guarded and gets its path.
        ClearedOnFailure(into, [&] {
            if (format_ == PictureFormat::Bmp) {
                QFile file;
                OpenBmp(path_, file);
                detail::DecodeBmp(file, into);
            } else {
                detail::DecodeJpeg(JpegInput(), into);
            }
        });
    });
}

void LoadPicture(const std::filesystem::path& path, Bitmap32& into) {
    // DecodeWhole clears the bitmap for its own failures; this outer wrapper also covers a file
    // that fails to open or to pass the checks, when DecodeWhole is never reached and the old
    // picture would otherwise stay.
    ClearedOnFailure(into, [&] { PictureFile(path).DecodeWhole(into); });
}

void DecodePicture(std::string_view bytes, PictureFormat format, Bitmap32& into) {
    ClearedOnFailure(into, [&] {
        if (format == PictureFormat::Bmp) {
            // fromRawData does not copy: the caller's bytes must stay valid until the call
            // returns. With no path at hand, errors from here carry the cause alone.
            QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
            QBuffer buffer(&data);
            buffer.open(QIODevice::ReadOnly);
            detail::DecodeBmp(buffer, into);
        } else {
            detail::DecodeJpeg(detail::JpegInput::Memory(bytes), into);
        }
    });
}

}  // namespace lmv
