/*
 * Checks how a picture's parameter file is brought into line with a record. Preparation compares
 * the two and classes the file as unchanged, changed or passed over; a changed one is then written
 * as a replacement, which takes effect when a batch commits it. The fixture's Update runs that
 * whole chain on a given text, while Prepare stops after the comparison. The tests mostly compare
 * raw bytes, so encoding, line ends and key order count too. Others cover which directory entries
 * the folder lookup accepts.
 */
#include "updater/ParameterFileUpdate.h"

#include <filesystem>
#include <iterator>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Fixtures.h"
#include "TestEnvironment.h"
#include "UpdaterTestSupport.h"
#include "platform/IniFile.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;
using Kind = TParameterFileChange::Kind;

class ParameterFileUpdateTest : public testing::Test {
protected:
    fs::path folder = test::TestFolder() / "pictures";
    TPanoramaInfoRecord record = test::SampleRecord("Lake_jpg.lmv");

    void SetUp() override { fs::create_directories(folder); }

    // Builds a new TFolderFiles on each call, so a file written just before is seen even if the
    // folder is listed at construction.
    TParameterFileChange Prepare() const { return PrepareParameterFileUpdate(TFolderFiles(folder), record); }
    // Prepares and writes; the change it made.
    TParameterFileChange Update(const std::string& text) const {
        test::WriteBytes(folder / record.FileName, text);
        TParameterFileChange change = Prepare();
        if (change.kind == Kind::Changed) {
            auto replacement = WriteChangedParameterFile(change);
            EXPECT_TRUE(replacement);
            AtomicFileBatch batch;
            // Without a replacement the batch stays empty, and the expected single true below then
            // fails instead of an empty result being dereferenced.
            if (replacement) batch.Add(std::move(*replacement));
            EXPECT_EQ(batch.Commit(), std::vector<bool>{true});
        }
        return change;
    }
    IniFile Written() const { return IniFile(folder / record.FileName); }
};

TEST_F(ParameterFileUpdateTest, AFileHoldingEveryValueIsUnchangedAndNotWritten) {
    const std::string text = test::UpToDateParameterText(record);
    test::WriteBytes(folder / record.FileName, text);
    // Equal bytes would not reveal a rewrite with the same content, so the write time is compared
    // as well.
    const auto before = fs::last_write_time(folder / record.FileName);
    EXPECT_EQ(Prepare().kind, Kind::Unchanged);
    EXPECT_EQ(test::ReadBytes(folder / record.FileName), text);
    EXPECT_EQ(fs::last_write_time(folder / record.FileName), before);
}

// A file from the Windows programs keeps its encoding, mark and line ends:
// the sound file's path and a foreign section keep their bytes, and the new
// description is written in the file's own encoding.
TEST_F(ParameterFileUpdateTest, AFileFromWindowsIsWrittenBackInItsOwnForm) {
    // Has an ImageWidth, so it counts as a picture's file, but neither [Author] nor [Map]; both
    // are expected to be appended after the foreign section.
    const std::u16string misc = u"[Misc]\r\nImageWidth=600\r\nScrollTimer=20\r\nSoundFilename=C:\\Musique\\\u00e9t\u00e9.wav\r\n"
                                u"\r\n[Extra]\r\nTitre=Ch\u00e2teau\r\n";
    const std::u16string updated =
        misc +
        u"\r\n[Author]\r\nPictureDescriptionE=Lake at dawn%(Valais, Switzerland)\r\n"
        u"PictureDescriptionF=Lac \u00e0 l'aube%(Valais, Suisse)\r\nName=A. Walker\r\nE-mail=\r\n"
        u"WebSite=https://walker.example\r\n\r\n[Map]\r\nShow=1\r\nLatitude=46.25\r\nLongitude=7.5\r\nType=2\r\n"
        u"ZoomLevel=11\r\nMarker=0\r\n";
    const auto before = test::InEachEncoding(misc);
    const auto after = test::InEachEncoding(updated);
    // Both lists are walked in step, so index i must stand for the same encoding in each. Every
    // pass starts by writing its own text over the result of the last.
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(Update(before[i].bytes).kind, Kind::Changed) << before[i].form;
        EXPECT_EQ(test::ReadBytes(folder / record.FileName), after[i].bytes) << before[i].form;
    }
}

