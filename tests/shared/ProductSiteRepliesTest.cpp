/*
 * Feeds reply texts straight to the parsers, without any network, and checks what they make of
 * good, damaged and hostile input. Version and panorama replies are read as sections of key=value
 * lines, search replies as lines of file names, and the connection test as one fixed text. The
 * parsers report no errors: what can't be read becomes a default, a value in range or a missing
 * entry. Names from the site must pass the plain file name rule before they appear in a result.
 */
#include "shared/ProductSiteReplies.h"

#include <gtest/gtest.h>

namespace lmv {
namespace {

// A reply and the names it yields.
struct NamesCase {
    std::string reply;
    std::vector<std::string> names;
};

// Makes records comparable field by field. The tuple holds references, so the record must outlive
// it; a temporary passed inside EXPECT_EQ lives until that comparison is done.
auto Fields(const PanoramaInfoRecord& r) {
    return std::tie(r.PN, r.DE, r.DF, r.N, r.W, r.S, r.Lt, r.Lg, r.T, r.Z, r.M);
}

// Build and BetaBuild appear in three sections with different values, so a lookup that ignored the
// section would mix up 10, 5 and 7.
TEST(ProductSiteReplies, CurrentVersionsAreReadFromTheirSections) {
    const CurrentVersions v = ParseCurrentVersions(
        "[Misc]\r\nBetaVersion=1\r\nBetaNumber=3\r\nViewerMapOk=1\r\n"
        "[ExeVersions]\r\nMajor=2\r\nMinor=3\r\nRelease=1\r\nBuild=10\r\nYear=2012\r\n"
        "BetaMajor=2\r\nBetaMinor=4\r\nBetaRelease=0\r\nBetaBuild=12\r\nBetaYear=2013\r\n"
        "[ScrVersions]\r\nBuild=5\r\nBetaBuild=6\r\n[LmvInfoVersions]\r\nBuild=7\r\nBetaBuild=8\r\n");
    EXPECT_EQ(std::vector<int>({v.BetaVersion, v.BetaNumber, v.ViewerMapOk}), std::vector<int>({1, 3, 1}));
    EXPECT_EQ(std::vector<int>({v.Major, v.Minor, v.Release, v.Build, v.Year}),
              std::vector<int>({2, 3, 1, 10, 2012}));
    EXPECT_EQ(std::vector<int>({v.BetaMajor, v.BetaMinor, v.BetaRelease, v.BetaBuild, v.BetaYear}),
              std::vector<int>({2, 4, 0, 12, 2013}));
    EXPECT_EQ(std::vector<int>({v.ScrBuild, v.ScrBetaBuild, v.LmvInfoBuild, v.LmvInfoBetaBuild}),
              std::vector<int>({5, 6, 7, 8}));
}

TEST(ProductSiteReplies, AnythingElseReadsAsVersionZero) {
    using namespace std::string_literals;
    // The s suffix keeps the full length of the literal; without it the third reply would end at
    // its leading NUL and be the same as the empty one.
    for (const std::string& reply : {""s, "<html>502 Bad Gateway</html>"s, "\0\xff[Misc\r\nMajor=x\r\n"s,
                                     std::string(100000, '[')}) {
        const CurrentVersions v = ParseCurrentVersions(reply);
        EXPECT_EQ(v.Major + v.Minor + v.Release + v.Build + v.BetaVersion + v.ViewerMapOk + v.ScrBuild, 0);
    }
}

// The whole reply is compared byte for byte: a line end, a leading space, other case or a mere
// beginning of the text each make it fail.
TEST(ProductSiteReplies, OnlyTheExactConfirmationCounts) {
    ProductSiteSettings site;
    site.ConnectionTestConfirmation = "Connection OK";
    EXPECT_TRUE(IsConnectionConfirmed("Connection OK", site));
    for (const char* reply : {"Connection OK\r\n", " Connection OK", "connection ok", "", "Connection"})
        EXPECT_FALSE(IsConnectionConfirmed(reply, site)) << reply;
}

// A line counts only once its carriage return has arrived. That drops a name cut off by a broken
// transfer, and it lets an HTML error page or a list with bare line feeds yield nothing.
TEST(ProductSiteReplies, SearchLinesEndAtACarriageReturn) {
    const NamesCase cases[] = {
        {"Eiger.jpg\r\nMatterhorn.jpg\r\n", {"Eiger.jpg", "Matterhorn.jpg"}},
        // The last name lacks its line end.
        {"Eiger.jpg\r\nMatterhorn.jpg", {"Eiger.jpg"}},
        {"Eiger.jpg\nMatterhorn.jpg\n", {}},
        {"", {}},
        {"<html><body>Service unavailable</body></html>", {}},
        // Windows-1252 bytes become UTF-8.
        {"Ch\xE2teau.jpg\r\n", {"Ch\xC3\xA2teau.jpg"}},
    };
    for (const NamesCase& c : cases) {
        const SearchReply reply = ParseSearchReply(c.reply);
        // An empty or unreadable reply is not the same as the site saying that nothing was found;
        // the flag is kept for that text alone.
        EXPECT_FALSE(reply.noPanoramasFound);
        EXPECT_EQ(reply.fileNames, c.names) << c.reply;
    }
}

TEST(ProductSiteReplies, NoResultTextGivesNoLines) {
    const SearchReply reply = ParseSearchReply("-= No panoramas found =-");
    EXPECT_TRUE(reply.noPanoramasFound);
    EXPECT_TRUE(reply.lines.empty());
    EXPECT_TRUE(reply.fileNames.empty());
}

TEST(ProductSiteReplies, SearchNamesThatAreNotPlainFileNamesAreDropped) {
    using namespace std::string_literals;
    const std::string reply = "../../.bashrc\r\n/etc/passwd\r\nsub\\x.jpg\r\n\r\nnul\0.jpg\r\nGood.jpg\r\n"s;
    const SearchReply parsed = ParseSearchReply(reply);
    // lines keeps all six entries, the empty one included, while fileNames holds just those that
    // pass the name check. The two lists therefore can't be matched by index.
    EXPECT_EQ(parsed.lines.size(), 6u);
    EXPECT_EQ(parsed.fileNames, std::vector<std::string>({"Good.jpg"}));
}

// The length limit is 255 bytes, with 256 refused. Two dots in a row are refused even inside a
// name, as in x..y, and so are control bytes, while bytes above 0x7F pass.
TEST(ProductSiteReplies, APlainFileNameIsOneHarmlessNameOfAFolder) {
    using namespace std::string_literals;
    for (const std::string& name : {"Good.jpg"s, "a b_jpg"s, "\xE9t\xE9.jpg"s, std::string(255, 'n')})
        EXPECT_TRUE(IsPlainFileName(name)) << name;
    for (const std::string& name : {""s, "."s, ".."s, "a/b"s, "a\\b"s, "x..y"s, "nul\0.jpg"s, "line\nbreak.jpg"s,
                                    "tab\t.jpg"s, "esc\x1B[2J.jpg"s, "del\x7F.jpg"s, std::string(256, 'n')})
        EXPECT_FALSE(IsPlainFileName(name)) << name;
}

// The first record sets S and M to the opposite of their defaults, which shows that both are
// really read. The second has only a PN and so shows each default: position "0", "0", type 1, zoom
// 13, M true.
TEST(ProductSiteReplies, PanoramaRecordsWithTheirDefaults) {
    const auto records = ParsePanoramasInfo(
        "[General]\r\nTotalPanoramas=2\r\n"
        "[1]\r\nPN=Eiger_jpg\r\nDE=North face\r\nDF=Face nord\r\nN=Anne\r\nW=https://anne.test\r\nS=1\r\n"
        "Lt=46.5775\r\nLg=8.0054\r\nT=2\r\nZ=15\r\nM=0\r\n"
        "[2]\r\nPN=Lake_jpg\r\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(Fields(records[0]), Fields({"Eiger_jpg", "North face", "Face nord", "Anne", "https://anne.test", true,
                                          "46.5775", "8.0054", 2, 15, false}));
    EXPECT_EQ(Fields(records[1]), Fields({"Lake_jpg", "", "", "", "", false, "0", "0", 1, 13, true}));
}

