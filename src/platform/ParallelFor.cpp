#include "platform/ParallelFor.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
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
    auto work = [&] {
        try {
            for (int c = next.fetch_add(1); c < chunks; c = next.fetch_add(1))
                body(c * chunk, std::min(count, (c + 1) * chunk));
        } catch (...) {
            const std::lock_guard lock(failureLock);
            if (!failure) failure = std::current_exception();
            next = chunks;
        }
    };
    std::vector<std::jthread> pool;
    pool.reserve(std::size_t(threads - 1));
    for (int t = 1; t < threads; ++t) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // fewer threads; the others share the chunks
        }
    }
    work();
    pool.clear();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace lmv
