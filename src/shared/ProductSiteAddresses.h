// Every address on the product web site, the data requests and the pages
// opened in the browser, and the public map service's page. Each value put
// into a query is percent-encoded as UTF-8 (letters, digits and "-._~" stay
// as they are, so plain names arrive unchanged). Every product-site address
// ends with "&usercode=" and the code when the user has one; the map page
// always ends with "&uc=" and the code, possibly empty; the public map
// service never gets the code. Numbers are written without the locale.
#pragma once

#include <string>
#include <string_view>

#include "shared/ProductSiteSettings.h"

namespace lmv {

std::string PercentEncoded(std::string_view text);
// The keyword as the site expects it: outer blanks removed, every other space an underscore.
std::string SiteSearchText(std::string_view keyword);
// Shortest form that reads back to the same number, "." as the decimal separator.
std::string FormatCoordinate(double degrees);
// The host (and port, when given) of the product site, as shown to the user.
std::string ProductSiteHostName(const ProductSiteSettings& site);

// Interface languages are 0 English, 1 French, 2 German, 3 Dutch, 4 Swedish, 5 Italian, 6 Spanish.

// Data requests.
std::string CurrentVersionsRequest(const ProductSiteSettings& site, const WebConnection& connection);
std::string ConnectionTestRequest(const ProductSiteSettings& site, const WebConnection& connection);

enum class SearchOrder { FileName, PublicationDate };
struct PanoramaSearch {
    std::string keyword;  // as typed
    int language = 0;
    bool wholeWord = false;
    SearchOrder order = SearchOrder::FileName;
};
std::string PanoramaSearchRequest(const ProductSiteSettings& site, const WebConnection& connection,
                                  const PanoramaSearch& search);
std::string PanoramasInfoRequest(const ProductSiteSettings& site, const WebConnection& connection, int language);

// Pages.
enum class SiteProgram { Viewer, ScreenSaver };
enum class SitePage { Home, Panoramas, Developer, Submission };
std::string SitePageAddress(const ProductSiteSettings& site, const WebConnection& connection, SitePage page,
                            SiteProgram program, int language);
// versionText is major.minor.release.build.
std::string WebUpdatePage(const ProductSiteSettings& site, const WebConnection& connection, SiteProgram program,
                          const std::string& versionText, bool prerelease, int language);
std::string HistoryPage(const ProductSiteSettings& site, const WebConnection& connection,
                        const std::string& historyFile);
// The viewer's download of file (a path on the site) for the local build.
std::string DownloadPage(const ProductSiteSettings& site, const WebConnection& connection, const std::string& file,
                         int localBuild, int language);
std::string SiteSearchPage(const ProductSiteSettings& site, const WebConnection& connection,
                           const std::string& keyword, int language, bool wholeWord);
// pictureName is the picture's file name without extension.
std::string PanoramaPage(const ProductSiteSettings& site, const WebConnection& connection,
                         const std::string& pictureName, int language);

// Who opens the map page: the viewer's own map window, the viewer's browser
// map, a forced map mode or the screen saver's map key in a run, the screen
// saver's map key in a panorama show.
enum class MapOrigin { ViewerWindow, ViewerBrowser, Forced, PanoramaShow };
struct MapQuery {
    std::string pictureName;  // empty: the query carries no picture name
    double latitude = 0;
    double longitude = 0;
    bool marker = true;
    int mapType = 1;  // 0 map, 1 satellite, 2 hybrid, 3 terrain
    int zoom = 13;
    int language = 0;
    MapOrigin origin = MapOrigin::ViewerWindow;
};
std::string MapPage(const ProductSiteSettings& site, const WebConnection& connection, const MapQuery& query);
// The public map service's page for the position; it never carries the user code.
std::string PublicMapPage(const ProductSiteSettings& site, int zoom, int mapType, double latitude, double longitude);

}  // namespace lmv
