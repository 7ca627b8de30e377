// The list editor's files: saving a list with its show options and export
// file, loading and merging lists, adding pictures, and what the show reads
// back of a saved list.
#include <filesystem>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "TestEnvironment.h"
#include "platform/IniFile.h"
#include "platform/Registry.h"
#include "platform/TextCodec.h"
#include "screensaver/config/ListCommands.h"
#include "screensaver/lists/ListFiles.h"
#include "screensaver/lists/ShowList.h"
#include "screensaver/settings/ScreenSaverSettingsStore.h"
#include "shared/FolderNameConv.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

// Writes lists and pictures into named test folders, runs the list editor's functions on them and
// checks the result both in memory and in the files. Options pass from the registry, or from the
// list already on disk, through ShowOptionsToSave into WriteListFile, which also writes an export
// file beside the list. LoadListFiles then brings the list back for the editor and ReadShowList
// for the show. The last tests compare two ways of parsing a list and check the number made from a
// date.
fs::path Folder(const std::string& name) {
    const fs::path folder = TestFolder() / name;
    fs::create_directories(folder);
    return folder;
}

std::string Picture(const fs::path& path) {
    WriteSmallPicture(path);
    return path.string();
}

// The values can be traced in the written text: ScrollTimer is 26 for entry 1 and 27 for entry 2,
// filter 5 is stored as 6, and the place 700 must be gone after a save.
TImageListEntry Entry(const std::string& file, int number) {
    TImageListEntry entry;
    entry.Filename = file;
    entry.ImageNumber = number;
    entry.ScrollTimer = 25 + number;
    entry.StretchFilter = 5;
    entry.AspectRatioNumerator = 16;
    entry.AspectRatioDenominator = 9;
    entry.PositionInImage = 700;
    return entry;
}

// The lines of one section of a written list, in their order.
std::vector<std::string> SectionLines(const fs::path& file, const std::string& section) {
    IniFile ini{file};
    std::vector<std::string> lines;
    for (const std::string& key : ini.Keys(section)) lines.push_back(key + "=" + ini.ReadString(section, key, ""));
    return lines;
}

