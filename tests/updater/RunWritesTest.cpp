#include "updater/RunWrites.h"

#include <chrono>
#include <filesystem>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "TestEnvironment.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

TEST(RunWrites, FilesAreReplacedBatchByBatchAndComeBackInTheRunsOrder) {
    const fs::path folder = test::TestFolder() / "writes";
    fs::create_directories(folder);
    for (const char* name : {"a.lmv", "b.lmv", "c.lmv"}) test::WriteBytes(folder / name, "old");
    TRunWrites writes;
    writes.Add("a.lmv", WriteReplacement(folder / "a.lmv", "new a"));
    writes.Add("locked.lmv", std::nullopt);
    writes.HandOverWhenDue();  // too soon: the batch gathers on
    EXPECT_TRUE(writes.Done(false).empty());
    EXPECT_EQ(test::ReadBytes(folder / "a.lmv"), "old");

    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    writes.HandOverWhenDue();  // the first batch goes
    writes.Add("b.lmv", WriteReplacement(folder / "b.lmv", "new b"));
    writes.Add("c.lmv", WriteReplacement(folder / "c.lmv", "new c"));
    const std::vector<TWrittenFile> done = writes.Done(true);
    ASSERT_EQ(done.size(), 4u);
    const std::vector<std::pair<std::string, bool>> expected = {
        {"a.lmv", true}, {"locked.lmv", false}, {"b.lmv", true}, {"c.lmv", true}};
    for (std::size_t i = 0; i < done.size(); ++i) {
        EXPECT_EQ(done[i].fileName, expected[i].first);
        EXPECT_EQ(done[i].replaced, expected[i].second) << done[i].fileName;
    }
    EXPECT_EQ(test::ReadBytes(folder / "a.lmv"), "new a");
    EXPECT_EQ(test::ReadBytes(folder / "c.lmv"), "new c");
    EXPECT_TRUE(writes.Done(true).empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);  // no temporary left
}

}  // namespace
}  // namespace lmv
