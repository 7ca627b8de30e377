/*
 * Makes a FIFO and runs a thread that frees a reader stuck on it. After a first quiet second the
 * thread tries the writing end about every 20 milliseconds until Remove stops it.
 */
#include "FifoReleaser.h"

#include <chrono>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lmv::test {

using namespace std::chrono_literals;

FifoReleaser::FifoReleaser(std::filesystem::path path) : path_(std::move(path)) {
    if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("cannot make the FIFO " + path_.string());
    watcher_ = std::thread([this] { Watch(); });
}

FifoReleaser::~FifoReleaser() { Remove(); }

void FifoReleaser::Remove() {
    {
        // The lock ends before join, because Watch needs the mutex to wake and see stop_. A second
        // call returns here, so the destructor may follow an explicit Remove.
        std::lock_guard lock(mutex_);
        if (stop_) return;
        stop_ = true;
    }
    wake_.notify_all();
    watcher_.join();
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

void FifoReleaser::Watch() {
    std::unique_lock lock(mutex_);
    if (wake_.wait_for(lock, 1s, [this] { return stop_; })) return;
    while (!wake_.wait_for(lock, 20ms, [this] { return stop_; })) {
        // Opening for writing without waiting succeeds only while a reader has the FIFO open.
        const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        released_ = true;
        ::close(fd);
    }
}

}  // namespace lmv::test
