/*
 * Compresses a 32-bit bitmap to JPEG bytes in memory with TurboJPEG; saving hands those bytes to
 * an atomic file write. An empty string is the failure signal between the two steps, so a failed
 * encoding never touches the file.
 */
#include "platform/JpegEncoder.h"

#include <turbojpeg.h>

#include <algorithm>
#include <memory>

#include "platform/TextFiles.h"

namespace lmv {
namespace {

struct HandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};

}  // namespace

std::string EncodeJpeg(const Bitmap32& bitmap, int quality) {
    if (bitmap.Empty()) return {};
    const std::unique_ptr<void, HandleCloser> handle(tjInitCompress());
    if (!handle) return {};
    quality = std::clamp(quality, 1, 100);
    // High quality keeps full colour resolution; below it the usual halving.
    const int subsampling = quality >= 90 ? TJSAMP_444 : TJSAMP_420;
    // Starting from null with no flags, TurboJPEG allocates the output itself, so it has to be
    // released with tjFree, also after a failed call.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const int failed = tjCompress2(handle.get(), reinterpret_cast<const unsigned char*>(bitmap.Bits()), bitmap.Width(),
                                   bitmap.Width() * 4, bitmap.Height(), TJPF_BGRX, &buffer, &size, subsampling,
                                   quality, 0);
    std::string result;
    if (!failed) result.assign(reinterpret_cast<const char*>(buffer), size);
    tjFree(buffer);
    return result;
}

bool SaveJpeg(const Bitmap32& bitmap, const std::filesystem::path& path, int quality) {
    const std::string bytes = EncodeJpeg(bitmap, quality);
    return !bytes.empty() && WriteFileAtomically(path, bytes);
}

}  // namespace lmv
