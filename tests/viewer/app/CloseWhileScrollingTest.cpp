// Closing the viewer while it scrolls as fast as it can: the close returns
// and the worker threads are gone, every time.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "../ViewerWindowFixture.h"
#include "EventPump.h"

namespace lmv::test {
namespace {

// Ends the whole test program when the guarded work hangs, so that a
// deadlock fails the run instead of blocking it.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit)
        : thread_([this, limit] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
                  std::fprintf(stderr, "watchdog: the viewer did not close within %lld s\n",
                               static_cast<long long>(limit.count()));
                  std::_Exit(EXIT_FAILURE);
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

// Threads of this process, from the kernel's list.
int ProcessThreadCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

using CloseWhileScrolling = ViewerWindowTest;

TEST_F(CloseWhileScrolling, TheCloseEndsEveryThreadEachTime) {
    StoreString("ImageFileName", WritePicture("Fast.bmp", 400, 40).string());
    StoreInteger("ImageWidth", 400);
    StoreInteger("ImageHeight", 40);
    StoreInteger("AutoScroll", 1);
    StoreInteger("ScrollTimer", 1);
    // The toolkit starts helper threads of its own with the first window.
    int threadsAfterFirstRun = 0;
    for (int run = 0; run < 100; ++run) {
        // A deadlock hangs one run; how long a hundred take depends on the machine's load.
        const Watchdog watchdog(std::chrono::seconds(60));
        TfrmLumivista& viewer = Start();
        ASSERT_TRUE(viewer.Scroll().IsAutoScrollActive());
        const int start = viewer.Settings().PositionInImage;
        ASSERT_TRUE(WaitFor([&] { return viewer.Settings().PositionInImage != start; })) << "run " << run;
        ASSERT_TRUE(viewer.close()) << "run " << run;
        // No thread is left to tick: the picture stays where it is.
        const int closedAt = viewer.Settings().PositionInImage;
        PumpFor(5);
        ASSERT_EQ(viewer.Settings().PositionInImage, closedAt) << "run " << run;
        window.reset();
        if (run == 0) threadsAfterFirstRun = ProcessThreadCount();
        ASSERT_LE(ProcessThreadCount(), threadsAfterFirstRun) << "run " << run;
    }
}

}  // namespace
}  // namespace lmv::test
