// Which files a new capture would overwrite, and that deleting them touches
// nothing else: not the picture shown, not a file that only looks alike.
#include <filesystem>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "TestEnvironment.h"
#include "viewer/capture/CaptureFiles.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

TEST(CaptureFiles, OnlyTheStemAnUnderscoreDigitsAndTheExtensionMatch) {
    const std::pair<const char*, bool> names[] = {
        {"pano_1.bmp", true},    {"pano_0012.bmp", true}, {"pano_1.BMP", true},  {"pano_.bmp", false},
        {"pano_1a.bmp", false},  {"pano_a1.bmp", false},  {"pano1.bmp", false},  {"pano.bmp", false},
        {"Pano_1.bmp", false},   {"pano_1.bmp.x", false}, {"xpano_1.bmp", false}, {"pano_1_2.bmp", false},
        {"pano_1.avi", false},   {"pano_-1.bmp", false},
    };
    for (const auto& [name, matches] : names) EXPECT_EQ(IsNumberedName(name, "pano", ".bmp"), matches) << name;
}

TEST(CaptureFiles, DeletingSparesThePictureShownAndEveryOtherFile) {
    const fs::path folder = TestFolder() / "shots";
    fs::create_directories(folder / "pano_9.bmp");  // a folder of that name stays
    for (const char* name : {"pano_1.bmp", "pano_02.bmp", "pano_3.bmp", "pano.bmp", "pano_x.bmp", "other_1.bmp", "pano_1.jpg"})
        WriteBytes(folder / name, "x");
    const std::string stem = (folder / "pano").string();
    TExistingCaptureFiles files;
    files.numbered = NumberedFiles(stem, ".bmp");
    ASSERT_EQ(files.numbered, (std::vector<fs::path>{folder / "pano_02.bmp", folder / "pano_1.bmp", folder / "pano_3.bmp"}));
    // The picture shown, named through a link.
    fs::create_symlink(folder / "pano_3.bmp", TestFolder() / "shown.bmp");
    EXPECT_FALSE(DeleteCaptureFiles(files, TestFolder() / "shown.bmp"));
    for (const char* kept : {"pano_3.bmp", "pano.bmp", "pano_x.bmp", "other_1.bmp", "pano_1.jpg", "pano_9.bmp"})
        EXPECT_TRUE(fs::exists(folder / kept)) << kept;
    EXPECT_FALSE(fs::exists(folder / "pano_1.bmp"));
    EXPECT_FALSE(fs::exists(folder / "pano_02.bmp"));
    EXPECT_TRUE(NumberedFiles((TestFolder() / "gone" / "pano").string(), ".bmp").empty());
}

// The program's folder holds a capture name only while the product folder is missing.
TEST(CaptureFiles, ANameGoesToTheProductFolderWhenItsFolderIsGoneOrOnlyStoodInForIt) {
    const fs::path program = TestFolder() / "program";
    const fs::path product = TestFolder() / "Documents" / "Lumivista";
    const fs::path chosen = TestFolder() / "chosen";
    fs::create_directories(program);
    fs::create_directories(chosen);
    const std::string inProgram = (program / "VexoPicture").string();
    const std::string inChosen = (chosen / "pano.avi").string();
    const std::string inGone = (TestFolder() / "gone" / "pano.avi").string();
    // The product folder is not there yet: the program's folder stands in for it.
    EXPECT_EQ(CaptureNameInPlace(inProgram, program, program), inProgram);
    EXPECT_EQ(CaptureNameInPlace(inGone, program, program), (program / "pano.avi").string());
    EXPECT_EQ(CaptureNameInPlace(inChosen, program, program), inChosen);
    // Once it exists, the names that went to the program's folder come to it.
    fs::create_directories(product);
    const struct {
        std::string name, placed;
    } cases[] = {
        {inProgram, (product / "VexoPicture").string()},
        {(program / "." / "VexoPicture").string(), (product / "VexoPicture").string()},
        {inGone, (product / "pano.avi").string()},
        {inChosen, inChosen},
        {(product / "pano").string(), (product / "pano").string()},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CaptureNameInPlace(c.name, product, program), c.placed) << c.name;
}

}  // namespace
}  // namespace lmv::test
