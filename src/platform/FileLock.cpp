/*
 * Keeps one descriptor open for the object's life and places flock locks on it. Such a lock
 * belongs to the open file, so two FileLock objects on one path compete even within one process.
 */
#include "platform/FileLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace lmv {

FileLock::FileLock(const std::filesystem::path& path) {
    // fd_ stays -1, so later lock calls return false.
    if (path.empty()) return;
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileLock::Acquire(Mode mode, bool wait) {
    if (fd_ < 0) return false;
    const int operation = (mode == Mode::Exclusive ? LOCK_EX : LOCK_SH) | (wait ? 0 : LOCK_NB);
    int result;
    do {
        // A signal can interrupt the wait, which is no refusal: ask again.
        result = ::flock(fd_, operation);
    } while (result != 0 && errno == EINTR);
    // A failed conversion may have dropped the lock held before.
    locked_ = result == 0;
    return locked_;
}

bool FileLock::TryLock(Mode mode) { return Acquire(mode, false); }
bool FileLock::Lock(Mode mode) { return Acquire(mode, true); }

void FileLock::Unlock() {
    if (fd_ >= 0 && locked_) ::flock(fd_, LOCK_UN);
    locked_ = false;
}

bool FileLock::WriteContent(const std::string& text) {
    if (fd_ < 0 || ::ftruncate(fd_, 0) != 0) return false;
    // Written at offset 0; a short write counts as failure.
    return ::pwrite(fd_, text.data(), text.size(), 0) == ssize_t(text.size());
}

std::string FileLock::ReadContent(const std::filesystem::path& path) {
    // O_NONBLOCK keeps the open from waiting on a FIFO.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return {};
    char buffer[64];
    const ssize_t read = ::pread(fd, buffer, sizeof buffer, 0);
    ::close(fd);
    return read > 0 ? std::string(buffer, std::size_t(read)) : std::string();
}

bool FileLock::HeldElsewhere(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;  // no file, no holder
    // Only an exclusive lock refuses a shared request, so shared holders go unnoticed.
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

}  // namespace lmv
