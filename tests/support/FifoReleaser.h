// A FIFO put where a file is expected, to show that a reader or a writer of
// the suite never waits on one. A reader held in open() or read() by it is
// let go after a second (the FIFO is opened for writing and closed), so a
// faulty reader ends its test instead of hanging it, and the test sees that
// it had to be let go.
#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace lmv::test {

class FifoReleaser {
public:
    explicit FifoReleaser(std::filesystem::path path);
    ~FifoReleaser();
    FifoReleaser(const FifoReleaser&) = delete;
    FifoReleaser& operator=(const FifoReleaser&) = delete;

    // True once something was found waiting on the FIFO and let go.
    bool ReleasedABlockedOpen() const { return released_; }
    // Stops watching and removes the FIFO.
    void Remove();

private:
    void Watch();

    std::filesystem::path path_;
    std::atomic<bool> released_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread watcher_;
};

}  // namespace lmv::test
