// A settings store that cannot be read as it should: damaged past its
// schema, on a file system mounted read-only, or withheld from writes by a
// program that could not read it.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Fixtures.h"
#include "TestEnvironment.h"
#include "platform/Registry.h"
#include "platform/TextFiles.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

// Each kind of write fails, alone or grouped.
void ExpectEveryWriteFails(Registry& registry) {
    // The keys need not exist: a store that takes no writes must refuse before it matters whether
    // there is something to delete.
    EXPECT_FALSE(registry.WriteInteger("K", "V", 1));
    EXPECT_FALSE(registry.CreateKey("New"));
    EXPECT_FALSE(registry.DeleteKey("K"));
    // A refused write inside a group must not be followed by a Commit that reports success.
    Registry::Transaction group(registry);
    EXPECT_FALSE(registry.WriteString("K", "S", "x"));
    EXPECT_FALSE(group.Commit());
}

// The 40 names of 200 characters come to 8000 bytes of text, more than one SQLite page of the
// usual 4096 bytes, so the data does not fit in a single page.
void WriteSomeKeys(Registry& registry) {
    ASSERT_TRUE(registry.WriteInteger("Software\\K", "V", 7));
    for (int n = 1; n <= 40; ++n)
        ASSERT_TRUE(registry.WriteString("Software\\K\\Sub" + std::to_string(n), "Name", std::string(200, 'n')));
}

// The file starts with the text that opens a SQLite file, but the bytes after it make no valid
// header. IsReadable must say so before any read has been tried.
TEST(UnreadableRegistry, CorruptStoreMissesOnReadFailsOnWriteAndIsLeftAlone) {
    const std::string garbage(8192, '\x5A');
    ASSERT_TRUE(WriteFileAtomically(test::RegistryFile(), "SQLite format 3" + garbage));
    Registry registry;
    EXPECT_FALSE(registry.IsReadable());
    EXPECT_FALSE(registry.ReadInteger("K", "V"));
    EXPECT_FALSE(registry.KeyExists("K"));
    EXPECT_TRUE(registry.SubKeyNames("").empty());
    ExpectEveryWriteFails(registry);
    // Neither the failed reads nor the failed writes may repair, replace or empty the file.
    EXPECT_EQ(test::ReadBytes(test::RegistryFile()), "SQLite format 3" + garbage);
}

// The damage lies beyond the schema, so opening the file need not reveal it; a read that runs into
// it has to make IsReadable false.
TEST(UnreadableRegistry, AStoreDamagedPastItsSchemaSaysSoOnceAReadFailed) {
    {
        Registry registry;
        WriteSomeKeys(registry);
    }
    test::DamageStoreAfterItsSchema(test::RegistryFile());
    const std::string damaged = test::ReadBytes(test::RegistryFile());
    // The results are dropped on purpose: several of these calls would give the same empty answer
    // for a missing key, so IsReadable is what shows the difference.
    const std::vector<std::pair<const char*, std::function<void(const Registry&)>>> reads = {
        {"ReadInteger", [](const Registry& r) { r.ReadInteger("Software\\K", "V"); }},
        {"KeyExists", [](const Registry& r) { r.KeyExists("Software\\K"); }},
        {"ReadValues", [](const Registry& r) { r.ReadValues("Software\\K"); }},
        {"SubKeyNames", [](const Registry& r) { r.SubKeyNames("Software\\K"); }},
        {"ValueNames", [](const Registry& r) { r.ValueNames("Software\\K"); }},
        {"ForEachSubKey", [](const Registry& r) { r.ForEachSubKey("Software\\K", [](const RegistryKeyValues&) {}); }},
    };
    for (const auto& [name, read] : reads) {
        // A new Registry for each kind of read keeps one failure from standing in for the next.
        Registry registry;
        read(registry);
        EXPECT_FALSE(registry.IsReadable()) << name << ": what it read may lack what the store holds";
    }
    Registry registry;
    EXPECT_FALSE(registry.ReadInteger("Software\\K", "V"));
    ExpectEveryWriteFails(registry);
    EXPECT_EQ(test::ReadBytes(test::RegistryFile()), damaged);
}

// A file system of the test's own (root only), mounted read-write at folder
// until MakeReadOnly().
class OwnFileSystem {
public:
    explicit OwnFileSystem(fs::path folder) : folder_(std::move(folder)) {
        fs::create_directories(folder_);
        // Mounting fails without the needed rights; the outcome is kept for the fixture to ask
        // about instead of being thrown. The folder has to exist first, as the mount point.
        mounted_ = ::mount("lmvtest", folder_.c_str(), "tmpfs", 0, "size=4m,mode=0700") == 0;
    }
    ~OwnFileSystem() {
        // MNT_DETACH takes the mount out of the tree even if a file there is still open, where a
        // plain unmount would be refused as busy.
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time.
    OwnFileSystem(const OwnFileSystem&) = delete;
    OwnFileSystem& operator=(const OwnFileSystem&) = delete;

    bool Mounted() const { return mounted_; }
    // Switches the existing mount in place, so its files stay. The kernel refuses the change to
    // read-only while a file there is open for writing, so callers close their Registry first.
    bool Remount(bool readOnly) {
        return ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | (readOnly ? MS_RDONLY : 0), "size=4m,mode=0700") ==
               0;
    }

private:
    fs::path folder_;
    bool mounted_ = false;
};

