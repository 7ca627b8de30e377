// The screen saver's running flags: set and cleared with their holder, set in
// one step against their blockers, and stale values cleared.
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Registry.h"
#include "shared/RunningFlags.h"

namespace lmv::test {
namespace {

constexpr const char* kProgram = "Lumivista";

// Reads the raw value, whether or not a live copy holds it, while IsRunningFlagSet treats a value
// without a holder as absent. EXPECT_FALSE on the result asks whether a value exists at all, so a
// stored false would fail it as well.
std::optional<bool> StoredFlag(TRunningFlag flag) {
    return Registry().ReadBool(ScreenSaverKey(kProgram), RunningFlagName(flag));
}

// The hold owns the flag: destroying it removes the registry value, so callers must keep it for as
// long as the mode lasts.
TEST(RunningFlags, AFlagLivesAsLongAsItsHold) {
    auto hold = TrySetRunningFlag(kProgram, TRunningFlag::PreviewMode);
    ASSERT_TRUE(hold);
    EXPECT_TRUE(IsRunningFlagSet(kProgram, TRunningFlag::PreviewMode));
    EXPECT_EQ(StoredFlag(TRunningFlag::PreviewMode), true);
    EXPECT_FALSE(IsRunningFlagSet(kProgram, TRunningFlag::ExecutionMode));

    hold.reset();
    EXPECT_FALSE(IsRunningFlagSet(kProgram, TRunningFlag::PreviewMode));
    EXPECT_FALSE(StoredFlag(TRunningFlag::PreviewMode)) << "the value is deleted, never written false";
}

TEST(RunningFlags, ASetFlagOrABlockerKeepsASecondCopyOut) {
    auto configuration = TrySetRunningFlag(kProgram, TRunningFlag::ParametersMode);
    ASSERT_TRUE(configuration);
    EXPECT_FALSE(TrySetRunningFlag(kProgram, TRunningFlag::ParametersMode)) << "a second configuration";
    EXPECT_FALSE(TrySetRunningFlag(kProgram, TRunningFlag::ExecutionMode, {TRunningFlag::ParametersMode}))
        << "a run while the configuration is open";
    // A refused attempt leaves nothing behind; otherwise the run that never started would look
    // like a running one.
    EXPECT_FALSE(StoredFlag(TRunningFlag::ExecutionMode));

    // Clear() gives the flag up while the hold object still exists, which is enough to unblock the
    // run below.
    configuration->Clear();
    auto run = TrySetRunningFlag(kProgram, TRunningFlag::ExecutionMode, {TRunningFlag::ParametersMode});
    EXPECT_TRUE(run);
    EXPECT_FALSE(StoredFlag(TRunningFlag::ParametersMode)) << "Clear() deleted the value before the hold ended";
}

// Eight threads play eight copies of the program. Each writes only its own element of a vector
// that is sized beforehand, so the holds need no lock of their own.
TEST(RunningFlags, OfCopiesStartingTogetherOnlyOneSetsTheFlag) {
    std::atomic<int> winners = 0;
    std::vector<std::unique_ptr<RunningFlagHold>> holds(8);
    std::vector<std::thread> copies;
    for (auto& hold : holds)
        copies.emplace_back([&hold, &winners] {
            // The hold is stored outside the thread and outlives the count. If it ended with the
            // thread, the flag would be free again and a later thread could win too.
            hold = TrySetRunningFlag(kProgram, TRunningFlag::ExecutionMode, {TRunningFlag::ParametersMode});
            if (hold) ++winners;
        });
    for (auto& copy : copies) copy.join();
    EXPECT_EQ(winners, 1);
}

// A value left in the registry proves nothing by itself; the lock behind it decides. Clearing
// therefore deletes the two abandoned values and spares PreviewMode, whose hold is alive.
TEST(RunningFlags, ClearingKeepsTheFlagsOfLiveCopiesOnly) {
    Registry registry;
    // Values left by copies that died: no lock holds them.
    ASSERT_TRUE(registry.WriteBool(ScreenSaverKey(kProgram), "ExecutionMode", true));
    ASSERT_TRUE(registry.WriteBool(ScreenSaverKey(kProgram), "PasswordMode", true));
    EXPECT_FALSE(IsRunningFlagSet(kProgram, TRunningFlag::ExecutionMode)) << "a stale value reads as absent";
    auto live = TrySetRunningFlag(kProgram, TRunningFlag::PreviewMode);
    ASSERT_TRUE(live);

    ClearModeFlags(kProgram);
    EXPECT_FALSE(StoredFlag(TRunningFlag::ExecutionMode));
    EXPECT_FALSE(StoredFlag(TRunningFlag::PasswordMode));
    EXPECT_EQ(StoredFlag(TRunningFlag::PreviewMode), true);
    // The hold returned here is a temporary, so the flag is released again at the end of the
    // statement.
    EXPECT_TRUE(TrySetRunningFlag(kProgram, TRunningFlag::ExecutionMode)) << "a stale value blocks nobody";
}

TEST(RunningFlags, OnlyTheFirstRunningCopyIsTheFirst) {
    // The optional lets the test end this presence at a chosen moment with reset(), while the
    // object is built in place from the program name.
    std::optional<ScreenSaverPresence> first(std::in_place, kProgram);
    EXPECT_TRUE(first->FirstCopy());
    {
        const ScreenSaverPresence second(kProgram);
        // The second copy is gone at the closing brace, but the first still stands, so the name
        // stays taken until reset().
        EXPECT_FALSE(second.FirstCopy());
    }
    EXPECT_TRUE(ScreenSaverPresence("MySaver").FirstCopy()) << "each program name has a presence of its own";
    first.reset();
    EXPECT_TRUE(ScreenSaverPresence(kProgram).FirstCopy()) << "the presence ends with the last copy";
}

}  // namespace
}  // namespace lmv::test
