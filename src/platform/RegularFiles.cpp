/*
 * Opens, reads and examines files by path, accepting only regular files, so that a FIFO, device or
 * folder is turned away. A path goes through stat first, an opened descriptor is checked again
 * with fstat, and FileHandle then owns it until it is closed or released. Failures come back as an
 * empty handle, nullopt or false. FileToReplace builds on IsLinkOfAnotherUser to settle which file
 * a path finally stands for.
 */
#include "platform/RegularFiles.h"

#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/TextFiles.h"

namespace lmv {

FileHandle::~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    // Without this test a self-move would close the descriptor and then keep its stale number.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.Release();
    }
    return *this;
}

bool FileHandle::Close() {
    // Release() empties the handle first, so the destructor cannot close the same number again,
    // even when close reports an error.
    return ::close(Release()) == 0;
}

int FileHandle::Release() { return std::exchange(fd_, -1); }

namespace {

// The system reads a name only up to its first NUL: such a name would stand
// for another, shorter one.
bool HoldsNul(const std::filesystem::path& path) { return path.native().find('\0') != std::string::npos; }

}  // namespace

FileHandle OpenRegularFile(const std::filesystem::path& path) {
    struct stat info {};
    if (HoldsNul(path)) {
        errno = ENOENT;
        return FileHandle();
    }
    // Checked before opening, since merely opening a device or FIFO can have effects. stat follows
    // links, so a link to a regular file passes.
    if (::stat(path.c_str(), &info) != 0) return FileHandle();
    if (!S_ISREG(info.st_mode)) {
        errno = EINVAL;
        return FileHandle();
    }
    // Something else may have taken its place since: O_NONBLOCK keeps a FIFO
    // from holding the open, and the open file is checked again.
    FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file) return file;
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        errno = EINVAL;
        return FileHandle();
    }
    return file;
}

// Reads from the current offset to the end. Exactly maxBytes bytes are accepted; one more gives
// nullopt, never a shortened text.
std::optional<std::string> ReadAll(const FileHandle& file, std::size_t maxBytes) {
    std::string bytes;
    struct stat info {};
    // The size only saves reallocations; the loop decides by what read returns, so a file
    // reporting size 0 is still read whole.
    if (::fstat(file.get(), &info) == 0 && S_ISREG(info.st_mode) && std::uintmax_t(info.st_size) <= maxBytes)
        bytes.reserve(std::size_t(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (got == 0) return bytes;
        // The file can grow while it is read.
        if (bytes.size() + std::size_t(got) > maxBytes) return std::nullopt;
        bytes.append(buffer, std::size_t(got));
    }
}

mode_t NewFileMode() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // Reading the mask here avoids umask(), which can only tell it by changing it for the
        // whole process. A mask of 0027 gives 0666 & ~0027 = 0640.
        if (line.rfind("Umask:", 0) == 0) return 0666 & ~static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
    return 0644;
}

bool IsRegularFile(const std::filesystem::path& path) {
    struct stat info {};
    return !HoldsNul(path) && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::uintmax_t> RegularFileSize(const std::filesystem::path& path) {
    struct stat info {};
    if (HoldsNul(path) || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return std::uintmax_t(info.st_size);
}

bool IsFolder(const std::filesystem::path& path) {
    struct stat info {};
    return !HoldsNul(path) && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsLinkOfAnotherUser(const std::filesystem::path& path) {
    // As many links as the system follows in one name.
    constexpr int kMostLinks = 40;
    std::filesystem::path link = path;
    for (int hop = 0; hop < kMostLinks && !HoldsNul(link); ++hop) {
        struct stat own {};
        if (::lstat(link.c_str(), &own) != 0 || !S_ISLNK(own.st_mode)) return false;
        if (own.st_uid != ::geteuid()) return true;
        std::error_code error;
        const std::filesystem::path named = std::filesystem::read_symlink(link, error);
        if (error) return false;
        // A relative name counts from the link's own folder: /a/b naming ../c becomes /a/../c.
        link = link.parent_path() / named;  // an absolute name replaces the folder
    }
    return false;
}

std::optional<std::filesystem::path> FileToReplace(const std::filesystem::path& path) {
    struct stat own {};
    if (HoldsNul(path)) return std::nullopt;
    // lstat sees the link itself, so only a truly absent name is returned as new; a dangling link
    // goes on and fails at stat below.
    if (::lstat(path.c_str(), &own) != 0) return errno == ENOENT ? std::optional(path) : std::nullopt;
    if (S_ISREG(own.st_mode)) return path;
    if (!S_ISLNK(own.st_mode) || IsLinkOfAnotherUser(path)) return std::nullopt;
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_uid != ::geteuid())
        return std::nullopt;
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    // A link x.txt to y.png is refused, as the extensions differ.
    if (error || !SameTextIgnoringCase(target.extension().string(), path.extension().string())) return std::nullopt;
    return target;
}

}  // namespace lmv
