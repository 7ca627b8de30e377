// The listings a show's list is checked against: what is there, what only
// looks like a picture, links, the letter case of parameter files, and many
// threads asking at once.
#include <atomic>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "TestEnvironment.h"
#include "platform/ParallelFor.h"
#include "platform/RegularFiles.h"
#include "screensaver/lists/FolderListings.h"
#include "shared/ParameterFileName.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

// Builds real folders inside the test folder and compares the answers of TFolderListings with what
// a direct look at the disk says, once for regular files and once for parameter file names. The
// files are in place before a listings object is asked, since it answers from folders it has read.
// The last test shares one object between threads and counts the files it fails to find. The cases
// need symbolic links and a file system that tells letter case apart.
TEST(FolderListings, AnswerAsTheDiskDoesForFilesLinksAndFolders) {
    const fs::path folder = TestFolder() / "pictures";
    fs::create_directories(folder / "folder.jpg");
    WriteBytes(folder / "plain.jpg", "x");
    fs::create_symlink(folder / "plain.jpg", folder / "link.jpg");
    // The link exists but its target does not, so no regular file is found at its end.
    fs::create_symlink(folder / "gone.jpg", folder / "dangling.jpg");
    fs::create_symlink(folder / "folder.jpg", folder / "folder-link.jpg");
    TFolderListings listings;
    const struct {
        const char* name;
        bool regular;
    } cases[] = {{"plain.jpg", true},        {"link.jpg", true},   {"dangling.jpg", false},
                 {"folder-link.jpg", false}, {"folder.jpg", false}, {"gone.jpg", false},
                 {"PLAIN.jpg", false}};
    for (const auto& c : cases) {
        const std::string path = (folder / c.name).string();
        EXPECT_EQ(listings.IsRegularFile(path), c.regular) << c.name;
        EXPECT_EQ(listings.IsRegularFile(path), IsRegularFile(path)) << c.name << ": as a look at the file says";
    }
    // A folder that cannot be listed has to give a plain false.
    EXPECT_FALSE(listings.IsRegularFile((TestFolder() / "no folder" / "plain.jpg").string()));
}

TEST(FolderListings, AParameterFileIsTheOneOnDiskInWhateverCaseWindowsGaveIt) {
    const fs::path folder = TestFolder() / "pictures";
    fs::create_directories(folder);
    WriteBytes(folder / "upper_jpg.LMV", "[Misc]\n");
    WriteBytes(folder / "mixed_jpg.Lmv", "[Misc]\n");
    WriteBytes(folder / "both_jpg.lmv", "[Misc]\n");
    // Two spellings side by side: whichever one GetParameterFileName picks, the listing has to
    // pick as well.
    WriteBytes(folder / "both_jpg.LMV", "[Misc]\n");
    fs::create_directories(folder / "folder_jpg.lmv");
    TFolderListings listings;
    for (const char* picture : {"upper.jpg", "mixed.jpg", "both.jpg", "none.jpg", "folder.jpg"}) {
        const std::string path = (folder / picture).string();
        EXPECT_EQ(listings.ParameterFileName(path), GetParameterFileName(path)) << picture;
    }
    // Comparing with the disk lookup alone would pass if both were wrong in the same way, so one
    // answer is spelled out.
    EXPECT_EQ(listings.ParameterFileName((folder / "upper.jpg").string()), (folder / "upper_jpg.LMV").string());
}

// As a show's batches ask: every thread asks for every folder from the start,
// while the first to ask reads it.
TEST(FolderListings, ThreadsAskingAtOnceEachSeeTheWholeFolder) {
    constexpr int kFolders = 4;
    constexpr int kNames = 2000;
    // Neighbouring numbers fall in different folders: 0 to 3 are p0.jpg in folders 0 to 3, and 5
    // is p1.jpg in folder 1.
    const auto place = [](int i) {
        return TestFolder() / ("folder " + std::to_string(i % kFolders)) / ("p" + std::to_string(i / kFolders) + ".jpg");
    };
    for (int i = 0; i < kFolders * kNames; ++i) {
        if (i < kFolders) fs::create_directories(place(i).parent_path());
        WriteBytes(place(i), "x");
    }
    TFolderListings listings;
    std::atomic<int> missed{0};
    ParallelFor(kFolders * kNames, 1, [&](int begin, int end) {
        for (int i = begin; i < end; ++i)
            if (!listings.IsRegularFile(place(i).string())) ++missed;
    });
    EXPECT_EQ(missed, 0);
}

}  // namespace
}  // namespace lmv::test
