#include "platform/AviWriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace lmv {
namespace {

// Offsets of the fields that are known only at the end, and of the lists.
constexpr std::int64_t kRiffSize = 4;
constexpr std::int64_t kAviHeader = 32;     // 'avih' data
constexpr std::int64_t kStreamHeader = 108; // 'strh' data
constexpr std::int64_t kStreamFormat = 172; // 'strf' data
constexpr std::int64_t kJunk = 212;
constexpr std::int64_t kMoviList = AviWriter::kHeaderBytes - 12;
constexpr std::int64_t kMoviFourCc = kMoviList + 8;  // index offsets count from here
constexpr std::uint32_t kKeyFrame = 0x10;     // AVIIF_KEYFRAME
constexpr std::uint32_t kHasIndex = 0x10;     // AVIF_HASINDEX
constexpr std::int64_t kLargestFile = 0x7FFFFFFF;

void PutFourCc(std::uint8_t* at, const char (&code)[5]) { std::memcpy(at, code, 4); }

}  // namespace

std::int64_t AviWriter::FramesPerFile(int width, int height) {
    // The index chunk's own header comes after the frames.
    return (kLargestFile - kHeaderBytes - 8) / FrameBytes(width, height);
}

AviWriter::~AviWriter() { Close(); }

int AviWriter::WriteAt(std::int64_t offset, const void* data, std::size_t size) {
    auto* bytes = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = ::pwrite(fd_, bytes, size, offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes += n;
        size -= std::size_t(n);
        offset += n;
    }
    return 0;
}

// Holds disk blocks for the index, so that the file can always be completed.
int AviWriter::Reserve(std::int64_t offset, std::int64_t bytes) {
    const int result = ::posix_fallocate(fd_, offset, bytes);
    if (result != EOPNOTSUPP && result != EINVAL) return result;
    // File systems without block reservation: the size limit at least is checked.
    return ::ftruncate(fd_, offset + bytes) == 0 ? 0 : errno;
}

int AviWriter::Create(const std::filesystem::path& path) {
    Close();
    ::unlink(path.c_str());
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0) return errno;
    index_.clear();
    end_ = kHeaderBytes;
    return 0;
}

int AviWriter::CreateStream(int width, int height, int scale, int rate) {
    width_ = width;
    height_ = height;
    frameSize_ = Dib24ImageSize(width, height);
    std::array<std::uint8_t, kHeaderBytes> h{};
    PutFourCc(&h[0], "RIFF");
    PutFourCc(&h[8], "AVI ");
    PutFourCc(&h[12], "LIST");
    PutLe32(&h[16], 4 + (8 + 56) + (12 + (8 + 56) + (8 + kDibInfoHeaderSize)));
    PutFourCc(&h[20], "hdrl");
    PutFourCc(&h[24], "avih");
    PutLe32(&h[28], 56);
    std::uint8_t* avih = &h[kAviHeader];
    PutLe32(avih + 0, std::uint32_t(std::int64_t(scale) * 1000000 / rate));  // microseconds per frame
    PutLe32(avih + 4, std::uint32_t(std::min<std::int64_t>(frameSize_ * rate / scale, 0xFFFFFFFF)));
    PutLe32(avih + 12, kHasIndex);
    PutLe32(avih + 24, 1);  // streams
    PutLe32(avih + 28, std::uint32_t(frameSize_));
    PutLe32(avih + 32, std::uint32_t(width));
    PutLe32(avih + 36, std::uint32_t(height));
    PutFourCc(&h[88], "LIST");
    PutLe32(&h[92], 4 + (8 + 56) + (8 + kDibInfoHeaderSize));
    PutFourCc(&h[96], "strl");
    PutFourCc(&h[100], "strh");
    PutLe32(&h[104], 56);
    std::uint8_t* strh = &h[kStreamHeader];
    PutFourCc(strh, "vids");  // no handler: uncompressed
    PutLe32(strh + 20, std::uint32_t(scale));
    PutLe32(strh + 24, std::uint32_t(rate));
    PutLe32(strh + 36, std::uint32_t(frameSize_));
    PutLe32(strh + 40, 0xFFFFFFFF);  // default quality
    PutLe16(strh + 52, std::uint32_t(width));
    PutLe16(strh + 54, std::uint32_t(height));
    PutFourCc(&h[164], "strf");
    PutLe32(&h[168], kDibInfoHeaderSize);
    PutFourCc(&h[kJunk], "JUNK");
    PutLe32(&h[kJunk + 4], std::uint32_t(kMoviList - kJunk - 8));
    PutFourCc(&h[kMoviList], "LIST");
    PutLe32(&h[kMoviList + 4], 4);
    PutFourCc(&h[kMoviFourCc], "movi");
    // The header, and room for an empty index after it.
    if (const int error = Reserve(kHeaderBytes, 8)) return error;
    return WriteAt(0, h.data(), h.size());
}

int AviWriter::SetFormat(const DibInfoHeader& header) { return WriteAt(kStreamFormat, header.data(), header.size()); }

int AviWriter::WriteFrame(const std::vector<std::uint8_t>& pixels) {
    if (std::int64_t(pixels.size()) != frameSize_) return EINVAL;
    // Room for the index after this frame first: should the frame itself not
    // fit, the index of the frames before it goes where it began, into the
    // room held by the frame before.
    const std::int64_t chunk = 8 + frameSize_;
    if (const int error = Reserve(end_ + chunk, 8 + std::int64_t(index_.size()) + 16)) return error;
    std::array<std::uint8_t, 8> head{};
    PutFourCc(&head[0], "00db");
    PutLe32(&head[4], std::uint32_t(frameSize_));
    if (const int error = WriteAt(end_, head.data(), head.size())) return error;
    if (const int error = WriteAt(end_ + 8, pixels.data(), pixels.size())) return error;
    std::array<std::uint8_t, 16> entry{};
    PutFourCc(&entry[0], "00db");
    PutLe32(&entry[4], kKeyFrame);
    PutLe32(&entry[8], std::uint32_t(end_ - kMoviFourCc));
    PutLe32(&entry[12], std::uint32_t(frameSize_));
    index_.insert(index_.end(), entry.begin(), entry.end());
    end_ += chunk;
    return 0;
}

int AviWriter::Close() {
    if (fd_ < 0) return 0;
    const auto frames = std::uint32_t(FrameCount());
    std::vector<std::uint8_t> tail(8 + index_.size());
    PutFourCc(&tail[0], "idx1");
    PutLe32(&tail[4], std::uint32_t(index_.size()));
    std::copy(index_.begin(), index_.end(), tail.begin() + 8);
    const std::int64_t fileSize = end_ + std::int64_t(tail.size());
    std::array<std::uint8_t, 4> value{};
    int error = WriteAt(end_, tail.data(), tail.size());
    if (!error && ::ftruncate(fd_, fileSize) != 0) error = errno;
    const std::pair<std::int64_t, std::uint32_t> sizes[] = {
        {kRiffSize, std::uint32_t(fileSize - 8)},
        {kAviHeader + 16, frames},
        {kStreamHeader + 32, frames},
        {kMoviList + 4, std::uint32_t(end_ - kMoviFourCc)},
    };
    for (const auto& [offset, v] : sizes) {
        PutLe32(value.data(), v);
        if (!error) error = WriteAt(offset, value.data(), value.size());
    }
    if (::close(fd_) != 0 && !error) error = errno;
    fd_ = -1;
    index_.clear();
    return error;
}

}  // namespace lmv
