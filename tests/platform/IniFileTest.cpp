/*
 * Feeds IniFile text and files and checks what it reads back, how it lays out its text and when it
 * agrees to write a file. Parsing tests go through SetText and the typed readers, where a distinct
 * fallback value reveals rejected input. Writing tests change keys in memory and compare Text(),
 * or call UpdateFile and compare the bytes on disk. A load that failed must also block the later
 * write, so that unread contents are not lost.
 */
#include "platform/IniFile.h"

#include <clocale>
#include <filesystem>
#include <fstream>
#include <locale>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "TestEnvironment.h"
#include "platform/TextFiles.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// A parameter file as the Windows programs and people leave them: a byte-order
// mark, CRLF and lone CR, Windows-1252, comments, stray and malformed lines,
// a section given twice with a key given twice, names in other cases.
const std::string kMessyFile =
    "\xEF\xBB\xBF; a comment before everything\r\n"
    "orphan=before any section\r\n"
    "[Misc]\r\n"
    "AddMirror = 1 \r\n"
    "  HideToolBar\t=0\r\n"
    "a line without equals\r\n"
    "=no key\r\n"
    "Name=caf\xE9 = ok\r\n"
    "\r\n"
    "[ Map ]\r"
    "Latitude=46.5\r"
    "[MISC]\n"
    "addmirror=0\n"
    "Extra=\n"
    "[Empty]\n";

TEST(IniFile, ParsesWhatTheWindowsProgramsWrote) {
    IniFile ini;
    // The mark announces UTF-8, but the lone byte E9 is not valid UTF-8, so the value of Name
    // comes out right only if the text is taken as Windows-1252 after all.
    ini.SetText(kMessyFile);
    // [MISC] reopens Misc instead of adding a section, and the spelling and position of the first
    // appearance stay. Its key Extra therefore joins the end of the first Misc list.
    EXPECT_EQ(ini.Sections(), (Names{"Misc", "Map", "Empty"}));
    EXPECT_EQ(ini.Keys("misc"), (Names{"AddMirror", "HideToolBar", "Name", "Extra"}));
    EXPECT_EQ(ini.ReadString("MISC", "ADDMIRROR", "?"), "1");  // the first of two wins
    EXPECT_EQ(ini.ReadString("Misc", "HideToolbar", "?"), "0");
    // The split is at the first equals sign, so the second one belongs to the value.
    EXPECT_EQ(ini.ReadString("Misc", "Name", "?"), "caf\xC3\xA9 = ok");
    EXPECT_EQ(ini.ReadString("Misc", "Extra", "?"), "");
    EXPECT_EQ(ini.ReadFloat("map", "latitude", 0), 46.5);
    EXPECT_TRUE(ini.SectionExists("EMPTY"));
    EXPECT_TRUE(ini.Keys("Empty").empty());
    EXPECT_FALSE(ini.ValueExists("Misc", "orphan"));
    EXPECT_FALSE(ini.ValueExists("Misc", "a line without equals"));
    // Text() gives the normal form: comments, orphans and malformed lines are gone, spaces around
    // names and values are trimmed, and an empty line separates sections but does not follow the
    // last.
    EXPECT_EQ(ini.Text(),
              "[Misc]\nAddMirror=1\nHideToolBar=0\nName=caf\xC3\xA9 = ok\nExtra=\n\n"
              "[Map]\nLatitude=46.5\n\n"
              "[Empty]\n");
}

TEST(IniFile, MissingValuesAndSectionsGiveTheFallback) {
    IniFile ini;
    ini.SetText("[Misc]\nA=1\n");
    EXPECT_EQ(ini.ReadString("Misc", "B", "fallback"), "fallback");
    EXPECT_EQ(ini.ReadString("Other", "A", "fallback"), "fallback");
    EXPECT_EQ(ini.ReadInteger("Other", "A", 13), 13);
    EXPECT_EQ(ini.ReadFloat("Misc", "B", 2.5), 2.5);
    EXPECT_TRUE(ini.ReadBool("Map", "Marker", true));
    EXPECT_TRUE(ini.Keys("Other").empty());
}

