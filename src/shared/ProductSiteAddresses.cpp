/*
 * Puts together the text of web addresses from settings and a query; nothing is sent from here and
 * no state is kept. Most builders write their own path and query and hand them to SiteAddress,
 * which adds the user code at the end and leaves the base to JoinAddress. The two map pages call
 * JoinAddress directly. Neither helper encodes the query it is given, so each builder must pass
 * free text through PercentEncoded as it inserts it.
 */
#include "shared/ProductSiteAddresses.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace lmv {
namespace {

bool IsFrench(int language) { return language == 1; }

const char* PageLanguage(int language) { return IsFrench(language) ? "fr" : "en"; }

// A base address without a scheme is taken as https.
std::string JoinAddress(std::string_view base, std::string_view pathAndQuery) {
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    // The trailing slashes are gone by now and a single one is put back below: "host//" with
    // "?a=1" ends as "host/?a=1". A base that names its own scheme keeps it.
    std::string address = base.find("://") == std::string_view::npos ? "https://" : "";
    address += base;
    address += '/';
    address += pathAndQuery;
    return address;
}

// The part begins with "&", so the query before it must already have its "?" and a first
// parameter. An empty code adds no parameter at all.
std::string UserCodePart(const WebConnection& connection) {
    return connection.UserCode.empty() ? std::string() : "&usercode=" + PercentEncoded(connection.UserCode);
}

std::string SiteAddress(const ProductSiteSettings& site, const WebConnection& connection,
                        const std::string& pathAndQuery) {
    return JoinAddress(site.ProductSiteAddress, pathAndQuery + UserCodePart(connection));
}

std::string DataRequest(const ProductSiteSettings& site, const WebConnection& connection, const std::string& query) {
    return SiteAddress(site, connection, "panoramasearch.php?" + query);
}

// Only French is spelled out; for any other language the parameter is left out.
std::string RequestLanguagePart(int language) { return IsFrench(language) ? "&lng=fr" : ""; }

std::string WholeWordPart(bool wholeWord) { return wholeWord ? "&wholeword=1" : ""; }

const char* ProgramCode(SiteProgram program) { return program == SiteProgram::Viewer ? "exe" : "scr"; }

const char* OriginCode(MapOrigin origin) {
    switch (origin) {
    case MapOrigin::ViewerWindow:
        return "lm";
    case MapOrigin::ViewerBrowser:
        return "lmb";
    case MapOrigin::Forced:
        return "lmf";
    case MapOrigin::PanoramaShow:
        return "lmx";
    }
    // Reached only by a value outside the enumeration, which then counts as ViewerWindow. With no
    // default label in the switch, compilers can warn when a new origin lacks its case.
    return "lm";
}

// Plain ASCII ranges, so the answer doesn't depend on the locale as isalnum would.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

std::string PercentEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, bytes from 128 up are negative and would index outside kHex below.
        // Text is encoded byte by byte: a space gives "%20", and a UTF-8 "é" (C3 A9) gives
        // "%C3%A9".
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            encoded += ch;
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 15];
        }
    }
    return encoded;
}

std::string SiteSearchText(std::string_view keyword) {
    // Control characters such as tabs count as blank too. Without the cast, UTF-8 bytes could be
    // negative and be trimmed away as blanks.
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!keyword.empty() && isBlank(keyword.front())) keyword.remove_prefix(1);
    while (!keyword.empty() && isBlank(keyword.back())) keyword.remove_suffix(1);
    std::string text(keyword);
    // Each inner space gets its own underscore: " lake  view " becomes "lake__view". The
    // underscore passes PercentEncoded unchanged, so this has to run before the encoding, which
    // would turn spaces into "%20".
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

std::string FormatCoordinate(double degrees) {
    std::array<char, 32> buffer{};
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // with a point in every locale: 46.5 gives "46.5" and 7.0 gives "7". That takes at most 24
    // characters, so 32 are enough.
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), degrees).ptr;
    return std::string(buffer.data(), end);
}

// Cuts the scheme off first, as its slashes would otherwise end the host too early. What is left
// runs to the first "/" or "?", or to the end when there is neither; a port stays in it.
std::string ProductSiteHostName(const ProductSiteSettings& site) {
    std::string_view address = site.ProductSiteAddress;
    const std::size_t scheme = address.find("://");
    if (scheme != std::string_view::npos) address.remove_prefix(scheme + 3);
    return std::string(address.substr(0, address.find_first_of("/?")));
}

std::string CurrentVersionsRequest(const ProductSiteSettings& site, const WebConnection& connection) {
    return DataRequest(site, connection, "getcurrentversions=" + PercentEncoded(site.CurrentVersionsToken));
}

std::string ConnectionTestRequest(const ProductSiteSettings& site, const WebConnection& connection) {
    return DataRequest(site, connection, "connectiontest=" + PercentEncoded(site.ConnectionTestToken));
}

std::string PanoramaSearchRequest(const ProductSiteSettings& site, const WebConnection& connection,
                                  const PanoramaSearch& search) {
    const char* order = search.order == SearchOrder::FileName ? "filename" : "publicationdate_DESC";
    return DataRequest(site, connection,
                       "searchstring=" + PercentEncoded(SiteSearchText(search.keyword)) +
                           RequestLanguagePart(search.language) + WholeWordPart(search.wholeWord) + "&order=" +
                           order + "&annotated=True");
}