TEST_F(ParameterFileUpdateTest, AMissingKeyRewritesBothSectionsWholeAndDropsWhatElseStoodThere) {
    std::string text = test::UpToDateParameterText(record);
    // The 9 characters are "Marker=0" and its line end, so the whole line goes. Were the text not
    // found, erase would throw rather than let the test run on an unaltered file.
    text.erase(text.find("Marker=0\n"), 9);
    // Text put directly before "[Map]" belongs to the section above it, and Provider, appended at
    // the end, to the last section. Neither key is among those expected afterwards, although only
    // Marker was missing.
    text.insert(text.find("[Map]"), "Comment=kept by hand\n");
    text += "Provider=old\n[Extra]\nKey=stays\n";
    EXPECT_EQ(Update(text).kind, Kind::Changed);
    const IniFile ini = Written();
    EXPECT_EQ(ini.Keys("Author"), (std::vector<std::string>{"PictureDescriptionE", "PictureDescriptionF", "Name",
                                                             "E-mail", "WebSite"}));
    EXPECT_EQ(ini.Keys("Map"),
              (std::vector<std::string>{"Show", "Latitude", "Longitude", "Type", "ZoomLevel", "Marker"}));
    // The default "?" differs from the expected value, so a key that is still missing cannot pass
    // as "0".
    EXPECT_EQ(ini.ReadString("Map", "Marker", "?"), "0");
    EXPECT_EQ(ini.ReadString("Extra", "Key", ""), "stays");
    EXPECT_EQ(ini.ReadInteger("Misc", "ScrollTimer", 0), 20);
    // Once brought up to date, the next run finds nothing to do.
    EXPECT_EQ(Prepare().kind, Kind::Unchanged);
}

TEST_F(ParameterFileUpdateTest, EachDifferenceIsWrittenWithTheOtherKeysInPlace) {
    const struct {
        const char* stored;   // replaced in an up-to-date file
        const char* written;
    } cases[] = {
        {"Name=A. Walker", "Name=a. walker"},      // letter case counts in texts
        {"Latitude=46.25", "Latitude=46.250"},     // coordinates compare as texts
        {"Show=1", "Show=0"},
        {"Type=2", "Type=3"},
        {"ZoomLevel=11", "ZoomLevel=x"},           // no number reads as the default 13
    };
    for (const auto& c : cases) {
        std::string text = test::UpToDateParameterText(record);
        // Only the first occurrence is replaced. A stored text that is not there makes find return
        // npos and replace throw, so an outdated case cannot pass unnoticed.
        text.replace(text.find(c.stored), std::string(c.stored).size(), c.written);
        EXPECT_EQ(Update(text).kind, Kind::Changed) << c.written;
        // Matching the up-to-date text byte for byte shows that the altered value was put right
        // and that no other line moved.
        EXPECT_EQ(test::ReadBytes(folder / record.FileName), test::UpToDateParameterText(record)) << c.written;
    }
}

TEST_F(ParameterFileUpdateTest, NumbersThatReadAsTheRecordsAreEqual) {
    std::string text = test::UpToDateParameterText(record);
    // Type is compared as a number, so "02" equals 2, unlike Latitude, where 46.250 differs from
    // 46.25. Show counts as set for 5 just as for 1.
    text.replace(text.find("Type=2"), 6, "Type=02");
    text.replace(text.find("Show=1"), 6, "Show=5");
    test::WriteBytes(folder / record.FileName, text);
    EXPECT_EQ(Prepare().kind, Kind::Unchanged);
}

TEST_F(ParameterFileUpdateTest, DescriptionsInOtherLanguagesAreRemoved) {
    std::string text = test::UpToDateParameterText(record);
    // Every expected value is still present here; the two extra description keys alone make the
    // file count as changed.
    text.insert(text.find("Name="), "PictureDescriptionG=Morgen am See\nPictureDescriptionSp=Lago\n");
    EXPECT_EQ(Update(text).kind, Kind::Changed);
    EXPECT_FALSE(Written().ValueExists("Author", "PictureDescriptionG"));
    EXPECT_FALSE(Written().ValueExists("Author", "PictureDescriptionSp"));
    EXPECT_EQ(test::ReadBytes(folder / record.FileName), test::UpToDateParameterText(record));
}

