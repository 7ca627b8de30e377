// Files named by outside input (the command line, a hand-over, a list or a
// parameter file, a web reply, a folder scan) are read and replaced only when
// they are regular files: a FIFO would hold open() or read() forever, a
// device would flood the reader, and a link planted beside a picture must not
// turn a save into the overwriting of some other file. A name that holds a
// NUL byte names no file here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <sys/types.h>

namespace lmv {

// A file descriptor, closed with the object.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept : fd_(other.Release()) {}
    FileHandle& operator=(FileHandle&& other) noexcept;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now; false when the system reports an error (a write that did not reach the disk).
    bool Close();
    // Gives the descriptor up without closing it.
    int Release();

private:
    int fd_ = -1;
};

// path opened for reading when it is a regular file (a link is followed),
// without ever waiting: a FIFO, a device, a folder or a socket is not even
// opened. An empty handle on failure, with errno EINVAL when something that
// is not a regular file is there.
FileHandle OpenRegularFile(const std::filesystem::path& path);

// The rest of an open file, or nothing when reading fails or it holds more
// than maxBytes.
std::optional<std::string> ReadAll(const FileHandle& file, std::size_t maxBytes);

// The permissions open(..., 0666) gives a new file under the process's umask,
// read without changing the umask, which other threads rely on meanwhile.
mode_t NewFileMode();

// True when path names a regular file (a link is followed); nothing is opened.
bool IsRegularFile(const std::filesystem::path& path);
// The size of path when it names a regular file (a link is followed), from
// one look at it; nothing otherwise.
std::optional<std::uintmax_t> RegularFileSize(const std::filesystem::path& path);
// True when path names a folder (a link is followed).
bool IsFolder(const std::filesystem::path& path);

// True when path is a symbolic link, or a chain of them, of which a link
// belongs to another user: one planted beside a picture in a folder that
// others can write, to have this user's save overwrite a file of theirs.
bool IsLinkOfAnotherUser(const std::filesystem::path& path);

// The file that a save to path may replace: path itself when nothing or a
// regular file is there; the file a symbolic link of this user names when
// that is a regular file of this user with the link's own extension (a
// parameter file linked to another one). Nothing when the save must not
// happen: a FIFO, a device, a folder or a socket is there, a link of another
// user (IsLinkOfAnotherUser), or a link that names nothing, a file of another
// kind or a file of another user.
std::optional<std::filesystem::path> FileToReplace(const std::filesystem::path& path);

}  // namespace lmv