TEST(ListFiles, ASavedListReadBackAndSavedAgainIsTheSameFile) {
    const fs::path folder = Folder("roundtrip");
    const std::string inDocuments = Picture(DocumentsDir() / "Lumivista" / "north.jpg");
    const std::string elsewhere = Picture(folder / "pictures" / "south.bmp");
    Registry registry;
    const std::string viewer = ProductKey("Lumivista");
    // Comes out in the list as the keyword BottomRight, which the show turns back into 6.
    registry.WriteInteger(viewer, "TitleDisplay", 6);
    // Written as Random=2, which the show reads as the sequential random order.
    registry.WriteInteger(viewer, "RandomShow", 2);
    registry.WriteBool(viewer, "PanoramaShowGlobalSoundEnabled", true);
    registry.WriteString(viewer, "PanoramaShowGlobalSoundFilename", (DocumentsDir() / "music.mp3").string());

    const fs::path list = folder / "show.lmq";
    const TImageList entries = {Entry(inDocuments, 1), Entry(elsewhere, 2)};
    int progress = 0;
    ASSERT_TRUE(WriteListFile(list, entries, ShowOptionsToSave(true, registry, "Lumivista", list),
                              [&](int done) { progress = done; }));
    // The callback gets the number of pictures written so far, hence 2 from the last call.
    EXPECT_EQ(progress, 2);
    const std::string first = ReadBytes(list);
    // A whole section as one string fixes the order of the keys as well as their values. The
    // documents folder is stored as a placeholder, so the name in the file does not depend on
    // where that folder is.
    const std::string image1 = "\n[Image1]\nAddMirror=0\nAutoReverse=2\nOrientation=0\nAutoScroll=1\n"
                               "Filename=<PersonalFolder>/Lumivista/north.jpg\nImageNumber=1\nIncrementFromWidth=0\n"
                               "ReverseDelay=1500\nScreenHeight=0\nScrollDirection=1\nScrollIncrement=2\nScrollTimer=26\n"
                               "StretchFilter=6\nSynchronizeOnFrame=0\nAspectRatioNumerator=16\n"
                               "AspectRatioDenominator=9\n";
    EXPECT_NE(first.find(image1), std::string::npos) << first;
    EXPECT_NE(first.find("TitleOrLogoPosition=BottomRight\nGlobalSound=1\n"
                         "GlobalSoundFilename=<PersonalFolder>/music.mp3\nRandom=2\n"),
              std::string::npos)
        << first;
    EXPECT_EQ(first.find("PositionInImage"), std::string::npos) << "lists never keep a place";

    const TListsLoaded loaded = LoadListFiles({list.string()});
    ASSERT_EQ(loaded.list.size(), 2u);
    EXPECT_EQ(loaded.list[0].Filename, inDocuments);
    EXPECT_EQ(loaded.list[0].PositionInImage, 0);
    EXPECT_TRUE(loaded.list[0].Current);
    // With false the options come from the list on disk. They are read while the arguments are
    // evaluated, before WriteListFile replaces that same file.
    ASSERT_TRUE(WriteListFile(list, loaded.list, ShowOptionsToSave(false, registry, "Lumivista", list)));
    EXPECT_EQ(ReadBytes(list), first) << "the options the list set are kept, the pictures unchanged";

    TScreenSaverSettings settings;
    ReadSettingsValues(settings, registry, {"Lumivista", true, false}, {DocumentsDir(), false});
    TShowOrder order;
    // Fills three things at once: the returned entries, and the settings and the order, which the
    // options of the list change in place.
    const TShowListRead show = ReadShowList(list.string(), settings, order);
    ASSERT_EQ(show.list.size(), 2u);
    EXPECT_EQ(show.list[1].Filename, elsewhere);
    EXPECT_EQ(show.list[1].PositionInImage, 0);
    // Stored as 6 and back to 5: a code converted on one side only would show here.
    EXPECT_EQ(show.list[1].StretchFilter, 5);
    EXPECT_EQ(settings.TitleDisplay, 6);
    EXPECT_TRUE(order.sequentialRandom);
    EXPECT_EQ(settings.PanoramaShowGlobalSoundFilename, (DocumentsDir() / "music.mp3").string());
}

TEST(ListFiles, WithoutTheShowParametersANewListSetsNoneAndAnOldOneKeepsItsOwn) {
    const fs::path folder = Folder("options");
    Registry registry;
    // No file of this name exists yet, so there are no earlier options to keep.
    const fs::path list = folder / "new.lmq";
    ASSERT_TRUE(WriteListFile(list, {}, ShowOptionsToSave(false, registry, "Lumivista", list)));
    // A leading '-' marks an option the list does not set. The order matters, because the second
    // half of the test picks lines by their position here.
    const std::vector<std::string> unset = {
        "-GlobalTimer=1",   "-GlobalTimerValue=40", "-GlobalIncrement=1",  "-GlobalIncrementValue=2",
        "-StillImageDisplayDuration=15", "-LogoDisplay=0", "-TitleFontSize=1", "-TitleColor=65535",
        "-TitleShadow=1",   "-TitleShow360=0",      "-BackAndForthForNon360=1", "-LogoFilename=",
        "-LogoAutoSize=1",  "-LogoRatio=10",        "-LogoXMargin=3",     "-LogoYMargin=4",
        "-TitleOrLogoPosition=None", "-GlobalSound=0", "-GlobalSoundFilename=", "-Random=0", "-LoopShow=0"};
    EXPECT_EQ(SectionLines(list, "Panorama show"), unset);
    EXPECT_EQ(SectionLines(list, "General"), std::vector<std::string>{"NumberOfImages=0"});

    const fs::path old = folder / "old.lmq";
    // The section name is in another letter case and must still be found. GlobalSound=5 becomes 1,
    // a switch that is on, TitleDisplay=3 becomes TopRight, and TitleFontSize=9 is dropped as if
    // it were absent.
    WriteBytes(old, "[panorama SHOW]\nGlobalSound=5\nTitleDisplay=3\nTitleFontSize=9\nLogoFilename=<PersonalFolder>/l.bmp\n"
                    "[General]\nNumberOfImages=0\n");
    ASSERT_TRUE(WriteListFile(old, {}, ShowOptionsToSave(false, registry, "Lumivista", old)));
    const std::vector<std::string> kept = SectionLines(old, "Panorama show");
    // 17, 16, 6 and 11 are the positions of these keys in the unset options above.
    EXPECT_EQ(kept[17], "GlobalSound=1");
    EXPECT_EQ(kept[16], "TitleOrLogoPosition=TopRight") << "the older number as its keyword";
    EXPECT_EQ(kept[6], "-TitleFontSize=1") << "9 is no size the list could set";
    EXPECT_EQ(kept[11], "LogoFilename=<PersonalFolder>/l.bmp") << "the logo's name as it was";
}