TEST_F(ParameterFileUpdateTest, FilesThatAreNoParameterFileOfAPictureArePassedOver) {
    EXPECT_EQ(Prepare().kind, Kind::PassedOver);  // none at all
    // An ImageWidth of 0 is treated like a missing one, as in the next case. The differing Name
    // does not matter, because the file is passed over before that could make it Changed.
    test::WriteBytes(folder / record.FileName, "[Misc]\nImageWidth=0\n[Author]\nName=x\n");
    EXPECT_EQ(Prepare().kind, Kind::PassedOver);
    test::WriteBytes(folder / record.FileName, "[Author]\nName=x\n");
    EXPECT_EQ(Prepare().kind, Kind::PassedOver);
    EXPECT_EQ(test::ReadBytes(folder / record.FileName), "[Author]\nName=x\n");
}

TEST_F(ParameterFileUpdateTest, OnlyPlainFilesOfTheFolderAreFound) {
    const std::string text = test::UpToDateParameterText(record);
    // Hidden, a folder, a pipe that would block a reader, a link to a file elsewhere.
    test::WriteBytes(folder / ".Hidden_jpg.lmv", text);
    fs::create_directories(folder / "Folder_jpg.lmv");
    // An assertion, because without the pipe its name would be passed over merely for not
    // existing.
    ASSERT_EQ(::mkfifo((folder / "Pipe_jpg.lmv").c_str(), 0600), 0);
    // The link's target holds a complete, up-to-date text, so passing it over must come from its
    // being a link and not from its content.
    test::WriteBytes(test::TestFolder() / "elsewhere.lmv", text);
    fs::create_symlink(test::TestFolder() / "elsewhere.lmv", folder / "Link_jpg.lmv");
    // Made after all four entries exist, so none can be missed for having come later.
    const TFolderFiles files(folder);
    for (const char* name : {".Hidden_jpg.lmv", "Folder_jpg.lmv", "Pipe_jpg.lmv", "Link_jpg.lmv"}) {
        EXPECT_FALSE(files.Find(name)) << name;
        EXPECT_EQ(PrepareParameterFileUpdate(files, test::SampleRecord(name)).kind, Kind::PassedOver) << name;
    }
}

TEST_F(ParameterFileUpdateTest, NamesAreCaseSensitiveButTheExtension) {
    // Empty files are enough, as this test only looks names up and reads no content.
    test::WriteBytes(folder / "earth_jpg.lmv", "");
    test::WriteBytes(folder / "Lake_jpg.LMV", "");
    const TFolderFiles one(folder);
    EXPECT_EQ(one.Find("earth_jpg.lmv"), folder / "earth_jpg.lmv");
    EXPECT_FALSE(one.Find("EARTH_JPG.lmv"));
    EXPECT_FALSE(one.Find("Earth_jpg.lmv"));
    EXPECT_EQ(one.Find("Lake_jpg.lmv"), folder / "Lake_jpg.LMV");  // made on Windows
    EXPECT_FALSE(one.Find("lake_jpg.lmv"));
    // Two files whose extensions differ only in case: the exact name, else neither.
    test::WriteBytes(folder / "Lake_jpg.Lmv", "");
    // A new object is made after the third file is added, so the lookup takes both spellings of
    // the extension into account.
    const TFolderFiles two(folder);
    EXPECT_EQ(two.Find("Lake_jpg.Lmv"), folder / "Lake_jpg.Lmv");
    EXPECT_FALSE(two.Find("Lake_jpg.lmv"));
    // Names with a path in them never reach beyond the folder.
    test::WriteBytes(test::TestFolder() / "outside.lmv", "");
    EXPECT_FALSE(two.Find("../outside.lmv"));
    // Joining an absolute path to a folder with the / operator yields the absolute path alone, so
    // this name could leave the folder without any "..".
    EXPECT_FALSE(two.Find((test::TestFolder() / "outside.lmv").string()));
}

TEST_F(ParameterFileUpdateTest, AReadOnlyFileThatDiffersIsNotWritten) {
    std::string text = test::UpToDateParameterText(record);
    text.replace(text.find("Show=1"), 6, "Show=0");
    test::WriteBytes(folder / record.FileName, text);
    // Leaves read permission but no write permission, so the comparison can still be made while
    // the write has to be refused.
    fs::permissions(folder / record.FileName, fs::perms::owner_read | fs::perms::group_read);
    const TParameterFileChange change = Prepare();
    ASSERT_EQ(change.kind, Kind::Changed);  // a read-only file is found, not passed over
    EXPECT_FALSE(WriteChangedParameterFile(change));
    EXPECT_EQ(test::ReadBytes(folder / record.FileName), text);
    // The one entry counted is the parameter file itself; a leftover from the refused write would
    // make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);  // no temporary left
}

}  // namespace
}  // namespace lmv
