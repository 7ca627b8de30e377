// The import of an export file into the screen saver's key: what is copied,
// what is left alone, and that a refused import changes nothing.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ChildProgram.h"
#include "Fixtures.h"
#include "TestEnvironment.h"
#include "platform/Registry.h"
#include "shared/RunningFlags.h"
#include "viewer/picture/ExportFileImport.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

// Root of the settings the import writes; each picture has a subkey below it, Image1, Image2 and
// so on.
const std::string kSaverKey = ScreenSaverKey("Lumivista");

fs::path Picture(const std::string& name) {
    const fs::path path = TestFolder() / name;
    // These bytes are no image, yet the imports below succeed with them: the file only has to
    // exist, and for some tests not even that.
    WriteBytes(path, "picture");
    return path;
}

// A list with one picture section per name, and its export file.
fs::path WriteList(const std::string& name, const std::string& showSection, const std::vector<std::string>& pictures,
                   const std::string& extra = "") {
    // An empty showSection leaves the whole section out, heading included, which is how a test
    // gets a list without show options.
    std::string text = showSection.empty() ? "" : "[Panorama show]\n" + showSection + "\n";
    text += "[General]\nNumberOfImages=" + std::to_string(pictures.size()) + "\n";
    // The timer is 20 plus the index counted from 0, so Image3 carries 22. Distinct values reveal
    // a picture that was stored under the wrong number.
    for (std::size_t i = 0; i < pictures.size(); ++i)
        text += "[Image" + std::to_string(i + 1) + "]\nFilename=" + pictures[i] + "\nScrollTimer=" +
                std::to_string(20 + i) + "\n";
    // Coming last, the extra text can open a section a second time, as the ratio test does with
    // [Image1].
    text += extra;
    const fs::path list = TestFolder() / (name + ".lmq");
    WriteBytes(list, text);
    const fs::path exportFile = TestFolder() / (name + ".lmx");
    // The export file holds no pictures, only the path of the list, so an import has to read two
    // files in turn.
    WriteBytes(exportFile, "[Show for screensaver]\nFilename=" + list.string() + "\n");
    return exportFile;
}

// Imports as a caller that found the screen saver and saw no open configuration. The Registry
// object is local, so whatever a test reads back through its own instance must have reached the
// shared store.
TImportResult Import(const fs::path& exportFile) {
    Registry registry;
    return ImportExportFile(exportFile.string(), true, false, registry);
}

TEST(ExportFileImport, ReplacesTheWorkingListWholeAndWritesItsCountLast) {
    // The screen saver held five pictures.
    Registry registry;
    for (int n = 1; n <= 5; ++n)
        registry.WriteString(kSaverKey + "\\Image" + std::to_string(n), "Filename", "/old" + std::to_string(n));
    registry.WriteInteger(kSaverKey, "NumberOfImagesInList", 5);
    // Position 4 would lie beyond the new list of three pictures, so the import has to set it back
    // to 1.
    registry.WriteInteger(kSaverKey, "CurrentImageInList", 4);

    const std::string a = Picture("a.jpg").string(), b = Picture("b.jpg").string(), c = Picture("c.jpg").string();
    const TImportResult result = Import(WriteList("Alps", "", {a, b, c}));
    ASSERT_EQ(result.outcome, TImportOutcome::Imported);
    EXPECT_EQ(result.pictures, 3);
    EXPECT_EQ(registry.ReadInteger(kSaverKey, "NumberOfImagesInList"), 3);
    EXPECT_EQ(registry.ReadInteger(kSaverKey, "CurrentImageInList"), 1);
    EXPECT_EQ(registry.ReadBool(kSaverKey, "UseImageList"), true);
    EXPECT_EQ(registry.ReadString(kSaverKey + "\\Image2", "Filename"), b);
    EXPECT_EQ(registry.ReadInteger(kSaverKey + "\\Image3", "ScrollTimer"), 22);
    // The new list ends at 3, so subkeys 4 and 5 must be removed and not just left uncounted.
    for (int n = 4; n <= 5; ++n) EXPECT_FALSE(registry.KeyExists(kSaverKey + "\\Image" + std::to_string(n))) << n;
    // Values the list lacks take their defaults; the ratio 0 / 0 reads as 4 / 3.
    EXPECT_EQ(registry.ReadInteger(kSaverKey + "\\Image1", "ReverseDelay"), 1500);
    EXPECT_EQ(registry.ReadInteger(kSaverKey + "\\Image1", "StretchFilter"), 1);
    EXPECT_EQ(registry.ReadBool(kSaverKey + "\\Image1", "AutoScroll"), true);
    EXPECT_EQ(registry.ReadInteger(kSaverKey + "\\Image1", "PositionInImage"), 0);
    EXPECT_EQ(registry.ReadInteger(kSaverKey + "\\Image1", "AspectRatioNumerator"), 4);
    EXPECT_EQ(registry.ReadInteger(kSaverKey + "\\Image1", "AspectRatioDenominator"), 3);
    // A list without show options writes none, nor the change by times.
    EXPECT_FALSE(registry.ValueExists(kSaverKey, "ImageChangeByTimes"));
    EXPECT_FALSE(registry.ValueExists(kSaverKey, "TitleDisplay"));
    // The import holds this flag while it works. One left behind would make the next import answer
    // ConfigurationOpen, as the refusal test shows.
    EXPECT_FALSE(registry.ValueExists(kSaverKey, "ParametersMode")) << "the import's flag is gone";
    EXPECT_FALSE(IsRunningFlagSet("Lumivista", TRunningFlag::ParametersMode));
}

