// Copies that are checked before they replace their target, and moves that
// keep the source until the copy is safe.
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "TestEnvironment.h"
#include "platform/FileTransfer.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

fs::path Folder(const std::string& name) {
    const fs::path folder = TestFolder() / name;
    fs::create_directories(folder);
    return folder;
}

std::string Content(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = char((i * 131 + 7) & 0xFF);
    return bytes;
}

TEST(FileTransfer, ACopyReplacesItsTargetWithTheSameBytesAndLeavesNoTemporaryFile) {
    const fs::path folder = Folder("copy");
    const std::string bytes = Content(3u << 20);  // more than one chunk
    WriteBytes(folder / "a.jpg", bytes);
    ::chmod((folder / "a.jpg").c_str(), 0640);
    WriteBytes(folder / "b.jpg", "old");
    ASSERT_TRUE(CopyFileVerified(folder / "a.jpg", folder / "b.jpg"));
    EXPECT_EQ(ReadBytes(folder / "b.jpg"), bytes);
    EXPECT_EQ(ReadBytes(folder / "a.jpg"), bytes);
    EXPECT_EQ(fs::status(folder / "b.jpg").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(CopyFileVerified(folder / "a.jpg", folder / "empty.jpg"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);
}

TEST(FileTransfer, NothingIsCopiedFromOrOverWhatIsNoRegularFile) {
    const fs::path folder = Folder("refused");
    WriteBytes(folder / "a.jpg", "picture");
    ASSERT_EQ(::mkfifo((folder / "pipe.jpg").c_str(), 0600), 0);
    EXPECT_FALSE(CopyFileVerified(folder / "pipe.jpg", folder / "b.jpg")) << "a FIFO would block the read";
    EXPECT_FALSE(CopyFileVerified(folder / "a.jpg", folder / "pipe.jpg"));
    EXPECT_FALSE(CopyFileVerified(folder / "missing.jpg", folder / "b.jpg"));
    fs::create_directories(folder / "dir.jpg");
    EXPECT_FALSE(MoveFileSafely(folder / "a.jpg", folder / "dir.jpg"));
    EXPECT_TRUE(fs::exists(folder / "a.jpg"));
    EXPECT_FALSE(fs::exists(folder / "b.jpg"));
}

TEST(FileTransfer, AMoveRenamesOnOneFileSystemAndCopiesFirstAcrossTwo) {
    const fs::path folder = Folder("move");
    WriteBytes(folder / "a.jpg", "picture");
    ASSERT_TRUE(MoveFileSafely(folder / "a.jpg", folder / "sub.jpg"));
    EXPECT_FALSE(fs::exists(folder / "a.jpg"));
    EXPECT_EQ(ReadBytes(folder / "sub.jpg"), "picture");

    // /dev/shm is another file system on most machines.
    std::error_code error;
    struct stat here {}, there {};
    if (::stat(folder.c_str(), &here) != 0 || ::stat("/dev/shm", &there) != 0 || here.st_dev == there.st_dev ||
        ::access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no second writable file system";
    const fs::path away = fs::path("/dev/shm") / ("lmv-move-" + std::to_string(::getpid()) + ".jpg");
    ASSERT_TRUE(MoveFileSafely(folder / "sub.jpg", away));
    EXPECT_FALSE(fs::exists(folder / "sub.jpg"));
    EXPECT_EQ(ReadBytes(away), "picture");
    fs::remove(away, error);
}

}  // namespace
}  // namespace lmv::test
