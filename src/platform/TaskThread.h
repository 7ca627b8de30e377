// One piece of work on a thread of its own, whose failure reaches whoever
// joins it. Destroying it waits for the work to end.
#pragma once

#include <exception>
#include <functional>
#include <thread>

namespace lmv {

class TaskThread {
public:
    explicit TaskThread(std::function<void()> work)
        : thread_([this, work = std::move(work)] {
              try {
                  work();
              } catch (...) {
                  failure_ = std::current_exception();
              }
          }) {}
    ~TaskThread() {
        if (thread_.joinable()) thread_.join();
    }
    TaskThread(const TaskThread&) = delete;
    TaskThread& operator=(const TaskThread&) = delete;

    // Waits for the work and rethrows what it threw.
    void Join() {
        if (thread_.joinable()) thread_.join();
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    std::exception_ptr failure_;
    std::thread thread_;  // last: it starts once the failure slot exists
};

}  // namespace lmv