// Notepad's "Unicode" (UTF-16 with its mark) and the other forms of the Windows programs.
TEST(ExportFileImport, ExportAndListFilesAreReadInEveryFormOfTheWindowsPrograms) {
    const std::string folder = TestFolder().string();  // plain ASCII
    // Widening byte by byte is right only for ASCII; the two bytes of an accented letter in the
    // folder would become two wrong characters.
    const std::u16string wideFolder(folder.begin(), folder.end());
    // C3 A2 is the UTF-8 form of U+00E2, the letter used in the lists below. Whatever form a list
    // has on disk, the stored name must come out as this UTF-8 path.
    const fs::path picture = Picture("Ch\xC3\xA2teau.jpg");
    const auto lists = InEachEncoding(u"[General]\r\nNumberOfImages=1\r\n[Image1]\r\nFilename=" + wideFolder +
                                      u"/Ch\u00e2teau.jpg\r\nScrollTimer=25\r\n");
    const auto exports = InEachEncoding(u"[Show for screensaver]\r\nFilename=" + wideFolder + u"/Ch\u00e2teau.lmq\r\n");
    const fs::path exportFile = TestFolder() / "Ch\xC3\xA2teau.lmx";
    // lists[i] and exports[i] are used as a pair, which relies on both calls returning their forms
    // in the same order. The files are overwritten on each pass, so the form in the message is
    // what tells a failure apart.
    for (std::size_t i = 0; i < lists.size(); ++i) {
        WriteBytes(TestFolder() / "Ch\xC3\xA2teau.lmq", lists[i].bytes);
        WriteBytes(exportFile, exports[i].bytes);
        const TImportResult result = Import(exportFile);
        ASSERT_EQ(result.outcome, TImportOutcome::Imported) << lists[i].form;
        EXPECT_EQ(result.pictures, 1) << lists[i].form;
        Registry registry;
        EXPECT_EQ(registry.ReadString(kSaverKey + "\\Image1", "Filename"), picture.string()) << lists[i].form;
        EXPECT_EQ(registry.ReadInteger(kSaverKey + "\\Image1", "ScrollTimer"), 25) << lists[i].form;
    }
}

TEST(ExportFileImport, CopiesOnlyTheShowOptionsTheListSets) {
    struct Case {
        std::string section;
        const char* value;
        int expected;
    };
    const std::string a = Picture("a.jpg").string();
    // A position may be given in words or in single letters, and an unknown one gives 0. A
    // duration that is no number falls back to 15 seconds. TitleOrLogoPosition is translated into
    // TitleDisplay, whereas a TitleDisplay in the list is copied as it stands.
    for (const Case& c : {Case{"TitleOrLogoPosition=Bottom Right", "TitleDisplay", 6},
                          Case{"TitleOrLogoPosition=t c", "TitleDisplay", 2},
                          Case{"TitleOrLogoPosition=somewhere", "TitleDisplay", 0},
                          Case{"TitleDisplay=4", "TitleDisplay", 4},
                          Case{"StillImageDisplayDuration=25", "ImageChangeInterval", 25},
                          Case{"StillImageDisplayDuration=soon", "ImageChangeInterval", 15},
                          Case{"Random=2", "RandomImageSelection", 2}}) {
        Registry registry;
        // Options written by one import survive the next import of a list that lacks them, so
        // without this the ValueExists checks below would see leftovers of the previous case.
        registry.DeleteKey(kSaverKey);
        ASSERT_EQ(Import(WriteList("Show", c.section, {a})).outcome, TImportOutcome::Imported) << c.section;
        EXPECT_EQ(registry.ReadInteger(kSaverKey, c.value), c.expected) << c.section;
        // A show section brings the change by times with it, set to one time, whichever of these
        // options it holds.
        EXPECT_EQ(registry.ReadBool(kSaverKey, "ImageChangeByTimes"), true) << c.section;
        EXPECT_EQ(registry.ReadInteger(kSaverKey, "ImageChangeTimes"), 1) << c.section;
        // IntervalInSeconds goes with the change interval alone: it is expected in the two
        // StillImageDisplayDuration cases and must be absent in the others.
        EXPECT_EQ(registry.ValueExists(kSaverKey, "IntervalInSeconds"),
                  std::string(c.value) == "ImageChangeInterval")
            << c.section;
        EXPECT_FALSE(registry.ValueExists(kSaverKey, "GlobalTimer")) << c.section << ": an option the list lacks";
    }
}

