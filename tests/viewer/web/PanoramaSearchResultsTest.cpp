/*
 * Checks how a search reply becomes two lists, pictures present in the folder and names to look up
 * on the site, and how a count is split into three label texts. The reply text is first parsed and
 * then sorted against a real folder on disk, so the tests create the files they need beforehand.
 */
#include "viewer/web/PanoramaSearchResults.h"

#include <fstream>

#include <gtest/gtest.h>

#include "TestEnvironment.h"

namespace lmv {
namespace {

namespace fs = std::filesystem;

// Creates the missing parent folders first, because an ofstream cannot create them and would fail
// silently.
void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

TEST(PanoramaSearchResults, PresentPicturesLocallyTheOthersFromTheSite) {
    const fs::path folder = test::TestFolder() / "pictures";
    Touch(folder / "Lac_Leman.jpg");
    Touch(folder / "Eiger_WithNames.jpg");
    Touch(test::TestFolder() / "outside.jpg");
    fs::create_directories(folder / "Matterhorn.jpg");  // a folder of that name is no picture
    // The reply mixes present files, absent ones, marked variants and names with a path. Both
    // ../outside.jpg and its target exist, so its absence from the results comes from the name and
    // not from a missing file.
    const SearchReply reply = ParseSearchReply(
        "Zermatt.jpg\r\nLac_Leman.jpg\r\nEiger_WithNames.jpg\r\nPilatus_SpecialEffect.jpg\r\nMatterhorn.jpg\r\n"
        "../outside.jpg\r\n/etc/passwd\r\nsub/Lac_Leman.jpg\r\nRigi_Extra.jpg\r\nSantis.v2.jpg\r\n");

    const TSearchResults results = SortSearchReply(reply, folder);
    // The reply's order is kept; names that are no plain file name are never looked for.
    EXPECT_EQ(results.local, std::vector<std::string>({"Lac_Leman.jpg", "Eiger_WithNames.jpg"}));
    // Absent marked variants such as Rigi_Extra are dropped. Only the last extension is cut, so
    // Santis.v2.jpg becomes Santis.v2.
    EXPECT_EQ(results.website, std::vector<std::string>({"Zermatt", "Matterhorn", "Santis.v2"}));
}

TEST(PanoramaSearchResults, NoResultAndNoFolder) {
    EXPECT_TRUE(SortSearchReply(ParseSearchReply("-= No panoramas found =-"), test::TestFolder()).local.empty());
    // An empty path stands for no folder: nothing can be local, and the name goes to the site
    // list.
    const TSearchResults noFolder = SortSearchReply(ParseSearchReply("A.jpg\r\n"), fs::path());
    EXPECT_TRUE(noFolder.local.empty());
    EXPECT_EQ(noFolder.website, std::vector<std::string>({"A"}));
}

TEST(PanoramaSearchResults, CountLines) {
    // The order is none, plural, found, singular. Zero fills all three labels with words, while
    // other counts leave the first empty and put the number in the second.
    const TCountWords english{"No", "panoramas", "found", "panorama"};
    EXPECT_EQ(CountLines(0, english), std::vector<std::string>({"No", "panoramas", "found"}));
    EXPECT_EQ(CountLines(1, english), std::vector<std::string>({"", "1", "panorama"}));
    EXPECT_EQ(CountLines(12, english), std::vector<std::string>({"", "12", "panoramas"}));
}

}  // namespace
}  // namespace lmv