std::string PanoramasInfoRequest(const ProductSiteSettings& site, const WebConnection& connection, int language) {
    return DataRequest(site, connection,
                       "getpanoramasinfo=" + PercentEncoded(site.PanoramasInfoToken) + RequestLanguagePart(language));
}

std::string SitePageAddress(const ProductSiteSettings& site, const WebConnection& connection, SitePage page,
                            SiteProgram program, int language) {
    // Whatever is in before must end in "?" or "&", because "prog=" follows it directly. Developer
    // gives "?subsite=dev&prog=exe&lang=en" for the viewer in English; Panoramas gives
    // "?prog=exe&lang=en&page=panoramas".
    const char* before = "?";
    const char* after = "";
    switch (page) {
    case SitePage::Home:
        break;
    case SitePage::Panoramas:
        after = "&page=panoramas";
        break;
    case SitePage::Developer:
        before = "?subsite=dev&";
        break;
    case SitePage::Submission:
        before = "?subsite=submit&";
        break;
    }
    std::string query = before;
    query += "prog=";
    query += ProgramCode(program);
    query += "&lang=";
    query += PageLanguage(language);
    query += after;
    return SiteAddress(site, connection, query);
}

std::string WebUpdatePage(const ProductSiteSettings& site, const WebConnection& connection, SiteProgram program,
                          const std::string& versionText, bool prerelease, int language) {
    // Indexed by the Language code, so the order must stay that of DescriptionInLanguage: 3 gives
    // "du". This page takes seven languages where PageLanguage knows two. A code outside 0 to 6 is
    // caught before the lookup and gives "en".
    static constexpr const char* kLanguageCodes[] = {"en", "fr", "ge", "du", "sw", "it", "sp"};
    const char* code = language >= 0 && language <= 6 ? kLanguageCodes[language] : "en";
    return SiteAddress(site, connection,
                       "?ver=" + PercentEncoded(versionText) + (prerelease ? "&beta=1" : "") + "&prog=" +
                           ProgramCode(program) + "&lang=" + code);
}

std::string HistoryPage(const ProductSiteSettings& site, const WebConnection& connection,
                        const std::string& historyFile) {
    return SiteAddress(site, connection, "?history=" + PercentEncoded(historyFile));
}

// The language is written "Fr" or "En" here, with a capital, so PageLanguage can't stand in for
// it.
std::string DownloadPage(const ProductSiteSettings& site, const WebConnection& connection, const std::string& file,
                         int localBuild, int language) {
    return SiteAddress(site, connection,
                       "?download=" + PercentEncoded(file) + "&prog=exe&ver=" + std::to_string(localBuild) +
                           "&lang=" + (IsFrench(language) ? "Fr" : "En"));
}

std::string SiteSearchPage(const ProductSiteSettings& site, const WebConnection& connection,
                           const std::string& keyword, int language, bool wholeWord) {
    return SiteAddress(site, connection,
                       "?search=" + PercentEncoded(SiteSearchText(keyword)) + "&lang=" + PageLanguage(language) +
                           WholeWordPart(wholeWord));
}

std::string PanoramaPage(const ProductSiteSettings& site, const WebConnection& connection,
                         const std::string& pictureName, int language) {
    return SiteAddress(site, connection,
                       "?panoramaname=" + PercentEncoded(pictureName) + "&lang=" + PageLanguage(language));
}

std::string MapPage(const ProductSiteSettings& site, const WebConnection& connection, const MapQuery& query) {
    // The name is optional and brings its own "&", so that "lat=" can follow either it or the "?"
    // directly.
    std::string text = "gmap.php?";
    if (!query.pictureName.empty()) text += "panoramaname=" + PercentEncoded(query.pictureName) + "&";
    text += "lat=" + FormatCoordinate(query.latitude) + "&long=" + FormatCoordinate(query.longitude) +
            "&sp=" + (query.marker ? "1" : "0") + "&mt=" + std::to_string(query.mapType) +
            "&z=" + std::to_string(query.zoom) + "&lng=" + PageLanguage(query.language) +
            "&from=" + OriginCode(query.origin) + "&uc=" + PercentEncoded(connection.UserCode);
    // The user code is already in the text as "uc", even when empty. SiteAddress would add it a
    // second time as "usercode".
    return JoinAddress(site.ProductSiteAddress, text);
}

std::string PublicMapPage(const ProductSiteSettings& site, int zoom, int mapType, double latitude, double longitude) {
    static constexpr char kTypeLetters[] = {'m', 'k', 'h', 'p'};
    // The clamp keeps the index inside the four letters: -1 gives 'm' and 9 gives 'p'.
    const char letter = kTypeLetters[std::clamp(mapType, 0, 3)];
    // This address goes to another service than the product site, so no user code is put in.
    return JoinAddress(site.PublicMapServiceAddress, "maps?z=" + std::to_string(zoom) + "&t=" + letter +
                                                         "&q=loc:" + FormatCoordinate(latitude) + "," +
                                                         FormatCoordinate(longitude));
}

}  // namespace lmv
