// The settings store loses nothing when processes write at once or when a
// writer is killed in the middle of a write.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Registry.h"

namespace lmv {
namespace {

// Runs body in a child process (a fresh Registry there: a connection never
// crosses fork); the child's exit status is body's result.
pid_t Spawn(const std::function<bool()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body() ? 0 : 1);
    return pid;
}

bool ExitedCleanly(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(RegistryProcesses, WritersAtTheSameTimeLoseNothing) {
    constexpr int kWriters = 6;
    constexpr int kValuesEach = 150;
    std::vector<pid_t> children;
    for (int writer = 0; writer < kWriters; ++writer) {
        children.push_back(Spawn([writer] {
            Registry registry;
            for (int i = 0; i < kValuesEach; ++i) {
                const std::string name = "W" + std::to_string(writer) + "_" + std::to_string(i);
                // One shared key for all, and one key tree per writer made as it goes.
                if (!registry.WriteInteger("Shared", name, writer * 1000 + i)) return false;
                if (!registry.WriteString("Own" + std::to_string(writer) + "\\" + std::to_string(i), "Name", name))
                    return false;
                if (i % 10 == 0) {
                    Registry::Transaction group(registry);
                    if (!registry.WriteInteger("Shared", "Last" + std::to_string(writer), i) || !group.Commit())
                        return false;
                }
            }
            return true;
        }));
    }
    for (const pid_t child : children) EXPECT_TRUE(ExitedCleanly(child));

    Registry registry;
    EXPECT_EQ(registry.ValueNames("Shared").size(), static_cast<std::size_t>(kWriters * (kValuesEach + 1)));
    for (int writer = 0; writer < kWriters; ++writer) {
        const std::string own = "Own" + std::to_string(writer);
        EXPECT_EQ(registry.SubKeyNames(own).size(), static_cast<std::size_t>(kValuesEach));
        for (int i = 0; i < kValuesEach; ++i) {
            const std::string name = "W" + std::to_string(writer) + "_" + std::to_string(i);
            ASSERT_EQ(registry.ReadInteger("Shared", name), writer * 1000 + i) << name;
            ASSERT_EQ(registry.ReadString(own + "\\" + std::to_string(i), "Name"), name);
        }
        EXPECT_EQ(registry.ReadInteger("Shared", "Last" + std::to_string(writer)), kValuesEach - 1 - (kValuesEach - 1) % 10);
    }
}

// A batch is one transaction: a key with kBatchValues integers and a large blob.
constexpr int kBatchValues = 40;
const std::vector<std::uint8_t> kBlob(300 * 1024, 0xA5);

std::string BatchKey(int batch) { return "Batches\\" + std::to_string(batch); }

bool WriteBatch(Registry& registry, int batch) {
    Registry::Transaction group(registry);
    for (int i = 0; i < kBatchValues; ++i)
        if (!registry.WriteInteger(BatchKey(batch), "V" + std::to_string(i), batch * 100 + i)) return false;
    return registry.WriteBinary(BatchKey(batch), "Blob", kBlob) && group.Commit();
}

bool BatchIsWhole(const Registry& registry, int batch) {
    for (int i = 0; i < kBatchValues; ++i)
        if (registry.ReadInteger(BatchKey(batch), "V" + std::to_string(i)) != batch * 100 + i) return false;
    return registry.ReadBinary(BatchKey(batch), "Blob") == kBlob;
}

TEST(RegistryProcesses, KilledWriterLosesNothingCommittedAndLeavesAReadableStore) {
    std::mt19937 random(20240611);
    // The kill comes after a random number of finished batches and a random
    // delay, so it lands anywhere in a write whatever the machine's speed.
    std::uniform_int_distribution<int> batchesFirst(0, 3);
    std::uniform_int_distribution<int> delayUs(0, 40000);
    int nextBatch = 0;
    std::set<int> reported;
    for (int round = 0; round < 10; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const int firstBatch = nextBatch;
        const pid_t child = Spawn([&] {
            ::close(pipeEnds[0]);
            Registry registry;
            // Also a plain single write before each batch.
            for (int batch = firstBatch;; ++batch) {
                if (!registry.WriteInteger("Progress", "Batch", batch) || !WriteBatch(registry, batch)) return false;
                if (::write(pipeEnds[1], &batch, sizeof batch) != sizeof batch) return false;
            }
        });
        ::close(pipeEnds[1]);
        int batch = 0;
        for (int wait = batchesFirst(random); wait > 0 && ::read(pipeEnds[0], &batch, sizeof batch) == sizeof batch;
             --wait)
            reported.insert(batch);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: a write failed";
        while (::read(pipeEnds[0], &batch, sizeof batch) == sizeof batch) reported.insert(batch);
        ::close(pipeEnds[0]);

        Registry registry;
        ASSERT_TRUE(registry.IsReadable());
        for (const int done : reported) ASSERT_TRUE(BatchIsWhole(registry, done)) << "batch " << done << " was lost";
        // A batch cut by the kill is wholly absent, never half there.
        for (const auto& name : registry.SubKeyNames("Batches"))
            ASSERT_TRUE(BatchIsWhole(registry, std::stoi(name))) << "batch " << name << " is partial";
        // The child may die before its first write; the last batch begun is never below the last reported.
        const int progress = registry.ReadInteger("Progress", "Batch").value_or(firstBatch - 1);
        if (!reported.empty()) {
            EXPECT_GE(progress, *reported.rbegin());
        }
        nextBatch = std::max(nextBatch, progress + 1);
        // The store takes new writes after the kill.
        ASSERT_TRUE(registry.WriteInteger("Progress", "Rounds", round));
    }
    EXPECT_FALSE(reported.empty());
}

}  // namespace
}  // namespace lmv
