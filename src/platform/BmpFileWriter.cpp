/*
 * Builds both headers in memory, converts the area to 24-bit rows, then writes headers and pixels
 * in turn through one descriptor. The first errno that occurs is carried past the remaining steps,
 * so the descriptor is still closed and the temporary name removed.
 */
#include "platform/BmpFileWriter.h"

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/DibPixels.h"
#include "platform/RegularFiles.h"

namespace lmv {
namespace {

constexpr int kFileHeaderSize = 14;

// A single write may take fewer bytes than asked, so the loop moves on by what was taken; an
// interrupted call is repeated.
int WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        size -= std::size_t(n);
    }
    return 0;
}

}  // namespace

int WriteBmpFile(const std::filesystem::path& path, const Bitmap32& source, const QRect& area) {
    std::vector<std::uint8_t> pixels;
    Dib24Pixels(source, area, pixels);
    const std::uint32_t offset = kFileHeaderSize + kDibInfoHeaderSize;
    std::vector<std::uint8_t> file(offset);
    file[0] = 'B';
    file[1] = 'M';
    // A 3 x 2 area has rows of 9 bytes padded to 12, so the size stored is 54 + 24 = 78.
    PutLe32(&file[2], std::uint32_t(offset + pixels.size()));
    PutLe32(&file[10], offset);
    const DibInfoHeader info = Dib24Header(area.width(), area.height());
    std::copy(info.begin(), info.end(), file.begin() + kFileHeaderSize);

    // rename cannot cross file systems, hence the same folder.
    std::string temporary = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return errno;
    int error = WriteAll(fd, file.data(), file.size());
    if (!error) error = WriteAll(fd, pixels.data(), pixels.size());
    // A file made by the user's programs gets the usual permissions, not mkstemp's 0600.
    if (!error) ::fchmod(fd, NewFileMode());
    // close can report a delayed write error; an earlier error is kept.
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error) ::unlink(temporary.c_str());
    return error;
}

}  // namespace lmv