// TotalPanoramas is an upper limit and not a promise. A count of 2147483647 with two sections
// gives two records, a missing or negative count gives none, and sections numbered above the count
// are ignored.
TEST(ProductSiteReplies, PanoramaCountIsBoundedByTheSectionsPresent) {
    const NamesCase cases[] = {
        {"[1]\r\nPN=A_jpg\r\n", {}},  // no TotalPanoramas
        {"[General]\r\nTotalPanoramas=2147483647\r\n[1]\r\nPN=A_jpg\r\n[2]\r\nPN=B_jpg\r\n", {"A_jpg", "B_jpg"}},
        {"[General]\r\nTotalPanoramas=-5\r\n[1]\r\nPN=A_jpg\r\n", {}},
        {"[General]\r\nTotalPanoramas=1\r\n[1]\r\nPN=A_jpg\r\n[2]\r\nPN=B_jpg\r\n", {"A_jpg"}},
        // A missing section is passed over.
        {"[General]\r\nTotalPanoramas=3\r\n[1]\r\nPN=A_jpg\r\n[3]\r\nPN=C_jpg\r\n", {"A_jpg", "C_jpg"}},
        // Names that would leave the folder, or none at all, are skipped.
        {"[General]\r\nTotalPanoramas=3\r\n[1]\r\nPN=..\\..\\evil\r\n[2]\r\nDE=x\r\n[3]\r\nPN=C_jpg\r\n", {"C_jpg"}},
    };
    for (const NamesCase& c : cases) {
        std::vector<std::string> names;
        for (const PanoramaInfoRecord& record : ParsePanoramasInfo(c.reply)) names.push_back(record.PN);
        EXPECT_EQ(names, c.names) << c.reply;
    }
}