TEST(IniFile, NumbersAreReadStrictlyWithTheFallbackForAnythingElse) {
    struct Case {
        const char* text;
        int integer;
        bool boolean;
    };
    // 99 marks a rejected integer. Hexadecimal covers the full 32 bits, so $FFFFFFFF wraps to -1,
    // while $1FFFFFFFF needs 33 bits and is refused. Decimal stops at the signed limits, so
    // 2147483648 is refused too.
    const std::vector<Case> cases = {
        {"0", 0, false},
        {"1", 1, true},
        {"-5", -5, true},
        {"+7", 7, true},
        {"2147483647", 2147483647, true},
        {"-2147483648", -2147483647 - 1, true},
        {"2147483648", 99, true},  // out of range
        {"$FF", 255, true},
        {"0x00FFFF", 0xFFFF, true},
        {"$FFFFFFFF", -1, true},
        {"$1FFFFFFFF", 99, true},
        {"12abc", 99, true},
        {"true", 99, true},
        {"", 99, true},
        {"1.5", 99, true},
    };
    for (const auto& c : cases) {
        IniFile ini;
        ini.SetText(std::string("[S]\nK=") + c.text + "\n");
        EXPECT_EQ(ini.ReadInteger("S", "K", 99), c.integer) << c.text;
        // With true as the fallback, only the "0" row can show a false that came from the text;
        // unreadable rows give true through the fallback.
        EXPECT_EQ(ini.ReadBool("S", "K", true), c.boolean) << c.text;
    }
    // The opposite fallback shows that unreadable text does not count as true by itself.
    IniFile ini;
    ini.SetText("[S]\nNo=text\n");
    EXPECT_FALSE(ini.ReadBool("S", "No", false));
}

TEST(IniFile, FloatsTakeAPointOrACommaAndNothingElse) {
    // The fallback -1.0 marks a refusal. It also covers "nan", "inf" and the overflowing "1e999",
    // which general number parsers may accept but which are no usable coordinates.
    const std::vector<std::pair<const char*, double>> cases = {
        {"46.683363", 46.683363}, {"-7,476196", -7.476196}, {"0", 0.0},       {"+1.25", 1.25},
        {"1e-7", 1e-7},           {"abc", -1.0},            {"1.2.3", -1.0},  {"nan", -1.0},
        {"inf", -1.0},            {"1e999", -1.0},          {"", -1.0},       {"1.5x", -1.0},
    };
    for (const auto& [text, expected] : cases) {
        IniFile ini;
        ini.SetText(std::string("[Map]\nLatitude=") + text + "\n");
        EXPECT_EQ(ini.ReadFloat("Map", "Latitude", -1.0), expected) << text;
    }
}

// A locale whose decimal separator is a comma, whether or not the system has one installed.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return ' '; }
};

