/*
 * Checks the version text and numbers that GetFileVersionString reads from an executable's version
 * record. The expected values come from a second route: objcopy extracts the record from a built
 * program, or puts a record made by the test into a copy of one. The tests therefore need objcopy
 * on the path and the three programs already built in the bin folder. The built programs are only
 * read; altered copies and dumps go to the test folder.
 */
#include <cstring>
#include <filesystem>

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include "BuildFolders.h"
#include "Fixtures.h"
#include "TestEnvironment.h"
#include "platform/VersionRecord.h"
#include "shared/FileVersionInfo.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

const fs::path kBin = test::BuildFolder() / "bin";

// The ASSERT macros return from the current function without a value, so this has to be void. A
// failure here ends only this function: the caller goes on and then works with a missing or
// incomplete file.
void RunObjcopy(const QStringList& arguments) {
    QProcess objcopy;
    objcopy.start("objcopy", arguments);
    ASSERT_TRUE(objcopy.waitForFinished(30000));
    ASSERT_EQ(objcopy.exitCode(), 0) << objcopy.readAllStandardError().toStdString();
}

// The raw record of an executable, as the binary tools see it.
VersionRecord DumpRecord(const fs::path& executable) {
    const fs::path dump = test::TestFolder() / "record.bin";
    // Given no output file, objcopy would rewrite its input in place. The extra dump.out takes
    // that output, so the built program stays as it is.
    RunObjcopy({"--dump-section", QString(".lmv_version=") + dump.c_str(), executable.c_str(),
                (test::TestFolder() / "dump.out").c_str()});
    const std::string bytes = test::ReadBytes(dump);
    VersionRecord record{};
    // A section of another size is reported but does not end the function. Copying the smaller of
    // the two sizes keeps within both buffers, and fields that were not reached stay zero.
    EXPECT_EQ(bytes.size(), sizeof record);
    std::memcpy(&record, bytes.data(), std::min(bytes.size(), sizeof record));
    return record;
}

// A copy of an executable whose version record is replaced.
fs::path CopyWithRecord(const fs::path& executable, const VersionRecord& record, const std::string& name) {
    // The record file takes its name from the copy, so several copies in one test do not overwrite
    // each other's record.
    const fs::path recordFile = test::TestFolder() / (name + ".record");
    test::WriteBytes(recordFile, std::string(reinterpret_cast<const char*>(&record), sizeof record));
    const fs::path copy = test::TestFolder() / name;
    // This option replaces the content of a section that is already there, so the source has to be
    // a program that carries a record itself.
    RunObjcopy({"--update-section", QString(".lmv_version=") + recordFile.c_str(), executable.c_str(), copy.c_str()});
    return copy;
}

// Builds a record with the magic bytes in place, since the reader has to recognise it. Fields not
// set here stay zero.
VersionRecord Record(std::uint16_t major, std::uint16_t minor, std::uint16_t release, std::uint16_t build,
                     bool prerelease) {
    VersionRecord record{};
    std::memcpy(record.magic, kVersionMagic, sizeof record.magic);
    record.major = major;
    record.minor = minor;
    record.release = release;
    record.build = build;
    record.flags = prerelease ? kVersionFlagPrerelease : 0;
    return record;
}

TEST(FileVersionInfoTest, TheThreeProgramsReportTheSameVersion) {
    FileVersionNumbers viewer;
    const std::string text = GetFileVersionString(kBin / "Lumivista", 3, true, viewer);
    ASSERT_FALSE(text.empty());
    // Reading the raw section separately shows that the numbers returned are those in the file,
    // not just that the three programs agree with each other.
    const VersionRecord record = DumpRecord(kBin / "Lumivista");
    EXPECT_EQ(viewer.major, record.major);
    EXPECT_EQ(viewer.minor, record.minor);
    EXPECT_EQ(viewer.release, record.release);
    EXPECT_EQ(viewer.build, record.build);
    for (const char* sibling : {"Lumivista.scr", "LmvInfo"}) {
        // Comparing the texts of all five modes also covers the build number and the prerelease
        // mark, which some modes leave out.
        for (int mode = 0; mode <= 4; ++mode)
            EXPECT_EQ(GetFileVersionString(kBin / sibling, mode, true),
                      GetFileVersionString(kBin / "Lumivista", mode, true))
                << sibling << " mode " << mode;
    }
}