TEST(ProductSiteReplies, PanoramaNumbersAreBroughtIntoRange) {
    struct Case {
        const char* values;
        const char* latitude;
        const char* longitude;
        int type, zoom;
    };
    // Numbers outside the range move to its nearest end: latitude 95 becomes 90, type 9 becomes 3,
    // zoom 40 becomes 18. Text that is no finite number takes the default instead, so inf gives
    // "0" and not 90, and an empty zoom gives 13.
    const Case cases[] = {
        {"Lt=-46.25\r\nLg=-179.5\r\nT=0\r\nZ=1", "-46.25", "-179.5", 0, 1},
        {"Lt=95\r\nLg=-200\r\nT=9\r\nZ=40", "90", "-180", 3, 18},
        {"Lt=46,5\r\nLg=nan\r\nT=-1\r\nZ=0", "0", "0", 0, 1},
        {"Lt=inf\r\nLg=east\r\nT=x\r\nZ=", "0", "0", 1, 13},
    };
    for (const Case& c : cases) {
        // The values end without a line end, so the last key of a reply is read even when it is
        // cut there, unlike the last line of a search reply.
        const auto records =
            ParsePanoramasInfo(std::string("[General]\r\nTotalPanoramas=1\r\n[1]\r\nPN=A_jpg\r\n") + c.values);
        ASSERT_EQ(records.size(), 1u) << c.values;
        EXPECT_EQ(records[0].Lt, c.latitude) << c.values;
        EXPECT_EQ(records[0].Lg, c.longitude) << c.values;
        EXPECT_EQ(records[0].T, c.type) << c.values;
        EXPECT_EQ(records[0].Z, c.zoom) << c.values;
    }
}

}  // namespace
}  // namespace lmv