TEST(ListFiles, TheListTakesItsOwnExtensionAndItsExportFileIsUpdated) {
    const fs::path folder = Folder("export");
    // The extension is replaced, not added to: shows.txt gives shows.lmq and not shows.txt.lmq.
    const fs::path list = ListFileNameFor(folder / "shows.txt");
    EXPECT_EQ(list, folder / "shows.lmq");
    // The export file has the list's name with another extension. A save replaces the key that
    // points to the list and leaves the foreign section as it is.
    WriteBytes(folder / "shows.lmx", "[Other]\nKey=kept\n[Show for screensaver]\nFilename=old\n");
    ASSERT_TRUE(WriteListFile(list, {}, TListShowOptions()));
    IniFile exported{folder / "shows.lmx"};
    EXPECT_EQ(exported.ReadString("Show for screensaver", "Filename", ""), list.string());
    EXPECT_EQ(exported.ReadString("Other", "Key", ""), "kept");

    const fs::path inDocuments = DocumentsDir() / "lists" / "mine.lmq";
    fs::create_directories(inDocuments.parent_path());
    ASSERT_TRUE(WriteListFile(inDocuments, {}, TListShowOptions()));
    // For a list below the documents folder the export file holds the placeholder form, not the
    // full path as above.
    EXPECT_EQ(IniFile(ExportFileNameFor(inDocuments)).ReadString("Show for screensaver", "Filename", ""),
              "<PersonalFolder>/lists/mine.lmq");
}

// A list and its export file from the Windows programs, in each of their
// forms: the editor loads the list, and a save writes both back in that form.
TEST(ListFiles, AListAndItsExportFileFromWindowsAreLoadedAndSavedBackInTheirForm) {
    const fs::path folder = Folder("windows");
    // The bytes C3 A2 are the UTF-8 form of U+00E2, the letter the UTF-16 texts below contain. The
    // loaded name has to be this UTF-8 string whatever the encoding of the list.
    const std::string picture = Picture(folder / "Ch\xC3\xA2teau.jpg");
    const std::string ascii = folder.string();  // the test folder's name is plain ASCII
    // Widening char by char is right for ASCII alone; a byte of a longer UTF-8 sequence would turn
    // into a wrong character.
    const std::u16string folderName(ascii.begin(), ascii.end());
    const auto lists = InEachEncoding(u"[General]\r\nNumberOfImages=1\r\n[Image1]\r\nFilename=" + folderName +
                                      u"/Ch\u00e2teau.jpg\r\nScrollTimer=25\r\n");
    // The export file names the list in compressed form, so the expected text is built with the
    // same function and does not depend on where the test folder lies.
    const std::string stored = CompressFolderName((folder / "show.lmq").string(), false);
    const std::u16string listName(stored.begin(), stored.end());
    const auto exports = InEachEncoding(u"[Autre]\r\nTitre=\u00c9t\u00e9\r\n\r\n[Show for screensaver]\r\nFilename=old\r\n");
    const auto exported = InEachEncoding(u"[Autre]\r\nTitre=\u00c9t\u00e9\r\n\r\n[Show for screensaver]\r\nFilename=" +
                                         listName + u"\r\n");
    const fs::path list = folder / "show.lmq";
    // The three arrays come from the same function, so index i stands for the same encoding in
    // each.
    for (std::size_t i = 0; i < lists.size(); ++i) {
        WriteBytes(list, lists[i].bytes);
        WriteBytes(folder / "show.lmx", exports[i].bytes);
        const TListsLoaded loaded = LoadListFiles({list.string()});
        ASSERT_EQ(loaded.list.size(), 1u) << lists[i].form;
        EXPECT_EQ(loaded.list[0].Filename, picture) << lists[i].form;
        EXPECT_EQ(loaded.list[0].ScrollTimer, 25) << lists[i].form;

        ASSERT_TRUE(WriteListFile(list, loaded.list, TListShowOptions())) << lists[i].form;
        const std::string saved = ReadBytes(list);
        // Both sides are decoded again, so the form is judged from the bytes saved and not from
        // the label of the case.
        EXPECT_EQ(DecodeFileText(saved).form, DecodeFileText(lists[i].bytes).form) << lists[i].form;
        // On an empty list at() throws, which fails the test instead of reading past the end.
        EXPECT_EQ(LoadListFiles({list.string()}).list.at(0).Filename, picture) << lists[i].form;
        // Whole bytes are compared: the accents of the other section, its blank line, the CR LF
        // line ends and the encoding must survive, with the Filename line the sole difference.
        EXPECT_EQ(ReadBytes(folder / "show.lmx"), exported[i].bytes) << lists[i].form;
    }
}