TEST(ExportFileImport, APictureWithOnlyANumeratorGetsFourThirds) {
    const std::string a = Picture("a.jpg").string();
    // The second [Image1] adds a numerator but no denominator. Both values are then replaced,
    // since keeping the 16 beside the default 3 would give a ratio of 16 / 3.
    ASSERT_EQ(Import(WriteList("Ratio", "", {a}, "[Image1]\nAspectRatioNumerator=16\n")).outcome,
              TImportOutcome::Imported);
    Registry registry;
    EXPECT_EQ(registry.ReadInteger(kSaverKey + "\\Image1", "AspectRatioNumerator"), 4);
    EXPECT_EQ(registry.ReadInteger(kSaverKey + "\\Image1", "AspectRatioDenominator"), 3);
}

TEST(ExportFileImport, RefusedImportsLeaveTheSettingsAsTheyWere) {
    Registry registry;
    registry.WriteString(kSaverKey + "\\Image1", "Filename", "/kept.jpg");
    registry.WriteInteger(kSaverKey, "NumberOfImagesInList", 1);
    // The whole key is kept as text, so a value added by a refused import fails the comparison
    // just as a changed one does.
    const std::string before = Dump(kSaverKey);

    const fs::path garbled = TestFolder() / "garbled.lmx";
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end and leave the file empty.
    WriteBytes(garbled, std::string("\x00\xff[Show\nFilename\n", 17));
    const fs::path missingList = TestFolder() / "missing.lmx";
    WriteBytes(missingList, "[Show for screensaver]\nFilename=" + (TestFolder() / "gone.lmq").string() + "\n");
    // Neither is opened: a FIFO would hold the import, /dev/zero flood it.
    const fs::path fifo = TestFolder() / "pipe.lmx";
    // Without the pipe this case would merely repeat the absent file and still pass, hence the
    // assertion.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path zeros = TestFolder() / "zeros.lmx";
    fs::create_symlink("/dev/zero", zeros);
    // The show option would turn up in the dump if the import wrote options before noticing that
    // the list has no pictures.
    const fs::path empty = WriteList("Empty", "GlobalTimer=0", {});
    // Despite its name, this list exists along with its picture. It could be imported, so its two
    // refusals come from the found and open arguments alone.
    const fs::path gone = WriteList("Gone", "GlobalTimer=0", {Picture("x.jpg").string()});
    struct Case {
        fs::path file;
        bool found;
        bool open;
        TImportOutcome expected;
    };
    for (const Case& c : {Case{garbled, true, false, TImportOutcome::InvalidFile},
                          Case{fifo, true, false, TImportOutcome::InvalidFile},
                          Case{zeros, true, false, TImportOutcome::InvalidFile},
                          Case{TestFolder() / "absent.lmx", true, false, TImportOutcome::InvalidFile},
                          Case{missingList, true, false, TImportOutcome::ListNotFound},
                          Case{empty, true, false, TImportOutcome::NoPictures},
                          Case{gone, false, false, TImportOutcome::NoScreenSaver},
                          Case{gone, true, true, TImportOutcome::ConfigurationOpen}}) {
        EXPECT_EQ(ImportExportFile(c.file.string(), c.found, c.open, registry).outcome, c.expected) << c.file;
    }
    // A configuration that opened after the caller looked.
    const std::string a = Picture("a.jpg").string();
    {
        // Import passes false for an open configuration, so the refusal has to come from the
        // import's own use of the flag. The returned object holds the flag until it is reset.
        auto configuration = TrySetRunningFlag("Lumivista", TRunningFlag::ParametersMode);
        EXPECT_EQ(Import(WriteList("Late", "", {a})).outcome, TImportOutcome::ConfigurationOpen);
        // The flag is given up before the key is dumped, so that the comparison covers only what
        // the imports did.
        configuration.reset();
    }
    EXPECT_EQ(Dump(kSaverKey), before);
}

