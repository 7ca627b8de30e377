#include "viewer/picture/CheckedFile.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "FifoReleaser.h"
#include "TestEnvironment.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

void PutFile(const fs::path& path) { std::ofstream(path) << "x"; }

TEST(CheckedFile, ANameIsTakenForTheFileItStandsForWithThatFilesKind) {
    const fs::path folder = test::TestFolder();
    for (const char* name : {"Alps.jpg", "Lake.jpg", "Tune.mp3", "Show.lmq", "Show.lmz", "Notes.txt", "Alps_jpg.lmv",
                             "Gone_jpg.lmv", "Notes_txt.lmv"})
        PutFile(folder / name);
    test::FifoReleaser fifo(folder / "Pipe.lmx");
    fs::create_directory(folder / "Folder.jpg");
    const std::string f = folder.string() + "/";
    const struct {
        std::string name;
        std::string path;
        TFileKind kind;
        std::string missingPicture;
    } cases[] = {
        {f + "Alps.jpg", f + "Alps.jpg", TFileKind::Picture, ""},
        {f + "Tune.mp3", f + "Tune.mp3", TFileKind::Sound, ""},
        {f + "Show.lmq", f + "Show.lmq", TFileKind::List, ""},
        {f + "Show.lmz", f + "Show.lmz", TFileKind::SimplifiedList, ""},
        // A parameter file stands for its picture, and has that picture's kind.
        {f + "Alps_jpg.lmv", f + "Alps.jpg", TFileKind::Picture, ""},
        // Its picture missing: refused, the picture named for the message.
        {f + "Gone_jpg.lmv", "", TFileKind::Other, f + "Gone.jpg"},
        // One that names no picture or sound is refused without a message.
        {f + "Notes_txt.lmv", "", TFileKind::Other, ""},
        {f + "Notes.txt", "", TFileKind::Other, ""},
        {f + "Missing.jpg", "", TFileKind::Other, ""},
        {f + "Folder.jpg", "", TFileKind::Other, ""},
        // An export file is taken whatever is there, so that the import can say what it is.
        {f + "Pipe.lmx", f + "Pipe.lmx", TFileKind::Export, ""},
        {f + "Missing.lmx", "", TFileKind::Other, ""},
        {"", "", TFileKind::Other, ""},
    };
    for (const auto& c : cases) {
        const TCheckedFile file = CheckFile(c.name);
        EXPECT_EQ(file.path, c.path) << c.name;
        EXPECT_EQ(file.kind, c.kind) << c.name;
        EXPECT_EQ(file.missingPicture, c.missingPicture) << c.name;
    }
    EXPECT_FALSE(fifo.ReleasedABlockedOpen());
}

}  // namespace
}  // namespace lmv