TEST(IniFile, FloatsRoundTripExactlyWhateverTheLocale) {
    // The locale owns the facet and deletes it. Adding a facet makes the locale unnamed, and
    // setting an unnamed global locale does not switch the C library to comma decimals, so that is
    // done separately below.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    // Copied into a string because later setlocale calls may overwrite the returned buffer.
    const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    // Takes the first of these locales that is installed. With none of them, the C library keeps
    // its separator and the C++ locale alone exercises the comma.
    for (const char* name : {"fr_FR.UTF-8", "fr_FR.utf8", "de_DE.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name) != nullptr) break;

    const std::vector<double> values = {46.683363, -7.476196, 0.1, 1.0 / 3.0, 1e-7, 123456789.125, -0.5, 0.0};
    IniFile ini;
    for (std::size_t i = 0; i < values.size(); ++i) ini.WriteFloat("Map", "V" + std::to_string(i), values[i]);
    const std::string text = ini.Text();
    IniFile reread;
    reread.SetText(text);

    // Both locales are process-wide, so they are put back before the checks and later tests do not
    // inherit the comma.
    std::setlocale(LC_NUMERIC, previousC.c_str());
    std::locale::global(previous);

    EXPECT_EQ(text.find(','), std::string::npos) << text;
    // Writing uses the short text that still gives back the same double, not a padded 17-digit
    // form; zero likewise becomes plain "0".
    EXPECT_EQ(ini.ReadString("Map", "V0", ""), "46.683363");
    EXPECT_EQ(ini.ReadString("Map", "V7", ""), "0");
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(reread.ReadFloat("Map", "V" + std::to_string(i), 99), values[i]) << values[i];
}

TEST(IniFile, WritesUpdateInPlaceAndAppendInOrder) {
    IniFile ini;
    ini.SetText("[Misc]\nAddMirror=1\nAutoWidth=0\n[Author]\nName=A\n");
    // Names match without regard to case, and an update keeps the key's stored spelling and place.
    // A new key goes to the end of its section, a new section to the end of the text.
    ini.WriteBool("MISC", "addmirror", false);
    ini.WriteInteger("Misc", "XPosition", -20);
    ini.WriteString("Map", "Show", "0");
    // A line break inside a value would start a new line of the file, so each CR and each LF
    // becomes a space: CRLF leaves two, a lone LF one.
    ini.WriteString("Author", "Name", "first line\r\nsecond\nthird");
    EXPECT_EQ(ini.Text(),
              "[Misc]\nAddMirror=0\nAutoWidth=0\nXPosition=-20\n\n"
              "[Author]\nName=first line  second third\n\n"
              "[Map]\nShow=0\n");

    ini.DeleteKey("misc", "AUTOWIDTH");
    ini.EraseSection("AUTHOR");
    // Deleting from a section that does not exist changes nothing and does not create it.
    ini.DeleteKey("Nowhere", "Name");
    EXPECT_EQ(ini.Sections(), (Names{"Misc", "Map"}));
    EXPECT_EQ(ini.Keys("Misc"), (Names{"AddMirror", "XPosition"}));
    ini.WriteInteger("misc", "XPOSITION", 5);  // the keys after a deleted one are still found
    EXPECT_EQ(ini.ReadInteger("Misc", "XPosition", 0), 5);
    EXPECT_EQ(ini.Keys("Misc"), (Names{"AddMirror", "XPosition"}));
    ini.WriteString("Author", "Name", "B");  // an erased section comes back at the end
    EXPECT_EQ(ini.Sections(), (Names{"Misc", "Map", "Author"}));
    ini.Clear();
    EXPECT_EQ(ini.Text(), "");
}

// A file from the Windows programs comes back from a rewrite in its own
// encoding, mark and line ends: the untouched values keep their bytes.
TEST(IniFile, ARewrittenFileKeepsItsFormAndANewFileIsUtf8WithLineFeeds) {
    const auto path = test::TestFolder() / "SwissLandscape1_jpg.lmv";
    const std::u16string before = u"[Misc]\r\nSoundFilename=C:\\Musique\\\u00e9t\u00e9.wav\r\n\r\n"
                                  u"[Extra]\r\nTitre=Ch\u00e2teau\r\n";
    const std::u16string after = u"[Misc]\r\nSoundFilename=C:\\Musique\\\u00e9t\u00e9.wav\r\nScrollTimer=20\r\n\r\n"
                                 u"[Extra]\r\nTitre=Ch\u00e2teau\r\n";
    // Both lists come from the same helper and are matched by index: entry i of one has the same
    // encoding as entry i of the other.
    const auto expected = test::InEachEncoding(after);
    const auto fromWindows = test::InEachEncoding(before);
    for (std::size_t i = 0; i < fromWindows.size(); ++i) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before IniFile opens the path.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << fromWindows[i].bytes;
        IniFile ini(path);
        EXPECT_EQ(ini.ReadString("misc", "SoundFilename", ""), "C:\\Musique\\\xC3\xA9t\xC3\xA9.wav") << fromWindows[i].form;
        // The new key lands after SoundFilename and before the empty line, as in the expected
        // text.
        ini.WriteInteger("Misc", "ScrollTimer", 20);
        ASSERT_TRUE(ini.UpdateFile());
        EXPECT_EQ(ReadWholeFile(path), expected[i].bytes) << fromWindows[i].form;
    }

    // Windows-1252 holds while the text fits it; then UTF-8, its line ends kept.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "[Author]\r\nName=Z\xFCrich\r\n";
    IniFile ini(path);
    // Windows-1252 has no place for the first and last letters of this name, so the whole file
    // changes encoding: the untouched FC byte of Name becomes C3 BC.
    ini.WriteString("Author", "WebSite", "\xC5\x81\xC3\xB3d\xC5\xBA");  // Łódź
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(ReadWholeFile(path), "[Author]\r\nName=Z\xC3\xBCrich\r\nWebSite=\xC5\x81\xC3\xB3d\xC5\xBA\r\n");

    const auto fresh = test::TestFolder() / "new.lmv";
    // A path with no file behind it counts as loaded, which leaves the later UpdateFile free to
    // create it.
    IniFile created(fresh);
    EXPECT_TRUE(created.LoadedOk());
    created.WriteString("Misc", "A", "\xC3\xA9");
    ASSERT_TRUE(created.UpdateFile());
    EXPECT_EQ(ReadWholeFile(fresh), "[Misc]\nA=\xC3\xA9\n");
}

TEST(IniFile, FailedWriteKeepsTheOldFile) {
    const auto folder = test::TestFolder() / "pictures";
    // A folder stands where the first write wants its file, and the second target has no parent
    // folder, so both writes fail at the file system.
    fs::create_directories(folder / "Blocked.lmv");
    std::ofstream(folder / "Old.lmv") << "[Misc]\nA=1\n";
    IniFile ini(folder / "Old.lmv");
    ini.WriteInteger("Misc", "A", 2);

    EXPECT_FALSE(ini.UpdateFile(folder / "Blocked.lmv"));
    EXPECT_FALSE(ini.UpdateFile(folder / "missing" / "Old.lmv"));
    EXPECT_TRUE(fs::is_directory(folder / "Blocked.lmv"));
    // The value 2 exists in memory alone; neither failed write to another path may touch the file
    // it was loaded from.
    EXPECT_EQ(ReadWholeFile(folder / "Old.lmv"), "[Misc]\nA=1\n");
    EXPECT_FALSE(IniFile().UpdateFile());  // no file name
}

TEST(IniFile, AFileThatCannotBeLoadedIsNeverReplaced) {
    const auto huge = test::TestFolder() / "huge.lmq";
    std::ofstream(huge) << "[General]\nNumberOfImages=1\n";
    // Grows the file to 67,108,865 bytes, one more than 64 MiB, which the loader has to refuse.
    fs::resize_file(huge, (64u << 20) + 1);  // sparse: costs no disk
    IniFile tooBig(huge);
    EXPECT_FALSE(tooBig.LoadedOk());
    EXPECT_TRUE(tooBig.Sections().empty());
    // Changes in memory are still accepted after a failed load; it is UpdateFile that refuses.
    // Writing here would replace the large file with a few bytes, which the size check below would
    // reveal.
    tooBig.WriteInteger("General", "NumberOfImages", 2);
    EXPECT_FALSE(tooBig.UpdateFile());
    EXPECT_EQ(fs::file_size(huge), (64u << 20) + 1);

    // Something exists at this path but cannot be read as a file, so unlike an absent file it
    // counts as a failed load.
    IniFile folder(test::TestFolder());
    EXPECT_FALSE(folder.LoadedOk());
}

}  // namespace
}  // namespace lmv
