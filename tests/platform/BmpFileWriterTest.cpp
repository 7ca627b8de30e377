// Captured bitmaps read back by the project's loader and by Qt's; a write
// that fails leaves no file behind; free space is asked of the nearest folder.
#include <filesystem>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QImage>
#include <gtest/gtest.h>

#include "FileSizeLimit.h"
#include "Fixtures.h"
#include "TestEnvironment.h"
#include "platform/BmpFileWriter.h"
#include "platform/DiskSpace.h"
#include "platform/PictureLoader.h"

// Every umask call of this test program passes here: a call that sets the
// mask, even for a moment, is counted on the thread that made it.
namespace {
thread_local int umaskCalls = 0;
}
extern "C" mode_t umask(mode_t mask) {
    ++umaskCalls;
    return static_cast<mode_t>(::syscall(SYS_umask, mask));
}

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

bool FolderIsEmpty(const fs::path& folder) { return fs::directory_iterator(folder) == fs::directory_iterator(); }

TEST(BmpFileWriter, AnAreaReadsBackInBothLoaders) {
    const Bitmap32 source = MakePatternBitmap(20, 12);
    // Widths of every row padding.
    for (const QRect area : {QRect(3, 2, 7, 5), QRect(0, 0, 20, 12), QRect(5, 5, 1, 1), QRect(1, 1, 6, 3)}) {
        const fs::path file = TestFolder() / "area.bmp";
        ASSERT_EQ(lmv::WriteBmpFile(file, source, area), 0);
        Bitmap32 loaded;
        LoadPicture(file, loaded);
        const QImage qt(QString::fromStdString(file.string()));
        ASSERT_EQ(loaded.Width(), area.width());
        ASSERT_EQ(loaded.Height(), area.height());
        ASSERT_EQ(qt.size(), area.size());
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x) {
                const Color32 expected = source.Pixel(area.left() + x, area.top() + y);
                ASSERT_EQ(loaded.Pixel(x, y), expected) << x << "," << y;
                ASSERT_EQ(qt.pixel(x, y), expected) << x << "," << y;
            }
    }
}

TEST(BmpFileWriter, AFailedWriteLeavesNoFile) {
    const Bitmap32 source = MakePatternBitmap(100, 100);
    const fs::path folder = TestFolder() / "capture";
    fs::create_directories(folder);
    EXPECT_EQ(lmv::WriteBmpFile(folder / "missing" / "a.bmp", source, QRect(0, 0, 100, 100)), ENOENT);
    {
        const ScopedFileSizeLimit limit(1000);  // as a disk that fills during the write
        EXPECT_EQ(lmv::WriteBmpFile(folder / "b.bmp", source, QRect(0, 0, 100, 100)), EFBIG);
    }
    EXPECT_TRUE(FolderIsEmpty(folder));
}

// A moment's umask of 0 would make any file another thread creates then writable by everyone.
TEST(BmpFileWriter, GivesTheUsualPermissionsWithoutTouchingTheUmask) {
    const mode_t mask = static_cast<mode_t>(::syscall(SYS_umask, 027));
    const fs::path file = TestFolder() / "shot.bmp";
    umaskCalls = 0;
    const int written = lmv::WriteBmpFile(file, MakePatternBitmap(4, 4), QRect(0, 0, 4, 4));
    const int calls = umaskCalls;
    ::syscall(SYS_umask, mask);
    ASSERT_EQ(written, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(static_cast<mode_t>(fs::status(file).permissions()), 0640u);
}

TEST(DiskSpace, AFileNotYetWrittenAsksItsNearestExistingFolder) {
    const DiskSpace folder = DiskSpaceFor(TestFolder());
    const DiskSpace missing = DiskSpaceFor(TestFolder() / "not" / "yet" / "video.avi");
    EXPECT_GT(folder.clusterSize, 0);
    EXPECT_GT(folder.freeBytes, 0);
    EXPECT_EQ(missing.clusterSize, folder.clusterSize);
    EXPECT_GT(missing.freeBytes, 0);
}

}  // namespace
}  // namespace lmv::test
