// Presence of a running copy of a program, in place of a named semaphore and
// a window search; the hand-over of a message to it is HandOverServer's and
// HandOverClient's.
//
// Both live in RuntimeFolder() under the instance's name: "<name>.lock", a
// file held with flock for the life of the copy that took it (the kernel lets
// it go when that copy dies, so nothing stale is left), and "<name>.socket",
// the local socket on which that copy takes hand-overs. Only a peer of the
// same user is served. The running copy is known by these two alone, never
// by a caption, which a load or an unreadable store can change.
#pragma once

#include <filesystem>
#include <string>

namespace lmv {

std::filesystem::path InstanceLockPath(const std::string& name);
std::filesystem::path HandOverSocketPath(const std::string& name);

class InstanceLock {
public:
    enum class State {
        Acquired,     // this is the first copy
        HeldByOther,  // a live copy holds it
        Unavailable,  // no lock can be made (no private runtime folder, bad name)
    };
    // Takes the lock of that name without waiting.
    explicit InstanceLock(const std::string& name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State GetState() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace lmv