// The list names pictures of another machine: they are imported as named,
// as many as the list has picture sections, whatever its count claims.
TEST(ExportFileImport, PicturesAbsentHereAreImportedAsTheListNamesThem) {
    const fs::path list = TestFolder() / "Elsewhere.lmq";
    WriteBytes(list,
               "[General]\nNumberOfImages=500\n[Image1]\nFilename=/media/other-machine/Alps/Eiger.jpg\n"
               "[Image2]\nFilename=" + (TestFolder() / "absent.jpg").string() +
                   "\n[Image7]\nFilename=/media/other-machine/Alps/Jungfrau.jpg\n");
    const fs::path exportFile = TestFolder() / "Elsewhere.lmx";
    WriteBytes(exportFile, "[Show for screensaver]\nFilename=" + list.string() + "\n");

    const TImportResult result = Import(exportFile);
    ASSERT_EQ(result.outcome, TImportOutcome::Imported);
    EXPECT_EQ(result.pictures, 3);
    Registry registry;
    EXPECT_EQ(registry.ReadInteger(kSaverKey, "NumberOfImagesInList"), 3);
    EXPECT_EQ(registry.ReadString(kSaverKey + "\\Image1", "Filename"), "/media/other-machine/Alps/Eiger.jpg");
    // The third section found is Image7, stored as Image3: the numbers are closed up in list
    // order, and the import neither stops at the gap nor looks for 500 pictures.
    EXPECT_EQ(registry.ReadString(kSaverKey + "\\Image3", "Filename"), "/media/other-machine/Alps/Jungfrau.jpg");
    EXPECT_FALSE(registry.KeyExists(kSaverKey + "\\Image4"));
}

// A list carried over with its pictures, or naming them by file name alone:
// each picture is stored where a show of the list finds it, so that a run
// finds it there too. One found nowhere stays as the list names it.
TEST(ExportFileImport, PicturesAreStoredWhereTheShowFindsThem) {
    const fs::path folder = TestFolder() / "Carried";
    fs::create_directories(folder);
    for (const char* name : {"Eiger.jpg", "Jungfrau.jpg", "Moench.jpg"}) WriteBytes(folder / name, "picture");
    const std::string here = Picture("here.jpg").string();
    const fs::path list = folder / "Carried.lmq";
    WriteBytes(list, "[General]\nNumberOfImages=5\n[Image1]\nFilename=Eiger.jpg\n[Image2]\nFilename=Alps/Jungfrau.jpg\n"
                     "[Image3]\nFilename=/media/other-machine/Alps/Moench.jpg\n[Image4]\nFilename=" + here +
                         "\n[Image5]\nFilename=/media/other-machine/Alps/Gone.jpg\n");
    const fs::path exportFile = folder / "Carried.lmx";
    WriteBytes(exportFile, "[Show for screensaver]\nFilename=" + list.string() + "\n");

    ASSERT_EQ(Import(exportFile).outcome, TImportOutcome::Imported);
    Registry registry;
    // Eiger.jpg is taken relative to the folder of the list. That folder has no Alps below it, so
    // Jungfrau.jpg is found there by its bare file name, and so is Moench.jpg, whose absolute path
    // does not exist here. The fourth picture lies outside the folder but exists, so its path is
    // kept.
    const std::string stored[] = {(folder / "Eiger.jpg").string(), (folder / "Jungfrau.jpg").string(),
                                  (folder / "Moench.jpg").string(), here, "/media/other-machine/Alps/Gone.jpg"};
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(registry.ReadString(kSaverKey + "\\Image" + std::to_string(n), "Filename"), stored[n - 1]) << n;
}

TEST(ExportFileImport, ImportingAgainGivesTheSameSettings) {
    const std::string a = Picture("a.jpg").string(), b = Picture("b.jpg").string();
    const fs::path alps = WriteList("Alps", "LogoDisplay=1\nLogoFilename=<PersonalFolder>\\logo.bmp", {a, b});
    ASSERT_EQ(Import(alps).outcome, TImportOutcome::Imported);
    const std::string first = Dump(kSaverKey);
    // The <PersonalFolder> mark and the backslash after it are turned into a path in the documents
    // folder before the value is stored.
    EXPECT_NE(first.find("LogoFilename = " + (DocumentsDir() / "logo.bmp").string()), std::string::npos) << first;

    // Coast leaves one picture where Alps had two, so the second import of Alps has to create
    // Image2 anew instead of finding it in place. Coast has no show section and therefore leaves
    // the logo options alone.
    ASSERT_EQ(Import(WriteList("Coast", "", {b})).outcome, TImportOutcome::Imported);
    ASSERT_EQ(Import(alps).outcome, TImportOutcome::Imported);
    // The options another list left stay; the pictures are those of the list.
    const std::string again = Dump(kSaverKey);
    EXPECT_EQ(again, first);
}

}  // namespace
}  // namespace lmv::test
