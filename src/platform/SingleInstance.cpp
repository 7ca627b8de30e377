#include "platform/SingleInstance.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/SpecialFolders.h"

namespace lmv {
namespace {

// The file of that name in the runtime folder; empty when there is no
// private runtime folder or the name is not a plain file name.
std::filesystem::path RuntimeFile(const std::string& name, const char* suffix) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return {};
    const std::filesystem::path folder = RuntimeFolder();
    return folder.empty() ? folder : folder / (name + suffix);
}

}  // namespace

std::filesystem::path InstanceLockPath(const std::string& name) { return RuntimeFile(name, ".lock"); }
std::filesystem::path HandOverSocketPath(const std::string& name) { return RuntimeFile(name, ".socket"); }

InstanceLock::InstanceLock(const std::string& name) {
    const std::filesystem::path path = InstanceLockPath(name);
    if (path.empty()) return;
    // Not inherited by the programs this copy starts: they must not keep it.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Acquired;
        return;
    }
    if (errno == EWOULDBLOCK) state_ = State::HeldByOther;
    ::close(fd_);
    fd_ = -1;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace lmv
