// A panorama show's list: the list file's options and pictures, the
// simplified list, and what a missing picture does.
#include <algorithm>
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "TestEnvironment.h"
#include "platform/Registry.h"
#include "screensaver/lists/ShowList.h"
#include "screensaver/settings/RatioToFraction.h"
#include "screensaver/settings/ScreenSaverSettingsStore.h"

namespace lmv::test {
namespace {

namespace fs = std::filesystem;

// Runs ReadShowList on list files written into test folders and checks what comes back: the
// entries that can be shown, the count of named pictures, and the settings and order, which the
// call changes in place. Because of those changes, tests that go through several option values
// build the settings anew for each case. Two forms go through the same call: .lmq, an INI file
// with one section for each picture, and .lmz, a plain text with one name on each line. The last
// tests cover the size limit, the shuffle and the reduction of ratios.
TScreenSaverSettings ShowDefaults() {
    TScreenSaverSettings settings;
    Registry registry;
    // Nothing is written to the registry first, so the fields get the values that hold when the
    // viewer has set none.
    ReadSettingsValues(settings, registry, {"Lumivista", true, false}, {DocumentsDir(), false});
    return settings;
}

fs::path Folder(const std::string& name) {
    const fs::path folder = TestFolder() / name;
    fs::create_directories(folder);
    return folder;
}

std::string Picture(const fs::path& path) {
    WriteSmallPicture(path);
    return path.string();
}

TEST(ShowList, TheListFileSetsTheShowOptionsWithinTheirRanges) {
    const fs::path lists = Folder("lists");
    Picture(lists / "a.jpg");
    // Numbers with a range are pulled to its nearest end: an increment of 0 becomes 1 and a
    // duration of 5000 becomes 3600. A font size outside its set is ignored, and so is the colour
    // 16777216, one more than $FFFFFF.
    WriteBytes(lists / "show.lmq",
               "[Panorama show]\nTitleFontSize=7\nGlobalIncrementValue=0\nStillImageDisplayDuration=5000\n"
               "TitleColor=16777216\nTitleShadow=0\nTitleOrLogoPosition=Bottom Right\nTitleDisplay=1\n"
               "-LogoRatio=10\nLogoFilename=<PersonalFolder>/logo.bmp\n"
               "[General]\nNumberOfImages=1\n[Image1]\nFilename=a.jpg\nScrollTimer=25\nPositionInImage=500\n");
    TScreenSaverSettings settings = ShowDefaults();
    // A value set by hand tells one left alone from one put back to the default.
    settings.TitleFontSize = 2;
    TShowOrder order;
    const TShowListRead read = ReadShowList((lists / "show.lmq").string(), settings, order);
    EXPECT_FALSE(read.failed);
    EXPECT_EQ(settings.TitleFontSize, 2) << "7 is no size: the viewer's stays";
    EXPECT_EQ(settings.GlobalIncrementValue, 1);
    EXPECT_EQ(settings.StillImageDisplayDuration, 3600);
    EXPECT_EQ(settings.TitleColor, 0x00FFFF) << "above $FFFFFF is no colour";
    EXPECT_FALSE(settings.TitleShadow);
    // The keyword is accepted with a space in it and stands for 6. TitleDisplay=1 comes later in
    // the file but does not override it.
    EXPECT_EQ(settings.TitleDisplay, 6) << "the keyword wins over the older number";
    EXPECT_EQ(settings.LogoRatio, 10) << "a key written with its '-' is not set";
    EXPECT_EQ(settings.LogoFilename, (DocumentsDir() / "logo.bmp").string());
    ASSERT_EQ(read.list.size(), 1u);
    EXPECT_EQ(read.list[0].Filename, (lists / "a.jpg").string()) << "found in the list's folder";
    EXPECT_EQ(read.list[0].ScrollTimer, 25);
    EXPECT_EQ(read.list[0].PositionInImage, 0) << "a show starts every picture at its beginning";
    EXPECT_TRUE(read.list[0].Current);
}

TEST(ShowList, TheShowsTimerStaysWithinTheDialogsRange) {
    const fs::path lists = Folder("timer");
    // The range is 1 to 60000: 0 and a negative value give 1, and 70000 is cut to 60000.
    const std::pair<const char*, int> cases[] = {{"0", 1}, {"-40", 1}, {"70000", 60000}, {"25", 25}};
    for (const auto& [stored, expected] : cases) {
        WriteBytes(lists / "show.lmq",
                   std::string("[Panorama show]\nGlobalTimerValue=") + stored + "\n[General]\nNumberOfImages=0\n");
        // Made new for each case, or a list that failed to set its timer could pass with the value
        // of the case before.
        TScreenSaverSettings settings = ShowDefaults();
        TShowOrder order;
        ReadShowList((lists / "show.lmq").string(), settings, order);
        EXPECT_EQ(settings.GlobalTimerValue, expected) << stored;
    }
}

TEST(ShowList, TheOrderKeysOfTheList) {
    struct Case {
        const char* keys;
        // The braces below give loop, random and sequentialRandom, in this order.
        TShowOrder commandLine, expected;
    };
    // Random=1 or 2 turns the loop on, even against LoopShow=0. Random=0 clears both random flags;
    // the loop then follows LoopShow, or the command line if the list lacks that key. Without
    // Random, LoopShow=0 ends the loop of a plain order but not that of a random one.
    const Case cases[] = {
        {"Random=1\n", {}, {true, true, false}},
        {"Random=2\nLoopShow=0\n", {}, {true, false, true}},
        {"Random=0\nLoopShow=0\n", {true, true, false}, {false, false, false}},
        {"Random=0\nLoopShow=1\n", {}, {true, false, false}},
        {"Random=0\n", {true, false, true}, {true, false, false}},  // plain order, the loop as asked
        {"LoopShow=0\n", {true, true, false}, {true, true, false}},  // a random order keeps its loop
        {"LoopShow=0\n", {true, false, false}, {false, false, false}},
        {"LoopShow=1\n", {}, {true, false, false}},
        {"", {true, false, true}, {true, false, true}},
    };
    const fs::path lists = Folder("order");
    for (const Case& c : cases) {
        WriteBytes(lists / "show.lmq", std::string("[Panorama show]\n") + c.keys + "[General]\nNumberOfImages=0\n");
        TScreenSaverSettings settings = ShowDefaults();
        TShowOrder order = c.commandLine;
        ReadShowList((lists / "show.lmq").string(), settings, order);
        EXPECT_EQ(order.loop, c.expected.loop) << c.keys;
        EXPECT_EQ(order.random, c.expected.random) << c.keys;
        EXPECT_EQ(order.sequentialRandom, c.expected.sequentialRandom) << c.keys;
    }
}

TEST(ShowList, OnlyTheSectionsPresentCountAndMissingPicturesAreLeftOut) {
    const fs::path lists = Folder("count");
    Picture(lists / "b.jpg");
    // Gaps in the numbers and a section name in another letter case do no harm: three sections
    // count, for a stated two billion. /elsewhere/b.jpg is not there, but its bare name is found
    // beside the list; missing.jpg is found in neither place.
    WriteBytes(lists / "show.lmq",
               "[General]\nNumberOfImages=2000000000\n[Image2]\nFilename=/elsewhere/b.jpg\n"
               "[image7]\nFilename=/nowhere/missing.jpg\n[Image8]\nFilename=b.jpg\nAspectRatioNumerator=0\n");
    TScreenSaverSettings settings = ShowDefaults();
    TShowOrder order;
    const TShowListRead read = ReadShowList((lists / "show.lmq").string(), settings, order);
    // The missing picture is included, so 3 named and 2 listed means that one was left out.
    EXPECT_EQ(read.namedCount, 3);
    ASSERT_EQ(read.list.size(), 2u);
    EXPECT_EQ(read.list[0].Filename, (lists / "b.jpg").string());
    // This is Image8: a ratio with a 0 in it is replaced whole by 4 / 3.
    EXPECT_EQ(read.list[1].AspectRatioNumerator, 4);
    EXPECT_EQ(read.list[1].AspectRatioDenominator, 3);
}

TEST(ShowList, ASimplifiedListCarriesTheLastParameterFilesValuesOn) {
    const fs::path lists = Folder("simple");
    const std::string first = Picture(lists / "first.jpg");
    const std::string second = Picture(lists / "second.jpg");
    WriteBytes(lists / "first_jpg.lmv", "[Misc]\nScrollTimer=33\nImageWidth=0\nImageHeight=9\nStretchFilter=6\n");
    // Blank lines, one of them holding just a tab, are passed over, and the spaces and the CR
    // around a name are cut off. The second name does not exist, and the last is relative to the
    // list.
    WriteBytes(lists / "simple.lmz", "\n  " + first + "  \r\n/gone/away.jpg\n\t\nsecond.jpg\n");
    TScreenSaverSettings settings = ShowDefaults();
    TShowOrder order;
    const TShowListRead read = ReadShowList((lists / "simple.lmz").string(), settings, order);
    ASSERT_EQ(read.list.size(), 2u);
    EXPECT_EQ(read.namedCount, 2) << "a simplified list counts only what exists";
    EXPECT_EQ(read.list[0].Filename, first);
    EXPECT_EQ(read.list[0].ImageNumber, 1);
    EXPECT_EQ(read.list[0].ScrollTimer, 33);
    EXPECT_EQ(read.list[0].StretchFilter, 5) << "stored code 6 is Lanczos";
    EXPECT_EQ(read.list[0].AspectRatioNumerator, 4) << "a width of 0 gives 4 / 3";
    EXPECT_EQ(read.list[1].Filename, second) << "found in the list's folder";
    // The numbering counts the pictures kept, so the missing one between them leaves no gap.
    EXPECT_EQ(read.list[1].ImageNumber, 2);
    EXPECT_EQ(read.list[1].ScrollTimer, 33) << "taken over from the picture before";
    EXPECT_EQ(read.list[1].ScrollIncrement, 1) << "the viewer's value for new pictures";
}

// The test folder's name is plain ASCII.
std::u16string Wide(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// Notepad's "Unicode" (UTF-16 with its mark) and the other forms of the Windows programs.
TEST(ShowList, BothListsAreReadInEveryFormOfTheWindowsPrograms) {
    const fs::path lists = Folder("forms");
    const std::string picture = Picture(lists / "Ch\xC3\xA2teau.jpg");
    const std::u16string name = u"Ch\u00e2teau.jpg";
    // The full list names the picture by its path and the simplified one by its bare name, so both
    // the path and the lookup beside the list depend on correct decoding.
    const auto full = InEachEncoding(u"[Panorama show]\r\nTitleOrLogoPosition=Top\r\n[General]\r\nNumberOfImages=1\r\n"
                                     u"[Image1]\r\nFilename=" + Wide(lists.string()) + u"/" + name + u"\r\nScrollTimer=25\r\n");
    const auto simple = InEachEncoding(u"/gone/away.jpg\r\n" + name + u"\r\n");
    // Both arrays come from the same function, so index i is the same form in the two lists.
    for (std::size_t i = 0; i < full.size(); ++i) {
        WriteBytes(lists / "show.lmq", full[i].bytes);
        WriteBytes(lists / "show.lmz", simple[i].bytes);
        TScreenSaverSettings settings = ShowDefaults();
        TShowOrder order;
        const TShowListRead read = ReadShowList((lists / "show.lmq").string(), settings, order);
        ASSERT_EQ(read.list.size(), 1u) << full[i].form;
        EXPECT_EQ(read.list[0].Filename, picture) << full[i].form;
        EXPECT_EQ(read.list[0].ScrollTimer, 25) << full[i].form;
        // The keyword Top read as 2 shows that the options were decoded as well as the picture's
        // section.
        EXPECT_EQ(settings.TitleDisplay, 2) << full[i].form;
        const TShowListRead simplified = ReadShowList((lists / "show.lmz").string(), settings, order);
        ASSERT_EQ(simplified.list.size(), 1u) << simple[i].form;
        EXPECT_EQ(simplified.list[0].Filename, picture) << simple[i].form;
    }
}

TEST(ShowList, ASimplifiedListTakesOnlyPicturesTheShowCanRead) {
    const fs::path lists = Folder("types");
    const std::string jpeg = Picture(lists / "good.jpg");
    const std::string bmp = Picture(lists / "good.BMP");
    Picture(lists / "notes.txt");
    Picture(lists / "cut");  // what a name cut at its NUL byte would open
    WriteBytes(lists / "text.jpg", "not a picture");
    // The length is given because a plain C string would end at its first character, the NUL.
    // Passed on as a C string, the whole name would open cut, which is a real picture.
    const std::string withNul = (lists / "cut").string() + std::string("\0.jpg", 5);
    // Five lines, two results: notes.txt fails by its extension although it holds a picture,
    // text.jpg by its content although its name is right, and the name with the NUL must not be
    // found as cut. An upper case .BMP passes.
    WriteBytes(lists / "simple.lmz", jpeg + "\n" + (lists / "notes.txt").string() + "\n" +
                                         (lists / "text.jpg").string() + "\n" + withNul + "\n" + bmp + "\n");
    TScreenSaverSettings settings = ShowDefaults();
    TShowOrder order;
    const TShowListRead read = ReadShowList((lists / "simple.lmz").string(), settings, order);
    ASSERT_EQ(read.list.size(), 2u);
    EXPECT_EQ(read.list[0].Filename, jpeg);
    EXPECT_EQ(read.list[1].Filename, bmp);
    // The count leaves out notes.txt and the name with the NUL, but not text.jpg, which is dropped
    // later for its content.
    EXPECT_EQ(read.namedCount, 3) << "the pictures that exist, text.jpg among them";

    WriteBytes(lists / "show.lmq", "[General]\nNumberOfImages=2\n[Image1]\nFilename=text.jpg\n[Image2]\nFilename=" +
                                       jpeg + "\n");
    const TShowListRead full = ReadShowList((lists / "show.lmq").string(), settings, order);
    EXPECT_EQ(full.namedCount, 2);
    ASSERT_EQ(full.list.size(), 1u) << "a picture that cannot be read counts as missing";
    EXPECT_EQ(full.list[0].Filename, jpeg);
}

TEST(ShowList, AListThatCannotBeReadIsAFailure) {
    TScreenSaverSettings settings = ShowDefaults();
    TShowOrder order;
    // The failure comes back as a flag in the result, so a caller has to look at it before using
    // the list.
    EXPECT_TRUE(ReadShowList((TestFolder() / "none.lmq").string(), settings, order).failed);
    EXPECT_TRUE(ReadShowList(TestFolder().string(), settings, order).failed) << "a folder is no list";
}

// Pictures are looked for in batches, on several threads.
TEST(ShowList, ALongListKeepsItsOrderAndLeavesOutWhatIsMissingAcrossBatches) {
    const fs::path lists = Folder("long");
    Picture(lists / "a.jpg");
    WriteBytes(lists / "damaged.jpg", "not a picture");
    const int count = 2500;
    std::string text = "[General]\nNumberOfImages=" + std::to_string(count) + "\n";
    std::vector<int> kept;
    for (int i = 1; i <= count; ++i) {
        // 7 is tested first, so 77 is missing and not damaged; either way it is left out. The
        // timer holds the entry's own number, which shows in the list read back which entries it
        // has and in what order.
        const char* name = i % 7 == 0 ? "missing.jpg" : i % 11 == 0 ? "damaged.jpg" : "a.jpg";
        if (i % 7 != 0 && i % 11 != 0) kept.push_back(i);
        text += "[Image" + std::to_string(i) + "]\nFilename=" + name + "\nScrollTimer=" + std::to_string(i) + "\n";
    }
    WriteBytes(lists / "show.lmq", text);
    TScreenSaverSettings settings = ShowDefaults();
    TShowOrder order;
    const TShowListRead read = ReadShowList((lists / "show.lmq").string(), settings, order);
    EXPECT_EQ(read.namedCount, count);
    std::vector<int> timers;
    for (const auto& entry : read.list) timers.push_back(entry.ScrollTimer);
    EXPECT_EQ(timers, kept);

    int pulses = 0;
    // The pulse comes once for each named picture, missing ones included. The 1500th call is
    // refused after entry 1500 was taken; as 1500 is divisible by neither 7 nor 11, it is the last
    // one kept.
    const TShowListRead stopped =
        ReadShowList((lists / "show.lmq").string(), settings, order, [&] { return ++pulses < 1500; });
    EXPECT_TRUE(stopped.stopped);
    std::vector<int> stoppedTimers;
    for (const auto& entry : stopped.list) stoppedTimers.push_back(entry.ScrollTimer);
    // kept is ascending, so the search finds the first number above 1500 and the rest is cut off.
    kept.erase(std::upper_bound(kept.begin(), kept.end(), 1500), kept.end());
    EXPECT_EQ(stoppedTimers, kept) << "what was read up to the refused pulse, in the middle of a batch";
}

// A long simplified list is taken in pieces of whole lines: a line where a
// piece ends (long names, so that an end falls within one) stays whole.
TEST(ShowList, ASimplifiedListOfSeveralMegabytesKeepsEachLineWhole) {
    fs::path folder = Folder("long simplified");
    // Four nested folders of 200 letters make each path longer than 800 bytes, while each single
    // name stays within the usual limit of 255.
    for (char letter : std::string("uvwx")) folder /= std::string(200, letter);
    fs::create_directories(folder);
    const std::string names[] = {Picture(folder / "a.jpg"), Picture(folder / "b.jpg"), Picture(folder / "c.jpg")};
    std::string text;
    std::vector<std::string> expected;
    // 5 << 19 is 2621440 bytes, two and a half megabytes.
    for (int i = 0; text.size() < (5u << 19); ++i) {
        // The three names take turns, so a line lost, doubled or joined to its neighbour would put
        // the rest out of step. The space before each fifth line has to be trimmed and also shifts
        // where the lines end.
        expected.push_back(names[i % 3]);
        text += (i % 5 == 0 ? " " : "") + expected.back() + "\n";
    }
    WriteBytes(folder.parent_path() / "show.lmz", text);
    TScreenSaverSettings settings = ShowDefaults();
    TShowOrder order;
    const TShowListRead read = ReadShowList((folder.parent_path() / "show.lmz").string(), settings, order);
    std::vector<std::string> filenames;
    for (const auto& entry : read.list) filenames.push_back(entry.Filename);
    EXPECT_EQ(filenames, expected);
}

// Holding the text and the entries built from it takes about twice the file.
TEST(ShowList, AShowListMayTakeAnEighthOfTheMemoryAndNeverLessThanAnyTextFile) {
    // 64 bits wide, so that 24576 * MB does not overflow.
    constexpr std::uint64_t MB = 1u << 20;
    // An eighth of 256 MB is 32 MB, below the floor, so 64 MB applies; 512 MB gives exactly 64 MB
    // and 8192 MB gives 1024 MB. Where the memory is not known, the floor holds.
    const struct {
        std::optional<std::uint64_t> memory;
        std::size_t limit;
    } cases[] = {{std::nullopt, 64 * MB}, {256 * MB, 64 * MB}, {512 * MB, 64 * MB}, {8192 * MB, 1024 * MB},
                 {24576 * MB, 3072 * MB}};
    for (const auto& c : cases) EXPECT_EQ(ShowListByteLimit(c.memory), c.limit) << c.memory.value_or(0);
}

// Beyond the limit of other text files: a sparse file, small on disk.
TEST(ShowList, AListLargerThanOtherTextFilesOpens) {
    const fs::path lists = Folder("large");
    Picture(lists / "a.jpg");
    // The padding section comes last, so the bytes added below fall into it and not into the
    // picture's file name.
    WriteBytes(lists / "show.lmq", "[General]\nNumberOfImages=1\n[Image1]\nFilename=a.jpg\n[Padding]\n");
    // Growing a file this way fills it with zeros. The size is 4096 bytes above 64 MB, so by the
    // rule of an eighth the machine needs a little more than 512 MB of memory.
    fs::resize_file(lists / "show.lmq", (64u << 20) + 4096);
    TScreenSaverSettings settings = ShowDefaults();
    TShowOrder order;
    const TShowListRead read = ReadShowList((lists / "show.lmq").string(), settings, order);
    EXPECT_FALSE(read.failed);
    ASSERT_EQ(read.list.size(), 1u);
    EXPECT_EQ(read.list[0].Filename, (lists / "a.jpg").string());
}

TEST(ShowList, TheShuffleKeepsEveryEntry) {
    TImageList list(20);
    for (int i = 0; i < 20; ++i) list[std::size_t(i)].ImageNumber = i;
    // A fixed seed gives the same random numbers in each run.
    std::mt19937 random(7);
    ShuffleImageList(list, random);
    std::vector<int> numbers;
    for (const auto& entry : list) numbers.push_back(entry.ImageNumber);
    std::vector<int> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    // Sorted, the numbers must be 0 to 19 once each: none lost and none doubled.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[std::size_t(i)], i);
    EXPECT_NE(numbers, sorted);
}

TEST(RatioToFraction, TheClosestFractionWithTheSmallestDenominator) {
    EXPECT_EQ(RatioToFraction(1.5), (TFraction{3, 2}));
    EXPECT_EQ(RatioToFraction(4.0 / 3.0), (TFraction{4, 3}));
    // A ratio beyond the range is cut to 65535 / 1, and 0 gives the same fraction instead of
    // failing.
    EXPECT_EQ(RatioToFraction(70000), (TFraction{65535, 1}));
    EXPECT_EQ(RatioToFraction(0), (TFraction{65535, 1}));
    // The height of 0 leads to the fixed 4 / 3, not to a reduction of 1600. Both values are
    // changed in place.
    std::int32_t width = 1600, height = 0;
    ReduceAspectRatio(width, height);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 3);
    // The greatest common divisor is 120: 1920 / 120 = 16 and 1080 / 120 = 9.
    width = 1920, height = 1080;
    ReduceAspectRatio(width, height);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 9);
}

}  // namespace
}  // namespace lmv::test
