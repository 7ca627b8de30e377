#include "platform/ParallelFor.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace lmv {

int WorkerCount() {
    static const int count = [] {
        cpu_set_t set;
        if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
        return int(std::max(1u, std::thread::hardware_concurrency()));
    }();
    return count;
}

namespace {

// Helper threads kept for the life of the process: a picture's preparation
// runs hundreds of short passes, and starting and ending a set of threads
// for each costs more than some of the passes (and waits for every thread
// to be scheduled, even one that finds no work left). One job at a time.
class WorkerPool {
public:
    // Never destroyed: its threads wait for work until the process ends.
    static WorkerPool& Instance() {
        static auto* pool = new WorkerPool(WorkerCount() - 1);
        return *pool;
    }

    // Runs work on the calling thread and on up to helpers pool threads, and
    // returns once every thread that took it is done; false, without running
    // it, when the pool is busy with another caller's job or the caller is one
    // of its threads (a nested call).
    bool Run(const std::function<void()>& work, int helpers) {
        if (inPoolThread_) return false;
        {
            std::lock_guard lock(mutex_);
            if (job_ != nullptr) return false;
            // Threads are started as jobs first need them: a program whose
            // passes are small never starts the ones it does not use.
            while (threads_ < std::min(helpers, limit_) && StartThread()) {
            }
            if (threads_ == 0) return false;
            job_ = &work;
            openSeats_ = std::min(helpers, threads_);
        }
        wake_.notify_all();
        work();
        std::unique_lock lock(mutex_);
        openSeats_ = 0;  // a helper waking this late finds the job gone
        done_.wait(lock, [this] { return running_ == 0; });
        job_ = nullptr;
        return true;
    }

private:
    explicit WorkerPool(int limit) : limit_(limit) {}

    // Under the lock; false when the system refuses one more (fewer helpers then).
    bool StartThread() {
        try {
            std::thread([this] { Serve(); }).detach();
        } catch (const std::system_error&) {
            limit_ = threads_;
            return false;
        }
        ++threads_;
        return true;
    }

    void Serve() {
        inPoolThread_ = true;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return openSeats_ > 0; });
            --openSeats_;
            ++running_;
            const std::function<void()>& work = *job_;
            lock.unlock();
            work();
            lock.lock();
            if (--running_ == 0) done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void()>* job_ = nullptr;
    int openSeats_ = 0;
    int running_ = 0;
    int threads_ = 0;
    int limit_;
    static thread_local bool inPoolThread_;
};

thread_local bool WorkerPool::inPoolThread_ = false;

// Threads of its own for one job, when the pool cannot take it.
void RunOnNewThreads(const std::function<void()>& work, int helpers) {
    std::vector<std::jthread> threads;
    threads.reserve(std::size_t(helpers));
    for (int t = 0; t < helpers; ++t) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // fewer threads; the others share the chunks
        }
    }
    work();
}

}  // namespace

void ParallelFor(int count, int minChunk, const std::function<void(int begin, int end)>& body) {
    if (count <= 0) return;
    minChunk = std::max(1, minChunk);
    const int workers = WorkerCount();
    // A few chunks per worker balance the load without much hand-out traffic.
    const int chunk = std::max(minChunk, (count + workers * 4 - 1) / (workers * 4));
    const int chunks = (count + chunk - 1) / chunk;
    const int threads = std::min(workers, chunks);
    if (threads <= 1) {
        body(0, count);
        return;
    }

    std::atomic<int> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    const std::function<void()> work = [&] {
        try {
            for (int c = next.fetch_add(1); c < chunks; c = next.fetch_add(1))
                body(c * chunk, std::min(count, (c + 1) * chunk));
        } catch (...) {
            const std::lock_guard lock(failureLock);
            if (!failure) failure = std::current_exception();
            next = chunks;
        }
    };
    if (!WorkerPool::Instance().Run(work, threads - 1)) RunOnNewThreads(work, threads - 1);
    if (failure) std::rethrow_exception(failure);
}

}  // namespace lmv
