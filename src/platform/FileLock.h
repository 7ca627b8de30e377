// An advisory lock on a file, held with flock: the kernel lets it go when the
// holder closes the file or dies, so a lock never outlives its process.
#pragma once

#include <filesystem>
#include <string>

namespace lmv {

class FileLock {
public:
    enum class Mode { Shared, Exclusive };

    // Opens (creating, mode 0600) the lock file without locking it; links are
    // not followed. The file is not inherited by programs this process starts.
    explicit FileLock(const std::filesystem::path& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False when the file could not be opened: every lock then fails.
    bool IsOpen() const { return fd_ >= 0; }
    bool IsLocked() const { return locked_; }

    // Takes, or converts to, the lock without waiting; false when another
    // holder's lock is in the way.
    bool TryLock(Mode mode);
    // Takes, or converts to, the lock, waiting for other holders.
    bool Lock(Mode mode);
    void Unlock();

    // Replaces the lock file's content (a holder names itself there); false on failure.
    bool WriteContent(const std::string& text);
    // The first bytes of a lock file; empty when it cannot be read.
    static std::string ReadContent(const std::filesystem::path& path);

    // True when another open file of that path holds an exclusive lock. Takes
    // and drops a shared lock to find out, so callers that must not disturb a
    // concurrent TryLock serialise through a lock of their own.
    static bool HeldElsewhere(const std::filesystem::path& path);

private:
    bool Acquire(Mode mode, bool wait);

    int fd_ = -1;
    bool locked_ = false;
};

}  // namespace lmv
