#include "platform/JpegEncoder.h"

#include <fcntl.h>
#include <unistd.h>

#include <turbojpeg.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>

namespace lmv {
namespace {

struct HandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

// A temporary file beside the target, renamed over it once it is on disk,
// so that a reader never sees half a picture.
bool WriteAtomically(const std::filesystem::path& path, std::string_view bytes) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder / ("." + path.filename().string() + "." + std::to_string(::getpid()) + "." +
                              std::to_string(counter++) + ".tmp");
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (written && closed && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
    ::unlink(temporary.c_str());
    return false;
}

}  // namespace

std::string EncodeJpeg(const Bitmap32& bitmap, int quality) {
    if (bitmap.Empty()) return {};
    const std::unique_ptr<void, HandleCloser> handle(tjInitCompress());
    if (!handle) return {};
    quality = std::clamp(quality, 1, 100);
    // High quality keeps full colour resolution; below it the usual halving.
    const int subsampling = quality >= 90 ? TJSAMP_444 : TJSAMP_420;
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
    return !bytes.empty() && WriteAtomically(path, bytes);
}

}  // namespace lmv