TEST(ListFiles, ASaveThatCannotWriteItsListOrItsExportFileFails) {
    const fs::path folder = Folder("unwritable");
    fs::create_directories(folder / "show.lmq");  // a folder where the list should go
    // The name is taken by a folder, so no file can be put there and the save reports false.
    EXPECT_FALSE(WriteListFile(folder / "show.lmq", {}, TListShowOptions()));
    WriteBytes(folder / "b.lmq", "old");
    fs::create_directories(folder / "b.lmx");  // the export file cannot be written
    // The list itself has a writable path here; the failure of the second file is enough for
    // false.
    EXPECT_FALSE(WriteListFile(folder / "b.lmq", {}, TListShowOptions()));
}

TEST(ListFiles, LoadingMergesTheListsDroppingMissingAndRepeatedPictures) {
    const fs::path folder = Folder("merge");
    // a.jpg and A.jpg must be two files, so this needs a file system that tells letter case apart.
    const std::string a = Picture(folder / "a.jpg"), b = Picture(folder / "b.jpg"), upper = Picture(folder / "A.jpg");
    // one.lmq names a missing picture and then a; two.lmq names A, a again and b, with a count far
    // above its three sections.
    WriteBytes(folder / "one.lmq", "[General]\nNumberOfImages=2\n[Image1]\nFilename=" + folder.string() +
                                       "/gone.jpg\n[Image2]\nFilename=" + a + "\n");
    WriteBytes(folder / "two.lmq", "[General]\nNumberOfImages=2000000000\n[Image1]\nFilename=" + upper +
                                       "\n[Image2]\nFilename=" + a + "\n[Image3]\nFilename=" + b + "\n");
    fs::create_directories(folder / "folder.lmq");
    EXPECT_EQ(ListFilePictureCount((folder / "two.lmq").string()), 3) << "only the sections present count";

    std::vector<std::string> started;
    int entries = 0;
    const TListsLoaded loaded =
        LoadListFiles({(folder / "one.lmq").string(), (folder / "folder.lmq").string(), (folder / "two.lmq").string()},
                      {[&](const std::string& file) { started.push_back(file); }, [&] { ++entries; }});
    // The first callback runs for the unreadable file too. The second runs for each entry, kept or
    // not: 2 from one.lmq plus 3 from two.lmq.
    EXPECT_EQ(started.size(), 3u);
    EXPECT_EQ(entries, 5);
    EXPECT_EQ(loaded.unreadable, std::vector<std::string>{(folder / "folder.lmq").string()});
    // The order is that of the files, then that within them: a from the first list, A and b from
    // the second, whose own a is already there.
    ASSERT_EQ(loaded.list.size(), 3u);
    EXPECT_EQ(loaded.list[0].Filename, a);
    EXPECT_EQ(loaded.list[1].Filename, upper) << "another file of the same name in another case";
    EXPECT_EQ(loaded.list[2].Filename, b);
    for (const auto& entry : loaded.list) EXPECT_FALSE(entry.Current) << "the first picture of the first list is gone";

    const TListsLoaded other = LoadListFiles({(folder / "two.lmq").string(), (folder / "one.lmq").string()});
    ASSERT_EQ(other.list.size(), 3u);
    // With the lists swapped, the first entry of the first list exists and becomes the current
    // one.
    EXPECT_TRUE(other.list[0].Current);
}

