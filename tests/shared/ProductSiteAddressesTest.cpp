/*
 * Compares the addresses built for the product site and the public map service with complete
 * expected strings, so the order of the parts, their encoding and their omission when empty are
 * all fixed. TestSite and WithCode supply the settings and the user code that the builders take.
 * The later tests turn to number formatting under a comma locale, addresses given without a
 * scheme, and the host name alone.
 */
#include "shared/ProductSiteAddresses.h"

#include <clocale>
#include <locale>

#include <gtest/gtest.h>

namespace lmv {
namespace {

// One address ends in a slash and the other does not; the expected strings have a single slash
// after the host in both cases.
ProductSiteSettings TestSite() {
    ProductSiteSettings site;
    site.ProductSiteAddress = "https://site.test/";
    site.PublicMapServiceAddress = "https://maps.test";
    site.CurrentVersionsToken = "cv12345";
    site.ConnectionTestToken = "ct12345";
    site.PanoramasInfoToken = "pi123456";
    return site;
}

// Only the user code is set. A connection with an empty code makes the usercode part disappear
// from data requests and site pages.
WebConnection WithCode(const std::string& code) {
    WebConnection connection;
    connection.UserCode = code;
    return connection;
}

// In search text the outer spaces are dropped and each inner one becomes an underscore, so two
// spaces give two underscores. Language 1 adds lng=fr, while 0 and 2 add nothing, and the user
// code comes last.
TEST(ProductSiteAddresses, DataRequestsCarryTheirPartsInOrder) {
    const ProductSiteSettings site = TestSite();
    const WebConnection none, coded = WithCode("WM1");
    const std::string base = "https://site.test/panoramasearch.php?";
    struct Case {
        std::string built, expected;
    };
    const Case cases[] = {
        {CurrentVersionsRequest(site, none), base + "getcurrentversions=cv12345"},
        {CurrentVersionsRequest(site, coded), base + "getcurrentversions=cv12345&usercode=WM1"},
        {ConnectionTestRequest(site, coded), base + "connectiontest=ct12345&usercode=WM1"},
        {PanoramaSearchRequest(site, coded, {"Lac  Leman ", 1, true, SearchOrder::FileName}),
         base + "searchstring=Lac__Leman&lng=fr&wholeword=1&order=filename&annotated=True&usercode=WM1"},
        {PanoramaSearchRequest(site, none, {" Eiger", 0, false, SearchOrder::PublicationDate}),
         base + "searchstring=Eiger&order=publicationdate_DESC&annotated=True"},
        // German and every other language get no language part.
        {PanoramaSearchRequest(site, none, {"Eiger", 2, false, SearchOrder::FileName}),
         base + "searchstring=Eiger&order=filename&annotated=True"},
        {PanoramasInfoRequest(site, none, 1), base + "getpanoramasinfo=pi123456&lng=fr"},
        {PanoramasInfoRequest(site, coded, 0), base + "getpanoramasinfo=pi123456&usercode=WM1"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(ProductSiteAddresses, SitePagesFollowProgramLanguageAndUserCode) {
    const ProductSiteSettings site = TestSite();
    const WebConnection none, coded = WithCode("WM1");
    struct Case {
        std::string built, expected;
    };
    // Site pages name a language in every program link, unlike the data requests: 0 and 3 give en,
    // 1 fr, 2 ge and 6 sp. The download page writes Fr with a capital, and the history page has no
    // language at all. The beta part appears only when the flag is true.
    const Case cases[] = {
        {SitePageAddress(site, none, SitePage::Home, SiteProgram::Viewer, 1), "https://site.test/?prog=exe&lang=fr"},
        {SitePageAddress(site, coded, SitePage::Home, SiteProgram::Viewer, 3),
         "https://site.test/?prog=exe&lang=en&usercode=WM1"},
        {SitePageAddress(site, none, SitePage::Panoramas, SiteProgram::ScreenSaver, 0),
         "https://site.test/?prog=scr&lang=en&page=panoramas"},
        {SitePageAddress(site, none, SitePage::Developer, SiteProgram::Viewer, 1),
         "https://site.test/?subsite=dev&prog=exe&lang=fr"},
        {SitePageAddress(site, coded, SitePage::Submission, SiteProgram::ScreenSaver, 0),
         "https://site.test/?subsite=submit&prog=scr&lang=en&usercode=WM1"},
        {WebUpdatePage(site, none, SiteProgram::Viewer, "1.0.0.1", true, 2),
         "https://site.test/?ver=1.0.0.1&beta=1&prog=exe&lang=ge"},
        {WebUpdatePage(site, coded, SiteProgram::ScreenSaver, "2.3.1.10", false, 6),
         "https://site.test/?ver=2.3.1.10&prog=scr&lang=sp&usercode=WM1"},
        {HistoryPage(site, none, "download/beta_version/history.txt"),
         "https://site.test/?history=download%2Fbeta_version%2Fhistory.txt"},
        {DownloadPage(site, coded, "lumivista.zip", 10, 1),
         "https://site.test/?download=lumivista.zip&prog=exe&ver=10&lang=Fr&usercode=WM1"},
        {SiteSearchPage(site, none, " Lac  Leman ", 0, true),
         "https://site.test/?search=Lac__Leman&lang=en&wholeword=1"},
        {PanoramaPage(site, coded, "SwissLandscape1", 1),
         "https://site.test/?panoramaname=SwissLandscape1&lang=fr&usercode=WM1"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(ProductSiteAddresses, ValuesArePercentEncodedAndPlainNamesUnchanged) {
    const ProductSiteSettings site = TestSite();
    // Encoding works byte by byte, so the two UTF-8 bytes of the accented letter become %C3%A2. In
    // the literal, the hexadecimal escape ends at the t; a letter from a to f in that place would
    // be read as part of it.
    EXPECT_EQ(PanoramaPage(site, WithCode("a&b=c d"), "Ch\xC3\xA2teau d'Oex#1", 0),
              "https://site.test/?panoramaname=Ch%C3%A2teau%20d%27Oex%231&lang=en&usercode=a%26b%3Dc%20d");
    // An ampersand or equals sign inside a value is encoded, so typed text cannot add a parameter
    // of its own.
    EXPECT_EQ(PanoramaSearchRequest(site, {}, {"x&lng=fr", 0, false, SearchOrder::FileName}),
              "https://site.test/panoramasearch.php?searchstring=x%26lng%3Dfr&order=filename&annotated=True");
    EXPECT_EQ(PercentEncoded("Plain-name_2.jpg~"), "Plain-name_2.jpg~");
}

TEST(ProductSiteAddresses, MapPageAlwaysEndsWithTheUserCode) {
    const ProductSiteSettings site = TestSite();
    // An empty panorama name leaves its part out, while the uc part stays even when the code is
    // empty.
    MapQuery window{"", 46.5, -7.25, true, 2, 13, 1, MapOrigin::ViewerWindow};
    EXPECT_EQ(MapPage(site, {}, window),
              "https://site.test/gmap.php?lat=46.5&long=-7.25&sp=1&mt=2&z=13&lng=fr&from=lm&uc=");
    MapQuery browser{"Lac Leman", 46.5, 6, false, 0, 9, 0, MapOrigin::ViewerBrowser};
    EXPECT_EQ(MapPage(site, WithCode("WM1"), browser),
              "https://site.test/gmap.php?panoramaname=Lac%20Leman&lat=46.5&long=6&sp=0&mt=0&z=9&lng=en&from=lmb"
              "&uc=WM1");
    // Only the origin changes from here on, so the search looks just at the end of the address,
    // where the origin and the empty code stand.
    browser.origin = MapOrigin::Forced;
    EXPECT_NE(MapPage(site, {}, browser).find("&from=lmf&uc="), std::string::npos);
    browser.origin = MapOrigin::PanoramaShow;
    EXPECT_NE(MapPage(site, {}, browser).find("&from=lmx&uc="), std::string::npos);
}

TEST(ProductSiteAddresses, PublicMapPageHasTheTypeLetterAndNoUserCode) {
    const ProductSiteSettings site = TestSite();
    const char letters[] = {'m', 'k', 'h', 'p'};
    // The map type is an index into the letters, so their order is part of what is checked.
    for (int type = 0; type < 4; ++type)
        EXPECT_EQ(PublicMapPage(site, 12, type, 46.51, -0.125),
                  std::string("https://maps.test/maps?z=12&t=") + letters[type] + "&q=loc:46.51,-0.125");
}

// A numeric punctuation with a comma, whatever locales the machine has.
struct CommaDecimal : std::numpunct<char> {
    // C++ streams take their decimal sign from this facet of the locale, so it brings out any
    // number formatting that follows the global locale.
    char do_decimal_point() const override { return ','; }
};

TEST(ProductSiteAddresses, CoordinatesUseAPointUnderACommaLocale) {
    // The locale object takes ownership of the facet and deletes it, so the new needs no matching
    // delete.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    // The C library has a locale of its own, which printf and its relatives follow. The first name
    // installed is used; if none is, the C++ half is still tested.
    for (const char* name : {"fr_FR.UTF-8", "de_DE.UTF-8", "fr_FR", "de_DE"})
        if (std::setlocale(LC_NUMERIC, name) != nullptr) break;

    // Both pages are built while the comma is in force, and the checks wait until the old locales
    // are back, so a failed check cannot leave later tests with the comma.
    const std::string page = MapPage(TestSite(), {}, MapQuery{"", 46.123456, -7.5, true, 1, 13, 0});
    const std::string publicPage = PublicMapPage(TestSite(), 13, 1, 46.123456, -7.5);

    std::setlocale(LC_NUMERIC, previousC.c_str());
    std::locale::global(previous);
    EXPECT_NE(page.find("lat=46.123456&long=-7.5&"), std::string::npos) << page;
    EXPECT_NE(publicPage.find("loc:46.123456,-7.5"), std::string::npos) << publicPage;
}

TEST(ProductSiteAddresses, AnAddressWithoutSchemeIsTakenAsHttps) {
    // A missing scheme becomes https, but a given http is kept along with its port. The trailing
    // slash now sits on the other address than in TestSite, and the result still has just one.
    ProductSiteSettings site = TestSite();
    site.ProductSiteAddress = "www.site.test";
    site.PublicMapServiceAddress = "maps.test/";
    EXPECT_EQ(SitePageAddress(site, {}, SitePage::Home, SiteProgram::Viewer, 0),
              "https://www.site.test/?prog=exe&lang=en");
    EXPECT_EQ(PublicMapPage(site, 5, 0, 1, 2), "https://maps.test/maps?z=5&t=m&q=loc:1,2");
    site.ProductSiteAddress = "http://127.0.0.1:8080";
    EXPECT_EQ(CurrentVersionsRequest(site, {}), "http://127.0.0.1:8080/panoramasearch.php?getcurrentversions=cv12345");
}

// The host keeps its port; the scheme in front and everything from the first slash after the host
// are cut off.
TEST(ProductSiteAddresses, HostNameIsTheAddressWithoutSchemeAndPath) {
    ProductSiteSettings site;
    for (const auto& [address, host] : {std::pair{"https://www.site.test", "www.site.test"},
                                        std::pair{"http://127.0.0.1:8080/", "127.0.0.1:8080"},
                                        std::pair{"site.test/sub", "site.test"}}) {
        site.ProductSiteAddress = address;
        EXPECT_EQ(ProductSiteHostName(site), host);
    }
}

}  // namespace
}  // namespace lmv
