/*
 * Runs TRunWrites over real files in a test folder. Each test adds files with their pending
 * replacements, hands batches over and collects what comes back through Finish until the writes
 * are idle. The outcomes are compared in the order of adding; then the folder is read for old or
 * new content and its entries are counted, so that a leftover temporary shows. Two tests pass in
 * the replacer of a BatchGate, which keeps the first batch under way while more files gather
 * behind it.
 */
#include "updater/RunWrites.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "TestEnvironment.h"
#include "UpdaterTestSupport.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;
using Outcome = ReplaceOutcome;

// Collects what is done until the writes are idle (at most 20 s).
std::vector<TWrittenFile> Finish(TRunWrites& writes) {
    std::vector<TWrittenFile> done;
    // On a time-out the files collected so far are returned, so the caller's comparison fails
    // instead of the test hanging.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
        // Asked again on every pass, because files gathered behind a batch under way can go only
        // once that batch has ended.
        writes.HandOver(true);
        for (TWrittenFile& file : writes.Done()) done.push_back(std::move(file));
        if (writes.Idle()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done;
}

std::vector<std::pair<std::string, Outcome>> Outcomes(const std::vector<TWrittenFile>& done) {
    std::vector<std::pair<std::string, Outcome>> outcomes;
    for (const TWrittenFile& file : done) outcomes.emplace_back(file.fileName, file.outcome);
    return outcomes;
}

std::size_t Entries(const fs::path& folder) {
    // The iterator passes over "." and ".." but not over hidden files, so a temporary left beside
    // the pictures raises the count.
    return std::size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class RunWritesTest : public testing::Test {
protected:
    fs::path folder = test::TestFolder() / "writes";
    void SetUp() override { fs::create_directories(folder); }
    // An old file of that name, and its new content written beside it.
    std::optional<PendingReplacement> Changed(const std::string& name) {
        test::WriteBytes(folder / name, "old");
        // The target keeps "old" until its batch is committed. The new text carries the file's
        // name, so contents that ended up in the wrong file would show.
        return WriteReplacement(folder / name, "new " + name);
    }
};

TEST_F(RunWritesTest, FilesAreReplacedBatchByBatchAndComeBackInTheRunsOrder) {
    TRunWrites writes;
    writes.Add("a.lmv", Changed("a.lmv"));
    // A file without a replacement still takes its place in the order and comes back as Failed;
    // nothing of that name is created in the folder.
    writes.Add("locked.lmv", std::nullopt);
    writes.HandOver(false);  // too soon: the batch gathers on
    EXPECT_TRUE(writes.Done().empty());
    EXPECT_EQ(test::ReadBytes(folder / "a.lmv"), "old");

    // Lets the gathering time pass, so that the next call sends the batch even without being
    // forced.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    writes.HandOver(false);  // the first batch goes
    writes.Add("b.lmv", Changed("b.lmv"));
    writes.Add("c.lmv", Changed("c.lmv"));
    EXPECT_EQ(Outcomes(Finish(writes)), (std::vector<std::pair<std::string, Outcome>>{{"a.lmv", Outcome::Replaced},
                                                                                     {"locked.lmv", Outcome::Failed},
                                                                                     {"b.lmv", Outcome::Replaced},
                                                                                     {"c.lmv", Outcome::Replaced}}));
    EXPECT_EQ(test::ReadBytes(folder / "a.lmv"), "new a.lmv");
    EXPECT_EQ(test::ReadBytes(folder / "c.lmv"), "new c.lmv");
    EXPECT_TRUE(writes.Idle());
    // These are a.lmv, b.lmv and c.lmv; locked.lmv never existed, so a fourth entry could only be
    // a leftover.
    EXPECT_EQ(Entries(folder), 3u);  // no temporary left
}

TEST_F(RunWritesTest, OneBatchIsUnderWayAtATimeAndAFullBatchWaitsForIt) {
    test::BatchGate gate;
    TRunWrites writes(gate.Replacer());
    writes.Add("first.lmv", Changed("first.lmv"));
    writes.HandOver(true);  // held by the gate
    std::size_t gathered = 0;
    // The bound of 1000 ends the loop should Full never become true; the count checked below would
    // then be wrong and the test fail.
    for (; !writes.Full() && gathered < 1000; ++gathered) {
        const std::string name = "f" + std::to_string(gathered) + ".lmv";
        writes.Add(name, Changed(name));
        writes.HandOver(true);  // nothing goes while the first is under way
    }
    // The first file is not among them: it left with its own batch, and f0.lmv to f255.lmv
    // gathered behind it.
    EXPECT_EQ(gathered, 256u);  // what a batch holds at most
    EXPECT_EQ(gate.Batches(), 1);
    gate.Release();
    const std::vector<TWrittenFile> done = Finish(writes);
    ASSERT_EQ(done.size(), gathered + 1);
    EXPECT_EQ(done.front().fileName, "first.lmv");
    EXPECT_EQ(done.back().fileName, "f255.lmv");
    for (const TWrittenFile& file : done) EXPECT_EQ(file.outcome, Outcome::Replaced) << file.fileName;
    // Two batches went through the gate by now, 1 file and then 256, without overlapping.
    EXPECT_EQ(gate.MostAtOnce(), 1);
    EXPECT_EQ(test::ReadBytes(folder / "f255.lmv"), "new f255.lmv");
    EXPECT_EQ(Entries(folder), gathered + 1);
}

TEST_F(RunWritesTest, AStopLeavesEveryFileNotYetReplacedAsItWas) {
    test::BatchGate gate;
    TRunWrites writes(gate.Replacer());
    writes.Add("a.lmv", Changed("a.lmv"));
    writes.HandOver(true);  // under way, held
    writes.Add("b.lmv", Changed("b.lmv"));
    writes.Add("locked.lmv", std::nullopt);
    // The batch holding a.lmv has already been handed over, but its commit comes after the hold
    // and sees the stop, so that file is Stopped too. A file that had already failed keeps Failed.
    writes.Stop();
    EXPECT_EQ(Outcomes(Finish(writes)), (std::vector<std::pair<std::string, Outcome>>{{"a.lmv", Outcome::Stopped},
                                                                                     {"b.lmv", Outcome::Stopped},
                                                                                     {"locked.lmv", Outcome::Failed}}));
    EXPECT_TRUE(gate.StoppedWhileHeld());
    EXPECT_EQ(test::ReadBytes(folder / "a.lmv"), "old");
    EXPECT_EQ(test::ReadBytes(folder / "b.lmv"), "old");
    // Only the two old files remain: the new contents written beside them are gone as well.
    EXPECT_EQ(Entries(folder), 2u);
}

}  // namespace
}  // namespace lmv