TEST(ListFiles, AddingPicturesTakesTheViewersValuesAndEachParameterFile) {
    const fs::path folder = Folder("add");
    const std::string listed = Picture(folder / "listed.jpg");
    const std::string plain = Picture(folder / "plain.JPE");
    const std::string withFile = Picture(folder / "wide.bmp");
    const std::string badFile = Picture(folder / "bad.jpg");
    // Picture data under a name that is not a picture's: the extension decides, so it is not
    // added.
    Picture(folder / "notes.txt");
    // These values win over the viewer's: 1920 x 1080 is reduced to 16 / 9,
    // FullScreenDisplayHeight becomes ScreenHeight, and stored filter 6 becomes 5 in the entry.
    WriteBytes(folder / "wide_bmp.lmv", "[Misc]\nScrollTimer=33\nImageWidth=1920\nImageHeight=1080\n"
                                        "FullScreenDisplayHeight=768\nStretchFilter=6\n");
    // A folder in the parameter file's place makes it unreadable. The picture is added all the
    // same and its name is reported.
    fs::create_directories(folder / "bad_jpg.lmv");

    Registry registry;
    registry.WriteInteger(ProductKey("Lumivista"), "DefaultScrollIncrement", 7);
    // 1600 x 1200 is reduced to the 4 / 3 checked below.
    registry.WriteInteger(ProductKey("Lumivista"), "DefaultImageWidth", 1600);
    registry.WriteInteger(ProductKey("Lumivista"), "DefaultImageHeight", 1200);
    // As the list editor takes them: from the settings the configuration read.
    TScreenSaverSettings settings;
    ASSERT_TRUE(ReadSettingsValues(settings, registry, {"Lumivista", false, true}, {DocumentsDir(), false}));
    const TPictureValues defaults = NewPictureValues(settings);
    EXPECT_EQ(defaults.ScrollIncrement, 7);
    EXPECT_EQ(defaults.ScrollTimer, 10) << "the factory value of a value the viewer lacks";

    TImageList list = {Entry(listed, 1)};
    // The moment is passed in, so the image number made from it can be compared exactly.
    const QDateTime now(QDate(2020, 6, 1), QTime(12, 0));
    std::vector<int> counts;
    const TImagesAdded added =
        AddImageFiles(list, {plain, listed, withFile, (folder / "notes.txt").string(), badFile,
                             (folder / "none.jpg").string()},
                      defaults, now, [&](int count) { counts.push_back(count); });
    EXPECT_EQ(added.added, 3);
    // One call before each of the six files, with the number added so far: 0 before plain, 1
    // before listed and wide, 2 before notes and bad, 3 before none.
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 1, 2, 2, 3}));
    EXPECT_EQ(added.unreadableParameterFiles, std::vector<std::string>{badFile});
    ASSERT_EQ(list.size(), 4u);
    EXPECT_FALSE(list[1].Current) << "only a list that was empty gets a current picture";
    EXPECT_EQ(list[1].Filename, plain);
    EXPECT_EQ(list[1].ScrollIncrement, 7);
    EXPECT_EQ(list[1].AspectRatioNumerator, 4);
    EXPECT_EQ(list[1].AspectRatioDenominator, 3);
    EXPECT_EQ(list[1].ImageNumber, ImageNumberTimeStamp(now));
    EXPECT_EQ(list[2].ScrollTimer, 33);
    EXPECT_EQ(list[2].ScreenHeight, 768);
    EXPECT_EQ(list[2].StretchFilter, 5);
    EXPECT_EQ(list[2].AspectRatioNumerator, 16);
    EXPECT_EQ(list[2].AspectRatioDenominator, 9);

    TImageList empty;
    AddImageFiles(empty, {plain, withFile}, defaults, now);
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_TRUE(empty[0].Current);
    EXPECT_FALSE(empty[1].Current);
}