class ReadOnlyFileSystem : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so nothing is written to the plain
        // folder when the mount failed.
        if (!home.Mounted()) GTEST_SKIP() << "needs to mount a file system of its own (root)";
    }
    // The fixture outlives the test body, so a Registry local to a test is closed before the file
    // system is unmounted.
    OwnFileSystem home{test::TestFolder() / "home-on-its-own"};
    const std::string store = (test::TestFolder() / "home-on-its-own" / "registry.sqlite3").string();
};

// The store's journal needs side files that such a file system cannot take.
TEST_F(ReadOnlyFileSystem, AStoreThereIsReadAsItLies) {
    {
        Registry registry(store);
        WriteSomeKeys(registry);
    }
    ASSERT_FALSE(fs::exists(store + "-wal")) << "the log is folded back when the last connection closes";
    ASSERT_TRUE(home.Remount(true));
    const std::string before = test::ReadBytes(store);
    Registry registry(store);
    EXPECT_EQ(registry.ReadInteger("Software\\K", "V"), 7);
    EXPECT_EQ(registry.SubKeyNames("Software\\K").size(), 40u);
    EXPECT_TRUE(registry.IsReadable());
    ExpectEveryWriteFails(registry);
    // Refused writes must not count as failed reads.
    EXPECT_EQ(registry.ReadInteger("Software\\K", "V"), 7) << "reading goes on";
    EXPECT_TRUE(registry.IsReadable());
    EXPECT_EQ(test::ReadBytes(store), before);
}

// A program that died before the file system became read-only left its log
// there: it is read with the store, or, without the log's index beside it,
// nothing is (reading past the log would give older values as the stored ones).
TEST_F(ReadOnlyFileSystem, ALogLeftThereIsReadWithTheStoreOrNothingIs) {
    {
        Registry registry(store);
        WriteSomeKeys(registry);
    }
    // The parent's Registry is closed by now and the child opens its own, since a SQLite
    // connection must not be carried across a fork.
    const pid_t child = ::fork();
    if (child == 0) {
        Registry registry(store);
        ::_exit(registry.WriteInteger("Software\\K", "V", 8) ? 0 : 1);  // no close: the log stays
    }
    int status = 1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GT(fs::file_size(store + "-wal"), 0u);

    ASSERT_TRUE(home.Remount(true));
    {
        Registry registry(store);
        // The main file still holds 7, so an 8 can only come from the log.
        EXPECT_EQ(registry.ReadInteger("Software\\K", "V"), 8) << "the last commit, from the log";
        EXPECT_TRUE(registry.IsReadable());
    }
    ASSERT_TRUE(home.Remount(false));
    // This side file is the log's index, and it cannot be made again on a read-only file system.
    // The store was made writable for a moment just to remove it.
    fs::remove(store + "-shm");
    ASSERT_TRUE(home.Remount(true));
    Registry registry(store);
    // Giving 7 here would pass off an outdated value as the stored one.
    EXPECT_FALSE(registry.ReadInteger("Software\\K", "V"));
    EXPECT_FALSE(registry.IsReadable());
}

// Withholding is tied to the store's path and to the process, not to one Registry: it outlasts the
// object that asked for it and does not touch a store at another path.
TEST(UnreadableRegistry, WithheldWritesLeaveTheStoreAsItIsForTheRestOfTheProcess) {
    const fs::path other = test::TestFolder() / "other.sqlite3";
    {
        Registry registry;
        ASSERT_TRUE(registry.WriteInteger("K", "V", 7));
        ASSERT_TRUE(Registry(other.string()).WriteInteger("K", "V", 7));
        EXPECT_FALSE(registry.WritesWithheld());
        registry.WithholdWrites();
        EXPECT_FALSE(registry.WriteInteger("K", "V", 8)) << "also a Registry that wrote before";
    }
    // Built after the first Registry is gone, and still bound by what that one asked for.
    Registry later;
    EXPECT_TRUE(later.WritesWithheld());
    ExpectEveryWriteFails(later);
    EXPECT_EQ(later.ReadInteger("K", "V"), 7);
    EXPECT_FALSE(later.KeyExists("New"));
    EXPECT_TRUE(later.IsReadable()) << "reading goes on";
    Registry another(other.string());
    EXPECT_FALSE(another.WritesWithheld()) << "another store is written as before";
    EXPECT_TRUE(another.WriteInteger("K", "V", 8));
}

}  // namespace
}  // namespace lmv
