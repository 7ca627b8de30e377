// The real viewer program run as a person runs it: first start, a second
// start that hands its command line over, SHUTDOWN, and what each leaves in
// the settings store. Every child runs in the test's private folders.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include <QProcess>
#include <gtest/gtest.h>

#include "ChildProgram.h"
#include "EventPump.h"
#include "Fixtures.h"
#include "TestEnvironment.h"
#include "platform/Registry.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

std::string ViewerKey() { return ProductKey("Lumivista"); }

std::optional<std::string> StoredString(const std::string& key, const std::string& name) {
    return Registry().ReadString(key, name);
}

// The viewer has shown the picture once its caption is in the store.
bool WaitUntilViewerShows(ChildProgram& viewer, const std::string& pictureName, int timeoutMs = 20000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end && viewer.Running()) {
        const auto title = StoredString(ViewerKey(), "ApplicationTitle");
        if (title && title->find(pictureName) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void ExpectLines(const std::string& dump, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) EXPECT_NE(dump.find(line + "\n"), std::string::npos) << line << "\nin\n" << dump;
}

void ShutDown(ChildProgram& first) {
    ChildProgram shutdown("Lumivista", {"SHUTDOWN"}, TestFolder());
    ASSERT_TRUE(shutdown.WaitForExit()) << "the SHUTDOWN copy hangs";
    EXPECT_EQ(shutdown.ExitCode(), 0) << shutdown.Output();
    ASSERT_TRUE(first.WaitForExit()) << "the first viewer does not end on SHUTDOWN";
    EXPECT_EQ(first.ExitCode(), 0) << first.Output();
}

fs::path MakeFolder(const std::string& name) {
    const fs::path folder = TestFolder() / name;
    fs::create_directories(folder);
    return folder;
}

void WritePicture(const fs::path& path) { WriteJpegFile(path, MakePatternBitmap(1200, 300)); }

TEST(ViewerProcess, AFirstStartLeavesTheDefaultsInTheStore) {
    const fs::path product = DocumentsDir() / "Lumivista";
    fs::create_directories(product);
    WritePicture(product / "Schilthorn.jpg");
    WritePicture(product / "SwissLandscape1.jpg");
    // The first-run question about new versions would wait for a person.
    ASSERT_TRUE(Registry().WriteInteger(ViewerKey(), "SignalNewVersion", 1));

    ChildProgram viewer("Lumivista", {}, MakeFolder("work"));
    ASSERT_TRUE(WaitUntilViewerShows(viewer, "Schilthorn.jpg")) << viewer.Output();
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
    EXPECT_EQ(StoredString(ViewerKey() + "\\OldFile2", "Name"), "");
}

TEST(ViewerProcess, ASecondStartHandsItsPictureToTheFirstAndEnds) {
    ASSERT_TRUE(Registry().WriteInteger(ViewerKey(), "SplashDisplay", 0));
    ASSERT_TRUE(Registry().WriteInteger(ViewerKey(), "SignalNewVersion", 1));
    const fs::path here = MakeFolder("here");
    const fs::path there = MakeFolder("there");
    WritePicture(here / "a.jpg");
    WritePicture(there / "b.jpg");

    ChildProgram first("Lumivista", {"a.jpg"}, here);
    ASSERT_TRUE(WaitUntilViewerShows(first, "a.jpg")) << first.Output();
    {
        ChildProgram second("Lumivista", {"b.jpg"}, there);
        ASSERT_TRUE(second.WaitForExit()) << "the second viewer does not end";
        EXPECT_EQ(second.ExitCode(), 0) << second.Output();
    }
    EXPECT_TRUE(first.Running());
    // The picture load writes the full set, so the store shows what the first viewer opened (at
    // once, or when the preparation of a.jpg has ended).
    EXPECT_TRUE(PumpUntil([&] { return StoredString(ViewerKey(), "ImageFileName") == (there / "b.jpg").string(); },
                          20000));
    EXPECT_TRUE(WaitUntilViewerShows(first, "b.jpg"));
    EXPECT_NE(StoredString(ViewerKey(), "ApplicationTitle").value_or("").find("b.jpg"), std::string::npos);
    EXPECT_EQ(StoredString(ViewerKey() + "\\OldFile1", "Name"), (here / "a.jpg").string());
    ShutDown(first);
    EXPECT_EQ(StoredString(ViewerKey(), "ImageFileName"), (there / "b.jpg").string());
    EXPECT_FALSE(StoredString(ViewerKey(), "ApplicationTitle")) << "the caption outlives the viewer";
}

void StoreQuietStart() {
    ASSERT_TRUE(Registry().WriteInteger(ViewerKey(), "SplashDisplay", 0));
    ASSERT_TRUE(Registry().WriteInteger(ViewerKey(), "SignalNewVersion", 1));
}

// The running viewer's current picture and history, from the store.
std::set<std::string> ShownPictures() {
    std::set<std::string> names{StoredString(ViewerKey(), "ImageFileName").value_or("")};
    for (int n = 1; n <= 10; ++n)
        names.insert(StoredString(ViewerKey() + "\\OldFile" + std::to_string(n), "Name").value_or(""));
    return names;
}

// Twenty copies started at once, each pair with one of ten pictures: one
// becomes the viewer, the others find it by its lock and socket, hand their
// picture over and end with success, and the viewer shows each picture in
// its turn (a hand-over that arrives while a picture is prepared waits).
TEST(ViewerProcess, TwentyCopiesStartedAtOnceGiveOneViewerThatShowsEveryPicture) {
    StoreQuietStart();
    const fs::path folder = MakeFolder("many");
    std::set<std::string> pictures;
    for (int n = 0; n < 10; ++n) {
        const fs::path picture = folder / ("p" + std::to_string(n) + ".jpg");
        WriteJpegFile(picture, MakePatternBitmap(600 + 40 * n, 150));
        pictures.insert(picture.string());
    }
    std::vector<std::unique_ptr<ChildProgram>> copies;
    for (int n = 0; n < 20; ++n)
        copies.push_back(std::make_unique<ChildProgram>(
            "Lumivista", QStringList{QStringLiteral("p%1.jpg").arg(n % 10)}, folder));
    const auto running = [&] {
        return std::count_if(copies.begin(), copies.end(), [](const auto& copy) { return copy->Running(); });
    };
    ASSERT_TRUE(PumpUntil([&] { return running() <= 1; }, 120000)) << running() << " copies still run";
    ASSERT_EQ(running(), 1) << "one viewer goes on";
    ChildProgram* viewer = nullptr;
    for (auto& copy : copies) {
        if (copy->Running())
            viewer = copy.get();
        else
            EXPECT_EQ(copy->ExitCode(), 0) << copy->Output();
    }
    std::set<std::string> shown;
    EXPECT_TRUE(PumpUntil(
        [&] {
            shown = ShownPictures();
            return std::includes(shown.begin(), shown.end(), pictures.begin(), pictures.end());
        },
        60000))
        << "the viewer showed " << shown.size() - 1 << " of the 10 pictures";
    ShutDown(*viewer);
}

// Options the window toolkit takes from the command line are no file names,
// and a file name with a double quote reaches the running viewer whole.
TEST(ViewerProcess, ToolkitOptionsAreNoFileNamesAndAQuoteInANameSurvivesTheHandOver) {
    StoreQuietStart();
    const fs::path folder = MakeFolder("options");
    WritePicture(folder / "a.jpg");
    WritePicture(folder / "say \"cheese\".jpg");

    ChildProgram first("Lumivista", {"-platform", "offscreen", "a.jpg"}, folder);
    ASSERT_TRUE(WaitUntilViewerShows(first, "a.jpg")) << first.Output();
    ChildProgram second("Lumivista", {"-platform", "offscreen", "say \"cheese\".jpg"}, folder);
    ASSERT_TRUE(second.WaitForExit());
    EXPECT_EQ(second.ExitCode(), 0) << second.Output();
    EXPECT_TRUE(PumpUntil(
        [&] { return StoredString(ViewerKey(), "ImageFileName") == (folder / "say \"cheese\".jpg").string(); }, 20000))
        << StoredString(ViewerKey(), "ImageFileName").value_or("");
    ShutDown(first);
}

// "--" ends the options: what follows is a picture, at the start and in a hand-over.
TEST(ViewerProcess, APictureAfterTheEndOfOptionsOpensAtTheStartAndInTheHandOver) {
    StoreQuietStart();
    const fs::path folder = MakeFolder("end of options");
    WritePicture(folder / "a.jpg");
    WritePicture(folder / "b.jpg");

    ChildProgram first("Lumivista", {"--", "a.jpg"}, folder);
    ASSERT_TRUE(WaitUntilViewerShows(first, "a.jpg")) << first.Output();
    ChildProgram second("Lumivista", {"--", "b.jpg"}, folder);
    ASSERT_TRUE(second.WaitForExit());
    EXPECT_EQ(second.ExitCode(), 0) << second.Output();
    EXPECT_TRUE(WaitUntilViewerShows(first, "b.jpg")) << first.Output();
    ShutDown(first);
}

// A second viewer ends once the running one has taken its command, not once
// it has run it: the running viewer may wait for a person to read that the
// picture cannot be shown (here nobody ever does, and what comes next waits
// for that answer).
TEST(ViewerProcess, ASecondStartEndsWhileTheFirstWaitsForTheUser) {
    StoreQuietStart();
    const fs::path folder = MakeFolder("damaged");
    WritePicture(folder / "a.jpg");
    WriteBytes(folder / "broken.jpg", "\xFF\xD8\xFF\xE0 this is not a picture");
    WritePicture(folder / "b.jpg");
    ChildProgram first("Lumivista", {"a.jpg"}, folder);
    ASSERT_TRUE(WaitUntilViewerShows(first, "a.jpg")) << first.Output();
    for (const char* picture : {"broken.jpg", "b.jpg"}) {
        ChildProgram second("Lumivista", {picture}, folder);
        // Far less than the minute a sender once waited for a command to run.
        ASSERT_TRUE(second.WaitForExit(20000)) << picture << ": the second viewer waits for the first to finish";
        EXPECT_EQ(second.ExitCode(), 0) << second.Output();
    }
    EXPECT_TRUE(first.Running());
}

// A SHUTDOWN copy that cannot read the settings store still finds the
// running viewer, which closes and saves its settings.
TEST(ViewerProcess, ShutdownFindsTheViewerWithAnUnreadableStore) {
    StoreQuietStart();
    const fs::path folder = MakeFolder("unreadable");
    WritePicture(folder / "a.jpg");
    ChildProgram first("Lumivista", {"a.jpg"}, folder);
    ASSERT_TRUE(WaitUntilViewerShows(first, "a.jpg")) << first.Output();
    {
        const fs::path garbage = TestFolder() / "garbage.sqlite3";
        WriteBytes(garbage, std::string(4096, 'x'));
        const ScopedEnvironment unreadable("LMV_REGISTRY", garbage.string());
        ChildProgram shutdown("Lumivista", {"SHUTDOWN"}, TestFolder());
        ASSERT_TRUE(shutdown.WaitForExit());
        EXPECT_EQ(shutdown.ExitCode(), 0) << shutdown.Output();
    }
    ASSERT_TRUE(first.WaitForExit()) << "the viewer was not found";
    EXPECT_EQ(first.ExitCode(), 0) << first.Output();
    EXPECT_FALSE(StoredString(ViewerKey(), "ApplicationTitle")) << "closed with its settings saved";
}

// In a Wayland session the viewer runs on the session's X server, but a
// program it starts (here a stand-in for the screen saver's configuration,
// which writes down its environment) gets the session as the user has it:
// the user's browser or mail program is not pushed onto the X server.
TEST(ViewerProcess, AProgramItStartsInAWaylandSessionGetsTheUsersToolkitEnvironment) {
    const char* x = std::getenv("DISPLAY");
    if (x == nullptr || *x == '\0') GTEST_SKIP() << "no X server (DISPLAY)";
    const fs::path install = MakeFolder("install");
    const fs::path written = TestFolder() / "started.env";
    WriteBytes(install / "Lumivista.scr", "#!/bin/sh\nenv > '" + written.string() + ".part' && mv '" +
                                              written.string() + ".part' '" + written.string() + "'\n");
    fs::permissions(install / "Lumivista.scr", fs::perms::owner_all);
    QProcessEnvironment session = QProcessEnvironment::systemEnvironment();
    for (const char* chosenByUs : {"QT_QPA_PLATFORM", "QT_ENABLE_HIGHDPI_SCALING"}) session.remove(chosenByUs);
    session.insert("WAYLAND_DISPLAY", "lmv-test-compositor");
    session.insert("XDG_SESSION_TYPE", "wayland");
    session.insert("QT_SCALE_FACTOR", "1.25");
    for (const char* folder : {"LMV_SYSTEM_DIR", "LMV_WINDOWS_DIR", "LMV_PROGRAM_FILES_DIR"})
        session.insert(folder, QString::fromStdString(install.string()));
    QProcess viewer;
    viewer.setProcessEnvironment(session);
    viewer.setProcessChannelMode(QProcess::MergedChannels);
    viewer.start(BinFolder() + "Lumivista", {"SSCONFIG"});
    ASSERT_TRUE(viewer.waitForFinished(30000)) << "the viewer hangs";
    EXPECT_EQ(viewer.exitCode(), 0) << viewer.readAll().toStdString();
    ASSERT_TRUE(PumpUntil([&] { return fs::exists(written); }, 20000)) << "the screen saver was not started";
    const std::string environment = "\n" + ReadBytes(written);
    EXPECT_EQ(environment.find("\nQT_QPA_PLATFORM="), std::string::npos) << environment;
    EXPECT_EQ(environment.find("\nQT_ENABLE_HIGHDPI_SCALING="), std::string::npos) << environment;
    EXPECT_NE(environment.find("\nQT_SCALE_FACTOR=1.25\n"), std::string::npos) << environment;
    EXPECT_NE(environment.find("\nWAYLAND_DISPLAY=lmv-test-compositor\n"), std::string::npos) << environment;
}

TEST(ViewerProcess, ShutdownWithoutARunningViewerDoesNothing) {
    ChildProgram shutdown("Lumivista", {"shutdown"}, TestFolder());
    ASSERT_TRUE(shutdown.WaitForExit(10000));
    EXPECT_EQ(shutdown.ExitCode(), 0) << shutdown.Output();
    EXPECT_FALSE(Registry().KeyExists(ViewerKey()));
}

}  // namespace
}  // namespace lmv::test
