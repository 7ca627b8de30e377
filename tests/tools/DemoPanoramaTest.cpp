/*
 * Runs the lmvdemo program as a separate process and checks the two panorama pictures it writes.
 * The picture tests share one folder, filled once for the suite and then only read. The tool tests
 * run it on folders of their own or with no arguments, to check which files it overwrites, where
 * it writes by default and which exit code bad arguments give.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BuildFolders.h"
#include "Fixtures.h"
#include "TestEnvironment.h"
#include "platform/PictureLoader.h"

namespace lmv::test {
namespace {

const std::filesystem::path kTool = test::BuildFolder() / "bin" / "lmvdemo";

// Gives the program's exit code, or -1 when it did not start, crashed or ran past two minutes, so
// such a failure cannot pass for the 0 or 2 the tests expect.
int RunDemo(const QStringList& arguments) {
    QProcess process;
    process.setProgram(QString::fromStdString(kTool.string()));
    process.setArguments(arguments);
    process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());  // the test's HOME and XDG folders
    process.start();
    if (!process.waitForFinished(120000)) return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

int RunDemoInto(const std::filesystem::path& folder, bool force = false) {
    QStringList arguments{"--folder", QString::fromStdString(folder.string())};
    if (force) arguments << "--force";
    return RunDemo(arguments);
}

// Mean difference of the channels of two columns.
double ColumnDifference(const Bitmap32& picture, int a, int b) {
    double sum = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        const Color32 p = picture.Pixel(a, y), q = picture.Pixel(b, y);
        sum += std::abs(RedOf(p) - RedOf(q)) + std::abs(GreenOf(p) - GreenOf(q)) + std::abs(BlueOf(p) - BlueOf(q));
    }
    // Three channels a row: in a picture one row high, differences of 3, 6 and 9 give 18 / 3 = 6.
    return sum / (3.0 * picture.Height());
}

// Making the pictures is done once, in SetUpTestSuite, because GoogleTest builds a new fixture
// object for each test. The folder is therefore static, and tests must leave its files unchanged.
class DemoPanoramas : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test programs that run at the same time out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("lmvdemo-test-" + std::to_string(::getpid()));
        // A folder left behind under the same id has to go first: the tool keeps pictures it
        // finds, so old ones would be tested instead of new ones.
        std::filesystem::remove_all(folder_);
        ASSERT_EQ(RunDemoInto(folder_), 0);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder_); }
    static Bitmap32 Load(const char* name) {
        Bitmap32 picture;
        LoadPicture(folder_ / name, picture);
        return picture;
    }
    static std::filesystem::path folder_;
};
std::filesystem::path DemoPanoramas::folder_;

TEST_F(DemoPanoramas, HaveTheirSizes) {
    const Bitmap32 circle = Load("Schilthorn.jpg"), partial = Load("SwissLandscape1.jpg");
    EXPECT_EQ(circle.Width(), 6000);
    EXPECT_EQ(circle.Height(), 800);
    EXPECT_EQ(partial.Width(), 4000);
    EXPECT_EQ(partial.Height(), 600);
}

// The full circle's last column runs into its first like any two
// neighbouring columns; the partial view's ends have nothing in common.
TEST_F(DemoPanoramas, OnlyTheFullCircleClosesOnItself) {
    const Bitmap32 circle = Load("Schilthorn.jpg"), partial = Load("SwissLandscape1.jpg");
    const int last = circle.Width() - 1;
    // The seam is measured against the picture's own detail. If columns 0 and 1 differ by 4, the
    // seam must stay below 2 * 4 + 3 = 11; the 3 leaves some room where neighbouring columns are
    // almost equal.
    EXPECT_LT(ColumnDifference(circle, last, 0), 2 * ColumnDifference(circle, 0, 1) + 3);
    EXPECT_GT(ColumnDifference(partial, partial.Width() - 1, 0), 20);
}

TEST_F(DemoPanoramas, AreTheSameBytesOnEveryRun) {
    const auto again = TestFolder() / "again";
    ASSERT_EQ(RunDemoInto(again), 0);
    // Comparing inside EXPECT_TRUE keeps a failure message down to the file's name, where
    // EXPECT_EQ would print the bytes of both pictures.
    for (const char* name : {"Schilthorn.jpg", "SwissLandscape1.jpg"})
        EXPECT_TRUE(ReadBytes(again / name) == ReadBytes(folder_ / name)) << name;
}

TEST(DemoTool, WritesOnlyMissingPicturesUnlessForced) {
    const auto folder = TestFolder() / "demo";
    // The content is no picture at all, so its survival shows that the tool goes by the file's
    // presence. The second run, with --force, must replace it.
    WriteBytes(folder / "Schilthorn.jpg", "kept");
    ASSERT_EQ(RunDemoInto(folder), 0);
    EXPECT_EQ(ReadBytes(folder / "Schilthorn.jpg"), "kept");
    EXPECT_EQ(ReadPictureSize(folder / "SwissLandscape1.jpg").width, 4000);
    ASSERT_EQ(RunDemoInto(folder, true), 0);
    EXPECT_EQ(ReadPictureSize(folder / "Schilthorn.jpg").width, 6000);
}

TEST(DemoTool, DefaultsToTheProductFolderInTheDocuments) {
    ASSERT_EQ(RunDemo({}), 0);
    EXPECT_TRUE(std::filesystem::exists(DocumentsDir() / "Lumivista" / "Schilthorn.jpg"));
    EXPECT_TRUE(std::filesystem::exists(DocumentsDir() / "Lumivista" / "SwissLandscape1.jpg"));
}

TEST(DemoTool, FollowsTheUsersDocumentsFolderSetting) {
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    const std::filesystem::path config = std::getenv("XDG_CONFIG_HOME");
    // The value holds a literal $HOME, which the program has to expand itself. The folder does not
    // exist beforehand either, so the run must also create it.
    WriteBytes(config / "user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    ASSERT_EQ(RunDemo({}), 0);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(home) / "Dokumente" / "Lumivista" / "Schilthorn.jpg"));
}

TEST(DemoTool, RefusesUnknownArguments) {
    EXPECT_EQ(RunDemo({"--colour"}), 2);
    // An option that lacks its value gets the same status as an unknown one.
    EXPECT_EQ(RunDemo({"--folder"}), 2);
}

}  // namespace
}  // namespace lmv::test