// What a show reads section by section is what the whole parsed file gives,
// in the corners of the INI form: a section twice (its first keys win), in
// other letter case, beyond the count, with a leading zero, keys before any
// section, and the count after the pictures.
TEST(ListFiles, ReadSectionBySectionAListGivesTheEntriesOfTheWholeFile) {
    // Six picture headers, three entries expected: Image2 is split in two, Image01 and Image4 must
    // not count, and Image3 has no file name but is still an entry. The count stands last, so a
    // reader going straight through does not know it yet when it meets the pictures.
    const std::string text =
        "Filename=/before/any/section.jpg\n"
        "[Image2]\nFilename=/b.jpg\nScrollTimer=12\n"
        "[image1]\n Filename = /a.jpg \nScrollTimer=11\n; ScrollTimer=99\n"
        "[Panorama show]\nLoopShow=1\n"
        "[Image2]\nScrollTimer=99\nReverseDelay=700\n"
        "[Image01]\nFilename=/zero.jpg\n"
        "[Image4]\nFilename=/beyond.jpg\n"
        "[Image3]\nScrollIncrement=7\n"
        "[General]\nNumberOfImages=3\n";
    IniFile whole;
    whole.SetText(text);
    const TImageList expected = ReadListEntries(whole);
    ASSERT_EQ(expected.size(), 3u);

    const TListFileText list = SplitListFileText(text);
    EXPECT_EQ(list.entryCount, 3);
    // Sections that hold no picture are found in head, which is read like an ordinary INI file.
    EXPECT_EQ(list.head.ReadInteger("Panorama show", "LoopShow", 0), 1);
    TImageList entries;
    // The entry comes as an rvalue, so it can be moved into the list. Returning true asks for the
    // next one.
    ForEachListEntry(list, [&](TImageListEntry&& entry) {
        entries.push_back(std::move(entry));
        return true;
    });
    EXPECT_TRUE(ImageListsEqual(entries, expected));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].ScrollTimer, 12) << "the first of a key given twice";
    EXPECT_EQ(entries[1].ReverseDelay, 700) << "the second part of a section given twice";

    std::size_t taken = 0;
    // The first call gives 1 < 2, true; the second gives 2 < 2, false, so the third entry is not
    // handed over.
    ForEachListEntry(list, [&](TImageListEntry&&) { return ++taken < 2; });
    EXPECT_EQ(taken, 2u) << "a false from take stops";
}

// The result is the seconds since the start of 1980 divided by two, with halves rounded to even: 1
// s is 0.5 and gives 0, 3 s is 1.5 and gives 2. A full day is 86400 / 2 = 43200. A moment before
// 1980 gives 0, not a negative number.
TEST(ListFiles, TheTimeStampCountsTwoSecondUnitsFrom1980) {
    struct Case {
        QDateTime moment;
        std::int32_t expected;
    };
    const Case cases[] = {
        {QDateTime(QDate(1980, 1, 1), QTime(0, 0, 2)), 1},
        {QDateTime(QDate(1980, 1, 1), QTime(0, 0, 1)), 0},  // half a unit rounds to even
        {QDateTime(QDate(1980, 1, 1), QTime(0, 0, 3)), 2},
        {QDateTime(QDate(1979, 12, 31), QTime(23, 0)), 0},
        {QDateTime(QDate(1980, 1, 2), QTime(0, 0)), 43200},
    };
    for (const Case& c : cases) EXPECT_EQ(ImageNumberTimeStamp(c.moment), c.expected) << c.moment.toString().toStdString();
}

}  // namespace
}  // namespace lmv::test