TEST(FileVersionInfoTest, ASiblingWithAnotherMinorNumberIsDifferent) {
    VersionRecord record = DumpRecord(kBin / "Lumivista.scr");
    // Starting from the program's own record keeps all other numbers equal, so the difference
    // found below can come only from the minor number.
    ++record.minor;
    const fs::path sibling = CopyWithRecord(kBin / "Lumivista.scr", record, "Lumivista.scr");
    FileVersionNumbers own, other;
    const std::string ownText = GetFileVersionString(kBin / "Lumivista", 0, false, own);
    const std::string otherText = GetFileVersionString(sibling, 0, false, other);
    // Mode 0 leaves out the build number but includes the minor one, so it is enough to tell the
    // two programs apart.
    EXPECT_NE(otherText, ownText);
    EXPECT_EQ(other.minor, own.minor + 1);
    EXPECT_EQ(other.major, own.major);
}

TEST(FileVersionInfoTest, TextOfEveryMode) {
    const fs::path release = CopyWithRecord(kBin / "LmvInfo", Record(2, 5, 0, 7, false), "release");
    const fs::path prerelease = CopyWithRecord(kBin / "LmvInfo", Record(2, 5, 0, 7, true), "prerelease");
    struct Case {
        int mode;
        const char* release;
        const char* prereleaseBeta;
        const char* prereleaseNoBeta;
    };
    // Modes 1 and 2 show the build number for a prerelease only, as a fourth number or as "build
    // 7". Modes 3 and 4 do the same for a release too, and mode 0 never shows it. The word beta
    // comes before "build 7" but after a four-part number.
    for (const Case& c : {Case{0, "2.5.0", "2.5.0 beta", "2.5.0"},
                          {1, "2.5.0", "2.5.0.7 beta", "2.5.0.7"},
                          {2, "2.5.0", "2.5.0 beta  build 7", "2.5.0  build 7"},
                          {3, "2.5.0.7", "2.5.0.7 beta", "2.5.0.7"},
                          {4, "2.5.0  build 7", "2.5.0 beta  build 7", "2.5.0  build 7"}}) {
        EXPECT_EQ(GetFileVersionString(release, c.mode, false), c.release) << c.mode;
        EXPECT_EQ(GetFileVersionString(release, c.mode, true), c.release) << c.mode;  // beta needs a prerelease
        EXPECT_EQ(GetFileVersionString(prerelease, c.mode, true), c.prereleaseBeta) << c.mode;
        EXPECT_EQ(GetFileVersionString(prerelease, c.mode, false), c.prereleaseNoBeta) << c.mode;
    }
}

TEST(FileVersionInfoTest, NumbersAreReturned) {
    // 65535 is the largest value of a 16-bit field. Treated as signed it would come out as -1.
    const fs::path file = CopyWithRecord(kBin / "LmvInfo", Record(65535, 12, 300, 4000, true), "numbers");
    FileVersionNumbers numbers;
    EXPECT_EQ(GetFileVersionString(file, 0, false, numbers), "65535.12.300");
    EXPECT_TRUE(numbers.prerelease);
    EXPECT_EQ(numbers.major, 65535);
    EXPECT_EQ(numbers.minor, 12);
    EXPECT_EQ(numbers.release, 300);
    EXPECT_EQ(numbers.build, 4000);
}

TEST(FileVersionInfoTest, FilesWithoutARecordGiveNothingAndKeepTheOutputs) {
    const fs::path notExecutable = test::TestFolder() / "notes.txt";
    test::WriteBytes(notExecutable, "just text");
    // The test program itself is an executable without a version record.
    for (const fs::path& file : {test::TestFolder() / "missing", notExecutable, fs::path("/proc/self/exe")}) {
        // The initial values follow the order of the fields: prerelease, build, release, minor,
        // major. All four numbers differ from each other and from zero, so a cleared, overwritten
        // or swapped output is noticed.
        FileVersionNumbers numbers{true, 1, 2, 3, 4};
        EXPECT_EQ(GetFileVersionString(file, 3, true, numbers), "") << file;
        EXPECT_TRUE(numbers.prerelease);
        EXPECT_EQ(numbers.build, 1);
        EXPECT_EQ(numbers.release, 2);
        EXPECT_EQ(numbers.minor, 3);
        EXPECT_EQ(numbers.major, 4);
    }
}

}  // namespace
}  // namespace lmv
