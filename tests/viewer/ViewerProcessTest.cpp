// The real viewer program run as a person runs it: first start, a second
// start that hands its command line over, SHUTDOWN, and what each leaves in
// the settings store. Every child runs in the test's private folders.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "ChildProgram.h"
#include "Fixtures.h"
#include "TestEnvironment.h"
#include "platform/Registry.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

std::string ViewerKey() { return ProductKey("Lumivista"); }

// Gives no value when the name is not stored, which differs from a stored empty string. The tests
// rely on both: an unused history entry has an empty name, while the caption is gone after the
// viewer ends.
std::optional<std::string> StoredString(const std::string& key, const std::string& name) {
    return Registry().ReadString(key, name);
}

// A running viewer takes hand-overs once its caption is in the store (the
// second copy addresses it by that caption).
bool WaitUntilViewerShows(ChildProgram& viewer, const std::string& pictureName, int timeoutMs = 20000) {
    // Polls the store every 50 ms until the caption contains the picture's name. The loop also
    // ends when the viewer exits, so a crash at the start fails at once instead of using up the
    // whole timeout.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end && viewer.Running()) {
        const auto title = StoredString(ViewerKey(), "ApplicationTitle");
        if (title && title->find(pictureName) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Either the time ran out or the viewer ended; callers print the viewer's output to tell
    // which.
    return false;
}

// Looks for each line on its own, so their order in the dump does not matter. The added newline
// ties the match to the end of a line, so a value with more text after it does not pass.
void ExpectLines(const std::string& dump, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) EXPECT_NE(dump.find(line + "\n"), std::string::npos) << line << "\nin\n" << dump;
}

// Ends a viewer through the program's own command: a second copy started with SHUTDOWN passes the
// request on and exits, then the first one exits. Both must end with status 0. A failed ASSERT
// leaves only this function, and the calling test goes on.
void ShutDown(ChildProgram& first) {
    ChildProgram shutdown("Lumivista", {"SHUTDOWN"}, TestFolder());
    ASSERT_TRUE(shutdown.WaitForExit()) << "the SHUTDOWN copy hangs";
    EXPECT_EQ(shutdown.ExitCode(), 0) << shutdown.Output();
    ASSERT_TRUE(first.WaitForExit()) << "the first viewer does not end on SHUTDOWN";
    EXPECT_EQ(first.ExitCode(), 0) << first.Output();
}

// A folder that already exists is accepted and returned as it is.
fs::path MakeFolder(const std::string& name) {
    const fs::path folder = TestFolder() / name;
    fs::create_directories(folder);
    return folder;
}

void WritePicture(const fs::path& path) { WriteJpegFile(path, MakePatternBitmap(1200, 300)); }

TEST(ViewerProcess, AFirstStartLeavesTheDefaultsInTheStore) {
    // The two pictures must be in place before the start. No picture is stored or given on the
    // command line, so the viewer has to find them in the product folder by itself.
    const fs::path product = DocumentsDir() / "Lumivista";
    fs::create_directories(product);
    WritePicture(product / "Schilthorn.jpg");
    WritePicture(product / "SwissLandscape1.jpg");
    // The first-run question about new versions would wait for a person.
    ASSERT_TRUE(Registry().WriteInteger(ViewerKey(), "SignalNewVersion", 1));

    // The working folder is a different one without pictures, so it cannot be the source of what
    // opens.
    ChildProgram viewer("Lumivista", {}, MakeFolder("work"));
    ASSERT_TRUE(WaitUntilViewerShows(viewer, "Schilthorn.jpg")) << viewer.Output();
    // Both processes have ended before the store is dumped, so nothing changes it during the
    // checks.
    ShutDown(viewer);

    ExpectLines(Dump(ViewerKey()),
                {"ImageFileName = " + (product / "Schilthorn.jpg").string() + " (string)",
                 "PictureDescriptionE = View from the Schilthorn%(Berner Oberland, Switzerland) (string)",
                 "Latitude = 46557768 (integer)", "Longitude = 7833914 (integer)",
                 "CoordinatesSource = 3 (integer)", "ShowMap = 1 (integer)", "ScrollTimer = 10 (integer)",
                 "SplashDisplay = 1 (integer)"});
    ExpectLines(Dump(ViewerKey() + "\\OldFile1"),
                {"Name = " + (product / "SwissLandscape1.jpg").string() + " (string)", "ZoomLevel = 8 (integer)",
                 "Marker = 0 (integer)", "ScrollTimer = 2000 (integer)"});
    // The history holds one picture only: the next entry exists with an empty name.
    EXPECT_EQ(StoredString(ViewerKey() + "\\OldFile2", "Name"), "");
}

TEST(ViewerProcess, ASecondStartHandsItsPictureToTheFirstAndEnds) {
    ASSERT_TRUE(Registry().WriteInteger(ViewerKey(), "SplashDisplay", 0));
    ASSERT_TRUE(Registry().WriteInteger(ViewerKey(), "SignalNewVersion", 1));
    const fs::path here = MakeFolder("here");
    const fs::path there = MakeFolder("there");
    WritePicture(here / "a.jpg");
    WritePicture(there / "b.jpg");

    // Both viewers get a bare file name and run in different folders. The first could not find
    // b.jpg in its own folder, so the path stored later shows that the second's folder came over
    // with its command line.
    ChildProgram first("Lumivista", {"a.jpg"}, here);
    ASSERT_TRUE(WaitUntilViewerShows(first, "a.jpg")) << first.Output();
    {
        ChildProgram second("Lumivista", {"b.jpg"}, there);
        ASSERT_TRUE(second.WaitForExit()) << "the second viewer does not end";
        EXPECT_EQ(second.ExitCode(), 0) << second.Output();
    }
    // The hand-over must end only the second viewer.
    EXPECT_TRUE(first.Running());
    // The picture load writes the full set, so the store shows what the first viewer opened.
    EXPECT_EQ(StoredString(ViewerKey(), "ImageFileName"), (there / "b.jpg").string());
    EXPECT_NE(StoredString(ViewerKey(), "ApplicationTitle").value_or("").find("b.jpg"), std::string::npos);
    // Opening b.jpg moved the picture shown before it into the first history entry.
    EXPECT_EQ(StoredString(ViewerKey() + "\\OldFile1", "Name"), (here / "a.jpg").string());
    ShutDown(first);
    // After the end the picture stays stored for the next start, while the caption is removed, so
    // no later copy takes it for a running viewer.
    EXPECT_EQ(StoredString(ViewerKey(), "ImageFileName"), (there / "b.jpg").string());
    EXPECT_FALSE(StoredString(ViewerKey(), "ApplicationTitle")) << "the caption outlives the viewer";
}

TEST(ViewerProcess, ShutdownWithoutARunningViewerDoesNothing) {
    // Written in lower case here and in capitals above: both spellings are taken as the command.
    ChildProgram shutdown("Lumivista", {"shutdown"}, TestFolder());
    ASSERT_TRUE(shutdown.WaitForExit(10000));
    EXPECT_EQ(shutdown.ExitCode(), 0) << shutdown.Output();
    // Nothing is written to the store before this start, so a key found here would come from the
    // shutdown copy itself.
    EXPECT_FALSE(Registry().KeyExists(ViewerKey()));
}

}  // namespace
}  // namespace lmv::test
