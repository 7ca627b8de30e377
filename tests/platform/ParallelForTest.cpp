#include "platform/ParallelFor.h"

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace lmv {
namespace {

// Each item of [0, count) handled exactly once.
std::vector<int> Visits(int count, int minChunk, const std::function<void(int, int)>& extra = {}) {
    std::vector<std::atomic<int>> visits(static_cast<std::size_t>(count));
    ParallelFor(count, minChunk, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) ++visits[std::size_t(i)];
        if (extra) extra(begin, end);
    });
    std::vector<int> plain;
    for (const auto& v : visits) plain.push_back(v.load());
    return plain;
}

TEST(ParallelFor, EveryItemOnceWhateverTheSplit) {
    for (const auto& [count, minChunk] : {std::pair{1, 1}, {7, 1}, {1000, 1}, {1000, 999}, {100000, 16}, {5, 100}})
        EXPECT_EQ(Visits(count, minChunk), std::vector<int>(std::size_t(count), 1)) << count << " by " << minChunk;
}

TEST(ParallelFor, ThreadsAreStartedOnlyAsTheWorkNeedsThem) {
    if (WorkerCount() < 3) GTEST_SKIP() << "one or two cores";
    const auto threads = [] {
        int count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
        return count;
    };
    const int before = threads();
    // Two chunks: the caller and one helper.
    EXPECT_EQ(Visits(2, 1), std::vector<int>(2, 1));
    EXPECT_LE(threads(), before + 1);
    // Work for every core takes as many helpers as there are cores besides the caller.
    EXPECT_EQ(Visits(100000, 16), std::vector<int>(100000, 1));
    EXPECT_LE(threads(), before + WorkerCount() - 1);
}

TEST(ParallelFor, NestedAndConcurrentCallsFinish) {
    // A body that runs a loop of its own, on whatever thread it lands.
    const auto nested = Visits(64, 1, [](int, int) { EXPECT_EQ(Visits(200, 1), std::vector<int>(200, 1)); });
    EXPECT_EQ(nested, std::vector<int>(64, 1));

    // Several threads at once, each many short loops, as the decoder's bands and the overview may run them.
    std::atomic<int> wrong{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < 4; ++t)
        callers.emplace_back([&] {
            for (int round = 0; round < 200; ++round)
                if (Visits(300, 1) != std::vector<int>(300, 1)) ++wrong;
        });
    for (auto& caller : callers) caller.join();
    EXPECT_EQ(wrong, 0);
}

TEST(ParallelFor, AFailingChunkReachesTheCallerAndTheNextLoopRuns) {
    EXPECT_THROW(ParallelFor(1000, 1,
                             [](int begin, int end) {
                                 if (begin <= 500 && 500 < end) throw std::runtime_error("chunk failed");
                             }),
                 std::runtime_error);
    EXPECT_EQ(Visits(1000, 1), std::vector<int>(1000, 1));
}

}  // namespace
}  // namespace lmv
