/*
 * Checks the map rules as plain functions, without opening a window or a connection. A mode is
 * first reduced to one permitted in the current debug state, may then change with the site's
 * answer, and finally decides which address is built. The remaining tests cover where the map
 * window is placed and which addresses it may load. Each test builds its own settings, so they
 * share no state and can run in any order.
 */
#include "viewer/web/MapModes.h"

#include <gtest/gtest.h>

namespace lmv {
namespace {

TEST(MapModes, OutsideDebugOnlyOffAndTheBrowserExist) {
    // Indexed by the mode's own number, so the table holds only while the modes run from 0 without
    // gaps up to mmForcedBrowser; a further mode needs an entry here.
    const int expectedOutside[] = {mmOff, mmBrowser, mmBrowser, mmBrowser, mmBrowser};
    for (int mode = mmOff; mode <= mmForcedBrowser; ++mode) {
        EXPECT_EQ(EffectiveMapMode(mode, false), expectedOutside[mode]) << mode;
        EXPECT_EQ(EffectiveMapMode(mode, true), mode) << mode;
    }
    // Numbers outside the known modes fall back to the browser, with debug on or off.
    EXPECT_EQ(EffectiveMapMode(9, true), mmBrowser);
    EXPECT_EQ(EffectiveMapMode(-1, false), mmBrowser);
}

TEST(MapModes, TheSiteSwitchesOnlyBetweenBrowserAndOwnWindow) {
    struct Case {
        int mode, viewerMapOk, result;
    };
    // Only an answer of exactly 1 selects the own window; 2 counts like 0 and leads back to the
    // browser. The forced modes ignore the answer.
    const Case cases[] = {{mmBrowser, 1, mmOwnWindow}, {mmOwnWindow, 0, mmBrowser}, {mmOwnWindow, 1, mmOwnWindow},
                          {mmBrowser, 0, mmBrowser},   {mmForcedBrowser, 1, mmForcedBrowser},
                          {mmForcedOwnWindow, 0, mmForcedOwnWindow}, {mmOwnWindow, 2, mmBrowser}};
    for (const Case& c : cases) EXPECT_EQ(MapModeAfterSiteAnswer(c.mode, c.viewerMapOk), c.result) << c.mode;
}

TEST(MapModes, AddressByModeAndInternetUse) {
    ProductSiteSettings site;
    site.ProductSiteAddress = "http://site.test";
    site.PublicMapServiceAddress = "https://maps.test";
    WebConnection full;
    full.UserCode = "U1";
    WebConnection withoutSite = full;
    withoutSite.InternetConnection = 2;
    TMapRequest request;
    request.pictureName = "Lac";
    request.latitude = 46.5;
    request.longitude = -7.25;
    request.mapType = 2;
    request.zoom = 11;
    request.language = 1;
    struct Case {
        int mode;
        const WebConnection* connection;
        const char* address;
    };
    // The picture name is sent in the two browser modes only. The from value tells the modes
    // apart, except that both forced ones share lmf. With InternetConnection 2 the address comes
    // from the public map service and carries no user code.
    const Case cases[] = {
        {mmOwnWindow, &full, "http://site.test/gmap.php?lat=46.5&long=-7.25&sp=1&mt=2&z=11&lng=fr&from=lm&uc=U1"},
        {mmForcedOwnWindow, &full, "http://site.test/gmap.php?lat=46.5&long=-7.25&sp=1&mt=2&z=11&lng=fr&from=lmf&uc=U1"},
        {mmBrowser, &full,
         "http://site.test/gmap.php?panoramaname=Lac&lat=46.5&long=-7.25&sp=1&mt=2&z=11&lng=fr&from=lmb&uc=U1"},
        {mmForcedBrowser, &full,
         "http://site.test/gmap.php?panoramaname=Lac&lat=46.5&long=-7.25&sp=1&mt=2&z=11&lng=fr&from=lmf&uc=U1"},
        {mmBrowser, &withoutSite, "https://maps.test/maps?z=11&t=h&q=loc:46.5,-7.25"},
    };
    for (const Case& c : cases) EXPECT_EQ(MapAddress(site, *c.connection, c.mode, request), c.address) << c.mode;
}

TEST(MapModes, MapWindowCentredOverTheInformationAndKeptInTheArea) {
    const QRect area(0, 0, 1920, 1040);
    const QSize map(620, 528);
    // (381 - 620 + 1) div 2 and (400 - 528 + 1) div 2, truncated toward zero.
    EXPECT_EQ(MapWindowPosition(area, QRect(800, 300, 381, 400), map), QPoint(681, 237));
    // Near the right edge the map window ends exactly there.
    const QPoint right = MapWindowPosition(area, QRect(1700, 300, 220, 300), map);
    // Centring alone gives x = 1700 + (220 - 620 + 1) / 2 = 1501, and 1501 + 620 = 2121 passes the
    // edge at 1920, so x becomes 1300.
    EXPECT_EQ(right.x() + map.width(), 1920);
    EXPECT_EQ(MapWindowPosition(area, QRect(-50, -80, 381, 100), map), QPoint(0, 0));
    // The area ends at 50 + 600 = 650, not at its height of 600, so its own offset must count.
    EXPECT_EQ(MapWindowPosition(QRect(100, 50, 1000, 600), QRect(900, 500, 381, 300), map).y(), 650 - 528);
}

TEST(MapModes, TheOwnWindowStaysOnTheProductSite) {
    ProductSiteSettings site;
    site.ProductSiteAddress = "http://127.0.0.1:8080";
    struct Case {
        const char* address;
        bool allowed;
    };
    // Scheme, host and port must all match. The scheme's case is ignored, but localhost is not
    // taken for 127.0.0.1.
    const Case cases[] = {
        {"about:blank", true},
        {"http://127.0.0.1:8080/gmap.php?lat=1", true},
        {"HTTP://127.0.0.1:8080/other", true},
        {"http://127.0.0.1:8081/gmap.php", false},
        {"http://localhost:8080/gmap.php", false},
        {"http://evil.test/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,hi", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsMapNavigationAllowed(c.address, site), c.allowed) << c.address;
    site.ProductSiteAddress = "www.site.test";  // https without a scheme
    EXPECT_TRUE(IsMapNavigationAllowed("https://www.site.test/gmap.php", site));
    EXPECT_FALSE(IsMapNavigationAllowed("http://www.site.test/gmap.php", site));
}

}  // namespace
}  // namespace lmv
